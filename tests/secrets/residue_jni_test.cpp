// Nothing secret outlives aesCryptEcb: called with a real JVM's env on a
// watched thread (tests/secrets/secret_watch.h), it leaves no run of the key
// or of the plaintext in a block it freed (its copies of the key and the data)
// or on its stack; refused calls included. The VM's own buffers are the VM's.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "aes/aes_block.h"
#include "tests/secrets/secret_watch.h"
#include "tests/support/test_jvm.h"

extern "C" JNIEXPORT jbyteArray JNICALL Java_com_quillor_zx_jniinterface_AesEcb_aesCryptEcb(
    JNIEnv* env, jclass, jbyteArray data, jbyteArray key, jboolean encrypt, jboolean padding);

namespace {

using Bytes = std::vector<unsigned char>;
using vok::test::SecretWatch;

Bytes Random(std::mt19937& rng, size_t n) {
  Bytes out(n);
  for (auto& b : out) b = static_cast<unsigned char>(rng());
  return out;
}

jbyteArray JavaBytes(JNIEnv* env, const Bytes& bytes) {
  jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
  env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                          reinterpret_cast<const jbyte*>(bytes.data()));
  return array;
}

// The native called a little deeper on the stack than the JNI calls around it
// (SecretWatch::Deeper).
Bytes Crypt(JNIEnv* env, const Bytes& data, const Bytes& key, bool encrypt, bool padding) {
  jbyteArray java_data = JavaBytes(env, data);
  jbyteArray java_key = JavaBytes(env, key);
  jbyteArray result = nullptr;
  SecretWatch::Deeper([&] {
    result = Java_com_quillor_zx_jniinterface_AesEcb_aesCryptEcb(env, nullptr, java_data, java_key,
                                                                 encrypt, padding);
  });
  Bytes out(static_cast<size_t>(env->GetArrayLength(result)));
  env->GetByteArrayRegion(result, 0, static_cast<jsize>(out.size()),
                          reinterpret_cast<jbyte*>(out.data()));
  return out;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

JavaVM* Vm() {
  JavaVM* vm = nullptr;
  vok::test::Env()->GetJavaVM(&vm);
  return vm;
}

// Each direction, with and without padding, over lengths with and without a
// partial last block; a refused encryption (a partial block without padding)
// and a refused decryption (a bad final byte) too.
TEST(ResidueOfTheNative, NoneAfterAnyCall) {
  std::mt19937 rng(2326);
  JavaVM* vm = Vm();
  ASSERT_NE(vm, nullptr);
  JNIEnv* main_env = vok::test::Env();
  struct Case {
    size_t length;
    bool encrypt;
    bool padding;
    bool refused;
  } cases[] = {
      {45, true, true, false},           {64, true, false, false}, {16 * 17 + 9, true, true, false},
      {45, true, false, true},           {45, false, true, false}, {64, false, false, false},
      {16 * 17 + 9, false, true, false}, {64, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + (c.encrypt ? " B, encrypt" : " B, decrypt") +
                 (c.padding ? ", padding" : ", no padding") + (c.refused ? ", refused" : ""));
    const Bytes key = Random(rng, 16);
    Bytes plain = Random(rng, c.length);
    if (!c.encrypt && c.refused) plain.back() = 0x55;  // a final byte above 16
    // The ciphertext to decrypt, made before the watch starts.
    const Bytes sealed =
        c.encrypt ? Bytes() : Crypt(main_env, plain, key, true, c.padding && !c.refused);
    SecretWatch watch;
    watch.Add("key", key.data(), key.size());
    watch.Add("plaintext", plain.data(), plain.size());
    Bytes result;  // freed after the watch: the test's, not the library's
    auto finds = watch.Run(
        [&] {
          JNIEnv* env = nullptr;
          vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
          result = Crypt(env, c.encrypt ? plain : sealed, key, c.encrypt, c.padding);
        },
        vm);
    if (c.refused) {
      EXPECT_TRUE(result.empty());
    } else if (c.encrypt) {
      EXPECT_EQ(Crypt(main_env, result, key, false, c.padding), plain);
    } else {
      EXPECT_EQ(result, plain);
    }
    EXPECT_TRUE(finds.empty()) << Lines(finds);
  }
}

}  // namespace
