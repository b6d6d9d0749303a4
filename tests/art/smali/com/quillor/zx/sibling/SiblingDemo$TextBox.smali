.class public final Lcom/quillor/zx/sibling/SiblingDemo$TextBox;
.super Ljava/lang/Object;

.field public value:Ljava/lang/String;

.method public constructor <init>()V
    .locals 0
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    return-void
.end method
