# A holder for the CreateObject_P* functions ("value" of some type).
.class public Lcom/quillor/zx/art/Holders$IntHolder;
.super Ljava/lang/Object;
.field public value:I

.method public constructor <init>()V
    .locals 2
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    const/4 v0, 7
    iput v0, p0, Lcom/quillor/zx/art/Holders$IntHolder;->value:I
    return-void
.end method
