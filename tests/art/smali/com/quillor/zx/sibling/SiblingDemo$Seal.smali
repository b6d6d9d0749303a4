.class public final Lcom/quillor/zx/sibling/SiblingDemo$Seal;
.super Ljava/lang/Object;

.field public final views:I

.method public constructor <init>(I)V
    .locals 0
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    iput p1, p0, Lcom/quillor/zx/sibling/SiblingDemo$Seal;->views:I
    return-void
.end method
