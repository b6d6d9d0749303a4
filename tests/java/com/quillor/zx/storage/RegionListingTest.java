package com.quillor.zx.storage;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;

import com.quillor.zx.storage.RegionCodeDecoder.DecoderJni;
import com.quillor.zx.storage.RegionCodeDecoder.Region;
import java.util.List;
import org.junit.jupiter.api.Test;

class RegionListingTest extends RegionNativeTest {
    private static List<String> show(Region[] regions) {
        return RegionFixtures.show(regions);
    }

    @Test
    void listsCountriesProvincesAndCities() {
        String path = RegionFixtures.build(dir, RegionFixtures.REGIONS);
        assertEquals(List.of("CN|中国 +", "JP|日本", "US|United States +"),
                show(DecoderJni.getCountries(path)));
        assertEquals(List.of("BJ|北京 +", "SH|上海"), show(DecoderJni.getProvinces(path, "CN")));
        assertEquals(List.of("HD|海淀", "CY|朝阳"), show(DecoderJni.getCities(path, "CN", "BJ")));
        assertEquals(List.of("SF|San Francisco"), show(DecoderJni.getCities(path, "US", "CA")));
    }

    @Test
    void regionsAreMadeWithTheirElementClass() {
        String path = RegionFixtures.build(dir, RegionFixtures.REGIONS);
        Region[] countries = DecoderJni.getCountries(path);
        assertEquals(Region.class, countries.getClass().getComponentType());
        assertNotNull(countries[0]);
    }

    @Test
    void listingTwiceGivesTheSame() {
        String path = RegionFixtures.build(dir, RegionFixtures.REGIONS);
        List<String> first = show(DecoderJni.getCountries(path));
        assertEquals(first, show(DecoderJni.getCountries(path)));
    }

    @Test
    void emptyIndexListsNothing() {
        String path = RegionFixtures.write(dir, "regions.txt", RegionFixtures.REGIONS);
        assertArrayEquals(new Region[0], DecoderJni.getCountries(path));
        assertArrayEquals(new Region[0], DecoderJni.getProvinces(path, "CN"));
        assertArrayEquals(new Region[0], DecoderJni.getCities(path, "CN", "BJ"));
    }

    @Test
    void fileThatCannotBeOpenedGivesNull() {
        RegionFixtures.build(dir, RegionFixtures.REGIONS);
        for (String path : new String[] {dir.resolve("missing.txt").toString(), dir.toString()}) {
            assertNull(DecoderJni.getCountries(path), path);
            assertNull(DecoderJni.getProvinces(path, "CN"), path);
            assertNull(DecoderJni.getCities(path, "CN", "BJ"), path);
        }
    }

    @Test
    void argumentsMatchByteForByteAndProvincesByTheirOwnComponent() {
        String path = RegionFixtures.build(dir, RegionFixtures.REGIONS);
        assertEquals(List.of(), show(DecoderJni.getProvinces(path, "cn")));
        assertEquals(List.of(), show(DecoderJni.getProvinces(path, " CN")));
        assertEquals(List.of(), show(DecoderJni.getCities(path, "CN", "CN_BJ")));
    }

    @Test
    void countriesKeepTheirChildrenUntilTheIndexIsRebuilt() {
        String index = RegionFixtures.build(dir, RegionFixtures.REGIONS);
        String countriesOnly = RegionFixtures.write(dir, "countries.txt", "CN|x\nJP|y\n");
        DecoderJni.getCountries(index);
        assertEquals(List.of("CN|中国 +", "JP|日本"), show(DecoderJni.getCountries(countriesOnly)));
        DecoderJni.buildFromFile(index);
        assertEquals(List.of("CN|中国", "JP|日本"), show(DecoderJni.getCountries(countriesOnly)));
    }

    @Test
    void provincesMissingFromTheIndexStillGiveTheirCountryChildren() {
        String index = RegionFixtures.build(dir, "FR|France\n");
        String listed = RegionFixtures.write(dir, "listed.txt", "FR|France\nFR_IDF|Île-de-France\n");
        assertEquals(List.of("FR|France +"), show(DecoderJni.getCountries(listed)));
        assertEquals(List.of(), show(DecoderJni.getProvinces(listed, "FR")));
        assertEquals(List.of("FR|France +"), show(DecoderJni.getCountries(index)));
    }

    @Test
    void duplicateCountryLineIsListedTwice() {
        String path = RegionFixtures.build(dir, "CN|中国\nCN|中国\nCN_BJ|北京\n");
        assertEquals(List.of("CN|中国 +", "CN|中国 +"), show(DecoderJni.getCountries(path)));
    }

    @Test
    void unfinishedLastLineIsNotListed() {
        String path = RegionFixtures.build(dir, "CN|中国\nJP|日本");
        assertEquals(List.of("CN|中国"), show(DecoderJni.getCountries(path)));
    }
}
