package com.quillor.zx.storage;

/**
 * Region code decoding backed by libVokCommon. The natives keep one
 * process-wide name index that nothing in the library locks, so this class
 * makes its region calls one at a time: each native is synchronized on
 * DecoderJni, and any thread may call them. Loading the library is the
 * caller's job.
 */
public final class RegionCodeDecoder {
    private RegionCodeDecoder() {}

    /** One listed region, filled in by the listing natives without a constructor call. */
    public static final class Region {
        /** The region's own code component (a country's whole code). */
        public String code;
        /** The display name from the name index. */
        public String name;
        /** Whether any listing since the index was built counted a child for it. */
        public boolean hasChildren;

        @Override
        public String toString() {
            return code + "|" + name + (hasChildren ? " +" : "");
        }
    }

    /**
     * The natives of the region decoder; they ignore their receiver. Each holds
     * the lock of this class while it runs: a build or release frees the nodes
     * that a lookup or listing on another thread would be reading.
     */
    public static final class DecoderJni {
        private DecoderJni() {}

        /** Empties the name index, then fills it from the region file at {@code path}. */
        public static synchronized native void buildFromFile(String path);

        /** The display name of {@code code}, or null when the index has none. */
        public static synchronized native String getLocName(String code);

        /** Empties the name index. */
        public static synchronized native void release();

        /** The countries of the file, or null when it cannot be opened. */
        public static synchronized native Region[] getCountries(String path);

        /** The provinces of {@code country}, or null when the file cannot be opened. */
        public static synchronized native Region[] getProvinces(String path, String country);

        /** The cities of {@code province} in {@code country}, or null when the file cannot be opened. */
        public static synchronized native Region[] getCities(String path, String country, String province);
    }
}
