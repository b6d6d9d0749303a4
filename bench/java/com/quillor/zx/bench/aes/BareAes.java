package com.quillor.zx.bench.aes;

/** The bare block-function loop and aesCryptEcb's JNI floor, from the bench-only library libVokAesBench. */
final class BareAes {
    private BareAes() {}

    /**
     * Ciphers {@code input} (whole blocks) {@code messages} times in one native call,
     * each time with a fresh key schedule of the 16-byte {@code key}.
     */
    static native int run(byte[] input, byte[] key, boolean encrypt, int messages);

    /**
     * aesCryptEcb without the cipher: the same conversions of {@code data} (copied with
     * room for the padding) and {@code key}, and the same Java result array of
     * {@code resultLength} bytes made from the copy.
     */
    static native byte[] floor(byte[] data, byte[] key, int resultLength);
}
