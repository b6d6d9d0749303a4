package com.quillor.zx.tool;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.io.File;
import java.io.IOException;
import java.io.OutputStream;
import java.io.RandomAccessFile;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/**
 * The tool as a process of its own, where the test needs what only a process has:
 * a stdout that cannot be written, and stdin of gigabytes. The tool runs with a
 * small heap, so an input that it tried to hold whole would fail it at once
 * instead of taking gigabytes.
 */
class VokToolProcessTest {
    private static final String KEY = "000102030405060708090a0b0c0d0e0f";
    private static final long LIMIT = 2147483632L;

    @TempDir Path dir;

    private record Run(int status, String out, String err) {}

    private static List<String> toolCommand(String... args) {
        return toolCommand(List.of("-Xmx64m"), args);
    }

    private static List<String> toolCommand(List<String> heap, String... args) {
        String build = System.getProperty("vok.build.dir");
        List<String> command = new ArrayList<>(List.of(
                Path.of(System.getProperty("java.home"), "bin", "java").toString()));
        command.addAll(heap);
        command.addAll(List.of("-Djava.library.path=" + build,
                "-Dvok.home=" + System.getProperty("vok.source.dir"),
                "-cp", Path.of(build, "classes").toString(), VokTool.class.getName()));
        command.addAll(List.of(args));
        return command;
    }

    private static Run finish(Process process) throws IOException, InterruptedException {
        process.getOutputStream().close();
        String out = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        String err = new String(process.getErrorStream().readAllBytes(), StandardCharsets.UTF_8);
        return new Run(process.waitFor(), out, err);
    }

    /** The tool with stdin from a file and stdout to another. */
    private static Run tool(File stdin, File stdout, String... args) throws IOException, InterruptedException {
        ProcessBuilder builder = new ProcessBuilder(toolCommand(args));
        return finish(builder.redirectInput(stdin).redirectOutput(stdout).start());
    }

    /** The tool with stdout closed, as a shell's {@code >&-} leaves it. */
    private static Run toolWithStdoutClosed(File stdin, String... args)
            throws IOException, InterruptedException {
        List<String> command = new ArrayList<>(List.of("/bin/sh", "-c", "exec \"$0\" \"$@\" >&-"));
        command.addAll(toolCommand(args));
        return finish(new ProcessBuilder(command).redirectInput(stdin).start());
    }

    /** A file of size bytes that takes no room: a hole, reading as zeros. */
    private File sparse(long size) throws IOException {
        File file = dir.resolve("sparse-" + size).toFile();
        try (RandomAccessFile raf = new RandomAccessFile(file, "rw")) {
            raf.setLength(size);
        }
        return file;
    }

    @Test
    void everyCommandFailsWhenStdoutCannotBeWritten() throws Exception {
        File hello = dir.resolve("hello").toFile();
        Files.writeString(hello.toPath(), "hello");
        String[][] commands = {
                {"region", "countries"}, {"region", "name", "CN_BJ"}, {"spell", "重庆"}, {"aes", "encrypt", KEY},
        };
        for (String[] args : commands) {
            Run failed = new Run(1, "", "vok: " + args[0] + ": cannot write stdout\n");
            assertEquals(failed, tool(hello, new File("/dev/full"), args), String.join(" ", args));
            assertEquals(failed, toolWithStdoutClosed(hello, args), String.join(" ", args));
        }
    }

    @Test
    void inputOverTheLimitIsRefusedBeforeItIsRead() throws Exception {
        File out = dir.resolve("out").toFile();
        String padded = "input longer than " + (LIMIT - 1) + " bytes: padded, it would pass the limit of "
                + LIMIT + " bytes\n";
        String whole = "input longer than the limit of " + LIMIT + " bytes\n";
        Object[][] cases = {
                {LIMIT, new String[] {"encrypt", KEY}, "vok: aes encrypt refused: " + padded},
                {LIMIT + 1, new String[] {"encrypt", KEY, "--no-padding"},
                        "vok: aes encrypt refused: " + whole},
                {LIMIT + 1, new String[] {"decrypt", KEY}, "vok: aes decrypt refused: " + whole},
                {3L << 30, new String[] {"decrypt", KEY, "--no-padding"}, "vok: aes decrypt refused: " + whole},
        };
        for (Object[] c : cases) {
            List<String> args = new ArrayList<>(List.of("aes"));
            args.addAll(List.of((String[]) c[1]));
            Run run = tool(sparse((Long) c[0]), out, args.toArray(new String[0]));
            assertEquals(new Run(1, "", (String) c[2]), run, c[0] + " " + args);
            assertEquals(0, out.length());
        }
    }

    /** Gigabytes through a pipe: more than the tool's heap holds, one line and status 1. */
    @Test
    void endlessPipeEndsInOneLine() throws Exception {
        Process process = new ProcessBuilder(toolCommand("aes", "encrypt", KEY)).start();
        Thread feeder = new Thread(() -> {
            byte[] zeros = new byte[1 << 16];
            try (OutputStream stdin = process.getOutputStream()) {
                for (long sent = 0; sent <= 3L << 30; sent += zeros.length) {
                    stdin.write(zeros);
                }
            } catch (IOException e) {
                // The tool stopped reading: what this test waits for.
            }
        });
        feeder.start();
        String out = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        String err = new String(process.getErrorStream().readAllBytes(), StandardCharsets.UTF_8);
        Run run = new Run(process.waitFor(), out, err);
        feeder.join();
        assertEquals(new Run(1, "", "vok: aes: not enough memory for an input this large\n"), run);
    }

    /**
     * An input through a pipe that takes most of the heap still fits: the tool
     * holds it once, in pieces, and never grows or copies it. The collector is
     * the launcher's; in this heap, twice the input would not fit, and an array
     * grown by doubling needs up to three times.
     */
    @Test
    void pipeOfMostOfTheHeapIsHeldOnce() throws Exception {
        long size = 96L << 20;
        Process process = new ProcessBuilder(toolCommand(
                List.of("-Xmx160m", "-XX:+UseSerialGC", "-Xmn32m"), "aes", "encrypt", KEY, "--no-padding"))
                .start();
        Thread feeder = new Thread(() -> {
            byte[] zeros = new byte[1 << 16];
            try (OutputStream stdin = process.getOutputStream()) {
                for (long sent = 0; sent < size; sent += zeros.length) {
                    stdin.write(zeros);
                }
            } catch (IOException e) {
                // The tool stopped reading: the status below says why.
            }
        });
        feeder.start();
        long written = 0;
        byte[] buffer = new byte[1 << 16];
        try (var stdout = process.getInputStream()) {
            for (int read; (read = stdout.read(buffer)) > 0; ) {
                written += read;
            }
        }
        String err = new String(process.getErrorStream().readAllBytes(), StandardCharsets.UTF_8);
        int status = process.waitFor();
        feeder.join();
        assertEquals(new Run(0, "", ""), new Run(status, "", err));
        assertEquals(size, written);
    }
}
