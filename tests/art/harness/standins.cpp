// Stand-ins for the native libraries of Android's core library, which the
// runtime loads by name as it starts (libicu_jni, libjavacore, libopenjdk).
// Built three times; each build's VOK_STANDIN says which one it is:
//   icu_jni    nothing to register
//   javacore   the UTF-8 decoder behind String(byte[], String)
//   openjdk    Runtime.nativeLoad, so that System.load goes through the
//              runtime's own loader (JavaVMExt::LoadNativeLibrary), as on a device
#include <jni.h>

#include <cstdint>
#include <string>
#include <vector>

namespace art {
// The runtime's own JavaVM; this member function is exported by libart.so.
class JavaVMExt {
 public:
  bool LoadNativeLibrary(JNIEnv* env, const std::string& path, jobject class_loader,
                         jclass caller_class, std::string* error_msg);
};
}  // namespace art

namespace {

[[maybe_unused]] jstring RuntimeNativeLoad(JNIEnv* env, jclass, jstring file, jobject loader,
                                           jclass caller) {
  const char* chars = env->GetStringUTFChars(file, nullptr);
  if (chars == nullptr) return nullptr;
  std::string path(chars);
  env->ReleaseStringUTFChars(file, chars);
  JavaVM* vm = nullptr;
  env->GetJavaVM(&vm);
  std::string error;
  if (reinterpret_cast<art::JavaVMExt*>(vm)->LoadNativeLibrary(env, path, loader, caller, &error)) {
    return nullptr;
  }
  return env->NewStringUTF(error.c_str());
}

// UTF-8 to UTF-16 as a platform decoder does it: each ill-formed sequence (its
// maximal subpart) becomes one U+FFFD; four-byte characters become surrogate
// pairs. The charset name is not looked at: the toolkit passes "utf-8".
[[maybe_unused]] std::vector<jchar> DecodeUtf8(const uint8_t* b, size_t n) {
  std::vector<jchar> out;
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    uint8_t c = b[i];
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    int need = 0;
    uint32_t cp = 0;
    uint8_t lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      need = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      need = 2, cp = c & 0x0F;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      need = 3, cp = c & 0x07;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < need; ++k, ++j) {
      if (j >= n || b[j] < lo || b[j] > hi) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b[j] & 0x3F);
      lo = 0x80, hi = 0xBF;
    }
    if (!ok) {
      out.push_back(0xFFFD);
      i = j;
      continue;
    }
    if (cp >= 0x10000) {
      out.push_back(static_cast<jchar>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<jchar>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<jchar>(cp));
    }
    i = j;
  }
  return out;
}

[[maybe_unused]] jstring StringFactoryNewStringFromBytes(JNIEnv* env, jclass, jbyteArray bytes,
                                                         jstring) {
  jsize n = env->GetArrayLength(bytes);
  std::vector<uint8_t> data(static_cast<size_t>(n));
  env->GetByteArrayRegion(bytes, 0, n, reinterpret_cast<jbyte*>(data.data()));
  std::vector<jchar> chars = DecodeUtf8(data.data(), data.size());
  return env->NewString(chars.data(), static_cast<jsize>(chars.size()));
}

jint Register(JNIEnv* env, const char* cls, const JNINativeMethod* methods, jint count) {
  jclass c = env->FindClass(cls);
  if (c == nullptr) return JNI_ERR;
  jint rc = env->RegisterNatives(c, methods, count);
  env->DeleteLocalRef(c);
  return rc;
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
#if defined(VOK_STANDIN_OPENJDK)
  static const JNINativeMethod methods[] = {
      {"nativeLoad",
       "(Ljava/lang/String;Ljava/lang/ClassLoader;Ljava/lang/Class;)Ljava/lang/String;",
       reinterpret_cast<void*>(RuntimeNativeLoad)}};
  if (Register(env, "java/lang/Runtime", methods, 1) != JNI_OK) return JNI_ERR;
#elif defined(VOK_STANDIN_JAVACORE)
  static const JNINativeMethod methods[] = {
      {"newStringFromBytes", "([BLjava/lang/String;)Ljava/lang/String;",
       reinterpret_cast<void*>(StringFactoryNewStringFromBytes)}};
  if (Register(env, "java/lang/StringFactory", methods, 1) != JNI_OK) return JNI_ERR;
#else
  (void)Register;
#endif
  return JNI_VERSION_1_6;
}
