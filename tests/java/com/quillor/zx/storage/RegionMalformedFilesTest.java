package com.quillor.zx.storage;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTimeoutPreemptively;

import com.quillor.zx.storage.RegionCodeDecoder.DecoderJni;
import com.quillor.zx.storage.RegionCodeDecoder.Region;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.Duration;
import java.util.Arrays;
import java.util.List;
import java.util.Random;
import org.junit.jupiter.api.Test;

/** Files no region file should be, through every region native: sensible answers, no crash. */
class RegionMalformedFilesTest extends RegionNativeTest {
    private static final Region[] NONE = new Region[0];

    /**
     * Builds from path and runs every listing (provinces and cities of the first
     * few regions listed) and a few lookups; every element must be whole.
     */
    private static void throughEveryNative(String path) {
        DecoderJni.buildFromFile(path);
        DecoderJni.getLocName("");
        DecoderJni.getLocName("CN");
        Region[] countries = DecoderJni.getCountries(path);
        assertWhole(countries);
        for (int i = 0; i < Math.min(countries.length, 5); i++) {
            Region[] provinces = DecoderJni.getProvinces(path, countries[i].code);
            assertWhole(provinces);
            if (provinces.length > 0) {
                assertWhole(DecoderJni.getCities(path, countries[i].code, provinces[0].code));
            }
        }
        assertWhole(DecoderJni.getCities(path, "CN", "BJ"));
    }

    private static void assertWhole(Region[] regions) {
        assertNotNull(regions);
        for (Region region : regions) {
            assertNotNull(region.code);
            assertNotNull(region.name);
        }
    }

    @Test
    void binaryBytes() {
        byte[] bytes = new byte[256 * 1024];
        new Random(7).nextBytes(bytes);
        // Plenty of separators, so that lines of every level occur.
        for (int i = 0; i < bytes.length; i += 7) {
            bytes[i] = (byte) "\n|_".charAt(i % 3);
        }
        throughEveryNative(RegionFixtures.write(dir, "binary.bin", bytes));
    }

    @Test
    void fiftyMegabyteSingleLine() throws IOException {
        Path file = dir.resolve("long-line.txt");
        byte[] chunk = "名".repeat(1 << 18).getBytes(StandardCharsets.UTF_8); // 768 KiB
        try (OutputStream out = Files.newOutputStream(file)) {
            out.write("CN|".getBytes(StandardCharsets.US_ASCII));
            for (int written = 0; written < 50 << 20; written += chunk.length) {
                out.write(chunk);
            }
            out.write("\nUS|USA\n".getBytes(StandardCharsets.US_ASCII));
        }
        String path = file.toString();
        throughEveryNative(path);
        // The name is cut to 511 bytes: 170 whole characters and a cut one.
        assertEquals("名".repeat(170) + "\uFFFD", DecoderJni.getLocName("CN"));
        assertEquals("USA", DecoderJni.getLocName("US"));
        assertEquals(List.of("CN|" + "名".repeat(170) + "\uFFFD", "US|USA"),
                RegionFixtures.show(DecoderJni.getCountries(path)));
    }

    @Test
    void fiftyMegabyteLineOfSeparators() throws IOException {
        Path file = dir.resolve("separators.txt");
        byte[] chunk = new byte[1 << 20];
        Arrays.fill(chunk, (byte) '_');
        try (OutputStream out = Files.newOutputStream(file)) {
            for (int i = 0; i < 50; i++) {
                out.write(chunk);
            }
            out.write("|deep\nCN|中国\n".getBytes(StandardCharsets.UTF_8));
        }
        String path = file.toString();
        throughEveryNative(path);
        assertEquals(List.of("CN|中国"), RegionFixtures.show(DecoderJni.getCountries(path)));
        assertEquals("deep", DecoderJni.getLocName("_".repeat(511)));
    }

