package com.quillor.zx.tool;

import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;

/** Command-line front end of libVokCommon: {@code region}, {@code spell} and {@code aes}. */
public final class VokTool {
    private VokTool() {}

    static final String USAGE = String.join("\n",
            "usage: vok region countries [FILE]",
            "       vok region provinces [FILE] COUNTRY",
            "       vok region cities [FILE] COUNTRY PROVINCE",
            "       vok region name [FILE] CODE",
            "       vok spell TEXT",
            "       vok aes encrypt|decrypt [--key-file FILE | HEXKEY] [--no-padding]   (stdin to stdout)",
            "           the key: best --key-file FILE (or /dev/fd/N), else VOK_AES_KEY; a HEXKEY argument",
            "           is seen by every user in the process list");

    public static void main(String[] args) {
        // Unbuffered stdin: the aes command reads it in large blocks itself, and
        // can ask a redirected file for its size.
        System.setIn(new FileInputStream(FileDescriptor.in));
        // Names and spellings are Chinese: write UTF-8 whatever the locale says.
        System.setOut(new PrintStream(new FileOutputStream(FileDescriptor.out), true, StandardCharsets.UTF_8));
        System.setErr(new PrintStream(new FileOutputStream(FileDescriptor.err), true, StandardCharsets.UTF_8));
        System.exit(run(args));
    }

    static int run(String[] args) {
        if (args.length == 0) {
            System.err.println(USAGE);
            return 2;
        }
        String[] rest = Arrays.copyOfRange(args, 1, args.length);
        int status;
        try {
            switch (args[0]) {
                case "region":
                    status = RegionCommand.run(rest);
                    break;
                case "spell":
                    status = SpellCommand.run(rest);
                    break;
                case "aes":
                    status = AesCommand.run(rest);
                    break;
                default:
                    System.err.println("vok: unknown command '" + args[0] + "'");
                    System.err.println(USAGE);
                    return 2;
            }
        } catch (UsageException e) {
            System.err.println("vok: " + e.getMessage());
            return 2;
        }
        // Output that did not arrive is a failure, whatever the command found.
        System.out.flush();
        if (System.out.checkError()) {
            System.err.println("vok: " + args[0] + ": cannot write stdout");
            return status == 0 ? 1 : status;
        }
        return status;
    }

    /** Loads libVokCommon from java.library.path. */
    static void loadLibrary() {
        System.loadLibrary("VokCommon");
    }

    /** A wrong or missing argument; its message is one line for the user. */
    static final class UsageException extends RuntimeException {
        private static final long serialVersionUID = 1L;

        UsageException(String message) {
            super(message);
        }
    }
}
