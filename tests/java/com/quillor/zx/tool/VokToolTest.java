package com.quillor.zx.tool;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.quillor.zx.jniinterface.AesEcb;
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HexFormat;
import java.util.Random;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** The command-line tool end to end: exit status, output and one-line errors. */
class VokToolTest {
    private static final String KEY = "000102030405060708090a0b0c0d0e0f";
    private static final int PIECE = BoundedInput.PIECE;

    @TempDir Path dir;

    private final InputStream savedIn = System.in;
    private final PrintStream savedOut = System.out;
    private final PrintStream savedErr = System.err;
    private ByteArrayOutputStream out;
    private ByteArrayOutputStream err;

    @BeforeEach
    void capture() {
        out = new ByteArrayOutputStream();
        err = new ByteArrayOutputStream();
        System.setOut(new PrintStream(out, true, StandardCharsets.UTF_8));
        System.setErr(new PrintStream(err, true, StandardCharsets.UTF_8));
    }

    @AfterEach
    void restore() {
        System.setIn(savedIn);
        System.setOut(savedOut);
        System.setErr(savedErr);
    }

    private int run(byte[] stdin, String... args) {
        System.setIn(new ByteArrayInputStream(stdin));
        out.reset();
        err.reset();
        return VokTool.run(args);
    }

    private int run(String... args) {
        return run(new byte[0], args);
    }

    private String stdout() {
        return out.toString(StandardCharsets.UTF_8);
    }

    private String stderr() {
        return err.toString(StandardCharsets.UTF_8);
    }

    @Test
    void unknownOrMissingCommandIsAUsageError() {
        assertEquals(2, run());
        assertTrue(stderr().startsWith("usage:"), stderr());
        assertEquals(2, run("frobnicate"));
        assertTrue(stderr().contains("unknown command 'frobnicate'"), stderr());
    }

    @Test
    void spellPrintsEachCharacter() {
        assertEquals(0, run("spell", "重庆"));
        assertEquals("重\tD6D8\tzhong,chong\n庆\tC7EC\tqing\n", stdout());
    }

    @Test
    void spellReportsCharactersWithoutSpelling() {
        assertEquals(1, run("spell", "中a€😀"));
        String[] lines = stdout().split("\n");
        assertEquals(4, lines.length);
        assertEquals("中\tD6D0\tzhong", lines[0]);
        assertTrue(lines[1].contains("single-byte"), lines[1]);
        assertTrue(lines[2].contains("not a spelled ideograph"), lines[2]);
        assertTrue(lines[3].contains("not a GBK character"), lines[3]);
        assertEquals(2, run("spell"));
    }

    @Test
    void aesRoundTripsStdin() {
        byte[] plain = "hello, region".getBytes(StandardCharsets.UTF_8);
        assertEquals(0, run(plain, "aes", "encrypt", KEY));
        byte[] cipher = out.toByteArray();
        assertEquals(16, cipher.length);
        assertEquals(0, run(cipher, "aes", "decrypt", KEY));
        assertArrayEquals(plain, out.toByteArray());
    }

    @Test
    void aesRefusalsAndBadArgumentsExitNonZeroWithOneLine() {
        assertEquals(1, run(new byte[15], "aes", "encrypt", KEY, "--no-padding"));
        assertTrue(stderr().contains("refused"), stderr());
        assertEquals(0, stdout().length());
        assertEquals(1, run(new byte[0], "aes", "encrypt", KEY));
        assertEquals(2, run(new byte[16], "aes", "encrypt", "xyz"));
        assertEquals(2, run(new byte[16], "aes", "sideways", KEY));
        assertEquals(2, run(new byte[16], "aes", "encrypt"));
    }

