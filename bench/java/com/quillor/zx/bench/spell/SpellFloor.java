package com.quillor.zx.bench.spell;

/** The floor of any JNI text lookup, from the bench-only libVokSpellFloor. */
final class SpellFloor {
    private SpellFloor() {}

    /** The last {@code length} letters of the alphabet (0 to 26), made by NewStringUTF. */
    static native String constantText(int length);
}
