package com.quillor.zx.storage;

import java.nio.file.Path;

/** The process's native heap in use, from a test-only library beside the tests' build. */
final class NativeHeap {
    private NativeHeap() {}

    static {
        System.load(Path.of(System.getProperty("vok.build.dir"), "tests", "region", "libVokHeapProbe.so")
                .toString());
    }

    /** Bytes of malloc'd memory in use, all arenas (mallinfo2, or mallinfo where the C library has no other). */
    static native long inUseBytes();
}
