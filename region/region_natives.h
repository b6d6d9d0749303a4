// The natives of com.quillor.zx.storage.RegionCodeDecoder$DecoderJni, one
// part of the region decoder: thin adapters from the VM to the readers
// (region_readers.h), the index (region_index.h) and the listings
// (region_listing.h). They take their strings' characters with
// GetStringUTFChars and give them back on every path; a path's modified UTF-8
// is opened as the standard UTF-8 file name it stands for. They are exported
// (region/exports.map) under their JNI names and called by the VM only; no
// code of the library calls them. Files: index_jni.cpp, listing_jni.cpp.
#ifndef VOK_REGION_REGION_NATIVES_H
#define VOK_REGION_REGION_NATIVES_H

#include <jni.h>

extern "C" {

// Empties the index, then fills it from the region file at path.
JNIEXPORT void JNICALL Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_buildFromFile(
    JNIEnv* env, jclass, jstring path);
// The display name of code, or null.
JNIEXPORT jstring JNICALL Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getLocName(
    JNIEnv* env, jclass, jstring code);
// Empties the index.
JNIEXPORT void JNICALL
Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_release(JNIEnv* env, jclass);
// The listings: Region[] of the file's countries, of a country's provinces,
// of a province's cities; null when the file cannot be opened.
JNIEXPORT jobjectArray JNICALL
Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getCountries(JNIEnv* env, jclass,
                                                                           jstring path);
JNIEXPORT jobjectArray JNICALL
Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getProvinces(JNIEnv* env, jclass,
                                                                           jstring path,
                                                                           jstring country);
JNIEXPORT jobjectArray JNICALL
Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getCities(JNIEnv* env, jclass,
                                                                        jstring path,
                                                                        jstring country,
                                                                        jstring province);
// Empties the index when the VM unloads the library.
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* reserved);

}  // extern "C"

#endif  // VOK_REGION_REGION_NATIVES_H
