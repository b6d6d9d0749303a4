package com.quillor.zx.storage;

/**
 * Region code decoding backed by libVokCommon. The natives keep one
 * process-wide name index, so callers make region calls one at a time.
 * Loading the library is the caller's job.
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

    /** The natives of the region decoder; they ignore their receiver. */
    public static final class DecoderJni {
        private DecoderJni() {}

        /** Empties the name index, then fills it from the region file at {@code path}. */
        public static native void buildFromFile(String path);

        /** The display name of {@code code}, or null when the index has none. */
        public static native String getLocName(String code);

        /** Empties the name index. */
        public static native void release();

        /** The countries of the file, or null when it cannot be opened. */
        public static native Region[] getCountries(String path);

        /** The provinces of {@code country}, or null when the file cannot be opened. */
        public static native Region[] getProvinces(String path, String country);

        /** The cities of {@code province} in {@code country}, or null when the file cannot be opened. */
        public static native Region[] getCities(String path, String country, String province);
    }
}
