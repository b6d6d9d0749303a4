package com.quillor.zx.bench.region;

import com.quillor.zx.storage.RegionCodeDecoder.DecoderJni;
import com.quillor.zx.storage.RegionCodeDecoder.Region;
import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;

/**
 * The region decoder on an app's path: every run is a fresh JVM that loads the
 * library, builds the index from a file once, looks codes up and lists, as an
 * app does after its start. The sides (today's library, a baseline library when
 * one is given, and the plain-Java peer) run in turn, in rotating order, for
 * the same number of runs; each figure is the median over a side's runs.
 *
 * <p>Usage: RegionAppBench RUNS BUNDLED_FILE TODAY_LIB_DIR [BASELINE_LIB_DIR]; the
 * environment variable VOK_BENCH_PRELOAD, when set, is given to every run as
 * LD_PRELOAD (the allocator under test). A run itself is
 * RegionAppBench --run native|java FILE LISTINGS, and prints one line of figures.
 */
public final class RegionAppBench {
    private RegionAppBench() {}

    /** Codes looked up per run, spread over the file. */
    private static final int LOOKUPS = 20_000;
    /** Calls of each listing per run, on the bundled file. */
    private static final int LISTING_CALLS = 200;
    private static final String COUNTRY = "CN";
    private static final String PROVINCE = "GD";
    /** Rounds of the whole path on the warm-up file before the warm build. */
    private static final int WARMUPS = 20;

    /** A figure of the runs: its name, its unit, and whether it is a time (lower is better). */
    private static final class Figure {
        final String key;
        final String label;
        final boolean time;
        final double javaGoal;
        final boolean javaGoalIsMax;

        Figure(String key, String label, boolean time, double javaGoal) {
            this.key = key;
            this.label = label;
            this.time = time;
            this.javaGoal = javaGoal;
            this.javaGoalIsMax = time;
        }
    }

    public static void main(String[] args) throws Exception {
        if (args.length > 0 && args[0].equals("--run")) {
            run(args[1], args[2], args[3], Boolean.parseBoolean(args[4]));
            return;
        }
        drive(Integer.parseInt(args[0]), args[1], args[2], args.length > 3 ? args[3] : null);
    }

    // ---- one run, in a fresh JVM ----

    /**
     * One run: the first build of the process, timed cold; then, after the
     * peer's (or library's) whole path has run WARMUPS times on another file, a
     * build into a fresh index timed warm (the code compiled, as an installed
     * app's code is ahead of time), lookups and listings.
     */
    private static void run(String side, String path, String warmupPath, boolean listings) throws IOException {
        boolean nativeSide = side.equals("native");
        Map<String, Double> figures = new LinkedHashMap<>();
        long start = System.nanoTime();
        if (nativeSide) {
            System.loadLibrary("VokCommon");
        }
        long loaded = System.nanoTime();
        JavaRegionPeer peer = new JavaRegionPeer();
        build(nativeSide, peer, path);
        figures.put("cold_build_ms", (System.nanoTime() - loaded) / 1e6);
        figures.put("load_ms", (loaded - start) / 1e6);
        release(nativeSide, peer);

        String[] warmupCodes = codes(warmupPath);
        for (int i = 0; i < WARMUPS; i++) {
            build(nativeSide, peer, warmupPath);
            lookups(nativeSide, peer, warmupCodes);
            for (int l = 0; l < 3; l++) {
                listings(nativeSide, peer, warmupPath, "C0", "P0", l, 5);
            }
            release(nativeSide, peer);
        }

        peer = new JavaRegionPeer();
        long t0 = System.nanoTime();
        build(nativeSide, peer, path);
        figures.put("build_ms", (System.nanoTime() - t0) / 1e6);
        String[] codes = codes(path);
        long t1 = System.nanoTime();
        long check = lookups(nativeSide, peer, codes);
        figures.put("lookup_mps", codes.length / ((System.nanoTime() - t1) / 1e3));
        if (listings) {
            String[] keys = {"countries_cps", "provinces_cps", "cities_cps"};
            for (int l = 0; l < 3; l++) {
                long t = System.nanoTime();
                check = check * 31 + listings(nativeSide, peer, path, COUNTRY, PROVINCE, l, LISTING_CALLS);
                figures.put(keys[l], LISTING_CALLS / ((System.nanoTime() - t) / 1e9));
            }
        }
        StringBuilder out = new StringBuilder("figures");
        for (Map.Entry<String, Double> e : figures.entrySet()) {
            out.append(' ').append(e.getKey()).append('=').append(String.format(Locale.ROOT, "%.6f", e.getValue()));
        }
        out.append(" check=").append(check);
        System.out.println(out);
    }

    private static void build(boolean nativeSide, JavaRegionPeer peer, String path) throws IOException {
        if (nativeSide) {
            DecoderJni.buildFromFile(path);
        } else {
            peer.build(path);
        }
    }

    private static void release(boolean nativeSide, JavaRegionPeer peer) {
        if (nativeSide) {
            DecoderJni.release();
        } else {
            peer.clear();
        }
    }

