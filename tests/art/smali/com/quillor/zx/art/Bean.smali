# Getters and setters for JMethod, with near misses and methods that throw.
.class public Lcom/quillor/zx/art/Bean;
.super Ljava/lang/Object;

.field public name:Ljava/lang/String;
.field public count:I
.field public stamp:J
.field public payload:Ljava/lang/Object;
.field public data:[B
.field public flag:Z
.field public items:Lcom/quillor/zx/art/Items;

.method public constructor <init>()V
    .locals 1
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    new-instance v0, Lcom/quillor/zx/art/Items;
    invoke-direct {v0}, Lcom/quillor/zx/art/Items;-><init>()V
    iput-object v0, p0, Lcom/quillor/zx/art/Bean;->items:Lcom/quillor/zx/art/Items;
    return-void
.end method

.method public setName(Ljava/lang/String;)V
    .locals 0
    iput-object p1, p0, Lcom/quillor/zx/art/Bean;->name:Ljava/lang/String;
    return-void
.end method

.method public getName()Ljava/lang/String;
    .locals 1
    iget-object v0, p0, Lcom/quillor/zx/art/Bean;->name:Ljava/lang/String;
    return-object v0
.end method

.method public setCount(I)V
    .locals 0
    iput p1, p0, Lcom/quillor/zx/art/Bean;->count:I
    return-void
.end method

.method public getCount()I
    .locals 1
    iget v0, p0, Lcom/quillor/zx/art/Bean;->count:I
    return v0
.end method

.method public times(I)I
    .locals 1
    iget v0, p0, Lcom/quillor/zx/art/Bean;->count:I
    mul-int/2addr v0, p1
    return v0
.end method

.method public setStamp(J)V
    .locals 0
    iput-wide p1, p0, Lcom/quillor/zx/art/Bean;->stamp:J
    return-void
.end method

.method public getStamp()J
    .locals 2
    iget-wide v0, p0, Lcom/quillor/zx/art/Bean;->stamp:J
    return-wide v0
.end method

.method public setPayload(Ljava/lang/Object;)V
    .locals 0
    iput-object p1, p0, Lcom/quillor/zx/art/Bean;->payload:Ljava/lang/Object;
    return-void
.end method

.method public getPayload()Ljava/lang/Object;
    .locals 1
    iget-object v0, p0, Lcom/quillor/zx/art/Bean;->payload:Ljava/lang/Object;
    return-object v0
.end method

.method public item(I)Ljava/lang/Object;
    .locals 1
    iget-object v0, p0, Lcom/quillor/zx/art/Bean;->items:Lcom/quillor/zx/art/Items;
    invoke-virtual {v0, p1}, Lcom/quillor/zx/art/Items;->get(I)Ljava/lang/Object;
    move-result-object v0
    return-object v0
.end method

.method public setData([B)V
    .locals 0
    iput-object p1, p0, Lcom/quillor/zx/art/Bean;->data:[B
    return-void
.end method

.method public getData()[B
    .locals 1
    iget-object v0, p0, Lcom/quillor/zx/art/Bean;->data:[B
    return-object v0
.end method

# mask[i] ^ data[i % data.length], in a new array.
.method public xor([B)[B
    .locals 6
    array-length v0, p1
    new-array v1, v0, [B
    iget-object v2, p0, Lcom/quillor/zx/art/Bean;->data:[B
    array-length v3, v2
    const/4 v4, 0
    :loop
    if-ge v4, v0, :done
    aget-byte v5, p1, v4
    rem-int v6, v4, v3
    aget-byte v6, v2, v6
    xor-int/2addr v5, v6
    int-to-byte v5, v5
    aput-byte v5, v1, v4
    add-int/lit8 v4, v4, 1
    goto :loop
    :done
    return-object v1
.end method

.method public setFlag(Z)V
    .locals 0
    iput-boolean p1, p0, Lcom/quillor/zx/art/Bean;->flag:Z
    return-void
.end method

.method public isFlag()Z
    .locals 1
    iget-boolean v0, p0, Lcom/quillor/zx/art/Bean;->flag:Z
    return v0
.end method

.method public getItems()Ljava/util/List;
    .locals 1
    iget-object v0, p0, Lcom/quillor/zx/art/Bean;->items:Lcom/quillor/zx/art/Items;
    return-object v0
.end method

# Declared types near, but not equal to, the accessors' descriptors.
.method public getArrayItems()Lcom/quillor/zx/art/Items;
    .locals 1
    iget-object v0, p0, Lcom/quillor/zx/art/Bean;->items:Lcom/quillor/zx/art/Items;
    return-object v0
.end method

.method public setText(Ljava/lang/CharSequence;)V
    .locals 0
    return-void
.end method

.method public getBroken()I
    .locals 2
    new-instance v0, Ljava/lang/IllegalStateException;
    const-string v1, "getter fails"
    invoke-direct {v0, v1}, Ljava/lang/IllegalStateException;-><init>(Ljava/lang/String;)V
    throw v0
.end method

.method public setBroken(I)V
    .locals 2
    new-instance v0, Ljava/lang/IllegalStateException;
    const-string v1, "setter fails"
    invoke-direct {v0, v1}, Ljava/lang/IllegalStateException;-><init>(Ljava/lang/String;)V
    throw v0
.end method
