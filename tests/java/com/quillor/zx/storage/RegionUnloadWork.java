package com.quillor.zx.storage;

import com.quillor.zx.storage.RegionCodeDecoder.DecoderJni;

/**
 * Run by RegionUnload inside a class loader of its own: loads the library
 * there and builds the name index, which then lives until the library is
 * unloaded with that loader.
 */
public final class RegionUnloadWork {
    private RegionUnloadWork() {}

    /** Builds the index from path; the name of code, to show that it was built. */
    public static String build(String path, String code) {
        System.loadLibrary("VokCommon");
        DecoderJni.buildFromFile(path);
        return DecoderJni.getLocName(code);
    }
}
