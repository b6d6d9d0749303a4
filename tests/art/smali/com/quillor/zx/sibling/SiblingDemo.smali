# The example sibling library's Java class (examples/sibling, peer in
# tests/java/com/quillor/zx/sibling/SiblingDemo.java), for the runtime.
.class public final Lcom/quillor/zx/sibling/SiblingDemo;
.super Ljava/lang/Object;

.method public static native seal(Lcom/quillor/zx/sibling/SiblingDemo$Note;[BLcom/quillor/zx/sibling/SiblingDemo$TextBox;Lcom/quillor/zx/sibling/SiblingDemo$IntBox;Lcom/quillor/zx/sibling/SiblingDemo$BytesBox;Ljava/util/List;)Z
.end method

.method public static native swapLogLevel(I)I
.end method
