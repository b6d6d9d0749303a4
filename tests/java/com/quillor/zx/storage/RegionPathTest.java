package com.quillor.zx.storage;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import com.quillor.zx.storage.RegionCodeDecoder.DecoderJni;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import org.junit.jupiter.api.Test;

/**
 * Region files under folders whose names hold characters beyond ASCII: the VM
 * hands the natives a path in modified UTF-8, where a character beyond U+FFFF
 * is a surrogate pair, and every native opens the file by its real name.
 */
class RegionPathTest extends RegionNativeTest {
    private static final String TEXT = "CN|中国\nCN_GD|广东\nCN_GD_GZ|广州\n";

    private static String fileUnder(Path dir, String folder) throws IOException {
        // The file names are made in the file system's charset, which must be UTF-8 here.
        assumeTrue("UTF-8".equals(System.getProperty("sun.jnu.encoding")), "file names in UTF-8");
        Path sub = Files.createDirectories(dir.resolve(folder));
        return RegionFixtures.write(sub, "r.txt", TEXT);
    }

    @Test
    void everyNativeOpensAPathBeyondTheBasicPlane() throws IOException {
        for (String folder : new String[] {"中文", "emoji-\uD83D\uDE00", "\uD83D\uDE00\uD83C\uDDE8\uD83C\uDDF3-𠀀",
                "last-\uDBFF\uDFFF"}) {
            String path = fileUnder(dir, folder);
            DecoderJni.buildFromFile(path);
            assertEquals("中国", DecoderJni.getLocName("CN"), folder);
            assertEquals(List.of("CN|中国 +"), RegionFixtures.show(DecoderJni.getCountries(path)), folder);
            assertEquals(List.of("GD|广东 +"), RegionFixtures.show(DecoderJni.getProvinces(path, "CN")), folder);
            assertEquals(List.of("GZ|广州"), RegionFixtures.show(DecoderJni.getCities(path, "CN", "GD")), folder);
            DecoderJni.release();
        }
    }

    @Test
    void aPathWithANulCharacterNamesNoFile() throws IOException {
        String path = fileUnder(dir, "plain");
        DecoderJni.buildFromFile(path + "\0ignored");
        assertEquals(null, DecoderJni.getLocName("CN"));
        assertEquals(null, DecoderJni.getCountries(path + "\0"));
        DecoderJni.buildFromFile(path);
        assertEquals("中国", DecoderJni.getLocName("CN"));
    }
}