    @Test
    void directoryAsThePath() {
        RegionFixtures.build(dir, RegionFixtures.REGIONS);
        String path = dir.toString();
        DecoderJni.buildFromFile(path);
        assertNull(DecoderJni.getLocName("CN"));
        assertNull(DecoderJni.getCountries(path));
        assertNull(DecoderJni.getProvinces(path, "CN"));
        assertNull(DecoderJni.getCities(path, "CN", "BJ"));
    }

    /**
     * A path that does not name a regular file counts as a file that cannot be
     * opened: the index is left empty, listings give null, and nothing blocks
     * (a FIFO without a writer) or reads without end (/dev/zero). Each path gets
     * a time limit, so that a native stuck in one fails the test.
     */
    @Test
    void pathsThatAreNotRegularFiles() throws IOException, InterruptedException {
        Path fifo = dir.resolve("fifo");
        assertEquals(0, new ProcessBuilder("mkfifo", fifo.toString()).start().waitFor());
        Path linkToFifo = Files.createSymbolicLink(dir.resolve("link-to-fifo"), fifo);
        for (String path : List.of(fifo.toString(), linkToFifo.toString(), "/dev/null", "/dev/zero")) {
            assertTimeoutPreemptively(Duration.ofSeconds(20), () -> {
                RegionFixtures.build(dir, RegionFixtures.REGIONS);
                DecoderJni.buildFromFile(path);
                assertNull(DecoderJni.getLocName("CN"), path);
                RegionFixtures.build(dir, RegionFixtures.REGIONS);
                assertNull(DecoderJni.getCountries(path), path);
                assertNull(DecoderJni.getProvinces(path, "CN"), path);
                assertNull(DecoderJni.getCities(path, "CN", "BJ"), path);
            }, path);
        }
    }

    @Test
    void symbolicLinkToARegionFile() throws IOException {
        String file = RegionFixtures.write(dir, "regions.txt", RegionFixtures.REGIONS);
        String link = Files.createSymbolicLink(dir.resolve("link.txt"), Path.of(file)).toString();
        DecoderJni.buildFromFile(link);
        assertEquals("中国", DecoderJni.getLocName("CN"));
        assertEquals(List.of("CN|中国 +", "JP|日本", "US|United States +"),
                RegionFixtures.show(DecoderJni.getCountries(link)));
        assertEquals(RegionFixtures.show(DecoderJni.getProvinces(file, "CN")),
                RegionFixtures.show(DecoderJni.getProvinces(link, "CN")));
    }

    @Test
    void invalidUtf8Everywhere() {
        byte[] file = {
            (byte) 0xC3, '|', (byte) 0xFF, (byte) 0xFE, '\n',
            (byte) 0xC3, '_', (byte) 0xED, (byte) 0xA0, (byte) 0x80, '|', (byte) 0xF0, (byte) 0x9F, '\n',
            (byte) 0xC3, '_', (byte) 0xED, (byte) 0xA0, (byte) 0x80, '_', (byte) 0x80, '|', 'x', (byte) 0xE4, '\n',
        };
        String path = RegionFixtures.write(dir, "invalid.txt", file);
        throughEveryNative(path);
        assertEquals(List.of("\uFFFD|\uFFFD\uFFFD +"), RegionFixtures.show(DecoderJni.getCountries(path)));
    }

    @Test
    void linesOfSixComponents() {
        String path = RegionFixtures.build(dir, "CN|中国\nCN_BJ|北京\nCN_BJ_HD_A_B_C|six\nCN_BJ_HD_A_B_C_D|seven\n");
        throughEveryNative(path);
        assertEquals("six", DecoderJni.getLocName("CN_BJ_HD_A_B_C"));
        assertEquals(List.of("CN|中国 +"), RegionFixtures.show(DecoderJni.getCountries(path)));
        assertEquals(List.of("BJ|北京"), RegionFixtures.show(DecoderJni.getProvinces(path, "CN")));
        assertArrayEquals(NONE, DecoderJni.getCities(path, "CN", "BJ"));
    }
}
