// The bare block-function loop and aesCryptEcb's JNI floor for the Java
// benchmark, in a library of its own so that libVokCommon.so exports nothing
// for benchmarks. The loop runs inside one native call over native copies, so
// no JNI cost is counted in it; the floor is all of aesCryptEcb but the cipher.
#include <jni.h>

#include <cstring>
#include <vector>

#include "bench/aes/bare_aes.h"
#include "jnitools/vok_toolkit.h"

// BareAes.run: ciphers `input` (whole blocks) `messages` times, each time with a
// fresh key schedule; returns a byte of the last output so nothing is skipped.
extern "C" JNIEXPORT jint JNICALL Java_com_quillor_zx_bench_aes_BareAes_run(
    JNIEnv* env, jclass, jbyteArray input, jbyteArray key16, jboolean encrypt, jint messages) {
  std::vector<unsigned char> in(static_cast<size_t>(env->GetArrayLength(input)));
  std::vector<unsigned char> out(in.size());
  unsigned char key[16] = {};
  env->GetByteArrayRegion(input, 0, static_cast<jsize>(in.size()),
                          reinterpret_cast<jbyte*>(in.data()));
  env->GetByteArrayRegion(key16, 0, 16, reinterpret_cast<jbyte*>(key));
  for (jint m = 0; m < messages; ++m) {
    vok::bench::BareAes(in.data(), in.size(), out.data(), key, encrypt);
  }
  return out.empty() ? 0 : out[0];
}

// BareAes.floor: aesCryptEcb's conversions, output buffer and result array,
// through the library's own toolkit, with a copy where the cipher would be.
extern "C" JNIEXPORT jbyteArray JNICALL Java_com_quillor_zx_bench_aes_BareAes_floor(
    JNIEnv* env, jclass, jbyteArray data, jbyteArray key, jint resultLength) {
  int dataLen = 0;
  char* dataCopy = jbyteArrayToChars(env, data, dataLen);
  int keyLen = 0;
  char* keyCopy = jbyteArrayToChars(env, key, keyLen);
  jbyteArray result;
  {
    RBBuffer out;
    unsigned char* target = out.GetWritePtr(resultLength);
    if (target && dataCopy) {
      size_t copied = static_cast<size_t>(dataLen < resultLength ? dataLen : resultLength);
      memcpy(target, dataCopy, copied);
      memset(target + copied, keyLen, static_cast<size_t>(resultLength) - copied);
      out.AddWritePos(resultLength);
    }
    result = charsToJbyteArray(env, reinterpret_cast<const char*>(out.GetReadPtr()), out.GetLen());
  }
  delete[] keyCopy;
  delete[] dataCopy;
  return result;
}