    /** Looks every code up; a hash of the names. */
    private static long lookups(boolean nativeSide, JavaRegionPeer peer, String[] codes) {
        long check = 0;
        for (String code : codes) {
            String name = nativeSide ? DecoderJni.getLocName(code) : peer.name(code);
            check = check * 31 + name.hashCode();
        }
        return check;
    }

    /** calls calls of listing l (countries, provinces, cities); a hash of what the first listed. */
    private static long listings(boolean nativeSide, JavaRegionPeer peer, String path, String country,
            String province, int l, int calls) throws IOException {
        long check = 0;
        for (int i = 0; i < calls; i++) {
            Region[] regions;
            if (l == 0) {
                regions = nativeSide ? DecoderJni.getCountries(path) : peer.countries(path);
            } else if (l == 1) {
                regions = nativeSide ? DecoderJni.getProvinces(path, country) : peer.provinces(path, country);
            } else {
                regions = nativeSide ? DecoderJni.getCities(path, country, province)
                        : peer.cities(path, country, province);
            }
            if (i == 0) {
                check = Arrays.toString(regions).hashCode();
            }
        }
        return check;
    }

    /** LOOKUPS codes of the file, spread over it. */
    private static String[] codes(String path) throws IOException {
        List<String> all = new ArrayList<>();
        try (BufferedReader reader = new BufferedReader(
                new InputStreamReader(Files.newInputStream(Path.of(path)), StandardCharsets.UTF_8))) {
            for (String line; (line = reader.readLine()) != null; ) {
                int bar = line.indexOf('|');
                if (bar >= 0) {
                    all.add(line.substring(0, bar));
                }
            }
        }
        String[] codes = new String[LOOKUPS];
        for (int i = 0; i < LOOKUPS; i++) {
            codes[i] = all.get((int) ((i * 2654435761L) % all.size()));
        }
        return codes;
    }

    // ---- the driver ----

    /** One kind of run: a side on one file. */
    private static final class Kind {
        final String name;
        final String side;
        final String libDir;
        final String file;
        final boolean listings;
        final List<Map<String, Double>> runs = new ArrayList<>();
        String check;

        Kind(String name, String side, String libDir, String file, boolean listings) {
            this.name = name;
            this.side = side;
            this.libDir = libDir;
            this.file = file;
            this.listings = listings;
        }

        double median(String key) {
            double[] values = runs.stream().mapToDouble(r -> r.get(key)).sorted().toArray();
            return values[values.length / 2];
        }

        /**
         * The median over the rounds of this side's figure over other's in the
         * same round: a paired ratio, so that the machine's load, which drifts
         * from one round to the next, divides out of each round's ratio.
         */
        double ratioTo(Kind other, String key) {
            double[] ratios = new double[runs.size()];
            for (int i = 0; i < ratios.length; i++) {
                ratios[i] = runs.get(i).get(key) / other.runs.get(i).get(key);
            }
            Arrays.sort(ratios);
            return ratios[ratios.length / 2];
        }
    }

    private static void drive(int runs, String bundled, String todayDir, String baselineDir) throws Exception {
        Path dir = Files.createTempDirectory("region-app-bench");
        Path stress = dir.resolve("regions.txt");
        try {
            RegionBench.writeFile(stress);
            warmup = dir.resolve("warmup.txt");
            writeWarmupFile(warmup);
            List<String> sides = new ArrayList<>(List.of("today"));
            if (baselineDir != null) {
                sides.add("baseline");
            }
            sides.add("java");
            for (String file : new String[] {bundled, stress.toString()}) {
                boolean isBundled = file.equals(bundled);
                List<Kind> kinds = new ArrayList<>();
                for (String side : sides) {
                    String libDir = side.equals("baseline") ? baselineDir : todayDir;
                    kinds.add(new Kind(side, side.equals("java") ? "java" : "native", libDir, file, isBundled));
                }
                for (int round = 0; round < runs; round++) {
                    for (int k = 0; k < kinds.size(); k++) {
                        Kind kind = kinds.get((round + k) % kinds.size());
                        runOnce(kind);
                    }
                }
                report(isBundled ? "bundled file" : "stress file", file, kinds, isBundled);
            }
        } finally {
            Files.deleteIfExists(stress);
            Files.deleteIfExists(warmup);
            Files.deleteIfExists(dir);
        }
    }

    private static Path warmup;

    /** A file of the bundled file's size and shape, other codes: 20 countries, 10 provinces, 28 cities. */
    private static void writeWarmupFile(Path path) throws IOException {
        StringBuilder out = new StringBuilder();
        for (int c = 0; c < 20; c++) {
            out.append('C').append(c).append("|国家").append(c).append('\n');
            for (int p = 0; p < 10; p++) {
                String province = "C" + c + "_P" + p;
                out.append(province).append("|省份").append(p).append('\n');
                for (int t = 0; t < 28; t++) {
                    out.append(province).append('_').append(t).append("|城市").append(t).append('\n');
                }
            }
        }
        Files.write(path, out.toString().getBytes(StandardCharsets.UTF_8));
    }

