package com.quillor.zx.platformtools;

/**
 * Pinyin spellings of two-byte GBK character codes, from the table compiled into
 * libVokCommon. Loading the library is the caller's job.
 */
public final class SpellMap {
    private SpellMap() {}

    /**
     * The spelling of the GBK code whose lead byte is {@code row + 0x81} and whose trail
     * byte is {@code column + 0x3F}: its readings without tone marks, separated by commas
     * (ü written v), for example "zhong,chong". The empty string where the code is no
     * ideograph, and for a row outside 0..124 or a column outside 0..191.
     */
    public static native String spellGetJni(int row, int column);
}
