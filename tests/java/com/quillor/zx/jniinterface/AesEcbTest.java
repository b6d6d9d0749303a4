package com.quillor.zx.jniinterface;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;

import java.security.GeneralSecurityException;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Random;
import javax.crypto.Cipher;
import javax.crypto.spec.SecretKeySpec;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/** AesEcb against the JDK's own AES, and its answers to null and empty arguments. */
class AesEcbTest {
    private static final byte[] EMPTY = new byte[0];

    @BeforeAll
    static void load() {
        System.loadLibrary("VokCommon");
    }

    /** The JDK's AES under the key the library makes: zero-filled or cut to 16 bytes. */
    private static byte[] jdk(String transformation, int mode, byte[] key, byte[] data)
            throws GeneralSecurityException {
        Cipher cipher = Cipher.getInstance(transformation);
        cipher.init(mode, new SecretKeySpec(Arrays.copyOf(key, 16), "AES"));
        return cipher.doFinal(data);
    }

    private static List<Integer> lengths() {
        List<Integer> lengths = new ArrayList<>();
        for (int n = 0; n <= 300; n++) {
            lengths.add(n);
        }
        lengths.addAll(List.of(1023, 1024, 4097, 65536, 1 << 20));
        return lengths;
    }

    @Test
    void paddedMatchesPkcs5OverManyLengths() throws GeneralSecurityException {
        Random random = new Random(11);
        for (int n : lengths()) {
            byte[] key = new byte[16];
            random.nextBytes(key);
            byte[] plain = new byte[n];
            random.nextBytes(plain);
            byte[] cipher = AesEcb.aesCryptEcb(plain, key, true, true);
            if (n == 0) {
                assertArrayEquals(EMPTY, cipher, "empty plaintext is refused");
                continue;
            }
            byte[] expected = jdk("AES/ECB/PKCS5Padding", Cipher.ENCRYPT_MODE, key, plain);
            assertArrayEquals(expected, cipher, "length " + n);
            assertArrayEquals(plain, AesEcb.aesCryptEcb(expected, key, false, true), "length " + n);
        }
    }

    @Test
    void unpaddedMatchesNoPaddingOnWholeBlocksAndRefusesTheRest() throws GeneralSecurityException {
        Random random = new Random(12);
        for (int n : lengths()) {
            byte[] key = new byte[16];
            random.nextBytes(key);
            byte[] data = new byte[n];
            random.nextBytes(data);
            byte[] cipher = AesEcb.aesCryptEcb(data, key, true, false);
            byte[] plain = AesEcb.aesCryptEcb(data, key, false, false);
            if (n == 0 || n % 16 != 0) {
                assertArrayEquals(EMPTY, cipher, "length " + n);
                assertArrayEquals(EMPTY, plain, "length " + n);
                continue;
            }
            assertArrayEquals(jdk("AES/ECB/NoPadding", Cipher.ENCRYPT_MODE, key, data), cipher, "length " + n);
            assertArrayEquals(jdk("AES/ECB/NoPadding", Cipher.DECRYPT_MODE, key, data), plain, "length " + n);
        }
    }

    @Test
    void shortKeysAreZeroFilledAndLongKeysCut() throws GeneralSecurityException {
        Random random = new Random(13);
        byte[] plain = new byte[100];
        random.nextBytes(plain);
        for (int keyLength : new int[] {1, 2, 7, 15, 16, 17, 24, 32, 100}) {
            byte[] key = new byte[keyLength];
            random.nextBytes(key);
            byte[] cipher = AesEcb.aesCryptEcb(plain, key, true, true);
            assertArrayEquals(jdk("AES/ECB/PKCS5Padding", Cipher.ENCRYPT_MODE, key, plain), cipher,
                    "key length " + keyLength);
            assertArrayEquals(plain, AesEcb.aesCryptEcb(cipher, key, false, true), "key length " + keyLength);
        }
    }

    @Test
    void badFinalPaddingByteIsRefused() throws GeneralSecurityException {
        byte[] key = new byte[16];
        byte[] block = new byte[16];
        for (int last : new int[] {0, 17, 0xff}) {
            block[15] = (byte) last;
            byte[] cipher = jdk("AES/ECB/NoPadding", Cipher.ENCRYPT_MODE, key, block);
            assertArrayEquals(EMPTY, AesEcb.aesCryptEcb(cipher, key, false, true), "last byte " + last);
        }
    }

    /** Every mix of null, empty and valid arguments gives an array, never null or an exception. */
    @Test
    void nullAndEmptyArgumentsGiveAnEmptyArray() {
        byte[] block = new byte[16];
        byte[][] choices = {null, EMPTY, block};
        for (byte[] data : choices) {
            for (byte[] key : choices) {
                for (boolean encrypt : new boolean[] {true, false}) {
                    for (boolean padding : new boolean[] {true, false}) {
                        byte[] result = AesEcb.aesCryptEcb(data, key, encrypt, padding);
                        assertNotNull(result);
                        if (data != block || key != block) {
                            assertEquals(0, result.length);
                        }
                    }
                }
            }
        }
        AesEcb.test();
    }
}
