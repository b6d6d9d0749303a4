package com.quillor.zx.tool;

import com.quillor.zx.jniinterface.AesEcb;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.AccessDeniedException;
import java.nio.file.FileSystemException;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;

/**
 * The {@code aes encrypt|decrypt KEY [--no-padding]} subcommand: AES-128-ECB of
 * stdin to stdout, with padding unless {@code --no-padding}. The key is hex, any
 * number of bytes (the library zero-fills it or cuts it to 16), given one of three
 * ways: {@code --key-file FILE} (a file, or a descriptor as {@code /dev/fd/N}),
 * the environment variable {@code VOK_AES_KEY}, or the argument HEXKEY, which
 * every user of the machine can read in the process list. No message ever shows
 * the key.
 *
 * <p>ECB enciphers every block alone, so the tool hands the library its input one
 * piece of {@link BoundedInput} at a time and needs no second copy of it: the
 * result is the same bytes as one call over the whole. The last piece, the only
 * one that is padded, goes first: every refusal is known before anything is
 * written, and a refusal writes nothing.
 *
 * <p>The library answers a refused call with an empty array (an empty input is
 * always refused), so an empty result means refused, with one exception: a last
 * block decrypted with padding whose plaintext is the padding alone, which the
 * tool tells apart by decrypting that block again without padding (its last byte
 * is then 16). A refusal prints one line to stderr and exits 1, and so does an
 * input over the limit (found as soon as the count passes it, before it is all
 * read) or one too large for the tool's memory.
 */
final class AesCommand {
    private AesCommand() {}

    private static final String USAGE = "usage: vok aes encrypt|decrypt [HEXKEY | --key-file FILE] [--no-padding]"
            + "   (or the key in VOK_AES_KEY)";
    private static final int BLOCK = 16;
    /** The longest data and result that the library takes: whole blocks that an int counts. */
    static final int LIMIT = Integer.MAX_VALUE / BLOCK * BLOCK;
    /** The environment variable that may hold the key. */
    static final String KEY_VARIABLE = "VOK_AES_KEY";
    /** More than any key needs; a key file longer than this is refused unread. */
    private static final int KEY_FILE_MOST = 4096;

    static int run(String[] args) {
        boolean padding = true;
        String direction = null;
        String hexKey = null;
        String keyFile = null;
        for (int i = 0; i < args.length; i++) {
            String arg = args[i];
            if (arg.equals("--no-padding")) {
                padding = false;
            } else if (arg.equals("--key-file")) {
                if (i + 1 == args.length) {
                    throw new VokTool.UsageException("--key-file needs a FILE\n" + USAGE);
                }
                if (keyFile != null) {
                    throw new VokTool.UsageException("give the key once: one --key-file\n" + USAGE);
                }
                keyFile = args[++i];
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
        if (direction == null) {
            throw new VokTool.UsageException(USAGE);
        }
        // Not echoed: with the arguments swapped, it would be the key.
        if (!direction.equals("encrypt") && !direction.equals("decrypt")) {
            throw new VokTool.UsageException("expected encrypt or decrypt first\n" + USAGE);
        }
        boolean encrypt = direction.equals("encrypt");
        byte[] key;
        try {
            key = key(hexKey, keyFile);
        } catch (NoSuchFileException e) {
            System.err.println("vok: aes: cannot read key file " + keyFile + ": no such file");
            return 1;
        } catch (AccessDeniedException e) {
            System.err.println("vok: aes: cannot read key file " + keyFile + ": permission denied");
            return 1;
        } catch (IOException e) {
            String reason = e instanceof FileSystemException ? ((FileSystemException) e).getReason() : null;
            System.err.println("vok: aes: cannot read key file " + keyFile
                    + (reason != null ? ": " + reason : ": " + e.getMessage()));
            return 1;
        }
        try {
            return crypt(direction, encrypt, padding, key);
        } finally {
            Arrays.fill(key, (byte) 0);
        }
    }

    private static int crypt(String direction, boolean encrypt, boolean padding, byte[] key) {
        // Padding adds at least one byte, which must still fit under the limit.
        int most = encrypt && padding ? LIMIT - 1 : LIMIT;
        try {
            List<byte[]> input = BoundedInput.readAtMost(System.in, most);
            VokTool.loadLibrary();
            int length = (int) BoundedInput.length(input);
            byte[] last = input.get(input.size() - 1);
            byte[] lastOutput = AesEcb.aesCryptEcb(last, key, encrypt, padding);
            if (lastOutput.length == 0 && !emptyIsTheAnswer(last, key, encrypt, padding)) {
                System.err.println("vok: aes " + direction + " refused: " + reason(length, encrypt, padding));
                return 1;
            }
            for (int i = 0; i < input.size() - 1; i++) {
                byte[] output = AesEcb.aesCryptEcb(input.get(i), key, encrypt, false);
                input.set(i, null);
                System.out.write(output, 0, output.length);
                if (System.out.checkError()) {
                    // VokTool reports a failed write, as for every command.
                    return 0;
                }
            }
            System.out.write(lastOutput, 0, lastOutput.length);
            return 0;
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
    }

    /** The key from the one place it was given: HEXKEY, the key file or the environment. */
    private static byte[] key(String hexKey, String keyFile) throws IOException {
        if (hexKey != null && keyFile != null) {
            throw new VokTool.UsageException("give the key once: HEXKEY or --key-file, not both\n" + USAGE);
        }
        if (hexKey != null) {
            return parseHex(hexKey, "HEXKEY");
        }
        if (keyFile != null) {
            return parseHex(readKeyFile(keyFile), "the key in " + keyFile);
        }
        String fromEnvironment = System.getenv(KEY_VARIABLE);
        if (fromEnvironment == null) {
            throw new VokTool.UsageException("no key: give --key-file FILE, " + KEY_VARIABLE + " or HEXKEY\n"
                    + USAGE);
        }
        return parseHex(fromEnvironment.strip(), KEY_VARIABLE);
    }

    /** The text of a key file without the blanks and line end around it. */
    private static String readKeyFile(String file) throws IOException {
        // Read as a stream, not by its size: a descriptor (/dev/fd/N) is often a pipe.
        byte[] bytes = new byte[KEY_FILE_MOST + 1];
        int count = 0;
        try (InputStream in = Files.newInputStream(Path.of(file))) {
            for (int read; count < bytes.length && (read = in.read(bytes, count, bytes.length - count)) > 0; ) {
                count += read;
            }
        }
        if (count > KEY_FILE_MOST) {
            Arrays.fill(bytes, (byte) 0);
            throw new VokTool.UsageException("the key file " + file + " holds more than " + KEY_FILE_MOST
                    + " bytes: not a key");
        }
        String text = new String(bytes, 0, count, StandardCharsets.ISO_8859_1).strip();
        Arrays.fill(bytes, (byte) 0);
        return text;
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

    /** The bytes of hex; what is wrong is told by where the key came from, never by the key. */
    private static byte[] parseHex(String hex, String source) {
        if (hex.isEmpty() || hex.length() % 2 != 0) {
            throw new VokTool.UsageException(source + " must be an even number of hex digits");
        }
        byte[] bytes = new byte[hex.length() / 2];
        for (int i = 0; i < bytes.length; i++) {
            int high = hexDigit(hex.charAt(2 * i));
            int low = hexDigit(hex.charAt(2 * i + 1));
            if (high < 0 || low < 0) {
                Arrays.fill(bytes, (byte) 0);
                throw new VokTool.UsageException(source + " must be hex digits (0-9, a-f, A-F)");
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
