package com.quillor.zx.jnitools;

/** Classes constructed by name, with and without the constructors looked for. */
public final class Commands {
    private Commands() {}

    /** Only a constructor without arguments. */
    public static class Plain {
        public final String made = "plain";
    }

    /** Only a constructor taking an int. */
    public static class Sized {
        public final int size;
        public Sized(int size) { this.size = size; }
    }

    /** Both constructors, each of which throws. */
    public static class Failing {
        public Failing() { throw new IllegalStateException("no"); }
        public Failing(int size) { throw new IllegalArgumentException("size " + size); }
    }
}
