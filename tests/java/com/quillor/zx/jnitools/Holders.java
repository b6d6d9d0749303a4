package com.quillor.zx.jnitools;

/** Holder objects with a field "value" of each stored type, and of other types. */
public final class Holders {
    private Holders() {}

    public static class IntHolder { public int value = 7; }
    public static class InheritedIntHolder extends IntHolder {}
    public static class ByteArrayHolder { public byte[] value; }
    public static class IntArrayHolder { public int[] value; }
    public static class StringHolder { public String value = "old"; }

    // "value" of a type the holder functions do not store.
    public static class LongHolder { public long value = 7; }
    public static class ObjectHolder { public Object value = "old"; }
}
