package com.quillor.zx.storage;

import static org.junit.jupiter.api.Assertions.assertEquals;

import com.quillor.zx.storage.RegionCodeDecoder.DecoderJni;
import com.quillor.zx.storage.RegionCodeDecoder.Region;
import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;
import java.util.Random;
import org.junit.jupiter.api.Test;

/**
 * Text of any quality reaches Java as the characters of its well-formed UTF-8:
 * four-byte characters as surrogate pairs, each ill-formed sequence as U+FFFD,
 * exactly as Java itself decodes the same bytes.
 */
class RegionTextTest extends RegionNativeTest {
    private static byte[] bytes(int... values) {
        byte[] out = new byte[values.length];
        for (int i = 0; i < values.length; i++) {
            out[i] = (byte) values[i];
        }
        return out;
    }

    private static String decoded(byte[] utf8) {
        return new String(utf8, StandardCharsets.UTF_8);
    }

    @Test
    void fourByteCharactersArriveAsSurrogatePairs() {
        // The file holds real four-byte UTF-8, not the six bytes of modified UTF-8.
        String path = RegionFixtures.build(dir, "CN|flag \uD83D\uDE00\n\uD840\uDC00|\uD840\uDC00 land\n"
                + "\uD840\uDC00_\uD83C\uDDE8|\uD83C\uDDE8 city\n");
        assertEquals("flag \uD83D\uDE00", DecoderJni.getLocName("CN"));
        Region[] countries = DecoderJni.getCountries(path);
        assertEquals("\uD840\uDC00", countries[1].code);
        assertEquals("\uD840\uDC00 land", countries[1].name);
        Region[] provinces = DecoderJni.getProvinces(path, "\uD840\uDC00");
        // A Java string's characters come as modified UTF-8, which no line of the file has.
        assertEquals(0, provinces.length);
    }

    @Test
    void illFormedSequencesBecomeReplacementCharacters() {
        byte[][] names = {
            bytes(0x80),                         // lone continuation byte
            bytes('a', 0xC0, 0x80, 'z'),         // overlong NUL
            bytes(0xE4, 0xB8, 'z'),              // truncated character
            bytes(0xED, 0xA0, 0x80),             // encoded surrogate
            bytes(0xED, 0xA0, 'z'),              // truncated encoded surrogate
            bytes(0xF4, 0x90, 0x80, 0x80),       // above U+10FFFF
            bytes(0xF0, 0x9F, 0x98),             // truncated four-byte character at the end
            bytes(0xFF, 0xFE, 0xE4, 0xB8, 0xAD), // junk before a good character
        };
        ByteArrayOutputStream file = new ByteArrayOutputStream();
        for (int i = 0; i < names.length; i++) {
            file.writeBytes(("C" + i + "|").getBytes(StandardCharsets.US_ASCII));
            file.writeBytes(names[i]);
            file.write('\n');
        }
        String path = RegionFixtures.write(dir, "bad.txt", file.toByteArray());
        DecoderJni.buildFromFile(path);
        Region[] countries = DecoderJni.getCountries(path);
        for (int i = 0; i < names.length; i++) {
            assertEquals(decoded(names[i]), DecoderJni.getLocName("C" + i), "name " + i);
            assertEquals(decoded(names[i]), countries[i].name, "listed name " + i);
        }
        assertEquals("a\uFFFD\uFFFDz", decoded(names[1]));
        assertEquals("\uFFFD", decoded(names[3]));
    }

    @Test
    void illFormedCodesAreListedAsReplacementCharacters() {
        byte[] file = bytes(0xFF, '|', 'x', '\n', 0xFF, '_', 0xC3, '|', 'y', '\n');
        String path = RegionFixtures.write(dir, "codes.txt", file);
        DecoderJni.buildFromFile(path);
        assertEquals("\uFFFD", DecoderJni.getCountries(path)[0].code);
        // The argument "\uFFFD" is not the byte 0xFF, so it matches nothing.
        assertEquals(0, DecoderJni.getProvinces(path, "\uFFFD").length);
    }

    @Test
    void randomBytesArriveAsJavaDecodesThem() {
        Random random = new Random(20240101L);
        int count = 3000;
        byte[][] names = new byte[count][];
        ByteArrayOutputStream file = new ByteArrayOutputStream();
        for (int i = 0; i < count; i++) {
            byte[] name = new byte[random.nextInt(24)];
            for (int j = 0; j < name.length; j++) {
                int b;
                do {
                    // Mostly high bytes, where the ill-formed cases are.
                    b = random.nextInt(4) == 0 ? random.nextInt(128) : 128 + random.nextInt(128);
                } while (b == 0 || b == '\n');
                name[j] = (byte) b;
            }
            names[i] = name;
            file.writeBytes(("K" + i + "|").getBytes(StandardCharsets.US_ASCII));
            file.writeBytes(name);
            file.write('\n');
        }
        DecoderJni.buildFromFile(RegionFixtures.write(dir, "random.txt", file.toByteArray()));
        for (int i = 0; i < count; i++) {
            assertEquals(decoded(names[i]), DecoderJni.getLocName("K" + i), "name " + i);
        }
    }
}
