// Native bytes and ints copied into new Java strings and arrays (new local
// references owned by the caller's frame).
//
// When the VM cannot make an object (an exception is then pending), the result
// is null and no further call touches the missing object.
#include <vok/vok_toolkit.h>

#include <cstring>

jstring charsToJstring(JNIEnv* env, const char* data, int length) {
  jclass string_class = env->FindClass("java/lang/String");
  if (!string_class) return nullptr;
  jmethodID from_bytes = env->GetMethodID(string_class, "<init>", "([BLjava/lang/String;)V");
  if (!from_bytes) {
    env->DeleteLocalRef(string_class);
    return nullptr;
  }

  // Null data stands for the one-character string U+0000, whatever the length.
  static const jbyte k_zero = 0;
  const jbyte* bytes = data ? reinterpret_cast<const jbyte*>(data) : &k_zero;
  const jsize byte_count = data ? length : 1;
  jbyteArray array = env->NewByteArray(byte_count);
  if (!array) {
    env->DeleteLocalRef(string_class);
    return nullptr;
  }
  env->SetByteArrayRegion(array, 0, byte_count, bytes);

  jstring charset_name = env->NewStringUTF("utf-8");
  jstring result = nullptr;
  if (charset_name) {
    result = static_cast<jstring>(env->NewObject(string_class, from_bytes, array, charset_name));
  }

  env->DeleteLocalRef(string_class);
  env->DeleteLocalRef(array);
  if (charset_name) env->DeleteLocalRef(charset_name);
  return result;
}

jstring charsToJstring(JNIEnv* env, const char* data) {
  return charsToJstring(env, data, data ? static_cast<int>(std::strlen(data)) : 0);
}

jbyteArray charsToJbyteArray(JNIEnv* env, const char* data, int length) {
  if (length <= 0) return env->NewByteArray(0);
  jbyteArray array = env->NewByteArray(length);
  if (array) env->SetByteArrayRegion(array, 0, length, reinterpret_cast<const jbyte*>(data));
  return array;
}

jintArray intsToJIntArray(JNIEnv* env, const int* data, int count) {
  if (count <= 0) return env->NewIntArray(0);
  jintArray array = env->NewIntArray(count);
  if (array) env->SetIntArrayRegion(array, 0, count, reinterpret_cast<const jint*>(data));
  return array;
}
