# A holder for the CreateObject_P* functions ("value" of some type).
.class public Lcom/quillor/zx/art/Holders$LongHolder;
.super Ljava/lang/Object;
.field public value:J

.method public constructor <init>()V
    .locals 2
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    const-wide/16 v0, 7
    iput-wide v0, p0, Lcom/quillor/zx/art/Holders$LongHolder;->value:J
    return-void
.end method
