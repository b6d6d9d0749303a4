// Natives of com.quillor.zx.jniinterface.AesEcb: thin adapters between Java
// byte arrays and the ECB layer behind AESECBEncrypt / AESECBDecrypt.
#include <android/log.h>
#include <jni.h>
#include <vok/vok_toolkit.h>

#include <cstddef>

#include "aes/aes_block.h"
#include "buffer/secure_wipe.h"
#include "jnitools/byte_array_copy.h"
#include "jnitools/log.h"

namespace {

// A native copy of a Java array, freed with delete[] when it goes out of
// scope, after its first wipe_len bytes are wiped: all of the key, and of the
// data whatever may still hold plaintext.
class NativeCopy {
 public:
  explicit NativeCopy(char* bytes) : bytes_(bytes) {}
  ~NativeCopy() {
    if (!bytes_) return;
    vok::SecureWipe(bytes_, wipe_len_);
    delete[] bytes_;
  }
  NativeCopy(const NativeCopy&) = delete;
  NativeCopy& operator=(const NativeCopy&) = delete;

  char* get() const { return bytes_; }
  void set_wipe_len(size_t n) { wipe_len_ = n; }

 private:
  char* bytes_;
  size_t wipe_len_ = 0;
};

}  // namespace

extern "C" JNIEXPORT jbyteArray JNICALL Java_com_quillor_zx_jniinterface_AesEcb_aesCryptEcb(
    JNIEnv* env, jclass, jbyteArray data, jbyteArray key, jboolean encrypt, jboolean padding) {
  const unsigned char pad = padding ? 1 : 0;
  // The copy has room for the padding, so that the cipher works in place and
  // the call holds one native block the size of the data, not two (the copy
  // and an output buffer): that is what a large message waits for.
  int data_len = 0;
  NativeCopy data_copy(
      vok::CopyByteArray(env, data, data_len, encrypt && pad ? vok::aes::kBlockSize : 0));
  // Plaintext, unless a successful encryption turns all of it into ciphertext.
  data_copy.set_wipe_len(static_cast<size_t>(data_len));
  // A conversion that failed with an exception pending (the VM out of memory)
  // ends the call at once: no JNI call may follow, and the exception is thrown
  // in Java as the native returns, so no caller sees the null.
  if (!data_copy.get() && env->ExceptionCheck()) return nullptr;
  int key_len = 0;
  NativeCopy key_copy(jbyteArrayToChars(env, key, key_len));
  key_copy.set_wipe_len(static_cast<size_t>(key_len));
  if (!key_copy.get() && env->ExceptionCheck()) return nullptr;

  // AESECBEncrypt / AESECBDecrypt in the copy itself, with their results; a
  // null copy (null or empty array) is refused with 8.
  const vok::aes::BlockCipher& cipher = vok::aes::ChosenCipher();
  const auto length = static_cast<unsigned>(data_len);
  unsigned result_len = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(data_copy.get());
  int code = encrypt
                 ? vok::aes::EcbEncryptInPlace(cipher, bytes, length, key_copy.get(),
                                               static_cast<unsigned>(key_len), pad, &result_len)
                 : vok::aes::EcbDecryptInPlace(cipher, bytes, length, key_copy.get(),
                                               static_cast<unsigned>(key_len), pad, &result_len);
  if (encrypt && code == 0) data_copy.set_wipe_len(0);
  if (code != 0 && vok::LogEnabled(ANDROID_LOG_ERROR)) {
    __android_log_print(ANDROID_LOG_ERROR, vok::kAesTag, "error : %d", code);
  }
  return charsToJbyteArray(env, data_copy.get(), static_cast<int>(result_len));
}

extern "C" JNIEXPORT void JNICALL Java_com_quillor_zx_jniinterface_AesEcb_test(JNIEnv*, jclass) {
  if (vok::LogEnabled(ANDROID_LOG_INFO)) {
    __android_log_print(ANDROID_LOG_INFO, vok::kAesTag, "test");
  }
}
