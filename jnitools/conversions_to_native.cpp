// Java strings and arrays copied into native memory that the caller owns.
//
// When the VM cannot hand out characters or elements (an OutOfMemoryError is
// then pending), or a copy cannot be allocated, the result is null with a
// count of 0 and the missing pointer is never used.
#include <vok/vok_toolkit.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "jnitools/byte_array_copy.h"
#include "jnitools/jni_scoped.h"

namespace {

// The Get/Release pair of one primitive array type.
template <typename ArrayT, typename ElemT>
struct ArrayAccess {
  ElemT* (JNIEnv::*get)(ArrayT, jboolean*);
  void (JNIEnv::*release)(ArrayT, ElemT*, jint);
};

// Copies every element of a Java array into a new[] block of Out with `room`
// spare elements after them. Null, empty and failed copies all give null and a
// count of 0.
template <typename Out, typename ArrayT, typename ElemT>
Out* CopyArray(JNIEnv* env, ArrayT array, int& count, ArrayAccess<ArrayT, ElemT> access,
               size_t room = 0) {
  static_assert(sizeof(Out) == sizeof(ElemT), "native and Java element sizes differ");
  count = 0;
  if (!array) return nullptr;
  const jsize length = env->GetArrayLength(array);
  ElemT* elements = (env->*access.get)(array, nullptr);
  if (!elements) return nullptr;
  Out* copy = nullptr;
  if (length > 0) {
    copy = new (std::nothrow) Out[static_cast<size_t>(length) + room];
    if (copy) std::memcpy(copy, elements, sizeof(Out) * static_cast<size_t>(length));
  }
  (env->*access.release)(array, elements, 0);
  if (copy) count = length;
  return copy;
}

}  // namespace

char* vok::CopyByteArray(JNIEnv* env, jbyteArray array, int& count, size_t room) {
  return CopyArray<char>(env, array, count,
                         ArrayAccess<jbyteArray, jbyte>{&JNIEnv::GetByteArrayElements,
                                                        &JNIEnv::ReleaseByteArrayElements},
                         room);
}

char* jstringToChars(JNIEnv* env, jstring str) {
  if (!str) return nullptr;
  vok::ScopedUtfChars chars(env, str);
  return chars.c_str() ? strdup(chars.c_str()) : nullptr;
}

char* jbyteArrayToChars(JNIEnv* env, jbyteArray array, int& count) {
  return vok::CopyByteArray(env, array, count, 0);
}

char* jbyteArrayToChars(JNIEnv* env, jbyteArray array) {
  int count = 0;
  return jbyteArrayToChars(env, array, count);
}

short* jshortArrayToShorts(JNIEnv* env, jshortArray array, int& count) {
  return CopyArray<short>(env, array, count,
                          ArrayAccess<jshortArray, jshort>{&JNIEnv::GetShortArrayElements,
                                                           &JNIEnv::ReleaseShortArrayElements});
}

int* jintArrayToInts(JNIEnv* env, jintArray array, int& count) {
  return CopyArray<int>(
      env, array, count,
      ArrayAccess<jintArray, jint>{&JNIEnv::GetIntArrayElements, &JNIEnv::ReleaseIntArrayElements});
}

int jbyteArrayLength(JNIEnv* env, jbyteArray array) {
  return array ? env->GetArrayLength(array) : 0;
}

int jstringLength(JNIEnv* env, jstring str) { return str ? env->GetStringUTFLength(str) : 0; }
