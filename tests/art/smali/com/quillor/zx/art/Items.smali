# A java.util.List of at most 64 elements: what ListAdd_J and the getters need.
.class public Lcom/quillor/zx/art/Items;
.super Ljava/lang/Object;
.implements Ljava/util/List;

.field public elements:[Ljava/lang/Object;
.field public size:I

.method public constructor <init>()V
    .locals 1
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    const/16 v0, 64
    new-array v0, v0, [Ljava/lang/Object;
    iput-object v0, p0, Lcom/quillor/zx/art/Items;->elements:[Ljava/lang/Object;
    return-void
.end method

.method public add(Ljava/lang/Object;)Z
    .locals 2
    iget-object v0, p0, Lcom/quillor/zx/art/Items;->elements:[Ljava/lang/Object;
    iget v1, p0, Lcom/quillor/zx/art/Items;->size:I
    aput-object p1, v0, v1
    add-int/lit8 v1, v1, 1
    iput v1, p0, Lcom/quillor/zx/art/Items;->size:I
    const/4 v0, 1
    return v0
.end method

.method public get(I)Ljava/lang/Object;
    .locals 1
    iget-object v0, p0, Lcom/quillor/zx/art/Items;->elements:[Ljava/lang/Object;
    aget-object v0, v0, p1
    return-object v0
.end method

.method public size()I
    .locals 1
    iget v0, p0, Lcom/quillor/zx/art/Items;->size:I
    return v0
.end method
