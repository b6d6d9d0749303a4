# A holder for the CreateObject_P* functions ("value" of some type).
.class public Lcom/quillor/zx/art/Holders$StringHolder;
.super Ljava/lang/Object;
.field public value:Ljava/lang/String;

.method public constructor <init>()V
    .locals 2
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    const-string v0, "old"
    iput-object v0, p0, Lcom/quillor/zx/art/Holders$StringHolder;->value:Ljava/lang/String;
    return-void
.end method
