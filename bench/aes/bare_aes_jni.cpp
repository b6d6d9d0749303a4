// The bare block-function loop and aesCryptEcb's JNI floor for the Java
// benchmark, in a library of its own so that libVokCommon.so exports nothing
// for benchmarks. The loop runs inside one native call over native copies, so
// no JNI cost is counted in it; the floor is all of aesCryptEcb but the cipher.
#include <jni.h>
#include <vok/vok_toolkit.h>

#include <cstring>
#include <vector>

#include "bench/aes/bare_aes.h"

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

// BareAes.floor: aesCryptEcb's conversions and result array, through the same
// JNI calls and the library's own toolkit, without the cipher: the data copied
// with room for the padding (as aesCryptEcb copies it, to cipher in place),
// the key converted, the result made from the copy.
extern "C" JNIEXPORT jbyteArray JNICALL Java_com_quillor_zx_bench_aes_BareAes_floor(
    JNIEnv* env, jclass, jbyteArray data, jbyteArray key, jint resultLength) {
  const jsize length = env->GetArrayLength(data);
  jbyte* elements = env->GetByteArrayElements(data, nullptr);
  char* dataCopy = new char[static_cast<size_t>(length) + 16];
  memcpy(dataCopy, elements, static_cast<size_t>(length));
  env->ReleaseByteArrayElements(data, elements, 0);
  int keyLen = 0;
  char* keyCopy = jbyteArrayToChars(env, key, keyLen);
  dataCopy[0] = static_cast<char>(dataCopy[0] + keyLen);  // stands for the cipher's work
  jbyteArray result = charsToJbyteArray(env, dataCopy, resultLength);
  delete[] keyCopy;
  delete[] dataCopy;
  return result;
}
