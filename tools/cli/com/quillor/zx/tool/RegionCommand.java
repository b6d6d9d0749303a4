package com.quillor.zx.tool;

/** The {@code region} subcommand. */
final class RegionCommand {
    private RegionCommand() {}

    static int run(String[] args) {
        System.err.println("vok: region is not available yet");
        return 1;
    }
}
