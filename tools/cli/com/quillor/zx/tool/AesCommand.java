package com.quillor.zx.tool;

/** The {@code aes} subcommand. */
final class AesCommand {
    private AesCommand() {}

    static int run(String[] args) {
        System.err.println("vok: aes is not available yet");
        return 1;
    }
}
