package com.quillor.zx.bench.spell;

import com.quillor.zx.platformtools.SpellMap;
import java.util.Arrays;
import java.util.Locale;

/**
 * Lookups per second of spellGetJni over all 24000 positions, side by side in one
 * run with a pure-Java String[] table filled once and with the floor of any JNI
 * lookup (a native returning a constant text of the same length as the entry).
 * The three loops have the same shape: one int[] load per lookup, the result's
 * length summed so that nothing is optimised away.
 */
public final class SpellBench {
    private SpellBench() {}

    private static final int ROWS = 125;
    private static final int COLUMNS = 192;
    private static final int PASSES = 20;
    private static final int ROUNDS = 15;

    private static volatile long sink;

    public static void main(String[] args) {
        System.loadLibrary("VokCommon");
        System.loadLibrary("VokSpellFloor");

        int[] positions = new int[ROWS * COLUMNS];
        String[] table = new String[ROWS * COLUMNS];
        int[] lengths = new int[ROWS * COLUMNS];
        for (int row = 0; row < ROWS; row++) {
            for (int column = 0; column < COLUMNS; column++) {
                int i = row * COLUMNS + column;
                positions[i] = row << 8 | column;
                table[i] = SpellMap.spellGetJni(row, column);
                lengths[i] = table[i].length();
            }
        }

        long expected = Arrays.stream(lengths).asLongStream().sum() * PASSES;
        Runnable[] loops = {
            () -> check(expected, spellGetJni(positions)),
            () -> check(expected, javaTable(table, positions)),
            () -> check(expected, floor(lengths)),
        };
        double[][] seconds = new double[loops.length][ROUNDS];
        for (int warmUp = 0; warmUp < 5; warmUp++) {
            for (Runnable loop : loops) {
                loop.run();
            }
        }
        for (int round = 0; round < ROUNDS; round++) {
            // Rotate the order so that no loop always runs right after a collection.
            for (int k = 0; k < loops.length; k++) {
                int which = (round + k) % loops.length;
                long start = System.nanoTime();
                loops[which].run();
                seconds[which][round] = (System.nanoTime() - start) / 1e9;
            }
        }

        double lookups = (double) PASSES * positions.length;
        double jni = lookups / median(seconds[0]);
        double java = lookups / median(seconds[1]);
        double floor = lookups / median(seconds[2]);
        System.out.printf(Locale.ROOT, "spellGetJni            %,14.0f lookups/s%n", jni);
        System.out.printf(Locale.ROOT, "Java String[] table    %,14.0f lookups/s%n", java);
        System.out.printf(Locale.ROOT, "JNI floor (constant)   %,14.0f lookups/s%n", floor);
        System.out.printf(Locale.ROOT, "spellGetJni cost / JNI floor cost:     %.3f (goal <= 1.2)%n", floor / jni);
        System.out.printf(Locale.ROOT, "spellGetJni cost / String[] table cost: %.1f%n", java / jni);
    }

    private static long spellGetJni(int[] positions) {
        long sum = 0;
        for (int pass = 0; pass < PASSES; pass++) {
            for (int p : positions) {
                sum += SpellMap.spellGetJni(p >>> 8, p & 0xFF).length();
            }
        }
        return sum;
    }

    private static long javaTable(String[] table, int[] positions) {
        long sum = 0;
        for (int pass = 0; pass < PASSES; pass++) {
            for (int p : positions) {
                sum += table[(p >>> 8) * COLUMNS + (p & 0xFF)].length();
            }
        }
        return sum;
    }

    private static long floor(int[] lengths) {
        long sum = 0;
        for (int pass = 0; pass < PASSES; pass++) {
            for (int length : lengths) {
                sum += SpellFloor.constantText(length).length();
            }
        }
        return sum;
    }

    private static void check(long expected, long sum) {
        if (sum != expected) {
            throw new AssertionError("a loop saw " + sum + " characters, not " + expected);
        }
        sink = sum;
    }

    private static double median(double[] values) {
        double[] sorted = values.clone();
        Arrays.sort(sorted);
        return sorted[sorted.length / 2];
    }
}
