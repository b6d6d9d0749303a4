# A collection that refuses every element, as a set refuses one it holds.
.class public Lcom/quillor/zx/art/Items$Refusing;
.super Lcom/quillor/zx/art/Items;

.method public constructor <init>()V
    .locals 0
    invoke-direct {p0}, Lcom/quillor/zx/art/Items;-><init>()V
    return-void
.end method

.method public add(Ljava/lang/Object;)Z
    .locals 1
    const/4 v0, 0
    return v0
.end method
