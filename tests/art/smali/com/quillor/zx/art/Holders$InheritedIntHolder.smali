# A holder for the CreateObject_P* functions ("value" of some type).
.class public Lcom/quillor/zx/art/Holders$InheritedIntHolder;
.super Lcom/quillor/zx/art/Holders$IntHolder;

.method public constructor <init>()V
    .locals 2
    invoke-direct {p0}, Lcom/quillor/zx/art/Holders$IntHolder;-><init>()V
    return-void
.end method
