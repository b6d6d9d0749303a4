package com.quillor.zx.tool;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.Random;
import org.junit.jupiter.api.Test;

/** Reading a stream whole, but never past the most that the caller accepts. */
class BoundedInputTest {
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
    void givesEveryByteInAnArrayOfTheirLength() throws Exception {
        Random random = new Random(9);
        for (int length : new int[] {0, 1, 65535, 65536, 65537, 200_000}) {
            byte[] bytes = new byte[length];
            random.nextBytes(bytes);
            assertArrayEquals(bytes, BoundedInput.readAtMost(new ByteArrayInputStream(bytes), 200_000),
                    "length " + length);
        }
    }

    @Test
    void stopsAsSoonAsTheCountPassesTheMost() throws IOException, BoundedInput.TooLongException {
        for (int most : new int[] {1, 1000, 65536, 300_000}) {
            Endless endless = new Endless();
            assertThrows(BoundedInput.TooLongException.class, () -> BoundedInput.readAtMost(endless, most));
            assertEquals(most + 1, endless.taken, "most " + most);
            byte[] exact = new byte[most];
            assertEquals(most, BoundedInput.readAtMost(new ByteArrayInputStream(exact), most).length);
        }
    }
}
