# A holder for the CreateObject_P* functions ("value" of some type).
.class public Lcom/quillor/zx/art/Holders$IntArrayHolder;
.super Ljava/lang/Object;
.field public value:[I

.method public constructor <init>()V
    .locals 2
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    return-void
.end method
