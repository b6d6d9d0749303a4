package com.quillor.zx.storage;

import static org.junit.jupiter.api.Assertions.assertEquals;

import com.quillor.zx.storage.RegionCodeDecoder.DecoderJni;
import com.quillor.zx.storage.RegionCodeDecoder.Region;
import org.junit.jupiter.api.Test;

/**
 * Listings far longer than the VM's local reference capacity: -Xcheck:jni would
 * warn if each element's reference outlived its storing.
 */
class RegionLargeListingTest extends RegionNativeTest {
    private static final int COUNT = 100_000;

    @Test
    void listsAHundredThousandRegionsOfEachLevel() {
        StringBuilder file = new StringBuilder("ZZ|big\nZZ_P|province\n");
        for (int i = 0; i < COUNT; i++) {
            file.append('C').append(i).append("|国家").append(i).append('\n');
            file.append("ZZ_").append(i).append("|省").append(i).append('\n');
            file.append("ZZ_P_").append(i).append("|市").append(i).append('\n');
        }
        String path = RegionFixtures.build(dir, file.toString());

        Region[] countries = DecoderJni.getCountries(path);
        assertEquals(COUNT + 1, countries.length);
        assertEquals("C99999|国家99999", countries[COUNT].toString());
        Region[] provinces = DecoderJni.getProvinces(path, "ZZ");
        assertEquals(COUNT + 1, provinces.length);
        assertEquals("P|province +", provinces[0].toString());
        Region[] cities = DecoderJni.getCities(path, "ZZ", "P");
        assertEquals(COUNT, cities.length);
        assertEquals("0|市0", cities[0].toString());
    }
}
