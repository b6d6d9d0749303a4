package com.quillor.zx.jniinterface;

/**
 * AES-128 in ECB mode backed by libVokCommon. Keys are always 16 bytes: a
 * shorter key is zero-filled, the bytes of a longer one past the sixteenth are
 * ignored. Loading the library is the caller's job.
 */
public final class AesEcb {
    private AesEcb() {}

    /**
     * Encrypts or decrypts {@code data} under {@code key}, with PKCS#7-style
     * padding to whole 16-byte blocks when {@code padding} is set. Returns the
     * result, or an empty array when the call is refused: a null or empty
     * argument, a length the mode does not allow, or a bad final padding byte.
     */
    public static native byte[] aesCryptEcb(byte[] data, byte[] key, boolean encrypt, boolean padding);

    /** Writes "test" to the system log when the log level lets info through. */
    public static native void test();
}
