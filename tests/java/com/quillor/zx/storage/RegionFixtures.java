package com.quillor.zx.storage;

import com.quillor.zx.storage.RegionCodeDecoder.DecoderJni;
import com.quillor.zx.storage.RegionCodeDecoder.Region;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/** Region files for the tests, and the listings in a form that compares well. */
final class RegionFixtures {
    private RegionFixtures() {}

    /**
     * A province line before its country's line, a province without cities and a
     * country without provinces.
     */
    static final String REGIONS = String.join("\n",
            "CN_BJ|北京",
            "CN|中国",
            "CN_BJ_HD|海淀",
            "CN_BJ_CY|朝阳",
            "CN_SH|上海",
            "JP|日本",
            "US|United States",
            "US_CA|California",
            "US_CA_SF|San Francisco",
            "");

    static void loadLibrary() {
        System.loadLibrary("VokCommon");
    }

    static String write(Path dir, String name, String text) {
        return write(dir, name, text.getBytes(StandardCharsets.UTF_8));
    }

    static String write(Path dir, String name, byte[] bytes) {
        try {
            return Files.write(dir.resolve(name), bytes).toString();
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    /** Builds the index from text written to a file of dir; returns the file's path. */
    static String build(Path dir, String text) {
        String path = write(dir, "index-" + System.nanoTime() + ".txt", text);
        DecoderJni.buildFromFile(path);
        return path;
    }

    /** Each region as "code|name", with " +" when it has children; null for a null listing. */
    static List<String> show(Region[] regions) {
        if (regions == null) {
            return null;
        }
        List<String> shown = new ArrayList<>();
        for (Region r : regions) {
            shown.add(r.toString());
        }
        return shown;
    }
}
