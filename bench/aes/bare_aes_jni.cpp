// The bare block-function loop for the Java benchmark, in a library of its own
// so that libVokCommon.so exports nothing for benchmarks. The loop runs inside
// one native call over native copies, so no JNI cost is counted in it.
#include <jni.h>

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
