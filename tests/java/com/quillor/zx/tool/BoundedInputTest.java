package com.quillor.zx.tool;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.List;
import java.util.Random;
import org.junit.jupiter.api.Test;

/** Reading a stream whole, but never past the most that the caller accepts. */
class BoundedInputTest {
    private static final int PIECE = BoundedInput.PIECE;

    /** A stream that gives at most a few bytes a read, as a pipe does. */
    private static final class Trickle extends ByteArrayInputStream {
        Trickle(byte[] bytes) {
            super(bytes);
        }

        @Override
        public synchronized int read(byte[] b, int off, int len) {
            return super.read(b, off, Math.min(len, 1000));
        }
    }

    /**
     * The pieces in order; checks that every piece but the last is whole and that
     * only an empty stream ends in an empty piece.
     */
    private static byte[] joined(List<byte[]> pieces) {
        ByteArrayOutputStream all = new ByteArrayOutputStream();
        for (int i = 0; i < pieces.size(); i++) {
            byte[] piece = pieces.get(i);
            if (i < pieces.size() - 1) {
                assertEquals(PIECE, piece.length, "piece " + i);
            } else {
                assertTrue(piece.length > 0 || pieces.size() == 1, "an empty last piece after others");
            }
            all.writeBytes(piece);
        }
        return all.toByteArray();
    }
    /** An endless stream that counts what was taken from it. */
    private static final class Endless extends InputStream {
        long taken;

        @Override
        public int read() {
            taken++;
            return 0;
        }

        @Override
        public int read(byte[] b, int off, int len) {
            taken += len;
            return len;
        }
    }

    @Test
    void givesEveryByteInWholePieces() throws Exception {
        Random random = new Random(9);
        int most = 2 * PIECE + 1;
        for (int length : new int[] {0, 1, 65536, PIECE - 1, PIECE, PIECE + 1, 2 * PIECE, most}) {
            byte[] bytes = new byte[length];
            random.nextBytes(bytes);
            List<byte[]> pieces = BoundedInput.readAtMost(new Trickle(bytes), most);
            assertArrayEquals(bytes, joined(pieces), "length " + length);
            assertEquals(length, BoundedInput.length(pieces), "length " + length);
            assertEquals(Math.max(1, (length + PIECE - 1) / PIECE), pieces.size(), "length " + length);
        }
        assertEquals(1, BoundedInput.readAtMost(new ByteArrayInputStream(new byte[0]), 0).size());
    }

    @Test
    void stopsAsSoonAsTheCountPassesTheMost() throws IOException, BoundedInput.TooLongException {
        for (int most : new int[] {1, 1000, 65536, PIECE, 300_000, 2 * PIECE}) {
            Endless endless = new Endless();
            assertThrows(BoundedInput.TooLongException.class, () -> BoundedInput.readAtMost(endless, most));
            assertEquals(most + 1, endless.taken, "most " + most);
            byte[] exact = new byte[most];
            assertEquals(most, joined(BoundedInput.readAtMost(new ByteArrayInputStream(exact), most)).length);
        }
    }
}
