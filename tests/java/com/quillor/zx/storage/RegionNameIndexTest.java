package com.quillor.zx.storage;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;

import com.quillor.zx.storage.RegionCodeDecoder.DecoderJni;
import org.junit.jupiter.api.Test;

class RegionNameIndexTest extends RegionNativeTest {
    @Test
    void findsTheNameOfEachCode() {
        RegionFixtures.build(dir, RegionFixtures.REGIONS);
        assertEquals("中国", DecoderJni.getLocName("CN"));
        assertEquals("北京", DecoderJni.getLocName("CN_BJ"));
        assertEquals("San Francisco", DecoderJni.getLocName("US_CA_SF"));
        assertNull(DecoderJni.getLocName("BJ"));
        assertNull(DecoderJni.getLocName("cn"));
    }

    @Test
    void emptyBeforeBuildingAndAfterRelease() {
        assertNull(DecoderJni.getLocName("CN"));
        RegionFixtures.build(dir, RegionFixtures.REGIONS);
        DecoderJni.release();
        DecoderJni.release();
        assertNull(DecoderJni.getLocName("CN"));
        assertNull(DecoderJni.getLocName(""));
    }

    @Test
    void firstLineOfACodeWins() {
        RegionFixtures.build(dir, "CN|first\nCN|second\n");
        assertEquals("first", DecoderJni.getLocName("CN"));
    }

    @Test
    void lineBeginningWithTheBarHasTheEmptyCode() {
        RegionFixtures.build(dir, "|nowhere\n");
        assertEquals("nowhere", DecoderJni.getLocName(""));
    }

    @Test
    void lastLineWithoutNewlineAndCarriageReturnsCount() {
        RegionFixtures.build(dir, "CN|中国\r\nUS|USA");
        assertEquals("中国\r", DecoderJni.getLocName("CN"));
        assertEquals("USA", DecoderJni.getLocName("US"));
    }

    @Test
    void buildingReplacesTheWholeIndex() {
        RegionFixtures.build(dir, "CN|中国\n");
        RegionFixtures.build(dir, "US|USA\n");
        assertNull(DecoderJni.getLocName("CN"));
        assertEquals("USA", DecoderJni.getLocName("US"));
    }

    @Test
    void unreadablePathAfterAGoodBuildLeavesTheIndexEmpty() {
        for (String path : new String[] {dir.resolve("missing.txt").toString(), dir.toString()}) {
            RegionFixtures.build(dir, "CN|中国\n");
            DecoderJni.buildFromFile(path);
            assertNull(DecoderJni.getLocName("CN"), path);
        }
    }

    @Test
    void overlongFieldsAreCutWithoutReachingTheNextLine() {
        String longCode = "A".repeat(600);
        String longName = "名".repeat(200); // 600 bytes
        RegionFixtures.build(dir, longCode + "|x\nCN|" + longName + "\nUS|USA\n");
        assertEquals("x", DecoderJni.getLocName("A".repeat(511)));
        // 511 bytes of a name of three-byte characters end in two bytes of a cut character.
        assertEquals("名".repeat(170) + "\uFFFD", DecoderJni.getLocName("CN"));
        assertEquals("USA", DecoderJni.getLocName("US"));
    }

    @Test
    void blankLinesAndLinesWithoutBarAddNothing() {
        RegionFixtures.build(dir, "\njunk\n\nCN|中国\n");
        assertEquals("中国", DecoderJni.getLocName("CN"));
        assertNull(DecoderJni.getLocName("junk"));
        assertNull(DecoderJni.getLocName("\nCN"));
    }
}
