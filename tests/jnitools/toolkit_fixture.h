// Test fixture for the toolkit's JNI helpers: a fresh local frame per test
// (from JniTest), the log level back at 0 and no recorded log lines on entry,
// and short ways to make fixture objects and read their fields directly.
#ifndef VOK_TESTS_JNITOOLS_TOOLKIT_FIXTURE_H
#define VOK_TESTS_JNITOOLS_TOOLKIT_FIXTURE_H

#include <gtest/gtest.h>
#include <jni.h>
#include <vok/vok_toolkit.h>

#include <string>

#include "tests/support/jni_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_jvm.h"

namespace vok::test {

// The fixture classes (tests/java/com/quillor/zx/jnitools) and the VM's errors
// that the toolkit's failures leave pending.
inline constexpr char kBean[] = "com/quillor/zx/jnitools/Bean";
inline constexpr char kHolders[] = "com/quillor/zx/jnitools/Holders$";
inline constexpr char kPlain[] = "com/quillor/zx/jnitools/Commands$Plain";
inline constexpr char kSized[] = "com/quillor/zx/jnitools/Commands$Sized";
inline constexpr char kFailing[] = "com/quillor/zx/jnitools/Commands$Failing";
inline constexpr char kMissing[] = "com/quillor/zx/jnitools/NoSuchCommand";
inline constexpr char kNoSuchMethodError[] = "java/lang/NoSuchMethodError";
inline constexpr char kNoSuchFieldError[] = "java/lang/NoSuchFieldError";
inline constexpr char kNoClassDefFoundError[] = "java/lang/NoClassDefFoundError";

// A local frame for one pass of a loop, so that the references a pass makes
// are gone before the next one.
class LocalFrame {
 public:
  explicit LocalFrame(JNIEnv* env, jint capacity = 32) : env_(env) {
    EXPECT_EQ(env_->PushLocalFrame(capacity), JNI_OK);
  }
  ~LocalFrame() { env_->PopLocalFrame(nullptr); }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
};

class ToolkitTest : public JniTest {
 protected:
  void SetUp() override {
    JniTest::SetUp();
    g_logLevel = 0;
    TakeLogLines();
  }
  void TearDown() override {
    g_logLevel = 0;
    JniTest::TearDown();
  }

  // A new instance made by the class's constructor without arguments.
  jobject Make(const char* className) {
    jclass cls = env_->FindClass(className);
    EXPECT_NE(cls, nullptr) << className;
    if (!cls) return nullptr;
    jobject object = env_->NewObject(cls, env_->GetMethodID(cls, "<init>", "()V"));
    ExpectNoPendingException(env_);
    env_->DeleteLocalRef(cls);
    return object;
  }
  // A new holder of the kind named ("IntHolder", ...), a nested class of Holders.
  jobject Holder(const char* kind) { return Make((std::string(kHolders) + kind).c_str()); }

  jfieldID Field(jobject object, const char* name, const char* descriptor) {
    jclass cls = env_->GetObjectClass(object);
    jfieldID field = env_->GetFieldID(cls, name, descriptor);
    env_->DeleteLocalRef(cls);
    EXPECT_NE(field, nullptr) << name << " " << descriptor;
    return field;
  }
  jobject ObjectField(jobject object, const char* name, const char* descriptor) {
    return env_->GetObjectField(object, Field(object, name, descriptor));
  }
  jint IntField(jobject object, const char* name) {
    return env_->GetIntField(object, Field(object, name, "I"));
  }
  jlong LongField(jobject object, const char* name) {
    return env_->GetLongField(object, Field(object, name, "J"));
  }
  jboolean BooleanField(jobject object, const char* name) {
    return env_->GetBooleanField(object, Field(object, name, "Z"));
  }

  // list.add(element) through plain JNI.
  void Append(jobject list, jobject element) {
    jclass cls = env_->GetObjectClass(list);
    env_->CallBooleanMethod(list, env_->GetMethodID(cls, "add", "(Ljava/lang/Object;)Z"), element);
    ExpectNoPendingException(env_);
    env_->DeleteLocalRef(cls);
  }

  std::string Utf8(jstring str) {
    const char* chars = env_->GetStringUTFChars(str, nullptr);
    std::string text(chars);
    env_->ReleaseStringUTFChars(str, chars);
    return text;
  }

  // True if an exception of class `className` is pending; clears it.
  bool Thrown(const char* className) { return TakePendingException(env_, className); }
  void ExpectNothingThrown() { ExpectNoPendingException(env_); }
};

}  // namespace vok::test

#endif  // VOK_TESTS_JNITOOLS_TOOLKIT_FIXTURE_H
