package com.quillor.zx.platformtools;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import java.nio.ByteBuffer;
import java.nio.CharBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.Charset;
import java.nio.charset.CharsetDecoder;
import java.text.Normalizer;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.regex.Pattern;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

class SpellMapTest {
    private static final int ROWS = 125;
    private static final int COLUMNS = 192;
    private static final Charset GBK = Charset.forName("GBK");
    /** The compatibility ideographs GBK places at FD9C-FDA0. */
    private static final String COMPATIBILITY_IDEOGRAPHS = "\uF92C\uF979\uF995\uF9E7\uF9F1";
    private static final Pattern READING = Pattern.compile("[a-z]+( [a-z]+)*");

    @BeforeAll
    static void loadLibrary() {
        System.loadLibrary("VokCommon");
    }

    @ParameterizedTest(name = "{0} {1}: \"{4}\"")
    @CsvSource(delimiter = '|', textBlock = """
            B0A1 | 啊 | 47 |  98 | a
            B0A0 | 盃 | 47 |  97 | bei
            B0A2 | 阿 | 47 |  99 | a
            B0A3 | 埃 | 47 | 100 | ai
            D6D0 | 中 | 85 | 145 | zhong
            B9FA | 国 | 56 | 187 | guo
            D6D8 | 重 | 85 | 153 | zhong,chong
            C5AE | 女 | 68 | 111 | nv,ru
            C2CC | 绿 | 65 | 141 | lv,lu
            8140 | 丂 |  0 |   1 | kao,qiao,yu
            81FE | 侢 |  0 | 191 | dai
            AAA0 | 獱 | 41 |  97 | bian,pian
            D7F9 | 座 | 86 | 186 | zuo
            F7FE | 齄 | 118 | 191 | zha
            FD9A | 龤 | 124 |  91 | xie
            864A | 咼 |  5 |  11 | wai,he,wo,wa,gua,guo
            DFC3 | 呙 | 94 | 132 | wai,he,wo,wa,gua,guo
            939A | 摎 | 18 |  91 | jiu,liu,liao,jiao,nao
            B5C4 | 的 | 52 | 133 | di,de
            C1CB | 了 | 64 | 140 | liao,le
            8143 | 丆 |  0 |   4 | moyeone
            85B6 | 叾 |  4 | 119 | du ge
            8BEF | 嬶 | 10 | 176 | ka ka a
            B0C9 | 吧 | 47 | 138 | ba
            88B5 | 埖 |  7 | 118 | hua
            C2D4 | 略 | 65 | 149 | lve
            C2D3 | 掠 | 65 | 148 | lve
            C5B0 | 虐 | 68 | 113 | nve
            C5B1 | 疟 | 68 | 114 | nve,yao
            E0C5 | 嗯 | 95 | 134 | n,ng
            FD9B | 龥 | 124 |  92 | yu
            83BE | 兙 |  2 | 127 | shi ke
            86ED | 嗧 |  5 | 174 | jia lun
            AD9F | 瓱 | 44 |  96 | mao wa
            """)
    void spellsListedCharacters(String code, String character, int row, int column, String text) {
        byte[] bytes = character.getBytes(GBK);
        assertEquals(code, String.format("%02X%02X", bytes[0] & 0xFF, bytes[1] & 0xFF));
        assertEquals(row, (bytes[0] & 0xFF) - 0x81);
        assertEquals(column, (bytes[1] & 0xFF) - 0x3F);
        assertEquals(text, SpellMap.spellGetJni(row, column));
    }

    @ParameterizedTest(name = "row {0}, column {1}")
    @CsvSource({
        "0, 0", // 813F: 0x3F is no trail byte
        "0, 64", "47, 64", "124, 64", // xx7F: GBK does not use 0x7F
        "32, 98", // A1A1, the ideographic space
        "41, 98", // AAA1, user-defined area
        "86, 187", // D7FA, undefined
        "124, 191", // FDFE, the last entry
    })
    void leavesNonIdeographsEmpty(int row, int column) {
        assertEquals("", SpellMap.spellGetJni(row, column));
    }

