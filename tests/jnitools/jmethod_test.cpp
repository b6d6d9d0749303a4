// JMethod against real Java beans: each overload reaches exactly the method of
// its descriptor, gives its failure value otherwise, and leaves every
// exception pending for the caller, who checks after each call.
#include <gtest/gtest.h>
#include <vok/vok_toolkit.h>

#include <functional>

#include "tests/jnitools/toolkit_fixture.h"

namespace vok::test {
namespace {

using namespace std::string_literals;

constexpr const char* kBeanClasses[] = {"com/quillor/zx/jnitools/Bean",
                                        "com/quillor/zx/jnitools/InheritingBean"};
constexpr char kIllegalState[] = "java/lang/IllegalStateException";
constexpr jlong kTwoToThe40 = jlong{1} << 40;

class JMethodSet : public ToolkitTest {
 protected:
  // The bean's fields are all at their defaults, so no setter ran.
  void ExpectUntouched(jobject bean) {
    EXPECT_EQ(ObjectField(bean, "name", "Ljava/lang/String;"), nullptr);
    EXPECT_EQ(IntField(bean, "count"), 0);
    EXPECT_EQ(LongField(bean, "stamp"), 0);
    EXPECT_EQ(ObjectField(bean, "payload", "Ljava/lang/Object;"), nullptr);
    EXPECT_EQ(ObjectField(bean, "data", "[B"), nullptr);
    EXPECT_EQ(BooleanField(bean, "flag"), JNI_FALSE);
  }
};

TEST_F(JMethodSet, EachSetterCallsTheMethodOfItsDescriptor) {
  for (const char* className : kBeanClasses) {
    SCOPED_TRACE(className);
    LocalFrame frame(env_);
    jobject bean = Make(className);
    jstring name = env_->NewStringUTF("Ada");
    jobject payload = Make("java/lang/Object");
    jbyteArray data = JavaBytes("\x01\x80\xff");

    EXPECT_TRUE(JMethod::Set(env_, bean, name, "setName"));
    ExpectNothingThrown();
    EXPECT_TRUE(JMethod::Set(env_, bean, jint{42}, "setCount"));
    ExpectNothingThrown();
    EXPECT_TRUE(JMethod::Set(env_, bean, kTwoToThe40 + 3, "setStamp"));
    ExpectNothingThrown();
    EXPECT_TRUE(JMethod::Set(env_, bean, payload, "setPayload"));
    ExpectNothingThrown();
    EXPECT_TRUE(JMethod::Set(env_, bean, data, "setData"));
    ExpectNothingThrown();
    EXPECT_TRUE(JMethod::Set(env_, bean, jboolean{JNI_TRUE}, "setFlag"));
    ExpectNothingThrown();

    EXPECT_TRUE(env_->IsSameObject(ObjectField(bean, "name", "Ljava/lang/String;"), name));
    EXPECT_EQ(IntField(bean, "count"), 42);
    EXPECT_EQ(LongField(bean, "stamp"), kTwoToThe40 + 3);
    EXPECT_TRUE(env_->IsSameObject(ObjectField(bean, "payload", "Ljava/lang/Object;"), payload));
    EXPECT_TRUE(env_->IsSameObject(ObjectField(bean, "data", "[B"), data));
    EXPECT_EQ(BooleanField(bean, "flag"), JNI_TRUE);
  }
}

// Each setter with a method name that exists only with another parameter type
// (a narrower, wider or boxed one), and with a name that does not exist.
TEST_F(JMethodSet, FailsWithoutACallWhenNoMethodHasItsDescriptor) {
  struct Case {
    const char* nearName;
    std::function<bool(JNIEnv*, jobject, const char*)> set;
  };
  const Case cases[] = {
      {"setText",  // CharSequence
       [](JNIEnv* env, jobject bean, const char* method) {
         return JMethod::Set(env, bean, env->NewStringUTF("x"), method);
       }},
      {"setSmall",  // short
       [](JNIEnv* env, jobject bean, const char* method) {
         return JMethod::Set(env, bean, jint{1}, method);
       }},
      {"setCount",  // int
       [](JNIEnv* env, jobject bean, const char* method) {
         return JMethod::Set(env, bean, jlong{1}, method);
       }},
      {"setLabel",  // String
       [](JNIEnv* env, jobject bean, const char* method) {
         return JMethod::Set(env, bean, static_cast<jobject>(env->NewStringUTF("x")), method);
       }},
      {"setBlob",  // Object
       [](JNIEnv* env, jobject bean, const char* method) {
         return JMethod::Set(env, bean, env->NewByteArray(1), method);
       }},
      {"setWide",  // Boolean
       [](JNIEnv* env, jobject bean, const char* method) {
         return JMethod::Set(env, bean, jboolean{JNI_TRUE}, method);
       }},
  };
  for (const Case& c : cases) {
    for (const char* method : {c.nearName, "setAbsent"}) {
      SCOPED_TRACE(method);
      LocalFrame frame(env_);
      jobject bean = Make(kBean);
      EXPECT_FALSE(c.set(env_, bean, method));
      EXPECT_TRUE(Thrown(kNoSuchMethodError));
      ExpectUntouched(bean);
    }
  }
}

// True means only "found and called".
TEST_F(JMethodSet, ThrowingSetterGivesTrueWithItsExceptionPending) {
  jobject bean = Make(kBean);
  EXPECT_TRUE(JMethod::Set(env_, bean, jint{1}, "setBroken"));
  EXPECT_TRUE(Thrown(kIllegalState));
}

class JMethodGet : public ToolkitTest {};

TEST_F(JMethodGet, EachGetterReturnsWhatItsMethodReturns) {
  for (const char* className : kBeanClasses) {
    SCOPED_TRACE(className);
    LocalFrame frame(env_);
    jobject bean = Make(className);
    jstring name = env_->NewStringUTF("Ada");
    jobject payload = Make("java/lang/Object");
    jbyteArray data = JavaBytes("\x0f\xf0");
    jobject items = ObjectField(bean, "items", "Ljava/util/List;");
    env_->SetObjectField(bean, Field(bean, "name", "Ljava/lang/String;"), name);
    env_->SetIntField(bean, Field(bean, "count", "I"), 42);
    env_->SetLongField(bean, Field(bean, "stamp", "J"), kTwoToThe40);
    env_->SetObjectField(bean, Field(bean, "payload", "Ljava/lang/Object;"), payload);
    env_->SetObjectField(bean, Field(bean, "data", "[B"), data);
    Append(items, payload);

    EXPECT_TRUE(env_->IsSameObject(JMethod::Get(tagSTRING{}, env_, bean, "getName"), name));
    ExpectNothingThrown();
    EXPECT_EQ(JMethod::Get(tagINT{}, env_, bean, "getCount"), 42);
    ExpectNothingThrown();
    EXPECT_EQ(JMethod::Get(tagINT{}, env_, bean, "times", 3), 126);
    ExpectNothingThrown();
    EXPECT_EQ(JMethod::Get(tagBOOLEAN{}, env_, bean, "isFlag"), JNI_FALSE);
    ExpectNothingThrown();
    env_->SetBooleanField(bean, Field(bean, "flag", "Z"), JNI_TRUE);
    EXPECT_EQ(JMethod::Get(tagBOOLEAN{}, env_, bean, "isFlag"), JNI_TRUE);
    ExpectNothingThrown();
    EXPECT_EQ(JMethod::Get(tagLONG{}, env_, bean, "getStamp"), kTwoToThe40);
    ExpectNothingThrown();
    EXPECT_TRUE(env_->IsSameObject(JMethod::Get(tagLIST{}, env_, bean, "getItems"), items));
    ExpectNothingThrown();
    EXPECT_TRUE(env_->IsSameObject(JMethod::Get(tagBYTEARRAY{}, env_, bean, "getData"), data));
    ExpectNothingThrown();
    jbyteArray masked = JMethod::Get(tagBYTEARRAY{}, env_, bean, "xor", JavaBytes("\xff\xff\x00"s));
    ExpectNothingThrown();
    EXPECT_EQ(Bytes(masked), "\xf0\x0f\x0f");
    EXPECT_TRUE(env_->IsSameObject(JMethod::Get(tagOBJ{}, env_, bean, "getPayload"), payload));
    ExpectNothingThrown();
    EXPECT_TRUE(env_->IsSameObject(JMethod::Get(tagOBJ{}, env_, bean, "item", 0), payload));
    ExpectNothingThrown();
  }
}

// List.get(int) is generic; its erased descriptor returns Object.
TEST_F(JMethodGet, ReachesErasedListGetAsObjectByInt) {
  jobject list = Make("java/util/ArrayList");
  jstring second = env_->NewStringUTF("second");
  Append(list, env_->NewStringUTF("first"));
  Append(list, second);

  EXPECT_TRUE(env_->IsSameObject(JMethod::Get(tagOBJ{}, env_, list, "get", 1), second));
  ExpectNothingThrown();
  EXPECT_EQ(JMethod::Get(tagINT{}, env_, list, "size"), 2);
  ExpectNothingThrown();
  EXPECT_EQ(JMethod::Get(tagOBJ{}, env_, list, "get", 2), nullptr);
  EXPECT_TRUE(Thrown("java/lang/IndexOutOfBoundsException"));
}

// Each getter with a method name that exists only with another descriptor
// (a narrower, wider or boxed type, or another argument list), and with a name
// that does not exist.
TEST_F(JMethodGet, GivesItsFailureValueWhenNoMethodHasItsDescriptor) {
  struct Case {
    const char* overload;
    const char* nearName;
    std::function<bool(JNIEnv*, jobject, const char*)> givesFailureValue;
  };
  const Case cases[] = {
      {"tagSTRING", "getPayload",  // Object
       [](JNIEnv* env, jobject bean, const char* method) {
         return JMethod::Get(tagSTRING{}, env, bean, method) == nullptr;
       }},
      {"tagINT", "getSmall",  // short
       [](JNIEnv* env, jobject bean, const char* method) {
         return JMethod::Get(tagINT{}, env, bean, method) == -1;
       }},
      {"tagINT(jint)", "getCount",  // no argument
       [](JNIEnv* env, jobject bean, const char* method) {
         return JMethod::Get(tagINT{}, env, bean, method, 2) == -1;
       }},
      {"tagBOOLEAN", "getWide",  // Boolean
       [](JNIEnv* env, jobject bean, const char* method) {
         return JMethod::Get(tagBOOLEAN{}, env, bean, method) == 255;
       }},
      {"tagLONG", "getCount",  // int
       [](JNIEnv* env, jobject bean, const char* method) {
         return JMethod::Get(tagLONG{}, env, bean, method) == -1;
       }},
      {"tagLIST", "getArrayItems",  // ArrayList
       [](JNIEnv* env, jobject bean, const char* method) {
         return JMethod::Get(tagLIST{}, env, bean, method) == nullptr;
       }},
      {"tagBYTEARRAY", "xor",  // takes byte[]
       [](JNIEnv* env, jobject bean, const char* method) {
         return JMethod::Get(tagBYTEARRAY{}, env, bean, method) == nullptr;
       }},
      {"tagBYTEARRAY(jbyteArray)", "getData",  // no argument
       [](JNIEnv* env, jobject bean, const char* method) {
         return JMethod::Get(tagBYTEARRAY{}, env, bean, method, env->NewByteArray(1)) == nullptr;
       }},
      {"tagOBJ(jint)", "label",  // String
       [](JNIEnv* env, jobject bean, const char* method) {
         return JMethod::Get(tagOBJ{}, env, bean, method, 0) == nullptr;
       }},
      {"tagOBJ", "getLabel",  // String
       [](JNIEnv* env, jobject bean, const char* method) {
         return JMethod::Get(tagOBJ{}, env, bean, method) == nullptr;
       }},
  };
  jobject bean = Make(kBean);
  for (const Case& c : cases) {
    for (const char* method : {c.nearName, "getAbsent"}) {
      SCOPED_TRACE(std::string(c.overload) + " " + method);
      LocalFrame frame(env_);
      EXPECT_TRUE(c.givesFailureValue(env_, bean, method));
      EXPECT_TRUE(Thrown(kNoSuchMethodError));
    }
  }
}

TEST_F(JMethodGet, MinusOneFromJavaIsToldFromFailureOnlyByThePendingError) {
  jobject bean = Make(kBean);
  env_->SetIntField(bean, Field(bean, "count", "I"), -1);
  EXPECT_EQ(JMethod::Get(tagINT{}, env_, bean, "getCount"), -1);
  ExpectNothingThrown();
  EXPECT_EQ(JMethod::Get(tagINT{}, env_, bean, "getAbsent"), -1);
  EXPECT_TRUE(Thrown(kNoSuchMethodError));
}

// The VM gives 0 for a call that threw; that, not -1, is the result.
TEST_F(JMethodGet, ThrowingGetterGivesTheVmResultWithItsExceptionPending) {
  jobject bean = Make(kBean);
  EXPECT_EQ(JMethod::Get(tagINT{}, env_, bean, "getBroken"), 0);
  EXPECT_TRUE(Thrown(kIllegalState));
}

}  // namespace
}  // namespace vok::test
