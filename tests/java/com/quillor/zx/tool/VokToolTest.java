package com.quillor.zx.tool;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.InputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

/** The command-line tool end to end: exit status, output and one-line errors. */
class VokToolTest {
    private static final String KEY = "000102030405060708090a0b0c0d0e0f";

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
}