    @ParameterizedTest(name = "row {0}, column {1}")
    @CsvSource({
        "-1, 0", "-1, 191", "1, -1", "0, 192", "124, 192", "125, 0", "125, 1", "-2147483648, 0",
        "2147483647, 0", "0, -2147483648", "0, 2147483647", "2147483647, 2147483647",
    })
    void givesEmptyTextOutsideTheTable(int row, int column) {
        assertEquals("", SpellMap.spellGetJni(row, column));
    }

    @Test
    void holdsTextExactlyWhereGbkDefinesAnIdeograph() {
        CharsetDecoder decoder = GBK.newDecoder();
        List<String> wrong = new ArrayList<>();
        int spelled = 0;
        for (int row = 0; row < ROWS; row++) {
            for (int column = 0; column < COLUMNS; column++) {
                boolean ideograph = isIdeograph(decode(decoder, row, column));
                String text = SpellMap.spellGetJni(row, column);
                if (ideograph == text.isEmpty()) {
                    wrong.add(String.format("%02X%02X \"%s\"", row + 0x81, column + 0x3F, text));
                }
                spelled += text.isEmpty() ? 0 : 1;
            }
        }
        assertEquals(List.of(), wrong);
        assertEquals(20907, spelled);
    }

    @Test
    void spellsCompatibilityIdeographsLikeTheirEquivalents() {
        for (char compatibility : COMPATIBILITY_IDEOGRAPHS.toCharArray()) {
            String equivalent = Normalizer.normalize(String.valueOf(compatibility), Normalizer.Form.NFC);
            assertEquals(spelling(equivalent), spelling(String.valueOf(compatibility)),
                    () -> String.format("U+%04X", (int) compatibility));
        }
        assertArrayEquals(new String[] {"lang", "liang", "nian", "li", "lin"},
                COMPATIBILITY_IDEOGRAPHS.chars().mapToObj(c -> spelling(Character.toString(c))).toArray());
    }

    @Test
    void writesEveryTextAsDistinctLowerCaseReadings() {
        List<String> wrong = new ArrayList<>();
        for (int row = 0; row < ROWS; row++) {
            for (int column = 0; column < COLUMNS; column++) {
                String text = SpellMap.spellGetJni(row, column);
                if (!text.isEmpty() && !isReadingList(text)) {
                    wrong.add(String.format("%02X%02X \"%s\"", row + 0x81, column + 0x3F, text));
                }
            }
        }
        assertEquals(List.of(), wrong);
    }

    private static boolean isReadingList(String text) {
        String[] readings = text.split(",", -1);
        Set<String> distinct = new HashSet<>(Arrays.asList(readings));
        return distinct.size() == readings.length
                && Arrays.stream(readings).allMatch(r -> READING.matcher(r).matches());
    }

    /** The spelling of a GBK character through its row and column. */
    private static String spelling(String character) {
        byte[] bytes = character.getBytes(GBK);
        return SpellMap.spellGetJni((bytes[0] & 0xFF) - 0x81, (bytes[1] & 0xFF) - 0x3F);
    }

    /** What GBK decodes the code of row, column to, or null where it defines nothing. */
    private static String decode(CharsetDecoder decoder, int row, int column) {
        ByteBuffer code = ByteBuffer.wrap(new byte[] {(byte) (row + 0x81), (byte) (column + 0x3F)});
        try {
            CharBuffer chars = decoder.reset().decode(code);
            return chars.toString();
        } catch (CharacterCodingException e) {
            return null;
        }
    }

    /** U+4E00-U+9FA5 and the five compatibility ideographs; not the ideographic symbols of row A9. */
    private static boolean isIdeograph(String decoded) {
        if (decoded == null || decoded.length() != 1) {
            return false;
        }
        char c = decoded.charAt(0);
        return (c >= '\u4E00' && c <= '\u9FA5') || COMPATIBILITY_IDEOGRAPHS.indexOf(c) >= 0;
    }
}
