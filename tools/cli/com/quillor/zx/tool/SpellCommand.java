package com.quillor.zx.tool;

import com.quillor.zx.platformtools.SpellMap;
import java.nio.ByteBuffer;
import java.nio.CharBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.Charset;
import java.nio.charset.CharsetEncoder;
import java.util.Locale;

/**
 * The {@code spell TEXT} subcommand: one line per character of TEXT with its GBK code
 * and its pinyin spelling. Exits 1 when some character has no spelling.
 */
final class SpellCommand {
    private SpellCommand() {}

    private static final int FIRST_LEAD = 0x81;
    private static final int FIRST_TRAIL = 0x3F;

    static int run(String[] args) {
        if (args.length != 1) {
            throw new VokTool.UsageException("spell takes one argument: vok spell TEXT");
        }
        VokTool.loadLibrary();
        CharsetEncoder gbk = Charset.forName("GBK").newEncoder();
        boolean allSpelled = true;
        String text = args[0];
        for (int i = 0; i < text.length(); ) {
            int codePoint = text.codePointAt(i);
            String character = new String(Character.toChars(codePoint));
            i += character.length();
            allSpelled &= printSpelling(gbk, character, codePoint);
        }
        return allSpelled ? 0 : 1;
    }

    /**
     * Prints "CHARACTER<tab>CODE<tab>SPELLING", with the reason in place of the spelling
     * when there is none; returns whether there was one.
     */
    private static boolean printSpelling(CharsetEncoder gbk, String character, int codePoint) {
        ByteBuffer bytes;
        try {
            bytes = gbk.reset().encode(CharBuffer.wrap(character));
        } catch (CharacterCodingException e) {
            print(character, String.format(Locale.ROOT, "U+%04X", codePoint),
                    "no spelling: not a GBK character");
            return false;
        }
        if (bytes.remaining() != 2) {
            print(character, String.format(Locale.ROOT, "%02X", bytes.get(0) & 0xFF),
                    "no spelling: single-byte character");
            return false;
        }
        int lead = bytes.get(0) & 0xFF;
        int trail = bytes.get(1) & 0xFF;
        String code = String.format(Locale.ROOT, "%02X%02X", lead, trail);
        String spelling = SpellMap.spellGetJni(lead - FIRST_LEAD, trail - FIRST_TRAIL);
        if (spelling.isEmpty()) {
            print(character, code, "no spelling: not a spelled ideograph");
            return false;
        }
        print(character, code, spelling);
        return true;
    }

    private static void print(String character, String code, String spelling) {
        System.out.println(character + "\t" + code + "\t" + spelling);
    }
}
