package com.quillor.zx.tool;

/** The {@code spell} subcommand. */
final class SpellCommand {
    private SpellCommand() {}

    static int run(String[] args) {
        System.err.println("vok: spell is not available yet");
        return 1;
    }
}
