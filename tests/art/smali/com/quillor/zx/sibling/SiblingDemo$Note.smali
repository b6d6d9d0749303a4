# A note with getters and setters, as the demo's seal reads and writes it.
.class public Lcom/quillor/zx/sibling/SiblingDemo$Note;
.super Ljava/lang/Object;

.field public text:Ljava/lang/String;
.field public views:I
.field public stamp:J
.field public sealed:Z
.field public body:[B

.method public constructor <init>(Ljava/lang/String;J[B)V
    .locals 0
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    iput-object p1, p0, Lcom/quillor/zx/sibling/SiblingDemo$Note;->text:Ljava/lang/String;
    iput-wide p2, p0, Lcom/quillor/zx/sibling/SiblingDemo$Note;->stamp:J
    iput-object p4, p0, Lcom/quillor/zx/sibling/SiblingDemo$Note;->body:[B
    return-void
.end method

.method public getText()Ljava/lang/String;
    .locals 1
    iget-object v0, p0, Lcom/quillor/zx/sibling/SiblingDemo$Note;->text:Ljava/lang/String;
    return-object v0
.end method

.method public setText(Ljava/lang/String;)V
    .locals 0
    iput-object p1, p0, Lcom/quillor/zx/sibling/SiblingDemo$Note;->text:Ljava/lang/String;
    return-void
.end method

.method public getViews()I
    .locals 1
    iget v0, p0, Lcom/quillor/zx/sibling/SiblingDemo$Note;->views:I
    return v0
.end method

.method public setViews(I)V
    .locals 0
    iput p1, p0, Lcom/quillor/zx/sibling/SiblingDemo$Note;->views:I
    return-void
.end method

.method public getStamp()J
    .locals 2
    iget-wide v0, p0, Lcom/quillor/zx/sibling/SiblingDemo$Note;->stamp:J
    return-wide v0
.end method

.method public setStamp(J)V
    .locals 0
    iput-wide p1, p0, Lcom/quillor/zx/sibling/SiblingDemo$Note;->stamp:J
    return-void
.end method

.method public isSealed()Z
    .locals 1
    iget-boolean v0, p0, Lcom/quillor/zx/sibling/SiblingDemo$Note;->sealed:Z
    return v0
.end method

.method public setSealed(Z)V
    .locals 0
    iput-boolean p1, p0, Lcom/quillor/zx/sibling/SiblingDemo$Note;->sealed:Z
    return-void
.end method

.method public getBody()[B
    .locals 1
    iget-object v0, p0, Lcom/quillor/zx/sibling/SiblingDemo$Note;->body:[B
    return-object v0
.end method

.method public setBody([B)V
    .locals 0
    iput-object p1, p0, Lcom/quillor/zx/sibling/SiblingDemo$Note;->body:[B
    return-void
.end method
