// Natives of com.quillor.zx.jniinterface.AesEcb: thin adapters between Java
// byte arrays and the ECB layer behind AESECBEncrypt / AESECBDecrypt.
#include <android/log.h>
#include <jni.h>

#include <cstring>
#include <memory>
#include <new>

#include "aes/aes_block.h"
#include "jnitools/log.h"
#include "jnitools/vok_toolkit.h"

namespace {

// jbyteArrayToChars's copy, by the same JNI calls in the same order
// (GetArrayLength, GetByteArrayElements, ReleaseByteArrayElements with mode 0),
// with `room` spare bytes after the elements, so that the cipher can work in
// place: the call then holds one native block the size of the data instead of
// two (the copy and an output buffer), which is what a large message waits for.
// Null with a count of 0 for a null or empty array, or when a block is refused.
unsigned char* CopyWithRoom(JNIEnv* env, jbyteArray array, int& count, size_t room) {
  count = 0;
  if (!array) return nullptr;
  const jsize length = env->GetArrayLength(array);
  jbyte* elements = env->GetByteArrayElements(array, nullptr);
  if (!elements) return nullptr;
  unsigned char* copy = nullptr;
  if (length > 0) {
    copy = new (std::nothrow) unsigned char[static_cast<size_t>(length) + room];
    if (copy) memcpy(copy, elements, static_cast<size_t>(length));
  }
  env->ReleaseByteArrayElements(array, elements, 0);
  if (copy) count = length;
  return copy;
}

}  // namespace

extern "C" JNIEXPORT jbyteArray JNICALL Java_com_quillor_zx_jniinterface_AesEcb_aesCryptEcb(
    JNIEnv* env, jclass, jbyteArray data, jbyteArray key, jboolean encrypt, jboolean padding) {
  const unsigned char pad = padding ? 1 : 0;
  // A conversion that failed with an exception pending (the VM out of memory)
  // ends the call at once: no JNI call may follow, and the exception is thrown
  // in Java as the native returns, so no caller sees the null.
  int dataLen = 0;
  std::unique_ptr<unsigned char[]> dataCopy(
      CopyWithRoom(env, data, dataLen, encrypt && pad ? vok::aes::kBlockSize : 0));
  if (!dataCopy && env->ExceptionCheck()) return nullptr;
  int keyLen = 0;
  std::unique_ptr<char[]> keyCopy(jbyteArrayToChars(env, key, keyLen));
  if (!keyCopy && env->ExceptionCheck()) return nullptr;

  // AESECBEncrypt / AESECBDecrypt in the copy itself, with their results; a
  // null copy (null or empty array) is refused with 8.
  const vok::aes::BlockCipher& cipher = vok::aes::ChosenCipher();
  const auto length = static_cast<unsigned>(dataLen);
  unsigned resultLen = 0;
  int code = encrypt ? vok::aes::EcbEncryptInPlace(cipher, dataCopy.get(), length, keyCopy.get(),
                                                   static_cast<unsigned>(keyLen), pad, &resultLen)
                     : vok::aes::EcbDecryptInPlace(cipher, dataCopy.get(), length, keyCopy.get(),
                                                   static_cast<unsigned>(keyLen), pad, &resultLen);
  if (code != 0 && vok::LogEnabled(ANDROID_LOG_ERROR)) {
    __android_log_print(ANDROID_LOG_ERROR, vok::kAesTag, "error : %d", code);
  }
  return charsToJbyteArray(env, reinterpret_cast<const char*>(dataCopy.get()),
                           static_cast<int>(resultLen));
}

extern "C" JNIEXPORT void JNICALL Java_com_quillor_zx_jniinterface_AesEcb_test(JNIEnv*, jclass) {
  if (vok::LogEnabled(ANDROID_LOG_INFO)) {
    __android_log_print(ANDROID_LOG_INFO, vok::kAesTag, "test");
  }
}
