package com.quillor.zx.storage;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** The tool's region subcommand end to end, as the launcher runs it: output, errors, exit status. */
class RegionToolTest {
    @TempDir Path dir;

    private record Run(int status, String out, String err) {}

    private static Run tool(String... args) throws IOException, InterruptedException {
        String build = System.getProperty("vok.build.dir");
        List<String> command = new ArrayList<>(List.of(
                Path.of(System.getProperty("java.home"), "bin", "java").toString(),
                "-Djava.library.path=" + build,
                "-Dvok.home=" + System.getProperty("vok.source.dir"),
                "-cp", Path.of(build, "classes").toString(),
                "com.quillor.zx.tool.VokTool", "region"));
        command.addAll(List.of(args));
        Process process = new ProcessBuilder(command).start();
        String out = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        String err = new String(process.getErrorStream().readAllBytes(), StandardCharsets.UTF_8);
        return new Run(process.waitFor(), out, err);
    }

    @Test
    void listsAndNamesFromAGivenFile() throws Exception {
        String file = RegionFixtures.write(dir, "regions.txt", RegionFixtures.REGIONS);
        assertEquals(new Run(0, "CN\t中国\t+\nJP\t日本\t-\nUS\tUnited States\t+\n", ""), tool("countries", file));
        assertEquals(new Run(0, "BJ\t北京\t+\nSH\t上海\t-\n", ""), tool("provinces", file, "CN"));
        assertEquals(new Run(0, "HD\t海淀\t-\nCY\t朝阳\t-\n", ""), tool("cities", file, "CN", "BJ"));
        assertEquals(new Run(0, "北京\n", ""), tool("name", file, "CN_BJ"));
    }

    @Test
    void bundledFileIsTheDefault() throws Exception {
        Run run = tool("provinces", "CN");
        assertEquals(0, run.status(), run.err());
        assertTrue(run.out().contains("BJ\t北京市\t+\n"), run.out());
        Run cities = tool("cities", "CN", "GD");
        assertEquals(0, cities.status(), cities.err());
        assertTrue(cities.out().startsWith("440100\t广州市\t-\n440200\t韶关市\t-\n"), cities.out());
        assertEquals(21, cities.out().split("\n").length, cities.out());
    }

    @Test
    void missingFilesAndCodesAreOneLineErrors() throws Exception {
        String file = RegionFixtures.write(dir, "regions.txt", RegionFixtures.REGIONS);
        String missing = dir.resolve("missing.txt").toString();
        assertEquals(new Run(1, "", "vok: cannot read region file " + missing + "\n"), tool("countries", missing));
        assertEquals(new Run(1, "", "vok: cannot read region file " + dir + "\n"), tool("name", dir.toString(), "CN"));
        assertEquals(new Run(1, "", "vok: no region CN_XX in " + file + "\n"), tool("cities", file, "CN", "XX"));
    }

    @Test
    void wrongArgumentsAreUsageErrors() throws Exception {
        Run run = tool("provinces", "a", "b", "c");
        assertEquals(new Run(2, "", "vok: region provinces takes [FILE] COUNTRY\n"), run);
        Run unknown = tool("towns");
        assertEquals(2, unknown.status());
        assertEquals(1, unknown.err().split("\n").length, unknown.err());
    }
}