    private static void runOnce(Kind kind) throws Exception {
        String java = Path.of(System.getProperty("java.home"), "bin", "java").toString();
        ProcessBuilder builder = new ProcessBuilder(java, "-Djava.library.path=" + kind.libDir, "-cp",
                System.getProperty("java.class.path"), RegionAppBench.class.getName(), "--run", kind.side,
                kind.file, warmup.toString(), Boolean.toString(kind.listings));
        String preload = System.getenv("VOK_BENCH_PRELOAD");
        builder.environment().remove("LD_PRELOAD");
        if (preload != null && !preload.isEmpty()) {
            builder.environment().put("LD_PRELOAD", preload);
        }
        builder.redirectErrorStream(true);
        Process process = builder.start();
        String output = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        if (process.waitFor() != 0 || !output.startsWith("figures ")) {
            throw new IllegalStateException("a run of " + kind.name + " failed: " + output);
        }
        Map<String, Double> figures = new LinkedHashMap<>();
        String check = null;
        for (String field : output.trim().substring("figures ".length()).split(" ")) {
            String[] kv = field.split("=", 2);
            if (kv[0].equals("check")) {
                check = kv[1];
            } else {
                figures.put(kv[0], Double.parseDouble(kv[1]));
            }
        }
        if (kind.check != null && !kind.check.equals(check)) {
            throw new IllegalStateException(kind.name + " answered differently from one run to the next");
        }
        kind.check = check;
        kind.runs.add(figures);
    }

    private static void report(String what, String file, List<Kind> kinds, boolean listings) throws IOException {
        for (Kind kind : kinds) {
            if (!kind.check.equals(kinds.get(0).check)) {
                throw new IllegalStateException(kind.name + " and " + kinds.get(0).name + " answer differently");
            }
        }
        Kind today = kinds.get(0);
        Kind baseline = kinds.size() == 3 ? kinds.get(1) : null;
        Kind java = kinds.get(kinds.size() - 1);
        String allocator = System.getenv().getOrDefault("VOK_BENCH_ALLOCATOR", "glibc");
        long lines = Files.lines(Path.of(file), StandardCharsets.UTF_8).count();
        System.out.printf(Locale.ROOT, "%s, %d lines, a fresh JVM per run, median of %d runs a side%n", what,
                lines, today.runs.size());
        System.out.printf(Locale.ROOT, "  %-26s %10s %10s %10s %12s%s%n", "", "today", baseline != null ? "baseline" : "",
                "java", "today/java", baseline != null ? "  today/baseline" : "");
        List<Figure> figures = new ArrayList<>();
        figures.add(new Figure("cold_build_ms", "first build, cold (ms)", true, 0));
        figures.add(new Figure("build_ms", "first build, warm (ms)", true, buildGoal(allocator, listings)));
        figures.add(new Figure("lookup_mps", "getLocName (M/s)", false, 0));
        if (listings) {
            figures.add(new Figure("countries_cps", "getCountries (calls/s)", false, 3));
            figures.add(new Figure("provinces_cps", "getProvinces " + COUNTRY + " (calls/s)", false, 0));
            figures.add(new Figure("cities_cps", "getCities " + COUNTRY + " " + PROVINCE + " (calls/s)", false,
                    allocator.equals("jemalloc") ? 0 : 7));
        }
        for (Figure f : figures) {
            double t = today.median(f.key);
            double j = java.median(f.key);
            double toJava = today.ratioTo(java, f.key);
            String javaGoal = f.javaGoal > 0
                    ? String.format(Locale.ROOT, " (goal %s %.2f)", f.javaGoalIsMax ? "<=" : ">=", f.javaGoal)
                    : "";
            String baselineText = "";
            String baselineValue = "";
            if (baseline != null) {
                double b = baseline.median(f.key);
                baselineValue = format(b);
                boolean goal = f.key.equals("build_ms") || f.key.equals("cold_build_ms")
                        || f.key.equals("lookup_mps") && !listings;
                baselineText = String.format(Locale.ROOT, "  %6.2fx%s", today.ratioTo(baseline, f.key),
                        goal ? (f.time ? " (goal <= 1.00)" : " (goal >= 1.00)") : "");
            }
            System.out.printf(Locale.ROOT, "  %-26s %10s %10s %10s %11.2fx%-16s%s%n", f.label, format(t),
                    baselineValue, format(j), toJava, javaGoal, baselineText);
        }
        System.out.println("  (figures: medians of a side's runs; ratios: medians of each round's ratio; of times:"
                + " lower is better, of rates: higher is better)");
    }

    /** The goal of the first build against the peer's; 0 for none. */
    private static double buildGoal(String allocator, boolean bundled) {
        if (bundled) {
            return allocator.equals("scudo") ? 0.40 : 0.28;
        }
        switch (allocator) {
            case "glibc":
                return 0.55;
            case "scudo":
                return 0.85;
            default:
                return 0;
        }
    }

    private static String format(double value) {
        return value >= 1000 ? String.format(Locale.ROOT, "%.0f", value)
                : String.format(Locale.ROOT, value >= 10 ? "%.2f" : "%.3f", value);
    }
}
