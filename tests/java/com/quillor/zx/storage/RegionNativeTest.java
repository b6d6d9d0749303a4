package com.quillor.zx.storage;

import com.quillor.zx.storage.RegionCodeDecoder.DecoderJni;
import java.nio.file.Path;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.io.TempDir;

/**
 * Base of the tests that call the region natives: the library is loaded once, each
 * test gets a folder for its region files, and the shared index is emptied after it.
 */
abstract class RegionNativeTest {
    @TempDir Path dir;

    @BeforeAll
    static void load() {
        RegionFixtures.loadLibrary();
    }

    @AfterEach
    void empty() {
        DecoderJni.release();
    }
}
