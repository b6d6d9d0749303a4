package com.quillor.zx.tool;

import com.quillor.zx.storage.RegionCodeDecoder.DecoderJni;
import com.quillor.zx.storage.RegionCodeDecoder.Region;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;

/**
 * The {@code region} subcommand, over the region natives:
 *
 * <pre>
 *   region countries [FILE]
 *   region provinces [FILE] COUNTRY
 *   region cities [FILE] COUNTRY PROVINCE
 *   region name [FILE] CODE
 * </pre>
 *
 * FILE defaults to the bundled {@code data/regions_zh_CN.txt} of the project folder
 * ({@code vok.home}). A listing prints one region per line: its code, its name and
 * "+" when it has children or "-" when not, separated by tabs; {@code name} prints
 * the name. A file that cannot be read and a code that the file lacks are one-line
 * errors with exit status 1; wrong arguments are usage errors (status 2). The
 * output goes through {@code System.out}, whose errors {@link VokTool} reports.
 */
final class RegionCommand {
    private RegionCommand() {}

    static final String BUNDLED_FILE = "data/regions_zh_CN.txt";

    static int run(String[] args) {
        if (args.length == 0) {
            throw new VokTool.UsageException("region needs a query: countries, provinces, cities or name");
        }
        String query = args[0];
        String[] rest = Arrays.copyOfRange(args, 1, args.length);
        int wanted = queryArguments(query);
        // FILE is optional and comes first, so the count of arguments tells whether it is there.
        if (rest.length != wanted && rest.length != wanted + 1) {
            throw new VokTool.UsageException(usage(query));
        }
        String file = rest.length == wanted + 1 ? rest[0] : bundledFile();
        String[] codes = Arrays.copyOfRange(rest, rest.length - wanted, rest.length);
        Path path = Path.of(file);
        if (!Files.isRegularFile(path) || !Files.isReadable(path)) {
            System.err.println("vok: cannot read region file " + file);
            return 1;
        }

        VokTool.loadLibrary();
        PrintStream out = new PrintStream(System.out, true, StandardCharsets.UTF_8);
        // Every query needs the name index first. No listing needs another one
        // before it: each counts the children of exactly the regions it lists
        // (countries count their provinces, provinces their cities, and cities
        // have none), so one build and one listing give every flag right.
        DecoderJni.buildFromFile(file);
        try {
            switch (query) {
                case "countries":
                    return print(out, DecoderJni.getCountries(file), file);
                case "provinces":
                    if (!known(codes[0], file)) {
                        return 1;
                    }
                    return print(out, DecoderJni.getProvinces(file, codes[0]), file);
                case "cities":
                    if (!known(codes[0], file) || !known(codes[0] + "_" + codes[1], file)) {
                        return 1;
                    }
                    return print(out, DecoderJni.getCities(file, codes[0], codes[1]), file);
                default:
                    String name = DecoderJni.getLocName(codes[0]);
                    if (name == null) {
                        System.err.println("vok: no region " + codes[0] + " in " + file);
                        return 1;
                    }
                    out.println(name);
                    return 0;
            }
        } finally {
            DecoderJni.release();
        }
    }

    /** The number of codes that a query takes after the optional FILE. */
    private static int queryArguments(String query) {
        switch (query) {
            case "countries":
                return 0;
            case "provinces":
            case "name":
                return 1;
            case "cities":
                return 2;
            default:
                throw new VokTool.UsageException("unknown region query '" + query
                        + "' (countries, provinces, cities or name)");
        }
    }

    private static String usage(String query) {
        switch (query) {
            case "countries":
                return "region countries takes [FILE]";
            case "provinces":
                return "region provinces takes [FILE] COUNTRY";
            case "cities":
                return "region cities takes [FILE] COUNTRY PROVINCE";
            default:
                return "region name takes [FILE] CODE";
        }
    }

    private static String bundledFile() {
        String home = System.getProperty("vok.home");
        if (home == null) {
            throw new VokTool.UsageException("no region FILE given, and vok.home is not set");
        }
        return Path.of(home, BUNDLED_FILE).toString();
    }

    /** Whether the index has code; says so on stderr when not. */
    private static boolean known(String code, String file) {
        if (DecoderJni.getLocName(code) != null) {
            return true;
        }
        System.err.println("vok: no region " + code + " in " + file);
        return false;
    }

    private static int print(PrintStream out, Region[] regions, String file) {
        if (regions == null) {
            System.err.println("vok: cannot read region file " + file);
            return 1;
        }
        for (Region region : regions) {
            out.println(region.code + "\t" + region.name + "\t" + (region.hasChildren ? "+" : "-"));
        }
        return 0;
    }
}
