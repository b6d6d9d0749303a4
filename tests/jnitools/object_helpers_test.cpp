// Holder objects, construction by class name and list appends against real
// Java classes, with the log lines they write under the shared log level.
//
// With valid references GetObjectClass always gives a class, so the holder
// functions' and ListAdd_J's "class fail" messages cannot be provoked here;
// the one logged failure a real VM can produce is CreateObject_Cmd's missing
// class.
#include <gtest/gtest.h>
#include <vok/vok_toolkit.h>

#include <functional>
#include <vector>

#include "tests/support/log_capture.h"
#include "tests/jnitools/toolkit_fixture.h"

namespace vok::test {
namespace {

constexpr char kToolkitTag[] = "Lanterno.common_function(JNI)";

class HolderTest : public ToolkitTest {};

TEST_F(HolderTest, StoresTheValueIntoTheValueField) {
  for (const char* kind : {"IntHolder", "InheritedIntHolder"}) {
    jobject holder = Holder(kind);
    EXPECT_TRUE(CreateObject_PInt(env_, holder, -123456));
    EXPECT_EQ(IntField(holder, "value"), -123456) << kind;
  }

  // The reference types receive the very reference, not a copy.
  jobject bytesHolder = Holder("ByteArrayHolder");
  jbyteArray bytes = JavaBytes("ab");
  EXPECT_TRUE(CreateObject_PByteArray(env_, bytesHolder, bytes));
  EXPECT_TRUE(env_->IsSameObject(ObjectField(bytesHolder, "value", "[B"), bytes));

  jobject intsHolder = Holder("IntArrayHolder");
  jintArray ints = JavaInts({1, 2});
  EXPECT_TRUE(CreateObject_PIntArray(env_, intsHolder, ints));
  EXPECT_TRUE(env_->IsSameObject(ObjectField(intsHolder, "value", "[I"), ints));

  jobject stringHolder = Holder("StringHolder");
  jstring text = env_->NewStringUTF("new");
  EXPECT_TRUE(CreateObject_PString(env_, stringHolder, text));
  EXPECT_TRUE(env_->IsSameObject(ObjectField(stringHolder, "value", "Ljava/lang/String;"), text));

  EXPECT_TRUE(CreateObject_PString(env_, stringHolder, nullptr));
  EXPECT_EQ(ObjectField(stringHolder, "value", "Ljava/lang/String;"), nullptr);

  EXPECT_TRUE(TakeLogLines().empty());
}

// A "value" of another type (or none at all) is left alone: false, no log
// line even at the most permissive level, and NoSuchFieldError pending.
TEST_F(HolderTest, LeavesAValueOfAnotherTypeUnchanged) {
  struct Case {
    const char* kind;
    const char* valueDescriptor;
    std::function<bool(JNIEnv*, jobject)> store;
  };
  const Case cases[] = {
      {"LongHolder", "J",
       [](JNIEnv* env, jobject holder) { return CreateObject_PInt(env, holder, 1); }},
      {"IntArrayHolder", "[I",
       [](JNIEnv* env, jobject holder) {
         return CreateObject_PByteArray(env, holder, env->NewByteArray(1));
       }},
      {"ByteArrayHolder", "[B",
       [](JNIEnv* env, jobject holder) {
         return CreateObject_PIntArray(env, holder, env->NewIntArray(1));
       }},
      {"ObjectHolder", "Ljava/lang/Object;",
       [](JNIEnv* env, jobject holder) {
         return CreateObject_PString(env, holder, env->NewStringUTF("new"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    LocalFrame frame(env_);
    jobject holder = Holder(c.kind);
    const bool isLong = c.valueDescriptor[0] == 'J';
    const jlong longBefore = isLong ? LongField(holder, "value") : 0;
    const jobject objectBefore = isLong ? nullptr : ObjectField(holder, "value", c.valueDescriptor);

    EXPECT_FALSE(c.store(env_, holder));
    EXPECT_TRUE(Thrown(kNoSuchFieldError));

    if (isLong) {
      EXPECT_EQ(LongField(holder, "value"), longBefore);
    } else {
      EXPECT_TRUE(
          env_->IsSameObject(ObjectField(holder, "value", c.valueDescriptor), objectBefore));
    }
    EXPECT_TRUE(TakeLogLines().empty());
  }

  EXPECT_FALSE(CreateObject_PInt(env_, Make("java/lang/Object"), 1));
  EXPECT_TRUE(Thrown(kNoSuchFieldError));
  EXPECT_TRUE(TakeLogLines().empty());
}

class CreateObjectCmd : public ToolkitTest {
 protected:
  bool IsA(jobject object, const char* className) {
    jclass cls = env_->FindClass(className);
    bool is = object && cls && env_->IsInstanceOf(object, cls);
    env_->DeleteLocalRef(cls);
    return is;
  }
};

TEST_F(CreateObjectCmd, ConstructsWithEachConstructor) {
  jobject plain = CreateObject_Cmd(env_, kPlain);
  ExpectNothingThrown();
  EXPECT_TRUE(IsA(plain, kPlain));

  jobject sized = CreateObject_Cmd(env_, kSized, -9);
  ExpectNothingThrown();
  ASSERT_TRUE(IsA(sized, kSized));
  EXPECT_EQ(IntField(sized, "size"), -9);

  EXPECT_TRUE(IsA(CreateObject_Cmd(env_, "java/util/ArrayList", 4), "java/util/ArrayList"));
  ExpectNothingThrown();
  EXPECT_TRUE(TakeLogLines().empty());
}

TEST_F(CreateObjectCmd, MissingConstructorGivesNullWithoutALogLine) {
  EXPECT_EQ(CreateObject_Cmd(env_, kSized), nullptr);
  EXPECT_TRUE(Thrown(kNoSuchMethodError));
  EXPECT_EQ(CreateObject_Cmd(env_, kPlain, 1), nullptr);
  EXPECT_TRUE(Thrown(kNoSuchMethodError));
  EXPECT_TRUE(TakeLogLines().empty());
}

TEST_F(CreateObjectCmd, ThrowingConstructorGivesNullWithItsExceptionPending) {
  EXPECT_EQ(CreateObject_Cmd(env_, kFailing), nullptr);
  EXPECT_TRUE(Thrown("java/lang/IllegalStateException"));
  EXPECT_EQ(CreateObject_Cmd(env_, kFailing, 3), nullptr);
  EXPECT_TRUE(Thrown("java/lang/IllegalArgumentException"));
}

// The message is an error (priority 6): written while g_logLevel <= 4.
TEST_F(CreateObjectCmd, MissingClassGivesNullAndIsLoggedUpToLevelFour) {
  const std::vector<LogLine> logged = {{6, kToolkitTag, "CreateObject_Cmd: get class fail"}};
  const struct {
    int level;
    bool logs;
  } cases[] = {{-1, true}, {0, true}, {4, true}, {5, false}, {6, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    g_logLevel = c.level;
    EXPECT_EQ(CreateObject_Cmd(env_, kMissing), nullptr);
    EXPECT_TRUE(Thrown(kNoClassDefFoundError));
    EXPECT_EQ(TakeLogLines(), c.logs ? logged : std::vector<LogLine>{});

    EXPECT_EQ(CreateObject_Cmd(env_, kMissing, 1), nullptr);
    EXPECT_TRUE(Thrown(kNoClassDefFoundError));
    EXPECT_EQ(TakeLogLines(), c.logs ? logged : std::vector<LogLine>{});
  }
}

class ListAdd : public ToolkitTest {};

TEST_F(ListAdd, ReturnsWhatAddReturns) {
  jobject list = Make("java/util/ArrayList");
  jstring element = env_->NewStringUTF("a");
  EXPECT_TRUE(ListAdd_J(env_, list, element));
  ExpectNothingThrown();
  EXPECT_TRUE(ListAdd_J(env_, list, element));
  ExpectNothingThrown();
  EXPECT_EQ(JMethod::Get(tagINT{}, env_, list, "size"), 2);
  ExpectNothingThrown();

  // A set refuses an element it already holds.
  jobject set = Make("java/util/HashSet");
  EXPECT_TRUE(ListAdd_J(env_, set, element));
  ExpectNothingThrown();
  EXPECT_FALSE(ListAdd_J(env_, set, element));
  ExpectNothingThrown();
  EXPECT_TRUE(TakeLogLines().empty());
}

TEST_F(ListAdd, ThrowingAddLeavesItsExceptionPending) {
  jobject full = Make("com/quillor/zx/jnitools/FullList");
  EXPECT_FALSE(ListAdd_J(env_, full, env_->NewStringUTF("a")));
  EXPECT_TRUE(Thrown("java/lang/IllegalStateException"));
}

TEST_F(ListAdd, ObjectWithoutAddGivesFalseWithoutALogLine) {
  EXPECT_FALSE(ListAdd_J(env_, Make("java/lang/Object"), env_->NewStringUTF("a")));
  EXPECT_TRUE(Thrown(kNoSuchMethodError));
  EXPECT_TRUE(TakeLogLines().empty());
}

}  // namespace
}  // namespace vok::test
