package com.example.notes;

/** Natives of libVokNotes.so, a library built on libVokCommon's toolkit. */
public final class Notes {
    private Notes() {}

    /** The text between "<t>" and "</t>" of a text that starts with "<t>", else null. */
    public static native String title(String text);

    /** body encrypted with AES-128-ECB under key, PKCS#7-padded; null when refused. */
    public static native byte[] seal(byte[] body, byte[] key);
}
