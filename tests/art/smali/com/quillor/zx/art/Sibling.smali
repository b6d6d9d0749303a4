# The natives of the suite's sibling-style library (tests/art/sibling).
.class public final Lcom/quillor/zx/art/Sibling;
.super Ljava/lang/Object;

.method public static native run(Ljava/lang/String;)Ljava/lang/String;
.end method

.method public static native logLevelAtLoad()I
.end method

# Controls: wrong natives that CheckJNI must abort on.
.method public static native badUtf()Ljava/lang/String;
.end method

.method public static native wrongType()[B
.end method

# Control of the runner: a wrong answer, which its test must fail on.
.method public static native wrongLength([B)I
.end method
