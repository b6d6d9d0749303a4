package com.quillor.zx.bench.aes;

/** The bare block-function loop, from the bench-only library libVokAesBench. */
final class BareAes {
    private BareAes() {}

    /**
     * Ciphers {@code input} (whole blocks) {@code messages} times in one native call,
     * each time with a fresh key schedule of the 16-byte {@code key}.
     */
    static native int run(byte[] input, byte[] key, boolean encrypt, int messages);
}
