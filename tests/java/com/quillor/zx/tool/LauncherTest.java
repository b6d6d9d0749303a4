package com.quillor.zx.tool;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HexFormat;
import java.util.List;
import java.util.Map;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * The {@code vok} launcher in front of the tool, as a user runs it from a shell:
 * the streams it is given, and the key from the environment or a descriptor.
 */
class LauncherTest {
    private static final String KEY = "000102030405060708090a0b0c0d0e0f";
    // The AES-128 example of FIPS-197, appendix C.1.
    private static final String PLAIN = "00112233445566778899aabbccddeeff";
    private static final String CIPHER = "69c4e0d86a7b0430d8cdb78070b4c55a";

    @TempDir Path dir;

    private record Run(int status, String out, String err) {}

    /**
     * {@code vok ARGS} from sh with the redirections given, stdin from the file
     * plain, and the environment extra.
     */
    private Run vok(String redirections, Map<String, String> extra, String... args)
            throws IOException, InterruptedException {
        Path plain = dir.resolve("plain");
        Files.write(plain, HexFormat.of().parseHex(PLAIN));
        List<String> command = new ArrayList<>(List.of("/bin/sh", "-c", "exec \"$0\" \"$@\" " + redirections,
                Path.of(System.getProperty("vok.source.dir"), "vok").toString()));
        command.addAll(List.of(args));
        ProcessBuilder builder = new ProcessBuilder(command).redirectInput(plain.toFile());
        builder.environment().put("VOK_BUILD", System.getProperty("vok.build.dir"));
        builder.environment().remove(AesCommand.KEY_VARIABLE);
        builder.environment().putAll(extra);
        Process process = builder.start();
        byte[] out = process.getInputStream().readAllBytes();
        String err = new String(process.getErrorStream().readAllBytes(), StandardCharsets.UTF_8);
        return new Run(process.waitFor(), HexFormat.of().formatHex(out), err);
    }

    /**
     * A closed stream is refused before the JVM starts, which would otherwise
     * open a file of its own there: its modules file read as the input.
     */
    @Test
    void closedStreamsAreRefused() throws Exception {
        String input = "vok: standard input is closed (or not open for reading): give the tool one"
                + " (</dev/null, >/dev/null)\n";
        String output = "vok: standard output is closed (or not open for writing): give the tool one"
                + " (</dev/null, >/dev/null)\n";
        Map<String, String> key = Map.of(AesCommand.KEY_VARIABLE, KEY);
        String[][] commands = {{"aes", "encrypt"}, {"region", "countries"}, {"spell", "中"}};
        for (String[] args : commands) {
            String what = String.join(" ", args);
            assertEquals(new Run(2, "", input), vok("<&-", key, args), what + " <&-");
            assertEquals(new Run(2, "", input), vok("<&- >&-", key, args), what + " <&- >&-");
            assertEquals(new Run(2, "", input), vok("0>/dev/null", key, args), what + " 0>/dev/null");
            assertEquals(2, vok(">&-", key, args).status, what + " >&-");
            assertEquals(output, vok(">&-", key, args).err, what + " >&-");
            assertEquals(new Run(2, "", output), vok("1</dev/null", key, args), what + " 1</dev/null");
            assertEquals(new Run(2, "", ""), vok("2>&-", key, args), what + " 2>&-");
        }
    }

    @Test
    void keyFromTheEnvironmentOrADescriptor() throws Exception {
        Run expected = new Run(0, CIPHER, "");
        assertEquals(expected, vok("", Map.of(AesCommand.KEY_VARIABLE, KEY), "aes", "encrypt", "--no-padding"));
        assertEquals(expected, vok("3<<EOF\n" + KEY + "\nEOF\n", Map.of(), "aes", "encrypt", "--no-padding",
                "--key-file", "/dev/fd/3"));
        // The argument and the file are what the user typed: they come before the environment.
        Map<String, String> wrong = Map.of(AesCommand.KEY_VARIABLE, "ff");
        assertEquals(expected, vok("", wrong, "aes", "encrypt", KEY, "--no-padding"));
        assertEquals(expected, vok("3<<EOF\n" + KEY + "\nEOF\n", wrong, "aes", "encrypt", "--no-padding",
                "--key-file", "/dev/fd/3"));
    }

    /** What a command prints on stdout; fails the test on a non-zero status. */
    private static String output(String... command) throws IOException, InterruptedException {
        Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        process.getOutputStream().close();
        String out = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        assertEquals(0, process.waitFor(), out);
        return out;
    }

    /** {@code vok help} lists the runner's suites, one per ABI of the ABI table among them. */
    @Test
    void helpListsTheSuitesOfTheRunner() throws Exception {
        Path source = Path.of(System.getProperty("vok.source.dir"));
        String suites = output(source.resolve("tools/run-tests.sh").toString(), "--list");
        assertTrue(output(source.resolve("vok").toString(), "help").contains(suites), suites);
        List<String> names = new ArrayList<>();
        for (String line : suites.split("\n")) {
            names.add(line.strip().split("\\s+")[0]);
        }
        List<String> lines = Files.readAllLines(source.resolve("cmake/android-abis.tsv"));
        int column = -1;
        for (String line : lines) {
            if (line.startsWith("#") || line.isBlank()) {
                continue;
            }
            List<String> fields = List.of(line.split("\t"));
            if (column < 0) {
                column = fields.indexOf("suite");
                continue;
            }
            assertTrue(names.contains(fields.get(column)), fields.get(column) + " in " + names);
        }
        assertTrue(column >= 0, "the ABI table has a suite column");
    }
}
