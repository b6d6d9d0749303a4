package com.quillor.zx.tool;

import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.channels.FileChannel;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * All bytes of a stream, up to a most that the caller will accept, in pieces of
 * {@link #PIECE} bytes. The pieces are never joined, so an input costs its own
 * length in memory and no more (one piece beside it while the last is trimmed),
 * from a pipe as from a file. Reading stops as soon as the count passes the most,
 * and a file whose remaining size is already past it is refused without reading.
 */
final class BoundedInput {
    private BoundedInput() {}

    /**
     * Bytes of every piece but the last: a whole number of AES blocks, and small
     * enough that no collector of the JVM treats it as a huge object.
     */
    static final int PIECE = 256 * 1024;

    /** The stream holds more than the most that was asked for. */
    static final class TooLongException extends Exception {
        private static final long serialVersionUID = 1L;
    }

    /**
     * The bytes of in, in order: every piece but the last holds exactly PIECE
     * bytes, the last 1 to PIECE, or 0 when it is the only one (an empty stream).
     */
    static List<byte[]> readAtMost(InputStream in, int most) throws IOException, TooLongException {
        if (remainingSize(in) > most) {
            throw new TooLongException();
        }
        List<byte[]> pieces = new ArrayList<>();
        long count = 0;
        while (true) {
            int room = (int) Math.min(PIECE, most - count);
            if (room == 0) {
                // At the most: one more byte tells the end from an input too long.
                if (in.read() >= 0) {
                    throw new TooLongException();
                }
                if (pieces.isEmpty()) {
                    pieces.add(new byte[0]);
                }
                return pieces;
            }
            byte[] piece = new byte[room];
            int filled = fill(in, piece);
            count += filled;
            if (filled == room) {
                pieces.add(piece);
                continue;
            }
            if (filled > 0 || pieces.isEmpty()) {
                pieces.add(Arrays.copyOf(piece, filled));
            }
            return pieces;
        }
    }

    /** Reads into piece until it is full or the stream ends; the count read. */
    private static int fill(InputStream in, byte[] piece) throws IOException {
        int filled = 0;
        while (filled < piece.length) {
            int read = in.read(piece, filled, piece.length - filled);
            if (read < 0) {
                break;
            }
            filled += read;
        }
        return filled;
    }

    /** The number of bytes in pieces. */
    static long length(List<byte[]> pieces) {
        long length = 0;
        for (byte[] piece : pieces) {
            length += piece.length;
        }
        return length;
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
