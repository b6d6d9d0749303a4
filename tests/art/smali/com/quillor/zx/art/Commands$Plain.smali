# Made by CreateObject_Cmd through its constructor without arguments.
.class public Lcom/quillor/zx/art/Commands$Plain;
.super Ljava/lang/Object;

.field public made:Ljava/lang/String;

.method public constructor <init>()V
    .locals 1
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    const-string v0, "plain"
    iput-object v0, p0, Lcom/quillor/zx/art/Commands$Plain;->made:Ljava/lang/String;
    return-void
.end method
