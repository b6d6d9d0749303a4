package com.quillor.zx.bench.region;

import com.quillor.zx.storage.RegionCodeDecoder.DecoderJni;
import com.quillor.zx.storage.RegionCodeDecoder.Region;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The region natives against a plain-Java peer, side by side in one run on a
 * generated file of about 200,000 lines. Rounds alternate between the two
 * sides; each line gives the median of each side and their ratio.
 */
public final class RegionBench {
    private RegionBench() {}

    private static final int COUNTRIES = 100;
    private static final int PROVINCES = 40;
    private static final int CITIES = 49;
    private static final int WARMUP_ROUNDS = 8;
    private static final int ROUNDS = 15;
    private static final int LOOKUPS = 20_000;

    private static long sink;

    /** One side of a comparison; returns something to keep the work alive. */
    private interface Side {
        long run() throws IOException;
    }

    static String countryCode(int i) {
        return "" + (char) ('A' + i / 26) + (char) ('A' + i % 26);
    }

    static String provinceCode(int i) {
        return "P" + i;
    }

    /** 100 countries, 40 provinces each, 49 cities each: 200,100 lines. */
    static void writeFile(Path path) throws IOException {
        StringBuilder out = new StringBuilder();
        for (int c = 0; c < COUNTRIES; c++) {
            String country = countryCode(c);
            out.append(country).append("|国家").append(c).append('\n');
            for (int p = 0; p < PROVINCES; p++) {
                String province = country + "_" + provinceCode(p);
                out.append(province).append("|省份").append(c).append('-').append(p).append('\n');
                for (int t = 0; t < CITIES; t++) {
                    out.append(province).append('_').append(100 + t).append("|城市")
                            .append(p).append('-').append(t).append('\n');
                }
            }
        }
        Files.write(path, out.toString().getBytes(StandardCharsets.UTF_8));
    }

    private static double median(double[] values) {
        double[] sorted = values.clone();
        Arrays.sort(sorted);
        return sorted[sorted.length / 2];
    }

    private static double timeOnce(Side side) throws IOException {
        long start = System.nanoTime();
        sink += side.run();
        return (System.nanoTime() - start) / 1e6;
    }

    private static void compare(String what, Side nativeSide, Side javaSide) throws IOException {
        for (int i = 0; i < WARMUP_ROUNDS; i++) {
            timeOnce(nativeSide);
            timeOnce(javaSide);
        }
        double[] nativeTimes = new double[ROUNDS];
        double[] javaTimes = new double[ROUNDS];
        for (int i = 0; i < ROUNDS; i++) {
            nativeTimes[i] = timeOnce(nativeSide);
            javaTimes[i] = timeOnce(javaSide);
        }
        double n = median(nativeTimes);
        double j = median(javaTimes);
        System.out.printf("%-14s native %8.3f ms   java peer %8.3f ms   java/native %6.2fx%n", what, n, j, j / n);
    }

    private static List<String> shown(Region[] regions) {
        List<String> out = new ArrayList<>();
        for (Region r : regions) {
            out.add(r.toString());
        }
        return out;
    }

    public static void main(String[] args) throws IOException {
        System.loadLibrary("VokCommon");
        Path dir = Files.createTempDirectory("region-bench");
        Path file = dir.resolve("regions.txt");
        try {
            writeFile(file);
            run(file.toString());
        } finally {
            Files.deleteIfExists(file);
            Files.deleteIfExists(dir);
            DecoderJni.release();
        }
    }

    private static void run(String path) throws IOException {
        JavaRegionPeer peer = new JavaRegionPeer();
        String country = countryCode(COUNTRIES / 2);
        String province = provinceCode(PROVINCES / 2);

        // Both sides must give the same answers before their times mean anything.
        DecoderJni.buildFromFile(path);
        peer.build(path);
        check("countries", shown(DecoderJni.getCountries(path)), shown(peer.countries(path)));
        check("provinces", shown(DecoderJni.getProvinces(path, country)), shown(peer.provinces(path, country)));
        check("cities", shown(DecoderJni.getCities(path, country, province)),
                shown(peer.cities(path, country, province)));

        List<String> codes = new ArrayList<>();
        for (String line : Files.readAllLines(Path.of(path), StandardCharsets.UTF_8)) {
            codes.add(line.substring(0, line.indexOf('|')));
        }
        String[] lookups = new String[LOOKUPS];
        for (int i = 0; i < LOOKUPS; i++) {
            lookups[i] = codes.get((int) ((i * 2654435761L) % codes.size()));
        }
        check("names", List.of(DecoderJni.getLocName(lookups[7])), List.of(peer.name(lookups[7])));

        System.out.printf("region file: %d lines, %d bytes; getLocName: %d lookups per round%n",
                codes.size(), Files.size(Path.of(path)), LOOKUPS);
        compare("buildFromFile", () -> {
            DecoderJni.buildFromFile(path);
            return 1;
        }, () -> {
            peer.build(path);
            return 1;
        });
        compare("getLocName", () -> {
            long total = 0;
            for (String code : lookups) {
                total += DecoderJni.getLocName(code).length();
            }
            return total;
        }, () -> {
            long total = 0;
            for (String code : lookups) {
                total += peer.name(code).length();
            }
            return total;
        });
        compare("getCountries", () -> DecoderJni.getCountries(path).length, () -> peer.countries(path).length);
        compare("getProvinces", () -> DecoderJni.getProvinces(path, country).length,
                () -> peer.provinces(path, country).length);
        compare("getCities", () -> DecoderJni.getCities(path, country, province).length,
                () -> peer.cities(path, country, province).length);
        if (sink == 42) {
            System.out.println();
        }
    }

    private static void check(String what, List<String> nativeResult, List<String> javaResult) {
        if (!nativeResult.equals(javaResult)) {
            throw new IllegalStateException(what + " differ: " + nativeResult + " vs " + javaResult);
        }
    }
}
