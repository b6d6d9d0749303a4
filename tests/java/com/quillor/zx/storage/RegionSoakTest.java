package com.quillor.zx.storage;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.File;
import java.io.IOException;
import java.net.URISyntaxException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.junit.jupiter.api.Test;

/**
 * Ten thousand cycles of building, the three listings and releasing on the
 * bundled region file must not grow the native heap by 64 KiB (one node lost
 * per cycle would add hundreds of kilobytes).
 *
 * <p>The cycles run in a VM of their own with the serial collector: G1 keeps
 * tens of kilobytes of its own bookkeeping coming and going in the native heap,
 * which would blur the reading. The child runs under -Xcheck:jni as well, and
 * its output is passed on, so a JNI warning there fails the test as here.
 */
class RegionSoakTest {
    private static final long ALLOWED_GROWTH = 64 * 1024;

    private static String classFolder(Class<?> c) {
        try {
            return Path.of(c.getProtectionDomain().getCodeSource().getLocation().toURI()).toString();
        } catch (URISyntaxException e) {
            throw new IllegalStateException(e);
        }
    }

    @Test
    void nativeHeapStaysFlatOverTenThousandCycles() throws IOException, InterruptedException {
        Path bundled = Path.of(System.getProperty("vok.source.dir"), "data", "regions_zh_CN.txt");
        assertTrue(Files.isRegularFile(bundled), bundled.toString());
        List<String> command = new ArrayList<>(List.of(
                Path.of(System.getProperty("java.home"), "bin", "java").toString(),
                "-XX:+UseSerialGC", "-Xcheck:jni",
                "-Djava.library.path=" + System.getProperty("java.library.path"),
                "-Dvok.build.dir=" + System.getProperty("vok.build.dir"),
                "-cp", classFolder(RegionSoak.class) + File.pathSeparator + classFolder(RegionCodeDecoder.class),
                RegionSoak.class.getName(), bundled.toString(), "GB", "ENG"));
        Process child = new ProcessBuilder(command).redirectErrorStream(true).start();
        String output = new String(child.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        System.out.print(output);
        assertEquals(0, child.waitFor(), output);

        Matcher listed = Pattern.compile("listed (\\d+) (\\d+) (\\d+)").matcher(output);
        assertTrue(listed.find(), output);
        assertTrue(Integer.parseInt(listed.group(1)) > 200, output);
        assertTrue(Integer.parseInt(listed.group(3)) > 100, output);
        Matcher growth = Pattern.compile("native heap growth (-?\\d+)").matcher(output);
        assertTrue(growth.find(), output);
        assertTrue(Long.parseLong(growth.group(1)) < ALLOWED_GROWTH, output);
        assertTrue(!output.contains("WARNING"), output);
    }
}
