package com.quillor.zx.storage;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;

import com.quillor.zx.storage.RegionCodeDecoder.DecoderJni;
import com.quillor.zx.storage.RegionCodeDecoder.Region;
import org.junit.jupiter.api.Test;

/** Every region native with null for each of its arguments: a clear answer, never a crash. */
class RegionNullArgumentsTest extends RegionNativeTest {
    private static final Region[] NONE = new Region[0];

    @Test
    void buildingFromNullEmptiesTheIndex() {
        RegionFixtures.build(dir, RegionFixtures.REGIONS);
        DecoderJni.buildFromFile(null);
        assertNull(DecoderJni.getLocName("CN"));
    }

    @Test
    void nameOfNullIsNull() {
        RegionFixtures.build(dir, "|empty code\n");
        assertNull(DecoderJni.getLocName(null));
    }

    @Test
    void listingANullPathIsNull() {
        RegionFixtures.build(dir, RegionFixtures.REGIONS);
        assertNull(DecoderJni.getCountries(null));
        assertNull(DecoderJni.getProvinces(null, "CN"));
        assertNull(DecoderJni.getProvinces(null, null));
        assertNull(DecoderJni.getCities(null, "CN", "BJ"));
        assertNull(DecoderJni.getCities(null, null, null));
    }

    @Test
    void listingANullCountryOrProvinceIsEmpty() {
        String path = RegionFixtures.build(dir, RegionFixtures.REGIONS);
        assertArrayEquals(NONE, DecoderJni.getProvinces(path, null));
        assertArrayEquals(NONE, DecoderJni.getCities(path, null, "BJ"));
        assertArrayEquals(NONE, DecoderJni.getCities(path, "CN", null));
        assertArrayEquals(NONE, DecoderJni.getCities(path, null, null));
        // Nothing was counted on the way.
        assertEquals("SH|上海", DecoderJni.getProvinces(path, "CN")[1].toString());
    }

    @Test
    void unopenablePathWinsOverANullArgument() {
        RegionFixtures.build(dir, RegionFixtures.REGIONS);
        String missing = dir.resolve("missing.txt").toString();
        assertNull(DecoderJni.getProvinces(missing, null));
        assertNull(DecoderJni.getCities(missing, null, null));
    }

    @Test
    void releaseOfAnEmptyIndexDoesNothing() {
        DecoderJni.release();
        DecoderJni.release();
        assertNull(DecoderJni.getLocName(""));
    }
}
