package com.quillor.zx.storage;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.File;
import java.io.IOException;
import java.net.URISyntaxException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * The name index lives until release or the unloading of the library: a
 * library loaded in a class loader of its own, which builds 200,000 lines and
 * is unloaded with its loader, gives the native heap back (the index of
 * those lines holds many times the growth allowed). The run is a VM of its
 * own (RegionUnload), with the serial collector so that G1's bookkeeping does
 * not blur the reading.
 */
class RegionUnloadTest {
    private static final long ALLOWED_GROWTH = 1 << 20;

    @TempDir Path dir;

    private static String classFolder(Class<?> c) {
        try {
            return Path.of(c.getProtectionDomain().getCodeSource().getLocation().toURI()).toString();
        } catch (URISyntaxException e) {
            throw new IllegalStateException(e);
        }
    }

    private static long reading(String output, String what) {
        Matcher m = Pattern.compile(what + " (-?\\d+)").matcher(output);
        assertTrue(m.find(), output);
        return Long.parseLong(m.group(1));
    }

    @Test
    void unloadingTheLibraryGivesTheIndexBack() throws IOException, InterruptedException {
        String tests = classFolder(RegionUnload.class);
        String classes = classFolder(RegionCodeDecoder.class);
        List<String> command = List.of(
                Path.of(System.getProperty("java.home"), "bin", "java").toString(),
                "-XX:+UseSerialGC", "-Xcheck:jni",
                "-Djava.library.path=" + System.getProperty("java.library.path"),
                "-Dvok.build.dir=" + System.getProperty("vok.build.dir"),
                "-cp", tests + File.pathSeparator + classes,
                RegionUnload.class.getName(), dir.toString(), tests, classes);
        Process child = new ProcessBuilder(command).redirectErrorStream(true).start();
        String output = new String(child.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        System.out.print(output);
        assertEquals(0, child.waitFor(), output);
        assertTrue(output.contains("built Province number 7"), output);
        assertTrue(output.contains("loader collected true"), output);
        assertTrue(reading(output, "native heap built") > 10_000_000, output);
        assertTrue(reading(output, "native heap after unload") < ALLOWED_GROWTH, output);
        assertTrue(!output.contains("WARNING"), output);
    }
}
