package com.quillor.zx.tool;

import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.channels.FileChannel;
import java.util.Arrays;

/**
 * All bytes of a stream, up to a most that the caller will accept. Reading stops
 * as soon as the count passes that most, and a file whose remaining size is
 * already past it is refused without reading, so an input of any size costs at
 * most the accepted length in memory.
 */
final class BoundedInput {
    private BoundedInput() {}

    private static final int FIRST_BLOCK = 64 * 1024;

    /** The stream holds more than the most that was asked for. */
    static final class TooLongException extends Exception {
        private static final long serialVersionUID = 1L;
    }

    /** The bytes of in, in an array of exactly their number. */
    static byte[] readAtMost(InputStream in, int most) throws IOException, TooLongException {
        long remaining = remainingSize(in);
        if (remaining > most) {
            throw new TooLongException();
        }
        byte[] buffer = new byte[(int) Math.min(most, remaining > 0 ? remaining : FIRST_BLOCK)];
        int count = 0;
        while (true) {
            if (count == buffer.length) {
                // Full: one more byte tells the end from a need to grow.
                int next = in.read();
                if (next < 0) {
                    return buffer;
                }
                if (count == most) {
                    throw new TooLongException();
                }
                buffer = Arrays.copyOf(buffer, (int) Math.min(most, 2L * count + 1));
                buffer[count++] = (byte) next;
            }
            int read = in.read(buffer, count, buffer.length - count);
            if (read < 0) {
                return Arrays.copyOf(buffer, count);
            }
            count += read;
        }
    }

    /** Bytes left in a regular file behind in; -1 when in is not one or cannot tell. */
    private static long remainingSize(InputStream in) {
        if (!(in instanceof FileInputStream)) {
            return -1;
        }
        try {
            FileChannel channel = ((FileInputStream) in).getChannel();
            // A pipe cannot tell its position; a device reports a size of 0.
            return channel.size() - channel.position();
        } catch (IOException e) {
            return -1;
        }
    }
}
