// The cheapest native that returns a text: NewStringUTF of a constant text of the
// length asked for, with no table behind it. spellGetJni is measured against it.
#include <jni.h>

#include <cstdint>

namespace {
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz";
constexpr std::uint32_t kMaxLength = sizeof kLetters - 1;
}  // namespace

extern "C" JNIEXPORT jstring JNICALL
Java_com_quillor_zx_bench_spell_SpellFloor_constantText(JNIEnv* env, jclass, jint length) {
  std::uint32_t n = static_cast<std::uint32_t>(length);
  return env->NewStringUTF(kLetters + kMaxLength - (n <= kMaxLength ? n : 0));
}
