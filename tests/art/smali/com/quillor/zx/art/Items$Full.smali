# A list whose add throws.
.class public Lcom/quillor/zx/art/Items$Full;
.super Lcom/quillor/zx/art/Items;

.method public constructor <init>()V
    .locals 0
    invoke-direct {p0}, Lcom/quillor/zx/art/Items;-><init>()V
    return-void
.end method

.method public add(Ljava/lang/Object;)Z
    .locals 2
    new-instance v0, Ljava/lang/IllegalStateException;
    const-string v1, "full"
    invoke-direct {v0, v1}, Ljava/lang/IllegalStateException;-><init>(Ljava/lang/String;)V
    throw v0
.end method
