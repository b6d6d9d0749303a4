package com.quillor.zx.sibling;

import java.util.List;

/**
 * Java side of the sibling example library (examples/sibling), whose natives
 * use libVokCommon's exported toolkit the way any sibling library would.
 * Load libVokCommon.so first, then libVokSiblingDemo.so.
 */
public final class SiblingDemo {
    private SiblingDemo() {}

    /** A note the native reads and updates through its getters and setters only. */
    public static class Note {
        private String text;
        private int views;
        private long stamp;
        private boolean sealed;
        private byte[] body;

        public Note(String text, long stamp, byte[] body) {
            this.text = text;
            this.stamp = stamp;
            this.body = body;
        }

        public String getText() { return text; }
        public void setText(String text) { this.text = text; }
        public int getViews() { return views; }
        public void setViews(int views) { this.views = views; }
        public long getStamp() { return stamp; }
        public void setStamp(long stamp) { this.stamp = stamp; }
        public boolean isSealed() { return sealed; }
        public void setSealed(boolean sealed) { this.sealed = sealed; }
        public byte[] getBody() { return body; }
        public void setBody(byte[] body) { this.body = body; }
    }

    /** Holders the native fills through their field "value". */
    public static final class TextBox { public String value; }
    public static final class IntBox { public int value; }
    public static final class BytesBox { public byte[] value; }

    /** Made by the native from its class name, with the view count. */
    public static final class Seal {
        public final int views;
        public Seal(int views) { this.views = views; }
    }

    /**
     * Seals a note whose text starts with "<t>": stores the text between
     * "<t>" and "</t>" into title, counts a view, marks the note sealed and
     * moves its stamp on by one, stores the body encrypted with AES-128-ECB
     * (PKCS#7 padding) under key into sealedBody and the view count into
     * views, and appends a new Seal to seals. Returns false for a text
     * without the prefix or a failed encryption; a Java exception raised on
     * the way is thrown.
     */
    public static native boolean seal(Note note, byte[] key, TextBox title, IntBox views,
                                      BytesBox sealedBody, List<Object> seals);

    /** Sets libVokCommon's shared log level and returns the one it replaces. */
    public static native int swapLogLevel(int level);
}
