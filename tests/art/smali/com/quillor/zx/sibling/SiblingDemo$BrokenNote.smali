# A note whose view count getter throws.
.class public Lcom/quillor/zx/sibling/SiblingDemo$BrokenNote;
.super Lcom/quillor/zx/sibling/SiblingDemo$Note;

.method public constructor <init>(Ljava/lang/String;J[B)V
    .locals 0
    invoke-direct {p0, p1, p2, p3, p4}, Lcom/quillor/zx/sibling/SiblingDemo$Note;-><init>(Ljava/lang/String;J[B)V
    return-void
.end method

.method public getViews()I
    .locals 2
    new-instance v0, Ljava/lang/IllegalStateException;
    const-string v1, "views unavailable"
    invoke-direct {v0, v1}, Ljava/lang/IllegalStateException;-><init>(Ljava/lang/String;)V
    throw v0
.end method
