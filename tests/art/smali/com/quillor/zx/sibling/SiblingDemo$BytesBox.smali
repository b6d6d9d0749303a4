.class public final Lcom/quillor/zx/sibling/SiblingDemo$BytesBox;
.super Ljava/lang/Object;

.field public value:[B

.method public constructor <init>()V
    .locals 0
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    return-void
.end method