    @Test
    void aesHexKeyIsAsciiHexOnly() {
        // Digits of other scripts that Character.digit would also take.
        String[] notAscii = {
            "\uFF10\uFF11\uFF10\uFF12", // fullwidth 0102
            "\uFF26\uFF26", // fullwidth FF
            "\u0660\u0661", // Arabic-Indic 01
            "\u0966\u0967", // Devanagari 01
        };
        for (String key : notAscii) {
            assertEquals(2, run(new byte[16], "aes", "encrypt", key), key);
            assertTrue(stderr().contains("HEXKEY must be hex digits"), stderr());
            assertEquals(0, stdout().length());
        }
        assertEquals(0, run(new byte[16], "aes", "encrypt", "09afAF", "--no-padding"));
        byte[] mixedCase = out.toByteArray();
        assertEquals(0, run(new byte[16], "aes", "encrypt", "09AFaf", "--no-padding"));
        assertArrayEquals(mixedCase, out.toByteArray());
    }

    @Test
    void aesRefusalReasonsFitTheirDirection() {
        assertEquals(0, run(new byte[16], "aes", "encrypt", KEY, "--no-padding"));
        byte[] lastByteZero = out.toByteArray();
        Object[][] cases = {
                {new byte[0], new String[] {"encrypt", KEY}, "aes encrypt refused: empty input"},
                {new byte[15], new String[] {"encrypt", KEY, "--no-padding"},
                        "aes encrypt refused: input length 15 is not a multiple of 16"},
                {new byte[17], new String[] {"decrypt", KEY},
                        "aes decrypt refused: input length 17 is not a multiple of 16"},
                {lastByteZero, new String[] {"decrypt", KEY}, "aes decrypt refused: bad final padding byte"},
        };
        for (Object[] c : cases) {
            String[] args = new String[((String[]) c[1]).length + 1];
            args[0] = "aes";
            System.arraycopy(c[1], 0, args, 1, args.length - 1);
            assertEquals(1, run((byte[]) c[0], args), String.join(" ", args));
            assertTrue(stderr().startsWith("vok: " + c[2]), stderr());
            assertEquals(1, stderr().split("\n").length, stderr());
        }
    }

    /**
     * The AES-128 example of FIPS-197 (appendix C.1): a key whose every byte has
     * two different nibbles, so a key read with its nibbles swapped, or its bytes
     * in another order, gives another ciphertext.
     */
    @Test
    void aesMatchesTheStandardsKnownAnswer() {
        HexFormat hex = HexFormat.of();
        byte[] plain = hex.parseHex("00112233445566778899aabbccddeeff");
        byte[] cipher = hex.parseHex("69c4e0d86a7b0430d8cdb78070b4c55a");
        assertEquals(0, run(plain, "aes", "encrypt", KEY, "--no-padding"), stderr());
        assertEquals(hex.formatHex(cipher), hex.formatHex(out.toByteArray()));
        assertEquals(0, run(cipher, "aes", "decrypt", KEY.toUpperCase(), "--no-padding"), stderr());
        assertEquals(hex.formatHex(plain), hex.formatHex(out.toByteArray()));
    }

    @Test
    void aesTakesTheKeyFromAFile() throws Exception {
        byte[] plain = "hello, region".getBytes(StandardCharsets.UTF_8);
        assertEquals(0, run(plain, "aes", "encrypt", KEY));
        byte[] cipher = out.toByteArray();
        // Blanks and a line end around the key, as an editor or echo leaves them.
        Path keyFile = dir.resolve("key");
        for (String text : new String[] {KEY, KEY + "\n", "  " + KEY + "\r\n"}) {
            Files.writeString(keyFile, text);
            assertEquals(0, run(plain, "aes", "encrypt", "--key-file", keyFile.toString()), stderr());
            assertArrayEquals(cipher, out.toByteArray());
            assertEquals(0, run(cipher, "aes", "decrypt", "--key-file", keyFile.toString()), stderr());
            assertArrayEquals(plain, out.toByteArray());
        }
        Path missing = dir.resolve("missing");
        assertEquals(1, run(plain, "aes", "encrypt", "--key-file", missing.toString()));
        assertEquals("vok: aes: cannot read key file " + missing + ": no such file\n", stderr());
        assertEquals(2, run(plain, "aes", "encrypt", KEY, "--key-file", keyFile.toString()));
        assertTrue(stderr().startsWith("vok: give the key once"), stderr());
        assertEquals(2, run(plain, "aes", "encrypt", "--key-file"));
        assertEquals(2, run(plain, "aes", "encrypt", "--key-file", keyFile.toString(), "--key-file",
                keyFile.toString()));
        assertTrue(stderr().startsWith("vok: give the key once"), stderr());
        Files.write(keyFile, new byte[5000]);
        assertEquals(2, run(plain, "aes", "encrypt", "--key-file", keyFile.toString()));
        assertTrue(stderr().contains("holds more than 4096 bytes"), stderr());
        assertEquals(0, stdout().length());
    }

