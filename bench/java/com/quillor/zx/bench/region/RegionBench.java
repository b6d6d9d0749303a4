package com.quillor.zx.bench.region;

import com.quillor.zx.storage.RegionCodeDecoder.DecoderJni;
import com.quillor.zx.storage.RegionCodeDecoder.Region;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Locale;

/**
 * The region natives side by side in one run with their floors (the least work
 * any implementation must do, from the bench-only libVokRegionFloor) and with a
 * plain-Java peer, on a generated file of about 200,000 lines; getLocName also
 * on the bundled region file. The sides run in turn, in rotating order; each
 * line gives the median of each side, the ratios and their goals.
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
        writeFile(path, "");
    }

    /**
     * The same codes as writeFile(path), every other city's name ending in
     * suffix: a file whose rebuild after the other one finds half its names
     * longer than the names before.
     */
    static void writeFile(Path path, String suffix) throws IOException {
        StringBuilder out = new StringBuilder();
        for (int c = 0; c < COUNTRIES; c++) {
            String country = countryCode(c);
            out.append(country).append("|国家").append(c).append('\n');
            for (int p = 0; p < PROVINCES; p++) {
                String province = country + "_" + provinceCode(p);
                out.append(province).append("|省份").append(c).append('-').append(p).append('\n');
                for (int t = 0; t < CITIES; t++) {
                    out.append(province).append('_').append(100 + t).append("|城市")
                            .append(p).append('-').append(t).append(t % 2 == 0 ? suffix : "").append('\n');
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

    /** The median time of each side in milliseconds, the sides run in rotating order. */
    private static double[] medians(Side... sides) throws IOException {
        return medians(1, null, sides);
    }

    /**
     * As medians(sides), with each side run runsPerTurn times in a row and only
     * the later runs timed, and cleanups[k] (untimed) after side k's turn: so
     * that sides which keep native memory (builds) start their timed runs from
     * their own steady state, not from the other sides' heap.
     */
    private static double[] medians(int runsPerTurn, Runnable[] cleanups, Side... sides) throws IOException {
        int timedRuns = Math.max(1, runsPerTurn - 1);
        double[][] times = new double[sides.length][ROUNDS * timedRuns];
        for (int round = -WARMUP_ROUNDS; round < ROUNDS; round++) {
            for (int k = 0; k < sides.length; k++) {
                int which = (round + WARMUP_ROUNDS + k) % sides.length;
                for (int run = 0; run < runsPerTurn; run++) {
                    long start = System.nanoTime();
                    sink += sides[which].run();
                    double ms = (System.nanoTime() - start) / 1e6;
                    if (round >= 0 && (runsPerTurn == 1 || run > 0)) {
                        times[which][round * timedRuns + Math.max(0, run - 1)] = ms;
                    }
                }
                if (cleanups != null) {
                    cleanups[which].run();
                }
            }
        }
        double[] out = new double[sides.length];
        for (int k = 0; k < sides.length; k++) {
            out[k] = median(times[k]);
        }
        return out;
    }

    /**
     * Native, floor and Java peer side by side: the native's cost over its floor's
     * (goal at most floorGoal) and the peer's over the native's (goal at least javaGoal,
     * or none when javaGoal is 0).
     */
    private static void compare(String what, Side nativeSide, Side floorSide, Side javaSide, double floorGoal,
            double javaGoal) throws IOException {
        report(what, medians(nativeSide, floorSide, javaSide), floorGoal, javaGoal);
    }

    private static void report(String what, double[] t, double floorGoal, double javaGoal) {
        String floorGoalText = floorGoal > 0 ? String.format(Locale.ROOT, " (goal <= %.2f)", floorGoal) : "";
        String javaGoalText = javaGoal > 0 ? String.format(Locale.ROOT, " (goal >= %.1f)", javaGoal) : "";
        System.out.printf(Locale.ROOT,
                "%-22s native %8.3f ms  floor %8.3f ms  native/floor %5.2fx%-15s"
                        + "  java peer %8.3f ms  java/native %5.2fx%s%n",
                what, t[0], t[1], t[0] / t[1], floorGoalText, t[2], t[2] / t[0], javaGoalText);
    }

    private static List<String> shown(Region[] regions) {
        List<String> out = new ArrayList<>();
        for (Region r : regions) {
            out.add(r.toString());
        }
        return out;
    }

    /** Usage: RegionBench BUNDLED_REGION_FILE */
    public static void main(String[] args) throws IOException {
        System.loadLibrary("VokCommon");
        System.loadLibrary("VokRegionFloor");
        Path dir = Files.createTempDirectory("region-bench");
        Path file = dir.resolve("regions.txt");
        Path other = dir.resolve("regions-other.txt");
        try {
            writeFile(file);
            writeFile(other, "新区");
            run(file.toString(), other.toString(), args[0]);
        } finally {
            Files.deleteIfExists(file);
            Files.deleteIfExists(other);
            Files.deleteIfExists(dir);
            DecoderJni.release();
        }
    }

    /** LOOKUPS codes of the file, spread over it. */
    private static String[] lookups(String path) throws IOException {
        List<String> codes = new ArrayList<>();
        for (String line : Files.readAllLines(Path.of(path), StandardCharsets.UTF_8)) {
            int bar = line.indexOf('|');
            if (bar >= 0) {
                codes.add(line.substring(0, bar));
            }
        }
        String[] lookups = new String[LOOKUPS];
        for (int i = 0; i < LOOKUPS; i++) {
            lookups[i] = codes.get((int) ((i * 2654435761L) % codes.size()));
        }
        return lookups;
    }

    /** getLocName of LOOKUPS codes of path against the floor and the peer, both built from path. */
    private static void compareLookups(String what, String path, JavaRegionPeer peer, double floorGoal)
            throws IOException {
        DecoderJni.buildFromFile(path);
        peer.build(path);
        String[] codes = lookups(path);
        String[] names = new String[codes.length];
        for (int i = 0; i < codes.length; i++) {
            names[i] = peer.name(codes[i]);
            check("names", List.of(DecoderJni.getLocName(codes[i])), List.of(names[i]));
        }
        RegionFloor.prepareNames(names);
        compare(what, () -> {
            long total = 0;
            for (String code : codes) {
                total += DecoderJni.getLocName(code).length();
            }
            return total;
        }, () -> {
            long total = 0;
            for (int i = 0; i < codes.length; i++) {
                total += RegionFloor.name(codes[i], i).length();
            }
            return total;
        }, () -> {
            long total = 0;
            for (String code : codes) {
                total += peer.name(code).length();
            }
            return total;
        }, floorGoal, 0);
    }

    /**
     * buildFromFile, the floor and the peer side by side, each building file
     * after file of paths in turn, and what each holds freed (untimed) after
     * its turn. A first build (rebuilds false) runs into an empty index, as an
     * app's one build at start does. A rebuild replaces what the same side built
     * just before: each side builds three times in a row and the last two are
     * timed.
     */
    private static void compareBuilds(String what, String[] paths, boolean rebuilds, double floorGoal,
            double javaGoal) throws IOException {
        JavaRegionPeer buildPeer = new JavaRegionPeer();
        int[] turns = new int[3];
        report(what, medians(rebuilds ? 3 : 1, new Runnable[] {
            DecoderJni::release, () -> RegionFloor.build("/nonexistent"), buildPeer::clear,
        }, () -> {
            DecoderJni.buildFromFile(paths[turns[0]++ % paths.length]);
            return 1;
        }, () -> {
            RegionFloor.build(paths[turns[1]++ % paths.length]);
            return 1;
        }, () -> {
            buildPeer.build(paths[turns[2]++ % paths.length]);
            return 1;
        }), floorGoal, javaGoal);
    }

    private static void run(String path, String other, String bundled) throws IOException {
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

        System.out.printf("region file: %d lines, %d bytes; bundled file: %d lines; getLocName: %d lookups"
                        + " per round%n", RegionFloor.scan(path), Files.size(Path.of(path)),
                RegionFloor.scan(bundled), LOOKUPS);
        compareLookups("getLocName (bundled)", bundled, peer, 1.6);
        compareLookups("getLocName", path, peer, 3.5);
        compareBuilds("first buildFromFile", new String[] {path}, false, 1.3, 1.9);
        compareBuilds("rebuild, same file", new String[] {path}, true, 1.3, 1.9);
        // A rebuild from another file, half of whose names are longer than
        // those before: what the build costs when old blocks do not all fit.
        compareBuilds("rebuild, 2 files", new String[] {path, other}, true, 0, 0);
        DecoderJni.buildFromFile(path);
        peer.build(path);
        compare("getCountries", () -> DecoderJni.getCountries(path).length, () -> RegionFloor.scan(path),
                () -> peer.countries(path).length, 2, 6);
        compare("getProvinces", () -> DecoderJni.getProvinces(path, country).length,
                () -> RegionFloor.scan(path), () -> peer.provinces(path, country).length, 2, 6);
        compare("getCities", () -> DecoderJni.getCities(path, country, province).length,
                () -> RegionFloor.scan(path), () -> peer.cities(path, country, province).length, 2, 6);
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
