// The AesEcb natives called directly with a real JVM's env, with the log
// recorded, at the boundary levels of both gates.
#include <android/log.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <vok/vok_toolkit.h>

#include <string>
#include <vector>

#include "tests/support/jni_fixture.h"
#include "tests/support/log_capture.h"

extern "C" {
JNIEXPORT jbyteArray JNICALL Java_com_quillor_zx_jniinterface_AesEcb_aesCryptEcb(
    JNIEnv* env, jclass, jbyteArray data, jbyteArray key, jboolean encrypt, jboolean padding);
JNIEXPORT void JNICALL Java_com_quillor_zx_jniinterface_AesEcb_test(JNIEnv*, jclass);
}

namespace {

using vok::test::LogLine;

class AesNativeTest : public vok::test::JniTest {
 protected:
  void SetUp() override {
    JniTest::SetUp();
    vok::test::TakeLogLines();
  }
  void TearDown() override {
    g_logLevel = 0;
    JniTest::TearDown();
  }

  jbyteArray Crypt(jbyteArray data, jbyteArray key, bool encrypt, bool padding) {
    return Java_com_quillor_zx_jniinterface_AesEcb_aesCryptEcb(env_, nullptr, data, key, encrypt,
                                                               padding);
  }
};

const std::vector<LogLine> kNoLines;
const std::vector<LogLine> kTestLine = {{ANDROID_LOG_INFO, "InJni", "test"}};
const std::vector<LogLine> kErrorLine = {{ANDROID_LOG_ERROR, "InJni", "error : 8"}};

TEST_F(AesNativeTest, TestLogsAtInfoUpToLevelTwo) {
  struct Case {
    int level;
    bool logged;
  } cases[] = {{-7, true}, {0, true}, {2, true}, {3, false}, {5, false}};
  for (const Case& c : cases) {
    g_logLevel = c.level;
    Java_com_quillor_zx_jniinterface_AesEcb_test(env_, nullptr);
    EXPECT_EQ(vok::test::TakeLogLines(), c.logged ? kTestLine : kNoLines) << c.level;
  }
}

// A refused call returns an empty array (never null) and logs its code at
// error priority up to level 4.
TEST_F(AesNativeTest, RefusalLogsAtErrorUpToLevelFour) {
  struct Case {
    int level;
    bool logged;
  } cases[] = {{-1, true}, {0, true}, {4, true}, {5, false}, {100, false}};
  jbyteArray key = JavaBytes("0123456789abcdef");
  for (const Case& c : cases) {
    g_logLevel = c.level;
    jbyteArray result = Crypt(JavaBytes(""), key, true, true);
    ASSERT_NE(result, nullptr) << c.level;
    EXPECT_EQ(env_->GetArrayLength(result), 0) << c.level;
    EXPECT_EQ(vok::test::TakeLogLines(), c.logged ? kErrorLine : kNoLines) << c.level;
  }
}

TEST_F(AesNativeTest, EveryRefusalGivesAnEmptyArray) {
  jbyteArray key = JavaBytes("k");
  jbyteArray block = JavaBytes(std::string(16, 'x'));
  struct Case {
    const char* name;
    jbyteArray data;
    jbyteArray key;
    bool encrypt;
    bool padding;
  } cases[] = {
      {"null data", nullptr, key, true, true},
      {"null key", block, nullptr, false, false},
      {"empty key", block, JavaBytes(""), true, false},
      {"15 bytes without padding", JavaBytes(std::string(15, 'x')), key, true, false},
      {"decrypt 17 bytes", JavaBytes(std::string(17, 'x')), key, false, true},
  };
  for (const Case& c : cases) {
    jbyteArray result = Crypt(c.data, c.key, c.encrypt, c.padding);
    ASSERT_NE(result, nullptr) << c.name;
    EXPECT_EQ(env_->GetArrayLength(result), 0) << c.name;
    EXPECT_EQ(vok::test::TakeLogLines(), kErrorLine) << c.name;
  }
}

TEST_F(AesNativeTest, SuccessLogsNothingAndMatchesTheCipher) {
  const std::string plain = "seventeen bytes!!";
  const std::string key = "0123456789abcdef";
  RBBuffer expected;
  ASSERT_EQ(AESECBEncrypt(plain.data(), 17, expected, key.data(), 16, 1), 0);

  jbyteArray cipher = Crypt(JavaBytes(plain), JavaBytes(key), true, true);
  EXPECT_EQ(Bytes(cipher),
            std::string(reinterpret_cast<const char*>(expected.GetArray()), expected.GetLen()));
  EXPECT_EQ(Bytes(Crypt(cipher, JavaBytes(key), false, true)), plain);
  // A flag byte is true whenever it is not 0.
  jbyteArray odd = Java_com_quillor_zx_jniinterface_AesEcb_aesCryptEcb(
      env_, nullptr, JavaBytes(plain), JavaBytes(key), 0x80, 0x02);
  EXPECT_EQ(Bytes(odd), Bytes(cipher));
  EXPECT_EQ(vok::test::TakeLogLines(), kNoLines);
}

// The VM's own function table, with the GetByteArrayElements after `succeeding`
// others failing as a VM out of memory fails it: null, with an OutOfMemoryError pending. Every
// other call goes to the VM (-Xcheck:jni's checked functions) unchanged. HotSpot's VM does not
// throw there, so the failure is planted; the env itself stays the VM's.
class FailingByteElements {
 public:
  FailingByteElements(JNIEnv* env, int succeeding) : env_(env), saved_(env->functions) {
    table_ = *saved_;
    table_.GetByteArrayElements = &Elements;
    real_ = saved_;
    succeeding_ = succeeding;
    env_->functions = &table_;
  }
  ~FailingByteElements() { env_->functions = saved_; }

 private:
  static jbyte* JNICALL Elements(JNIEnv* env, jbyteArray array, jboolean* isCopy) {
    if (succeeding_-- > 0) return real_->GetByteArrayElements(env, array, isCopy);
    jclass oom = real_->FindClass(env, "java/lang/OutOfMemoryError");
    real_->ThrowNew(env, oom, "elements refused");
    real_->DeleteLocalRef(env, oom);
    return nullptr;
  }

  static const JNINativeInterface_* real_;
  static int succeeding_;
  JNIEnv* env_;
  const JNINativeInterface_* saved_;
  JNINativeInterface_ table_;
};
const JNINativeInterface_* FailingByteElements::real_ = nullptr;
int FailingByteElements::succeeding_ = 0;

// No JNI call may follow the failure (-Xcheck:jni reports one), so the native
// returns at once, the exception still pending; nothing is logged.
TEST_F(AesNativeTest, FailedConversionEndsTheCallAtOnce) {
  jbyteArray data = JavaBytes(std::string(32, 'd'));
  jbyteArray key = JavaBytes("0123456789abcdef");
  for (int failing : {0, 1}) {  // the data's conversion, then the key's
    jbyteArray result;
    {
      FailingByteElements plant(env_, failing);
      result = Crypt(data, key, failing == 0, true);
    }
    EXPECT_EQ(result, nullptr) << failing;
    EXPECT_TRUE(vok::test::TakePendingException(env_, "java/lang/OutOfMemoryError")) << failing;
    EXPECT_EQ(vok::test::TakeLogLines(), kNoLines) << failing;
  }
}

}  // namespace
