package com.quillor.zx.tool;

import com.quillor.zx.jniinterface.AesEcb;
import java.io.IOException;

/**
 * The {@code aes encrypt|decrypt HEXKEY [--no-padding]} subcommand: AES-128-ECB of
 * stdin to stdout, with padding unless {@code --no-padding}. The key is hex, any
 * number of bytes: the library zero-fills it or cuts it to 16.
 *
 * <p>The library answers a refused call with an empty array (an empty input is
 * always refused), so an empty result means refused, with one exception: one block
 * decrypted with padding whose plaintext is the padding alone, which the tool tells
 * apart by decrypting that block again without padding (its last byte is then 16).
 * A refusal prints one line to stderr and exits 1, and so does an input over the
 * library's limit (found as soon as the count passes it, before it is all read)
 * or one too large for the tool's memory.
 */
final class AesCommand {
    private AesCommand() {}

    private static final String USAGE = "usage: vok aes encrypt|decrypt HEXKEY [--no-padding]";
    private static final int BLOCK = 16;
    /** The longest data and result that the library takes: whole blocks that an int counts. */
    static final int LIMIT = Integer.MAX_VALUE / BLOCK * BLOCK;

    static int run(String[] args) {
        boolean padding = true;
        String direction = null;
        String hexKey = null;
        for (String arg : args) {
            if (arg.equals("--no-padding")) {
                padding = false;
            } else if (arg.startsWith("-")) {
                throw new VokTool.UsageException("unknown option '" + arg + "'\n" + USAGE);
            } else if (direction == null) {
                direction = arg;
            } else if (hexKey == null) {
                hexKey = arg;
            } else {
                throw new VokTool.UsageException("too many arguments\n" + USAGE);
            }
        }
        if (direction == null || hexKey == null) {
            throw new VokTool.UsageException(USAGE);
        }
        if (!direction.equals("encrypt") && !direction.equals("decrypt")) {
            throw new VokTool.UsageException("expected encrypt or decrypt, not '" + direction + "'\n" + USAGE);
        }
        boolean encrypt = direction.equals("encrypt");
        byte[] key = parseHex(hexKey);

        // Padding adds at least one byte, which must still fit under the limit.
        int most = encrypt && padding ? LIMIT - 1 : LIMIT;
        byte[] input;
        byte[] output;
        try {
            input = BoundedInput.readAtMost(System.in, most);
            VokTool.loadLibrary();
            output = AesEcb.aesCryptEcb(input, key, encrypt, padding);
        } catch (BoundedInput.TooLongException e) {
            String limit = "the limit of " + LIMIT + " bytes";
            System.err.println("vok: aes " + direction + " refused: input longer than "
                    + (most < LIMIT ? most + " bytes: padded, it would pass " + limit : limit));
            return 1;
        } catch (OutOfMemoryError e) {
            System.err.println("vok: aes: not enough memory for an input this large");
            return 1;
        } catch (IOException e) {
            System.err.println("vok: aes: cannot read stdin: " + e.getMessage());
            return 1;
        }
        if (output.length == 0 && !emptyIsTheAnswer(input, key, encrypt, padding)) {
            System.err.println("vok: aes " + direction + " refused: " + reason(input.length, encrypt, padding));
            return 1;
        }
        // A failed write is reported by VokTool, as for every command.
        System.out.write(output, 0, output.length);
        return 0;
    }

    private static boolean emptyIsTheAnswer(byte[] input, byte[] key, boolean encrypt, boolean padding) {
        if (encrypt || !padding || input.length != BLOCK) {
            return false;
        }
        byte[] raw = AesEcb.aesCryptEcb(input, key, false, false);
        return raw.length == BLOCK && raw[BLOCK - 1] == BLOCK;
    }

    /** Why the library refused: each direction has only its own reasons. */
    private static String reason(int length, boolean encrypt, boolean padding) {
        if (length == 0) {
            return "empty input";
        }
        if (length % BLOCK != 0 && (!padding || !encrypt)) {
            return "input length " + length + " is not a multiple of 16";
        }
        if (!encrypt && padding) {
            return "bad final padding byte (wrong key, or data encrypted without padding?)";
        }
        return "the library could not take " + length + " bytes";
    }

    private static byte[] parseHex(String hex) {
        if (hex.isEmpty() || hex.length() % 2 != 0) {
            throw new VokTool.UsageException("HEXKEY must be an even number of hex digits, not '" + hex + "'");
        }
        byte[] bytes = new byte[hex.length() / 2];
        for (int i = 0; i < bytes.length; i++) {
            int high = hexDigit(hex.charAt(2 * i));
            int low = hexDigit(hex.charAt(2 * i + 1));
            if (high < 0 || low < 0) {
                throw new VokTool.UsageException("HEXKEY must be hex digits, not '" + hex + "'");
            }
            bytes[i] = (byte) (high << 4 | low);
        }
        return bytes;
    }

    /**
     * The value of an ASCII hex digit, else -1. Not Character.digit, which also takes
     * fullwidth and other scripts' digits and would turn them into a key.
     */
    private static int hexDigit(char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }
}
