// The conversions and aesCryptEcb, a thousand rounds over 16 KiB inputs: the
// native heap must stay flat. HotSpot hands out array elements and string
// characters as malloc'd copies, so one Release<Type>ArrayElements or
// ReleaseStringUTFChars left out costs 16 KiB a round, 9 MiB over the rounds
// measured.
//
// Each reading is the lowest of a window of rounds, so that what the VM
// allocates and gives back by itself (its collector's bookkeeping) neither
// hides nor fakes a growth, while a leak, which only grows, shows in full.
#include <gtest/gtest.h>
#include <jni.h>
#include <vok/vok_toolkit.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/jnitools/each_conversion.h"
#include "tests/support/jni_fixture.h"
#include "tests/support/native_heap.h"

extern "C" JNIEXPORT jbyteArray JNICALL Java_com_quillor_zx_jniinterface_AesEcb_aesCryptEcb(
    JNIEnv*, jclass, jbyteArray data, jbyteArray key, jboolean encrypt, jboolean padding);

namespace vok::test {
namespace {

constexpr int kRounds = 1000;
constexpr int kSettled = 300;
constexpr int kWindow = 100;
constexpr size_t kInput = 16 * 1024;
constexpr long long kAllowedGrowth = 1024 * 1024;

class NativeHeapSoak : public JniTest {
 protected:
  // The heap after each of kRounds rounds, each in a local frame of its own.
  template <typename Round>
  std::vector<long long> Readings(Round round) {
    std::vector<long long> heap;
    heap.reserve(kRounds);
    for (int i = 0; i < kRounds && !HasFailure(); ++i) {
      EXPECT_EQ(env_->PushLocalFrame(32), JNI_OK);
      round();
      env_->PopLocalFrame(nullptr);
      heap.push_back(static_cast<long long>(NativeHeapInUse()));
    }
    return heap;
  }

  static void ExpectFlat(const std::vector<long long>& heap) {
    ASSERT_EQ(heap.size(), static_cast<size_t>(kRounds));
    long long settled = *std::min_element(heap.begin() + kSettled, heap.end() - kWindow);
    long long last = *std::min_element(heap.end() - kWindow, heap.end());
    std::printf("native heap growth %lld\n", last - settled);
    EXPECT_LT(last - settled, kAllowedGrowth);
  }
};

TEST_F(NativeHeapSoak, ConversionsGiveEveryCopyBack) {
  const std::string text(kInput, 'x');
  const ConversionInputs inputs{env_->NewStringUTF(text.c_str()),
                                JavaBytes(text),
                                JavaShorts(std::vector<short>(kInput / 2, 7)),
                                JavaInts(std::vector<int>(kInput / 4, 9)),
                                text,
                                std::vector<int>(kInput / 4, 9)};
  ExpectFlat(Readings([&] { ConvertEachOnce(env_, inputs); }));
}

TEST_F(NativeHeapSoak, AesCryptEcbGivesEveryCopyBack) {
  jbyteArray plain = JavaBytes(std::string(kInput, 'p'));
  jbyteArray key = JavaBytes("0123456789abcdef");
  jbyteArray cipher =
      Java_com_quillor_zx_jniinterface_AesEcb_aesCryptEcb(env_, nullptr, plain, key, true, true);
  ASSERT_EQ(env_->GetArrayLength(cipher), static_cast<jsize>(kInput + 16));
  ExpectFlat(Readings([&] {
    Java_com_quillor_zx_jniinterface_AesEcb_aesCryptEcb(env_, nullptr, plain, key, true, true);
    Java_com_quillor_zx_jniinterface_AesEcb_aesCryptEcb(env_, nullptr, cipher, key, false, true);
  }));
}

}  // namespace
}  // namespace vok::test
