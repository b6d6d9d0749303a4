package com.quillor.zx.storage;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.quillor.zx.storage.RegionCodeDecoder.DecoderJni;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

/** The bundled region file through the natives, as the app's region picker reads it. */
class RegionBundledDataTest extends RegionNativeTest {
    private String bundled;

    @BeforeEach
    void build() {
        Path path = Path.of(System.getProperty("vok.source.dir"), "data", "regions_zh_CN.txt");
        assertTrue(Files.isRegularFile(path), path.toString());
        bundled = path.toString();
        DecoderJni.buildFromFile(bundled);
    }

    @Test
    void chinasProvincesListTheirCities() {
        List<String> provinces = RegionFixtures.show(DecoderJni.getProvinces(bundled, "CN"));
        assertEquals(34, provinces.size(), provinces.toString());
        for (String province : provinces) {
            boolean none = province.startsWith("HK|") || province.startsWith("MO|") || province.startsWith("TW|");
            assertEquals(!none, province.endsWith(" +"), province);
        }
        List<String> guangdong = RegionFixtures.show(DecoderJni.getCities(bundled, "CN", "GD"));
        assertEquals(21, guangdong.size(), guangdong.toString());
        assertEquals(List.of("440100|广州市", "440200|韶关市", "440300|深圳市"), guangdong.subList(0, 3));
        assertEquals(38, DecoderJni.getCities(bundled, "CN", "CQ").length);
        assertEquals(List.of(), RegionFixtures.show(DecoderJni.getCities(bundled, "CN", "HK")));
    }

    @Test
    void newCitiesAnswerByTheirCode() {
        assertEquals("深圳市", DecoderJni.getLocName("CN_GD_440300"));
        assertEquals("东城区", DecoderJni.getLocName("CN_BJ_110101"));
        assertEquals("神农架林区", DecoderJni.getLocName("CN_HB_429021"));
        assertEquals("广东省", DecoderJni.getLocName("CN_GD"));
        assertNull(DecoderJni.getLocName("CN_GD_4403"));
    }
}
