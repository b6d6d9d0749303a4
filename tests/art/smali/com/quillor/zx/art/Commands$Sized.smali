# Made by CreateObject_Cmd through its constructor taking an int, and no other.
.class public Lcom/quillor/zx/art/Commands$Sized;
.super Ljava/lang/Object;

.field public size:I

.method public constructor <init>(I)V
    .locals 0
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    iput p1, p0, Lcom/quillor/zx/art/Commands$Sized;->size:I
    return-void
.end method
