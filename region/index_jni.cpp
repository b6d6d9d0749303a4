// The name index natives of RegionCodeDecoder$DecoderJni (region_natives.h).
#include <jni.h>
#include <vok/region.h>

#include <new>
#include <string>

#include "jnitools/jni_scoped.h"
#include "jnitools/modified_utf8.h"
#include "jnitools/utf8_string_jni.h"
#include "region/region_index.h"
#include "region/region_natives.h"
#include "region/region_readers.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_buildFromFile(
    JNIEnv* env, jclass, jstring path) {
  // Emptied whether or not the file can be read (a null path included).
  vok::ScopedUtfChars path_chars(env, path);
  try {
    std::string name;
    vok::region::RegionFile file(vok::FileNameOfModifiedUtf8(path_chars.c_str(), &name));
    if (file.is_open()) {
      vok::region::ReplaceIndexFromFile(file.fd());
      return;
    }
  } catch (const std::bad_alloc&) {
  }
  release();
}

JNIEXPORT jstring JNICALL Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getLocName(
    JNIEnv* env, jclass, jstring code) {
  const RegionNode* node;
  {
    vok::ScopedUtfChars code_chars(env, code);
    if (code_chars.c_str() == nullptr) return nullptr;
    node = findNode(code_chars.c_str());
    // The name is fetched while the code's characters are given back, not
    // after (bench/run-region.sh: getLocName).
    if (node != nullptr) __builtin_prefetch(node->name);
  }
  if (node == nullptr || node->name == nullptr) return nullptr;
  try {
    return vok::NewStringOfUtf8(env, node->name);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

JNIEXPORT void JNICALL
Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_release(JNIEnv*, jclass) {
  release();
}

// The index lives until release or the unloading of the library: a VM that
// unloads the library with its class loader calls this first, and the nodes
// would otherwise stay in the heap with nothing left to reach them.
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) { release(); }

}  // extern "C"
