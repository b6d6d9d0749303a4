// Test-only JNI library (never part of libVokCommon): the native heap in use,
// for the soak test of the region natives.
#include <jni.h>

#include "../support/native_heap.h"

extern "C" JNIEXPORT jlong JNICALL Java_com_quillor_zx_storage_NativeHeap_inUseBytes(JNIEnv*,
                                                                                     jclass) {
  return static_cast<jlong>(vok::test::NativeHeapInUse());
}
