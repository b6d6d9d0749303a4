// Native bytes and ints copied into new Java strings and arrays (new local
// references owned by the caller's frame).
//
// When the VM cannot make an object (an exception is then pending), the result
// is null and no further call touches the missing object.
#include <vok/vok_toolkit.h>

#include <cstring>

jstring charsToJstring(JNIEnv* env, const char* data, int length) {
  jclass stringClass = env->FindClass("java/lang/String");
  if (!stringClass) return nullptr;
  jmethodID fromBytes = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
  if (!fromBytes) {
    env->DeleteLocalRef(stringClass);
    return nullptr;
  }

  // Null data stands for the one-character string U+0000, whatever the length.
  static const jbyte kZero = 0;
  const jbyte* bytes = data ? reinterpret_cast<const jbyte*>(data) : &kZero;
  const jsize byteCount = data ? length : 1;
  jbyteArray array = env->NewByteArray(byteCount);
  if (!array) {
    env->DeleteLocalRef(stringClass);
    return nullptr;
  }
  env->SetByteArrayRegion(array, 0, byteCount, bytes);

  jstring charsetName = env->NewStringUTF("utf-8");
  jstring result = nullptr;
  if (charsetName) {
    result = static_cast<jstring>(env->NewObject(stringClass, fromBytes, array, charsetName));
  }

  env->DeleteLocalRef(stringClass);
  env->DeleteLocalRef(array);
  if (charsetName) env->DeleteLocalRef(charsetName);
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
