// A test fixture that gives each test the shared JVM's env inside a fresh
// local frame, so references made by a test never pile up across tests.
#ifndef VOK_TESTS_SUPPORT_JNI_FIXTURE_H
#define VOK_TESTS_SUPPORT_JNI_FIXTURE_H

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "tests/support/test_jvm.h"

namespace vok::test {

class JniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_ = Env();
    ASSERT_EQ(env_->PushLocalFrame(64), JNI_OK);
  }
  void TearDown() override {
    ExpectNoPendingException(env_);
    env_->PopLocalFrame(nullptr);
  }

  jstring JavaString(const std::u16string& text) {
    return env_->NewString(reinterpret_cast<const jchar*>(text.data()),
                           static_cast<jsize>(text.size()));
  }
  std::u16string Utf16(jstring str) {
    std::u16string text(static_cast<size_t>(env_->GetStringLength(str)), u'\0');
    env_->GetStringRegion(str, 0, static_cast<jsize>(text.size()),
                          reinterpret_cast<jchar*>(text.data()));
    return text;
  }
  jbyteArray JavaBytes(const std::string& bytes) {
    jbyteArray array = env_->NewByteArray(static_cast<jsize>(bytes.size()));
    env_->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                             reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
  }
  std::string Bytes(jbyteArray array) {
    std::string bytes(static_cast<size_t>(env_->GetArrayLength(array)), '\0');
    env_->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                             reinterpret_cast<jbyte*>(bytes.data()));
    return bytes;
  }
  jshortArray JavaShorts(const std::vector<short>& values) {
    jshortArray array = env_->NewShortArray(static_cast<jsize>(values.size()));
    env_->SetShortArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    return array;
  }
  std::vector<int> Ints(jintArray array) {
    std::vector<int> values(static_cast<size_t>(env_->GetArrayLength(array)));
    env_->GetIntArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    return values;
  }
  jintArray JavaInts(const std::vector<int>& values) {
    jintArray array = env_->NewIntArray(static_cast<jsize>(values.size()));
    env_->SetIntArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    return array;
  }

  JNIEnv* env_ = nullptr;
};

}  // namespace vok::test

#endif  // VOK_TESTS_SUPPORT_JNI_FIXTURE_H
