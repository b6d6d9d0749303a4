package com.quillor.zx.bench.aes;

import com.quillor.zx.jniinterface.AesEcb;
import java.security.GeneralSecurityException;
import java.util.Arrays;
import java.util.Locale;
import java.util.Random;
import javax.crypto.Cipher;
import javax.crypto.spec.SecretKeySpec;

/**
 * aesCryptEcb with padding side by side with the bare block-function loop (in
 * native code, over the same padded blocks, no JNI counted), with javax.crypto's
 * "AES/ECB/PKCS5Padding" (one Cipher, init and doFinal per message) and with its
 * JNI floor (the same conversions, buffer and result array, no cipher). Rounds of
 * the four alternate; each one's median time per message is compared, and each
 * ratio is printed beside its goal.
 */
public final class AesBench {
    private AesBench() {}

    private static final int ROUNDS = 9;
    private static final long ROUND_NANOS = 20_000_000L;
    private static final int[] SIZES = {64, 1024, 64 * 1024, 1024 * 1024};

    /** Runs {@code messages} messages; returns a value that depends on the results. */
    private interface Op {
        int run(int messages) throws GeneralSecurityException;
    }

    private static int sink;
    private static int missed;

    public static void main(String[] args) throws GeneralSecurityException {
        System.loadLibrary("VokCommon");
        System.loadLibrary("VokAesBench");
        Random random = new Random(42);
        byte[] key = new byte[16];
        random.nextBytes(key);
        SecretKeySpec spec = new SecretKeySpec(key, "AES");
        Cipher jdk = Cipher.getInstance("AES/ECB/PKCS5Padding");

        System.out.println("aesCryptEcb with padding; sizes are plaintext bytes; throughput ratios (higher is faster)");
        for (int size : SIZES) {
            byte[] plain = new byte[size];
            random.nextBytes(plain);
            int pad = 16 - size % 16;
            byte[] padded = Arrays.copyOf(plain, size + pad);
            Arrays.fill(padded, size, padded.length, (byte) pad);
            byte[] cipherText = AesEcb.aesCryptEcb(plain, key, true, true);
            jdk.init(Cipher.ENCRYPT_MODE, spec);
            if (!Arrays.equals(cipherText, jdk.doFinal(plain))) {
                throw new AssertionError("aesCryptEcb and javax.crypto disagree at " + size);
            }

            Op libEncrypt = n -> {
                int s = 0;
                for (int i = 0; i < n; i++) {
                    s += AesEcb.aesCryptEcb(plain, key, true, true)[0];
                }
                return s;
            };
            Op bareEncrypt = n -> BareAes.run(padded, key, true, n);
            Op jdkEncrypt = n -> {
                int s = 0;
                for (int i = 0; i < n; i++) {
                    jdk.init(Cipher.ENCRYPT_MODE, spec);
                    s += jdk.doFinal(plain)[0];
                }
                return s;
            };
            Op floorEncrypt = n -> {
                int s = 0;
                for (int i = 0; i < n; i++) {
                    s += BareAes.floor(plain, key, padded.length)[0];
                }
                return s;
            };
            report("encrypt", size, measure(libEncrypt, bareEncrypt, jdkEncrypt, floorEncrypt));

            Op libDecrypt = n -> {
                int s = 0;
                for (int i = 0; i < n; i++) {
                    s += AesEcb.aesCryptEcb(cipherText, key, false, true)[0];
                }
                return s;
            };
            Op bareDecrypt = n -> BareAes.run(cipherText, key, false, n);
            Op jdkDecrypt = n -> {
                int s = 0;
                for (int i = 0; i < n; i++) {
                    jdk.init(Cipher.DECRYPT_MODE, spec);
                    s += jdk.doFinal(cipherText)[0];
                }
                return s;
            };
            Op floorDecrypt = n -> {
                int s = 0;
                for (int i = 0; i < n; i++) {
                    s += BareAes.floor(cipherText, key, size)[0];
                }
                return s;
            };
            report("decrypt", size, measure(libDecrypt, bareDecrypt, jdkDecrypt, floorDecrypt));
        }
        System.out.println("goals missed: " + missed);
        if (sink == 42) {
            System.out.println();
        }
    }

    /** Median nanoseconds per message of each op, rounds interleaved. */
    private static double[] measure(Op... ops) throws GeneralSecurityException {
        int[] calls = new int[ops.length];
        for (int k = 0; k < ops.length; k++) {
            calls[k] = callsPerRound(ops[k]);
        }
        double[][] times = new double[ops.length][ROUNDS];
        for (int round = 0; round < ROUNDS; round++) {
            for (int k = 0; k < ops.length; k++) {
                times[k][round] = timeRound(ops[k], calls[k]);
            }
        }
        double[] medians = new double[ops.length];
        for (int k = 0; k < ops.length; k++) {
            Arrays.sort(times[k]);
            medians[k] = times[k][ROUNDS / 2];
        }
        return medians;
    }

    /** Doubles the count until a round lasts long enough; that also warms the JIT up. */
    private static int callsPerRound(Op op) throws GeneralSecurityException {
        int calls = 1;
        while (timeRound(op, calls) * calls < ROUND_NANOS / 4.0) {
            calls *= 2;
        }
        timeRound(op, calls * 4);
        return calls * 4;
    }

    private static double timeRound(Op op, int calls) throws GeneralSecurityException {
        long start = System.nanoTime();
        sink += op.run(calls);
        return (double) (System.nanoTime() - start) / calls;
    }

    private static void report(String direction, int size, double[] t) {
        System.out.println(String.format(Locale.ROOT,
                "%s %8d B  aesCryptEcb %10.0f ns  bare loop %10.0f ns  javax.crypto %10.0f ns  JNI floor %10.0f ns",
                direction, size, t[0], t[1], t[2], t[3]));
        ratio("aesCryptEcb / javax.crypto", t[2] / t[0], ">=", 0.3);
        ratio("aesCryptEcb time / JNI floor time", t[0] / t[3], "<=", 1.3);
        ratio("aesCryptEcb / bare loop", t[1] / t[0], "", 0);
    }

    private static void ratio(String what, double value, String relation, double goal) {
        String verdict = "(no goal)";
        if (!relation.isEmpty()) {
            boolean met = relation.equals(">=") ? value >= goal : value <= goal;
            if (!met) {
                missed++;
            }
            verdict = String.format(Locale.ROOT, "goal %s %.1fx  %s", relation, goal, met ? "met" : "NOT MET");
        }
        System.out.println(String.format(Locale.ROOT, "    %-36s %7.2fx   %s", what, value, verdict));
    }
}
