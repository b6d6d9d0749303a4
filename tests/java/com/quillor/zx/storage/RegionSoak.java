package com.quillor.zx.storage;

import com.quillor.zx.storage.RegionCodeDecoder.DecoderJni;

/**
 * The soak run of RegionSoakTest, in a VM of its own: CYCLES cycles of
 * building, listing and releasing on one region file, then one line
 * "native heap growth BYTES". Each reading of the native heap is the lowest of
 * a window of cycles, so that passing allocations of the VM (its compilers'
 * arenas go back seconds after use) neither hide nor fake a growth, while a
 * leak, which only grows, shows in full.
 */
public final class RegionSoak {
    private RegionSoak() {}

    static final int CYCLES = 10_000;
    private static final int SETTLED = 100;
    private static final int WINDOW = 100;

    private static long lowest(long[] readings, int from, int to) {
        long low = Long.MAX_VALUE;
        for (int i = from; i <= to; i++) {
            low = Math.min(low, readings[i]);
        }
        return low;
    }

    /** Usage: RegionSoak FILE COUNTRY PROVINCE. */
    public static void main(String[] args) {
        System.loadLibrary("VokCommon");
        String path = args[0];
        long[] heap = new long[CYCLES + 1];
        for (int cycle = 1; cycle <= CYCLES; cycle++) {
            DecoderJni.buildFromFile(path);
            int countries = DecoderJni.getCountries(path).length;
            int provinces = DecoderJni.getProvinces(path, args[1]).length;
            int cities = DecoderJni.getCities(path, args[1], args[2]).length;
            DecoderJni.release();
            if (cycle == 1) {
                System.out.println("listed " + countries + " " + provinces + " " + cities);
            }
            heap[cycle] = NativeHeap.inUseBytes();
        }
        long settled = lowest(heap, SETTLED, CYCLES - WINDOW);
        long last = lowest(heap, CYCLES - WINDOW + 1, CYCLES);
        System.out.println("native heap growth " + (last - settled));
    }
}
