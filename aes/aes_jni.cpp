// Natives of com.quillor.zx.jniinterface.AesEcb: thin adapters between Java
// byte arrays and AESECBEncrypt / AESECBDecrypt.
#include <android/log.h>
#include <jni.h>

#include "jnitools/log.h"
#include "jnitools/vok_toolkit.h"

extern "C" JNIEXPORT jbyteArray JNICALL Java_com_quillor_zx_jniinterface_AesEcb_aesCryptEcb(
    JNIEnv* env, jclass, jbyteArray data, jbyteArray key, jboolean encrypt, jboolean padding) {
  // A conversion that failed with an exception pending (the VM out of memory)
  // ends the call at once: no JNI call may follow, and the exception is thrown
  // in Java as the native returns, so no caller sees the null.
  int dataLen = 0;
  char* dataCopy = jbyteArrayToChars(env, data, dataLen);
  if (!dataCopy && env->ExceptionCheck()) return nullptr;
  int keyLen = 0;
  char* keyCopy = jbyteArrayToChars(env, key, keyLen);
  if (!keyCopy && env->ExceptionCheck()) {
    delete[] dataCopy;
    return nullptr;
  }

  jbyteArray result;
  {
    RBBuffer out;
    unsigned char pad = padding ? 1 : 0;
    // A null copy (null or empty array) is refused by the cipher with 8.
    int code = encrypt ? AESECBEncrypt(dataCopy, dataLen, out, keyCopy, keyLen, pad)
                       : AESECBDecrypt(dataCopy, dataLen, out, keyCopy, keyLen, pad);
    if (code != 0 && vok::LogEnabled(ANDROID_LOG_ERROR)) {
      __android_log_print(ANDROID_LOG_ERROR, vok::kAesTag, "error : %d", code);
    }
    result = charsToJbyteArray(env, reinterpret_cast<const char*>(out.GetReadPtr()), out.GetLen());
  }
  delete[] keyCopy;
  delete[] dataCopy;
  return result;
}

extern "C" JNIEXPORT void JNICALL Java_com_quillor_zx_jniinterface_AesEcb_test(JNIEnv*, jclass) {
  if (vok::LogEnabled(ANDROID_LOG_INFO)) {
    __android_log_print(ANDROID_LOG_INFO, vok::kAesTag, "test");
  }
}
