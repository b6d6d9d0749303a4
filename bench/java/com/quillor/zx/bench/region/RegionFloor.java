package com.quillor.zx.bench.region;

/** Floors of the region natives, from the bench-only libVokRegionFloor. */
final class RegionFloor {
    private RegionFloor() {}

    /** Frees the last build's nodes, then reads the file making three blocks per line. */
    static native void build(String path);

    /** One read() + memchr pass over the file; the number of lines. */
    static native long scan(String path);

    /** Keeps the names that {@link #name} returns, in lookup order. */
    static native void prepareNames(String[] names);

    /** Takes and gives back the code's characters, and returns prepared name i anew. */
    static native String name(String code, int i);
}