    /** Wrong keys and misplaced ones are refused with a message that never holds the key. */
    @Test
    void aesNeverPrintsTheKey() throws Exception {
        String secret = "5ec2e75ec2e75ec2e75ec2e75ec2e7";
        Path keyFile = dir.resolve("key");
        String[][] cases = {
            {"aes", "encrypt", secret + "g7"},
            {"aes", "encrypt", secret + "7"},
            {"aes", secret, "encrypt"},
            {"aes", "encrypt", "--key-file", keyFile.toString()},
        };
        Files.writeString(keyFile, secret + "zz\n");
        for (String[] args : cases) {
            assertEquals(2, run(new byte[16], args), String.join(" ", args));
            assertTrue(stderr().startsWith("vok: "), stderr());
            assertFalse(stderr().contains(secret.substring(0, 8)), stderr());
            assertEquals(0, stdout().length());
        }
    }

    /**
     * Inputs of several pieces give the bytes of one call over the whole, with the
     * padding on the last piece only: lengths around the piece size, and a last
     * piece that is one block of padding alone.
     */
    @Test
    void aesOverSeveralPiecesIsOneCallOverTheWhole() {
        VokTool.loadLibrary();
        byte[] key = HexFormat.of().parseHex(KEY);
        Random random = new Random(23);
        for (int length : new int[] {PIECE - 1, PIECE, PIECE + 1, 2 * PIECE - 16, 2 * PIECE + 37}) {
            byte[] plain = new byte[length];
            random.nextBytes(plain);
            byte[] whole = AesEcb.aesCryptEcb(plain, key, true, true);
            assertEquals(0, run(plain, "aes", "encrypt", KEY), "length " + length);
            assertArrayEquals(whole, out.toByteArray(), "length " + length);
            assertEquals(0, run(whole, "aes", "decrypt", KEY), "length " + length);
            assertArrayEquals(plain, out.toByteArray(), "length " + length);
        }
        byte[] twoPieces = new byte[2 * PIECE];
        random.nextBytes(twoPieces);
        byte[] raw = AesEcb.aesCryptEcb(twoPieces, key, true, false);
        assertEquals(0, run(twoPieces, "aes", "encrypt", KEY, "--no-padding"));
        assertArrayEquals(raw, out.toByteArray());
        assertEquals(0, run(raw, "aes", "decrypt", KEY, "--no-padding"));
        assertArrayEquals(twoPieces, out.toByteArray());
    }

    /** A refusal found in the last piece writes nothing of the pieces before it. */
    @Test
    void aesRefusalInTheLastPieceWritesNothing() {
        VokTool.loadLibrary();
        // Blocks that decrypt to zeros: a final padding byte of 0.
        byte[] zeros = AesEcb.aesCryptEcb(new byte[PIECE + 16], HexFormat.of().parseHex(KEY), true, false);
        Object[][] cases = {
            {zeros, "decrypt", "bad final padding byte"},
            {new byte[2 * PIECE + 5], "decrypt", "input length " + (2 * PIECE + 5) + " is not a multiple of 16"},
        };
        for (Object[] c : cases) {
            assertEquals(1, run((byte[]) c[0], "aes", (String) c[1], KEY), (String) c[2]);
            assertTrue(stderr().startsWith("vok: aes decrypt refused: " + c[2]), stderr());
            assertEquals(0, stdout().length());
        }
        assertEquals(1, run(new byte[PIECE + 1], "aes", "encrypt", KEY, "--no-padding"));
        assertEquals(0, stdout().length());
    }
}
