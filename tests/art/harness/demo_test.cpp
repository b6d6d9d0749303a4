// The example sibling library (examples/sibling) in the runtime: a real
// sibling's use of the toolkit, which must return at once when a call leaves
// an exception pending, since CheckJNI aborts on any further JNI call.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "tests/art/harness/art_runtime.h"

namespace vok::art {
namespace {

// Calls the static Java methods seal and swapLogLevel of the example sibling and checks the state
// they leave behind. The fixture builds a note, empty result boxes and a list through JNI, Seal
// hands them over in one call, and the tests read the outcome back from the objects' fields. The
// tests cover a full success, a refused text, a getter that throws, a list that refuses, and the
// log level shared with the library.
constexpr char kDemo[] = "com/quillor/zx/sibling/SiblingDemo";
constexpr char kKey[] = "0123456789abcdef";

class DemoTest : public ArtTest {
 protected:
  void SetUp() override {
    ArtTest::SetUp();
    // GTEST_SKIP returns from here, so the class lookup is not reached. The test body is then
    // skipped, but TearDown still runs, which is why the base SetUp comes first.
    if (TheOptions().demo.empty()) GTEST_SKIP() << "no example sibling library in this build";
    demo_ = Class(kDemo);
  }

  // JNI reads the variadic arguments by sig alone, so each must have the exact type sig names: a
  // plain int passed for J would be misread, which is why Note takes a jlong.
  jobject New(const char* cls, const char* sig, ...) {
    jclass c = Class(cls);
    va_list args;
    va_start(args, sig);
    jobject o = env_->NewObjectV(c, env_->GetMethodID(c, "<init>", sig), args);
    va_end(args);
    env_->DeleteLocalRef(c);
    return o;
  }
  jobject Note(const char* cls, const char* text, jlong stamp, const std::string& body) {
    return New(cls, "(Ljava/lang/String;J[B)V", env_->NewStringUTF(text), stamp, Bytes(body));
  }
  jobject Box(const char* kind) { return New((std::string(kDemo) + "$" + kind).c_str(), "()V"); }

  // GetFieldID also searches superclasses, so the object's own class will do wherever the field is
  // declared. The ID outlives the deleted class reference.
  jfieldID Field(jobject o, const char* name, const char* sig) {
    jclass c = env_->GetObjectClass(o);
    jfieldID f = env_->GetFieldID(c, name, sig);
    env_->DeleteLocalRef(c);
    return f;
  }
  jint Int(jobject o, const char* name) { return env_->GetIntField(o, Field(o, name, "I")); }
  jobject Object(jobject o, const char* name, const char* sig) {
    return env_->GetObjectField(o, Field(o, name, sig));
  }

  // False can mean a refusal or an exception left pending; in the second case the caller must
  // clear it before other JNI calls.
  bool Seal(jobject note, jobject title, jobject views, jobject body, jobject seals) {
    jmethodID seal = StaticMethod(
        demo_, "seal",
        "(Lcom/quillor/zx/sibling/SiblingDemo$Note;[BLcom/quillor/zx/sibling/SiblingDemo$TextBox;"
        "Lcom/quillor/zx/sibling/SiblingDemo$IntBox;Lcom/quillor/zx/sibling/SiblingDemo$BytesBox;"
        "Ljava/util/List;)Z");
    return env_->CallStaticBooleanMethod(demo_, seal, note, Bytes(kKey), title, views, body,
                                         seals) == JNI_TRUE;
  }

  jclass demo_ = nullptr;
};

TEST_F(DemoTest, SealsANoteThroughTheToolkit) {
  // Above 32 bits, so a stamp cut to an int on its way would fail the check for stamp + 1.
  const jlong stamp = jlong{1} << 40;
  jobject note = Note("com/quillor/zx/sibling/SiblingDemo$Note",
                      "<t>Plan \xC3\xA9t\xC3\xA9</t> details", stamp, "meet at noon");
  env_->SetIntField(note, Field(note, "views", "I"), 2);
  jobject title = Box("TextBox"), views = Box("IntBox"), body = Box("BytesBox");
  jobject seals = New("com/quillor/zx/art/Items", "()V");

  ASSERT_TRUE(Seal(note, title, views, body, seals));
  ASSERT_FALSE(env_->ExceptionCheck());
  EXPECT_EQ(Chars(static_cast<jstring>(Object(title, "value", "Ljava/lang/String;"))),
            u"Plan \u00e9t\u00e9");
  EXPECT_EQ(Int(note, "views"), 3);
  EXPECT_EQ(Int(views, "value"), 3);
  EXPECT_TRUE(env_->GetBooleanField(note, Field(note, "sealed", "Z")));
  EXPECT_EQ(env_->GetLongField(note, Field(note, "stamp", "J")), stamp + 1);
  // The body as the library's own AES native encrypts it.
  jclass aes = Class("com/quillor/zx/jniinterface/AesEcb");
  auto expected = static_cast<jbyteArray>(
      env_->CallStaticObjectMethod(aes, StaticMethod(aes, "aesCryptEcb", "([B[BZZ)[B"),
                                   Bytes("meet at noon"), Bytes(kKey), JNI_TRUE, JNI_TRUE));
  EXPECT_EQ(ArrayBytes(static_cast<jbyteArray>(Object(body, "value", "[B"))), ArrayBytes(expected));
  // Fatal on purpose: with an empty list, element 0 could be null and Int would pass it to
  // GetObjectClass.
  ASSERT_EQ(Int(seals, "size"), 1);
  jobject seal = env_->GetObjectArrayElement(
      static_cast<jobjectArray>(Object(seals, "elements", "[Ljava/lang/Object;")), 0);
  EXPECT_EQ(Int(seal, "views"), 3);
}

TEST_F(DemoTest, RefusesATextWithoutThePrefixAndChangesNothing) {
  jobject note = Note("com/quillor/zx/sibling/SiblingDemo$Note", "Plan</t>", 5, "\x01");
  jobject title = Box("TextBox"), seals = New("com/quillor/zx/art/Items", "()V");
  EXPECT_FALSE(Seal(note, title, Box("IntBox"), Box("BytesBox"), seals));
  EXPECT_EQ(Object(title, "value", "Ljava/lang/String;"), nullptr);
  EXPECT_EQ(Int(note, "views"), 0);
  EXPECT_FALSE(env_->GetBooleanField(note, Field(note, "sealed", "Z")));
  EXPECT_EQ(Int(seals, "size"), 0);
}

// The getter's exception goes back to Java, and nothing is called after it.
TEST_F(DemoTest, AThrowingGetterIsThrownToTheCaller) {
  jobject note = Note("com/quillor/zx/sibling/SiblingDemo$BrokenNote", "<t>x</t>", 0, "\x01");
  jobject title = Box("TextBox");
  EXPECT_FALSE(
      Seal(note, title, Box("IntBox"), Box("BytesBox"), New("com/quillor/zx/art/Items", "()V")));
  // Taken and cleared before the checks, because the lookups below are not allowed while an
  // exception is pending.
  jthrowable thrown = env_->ExceptionOccurred();
  env_->ExceptionClear();
  ASSERT_NE(thrown, nullptr);
  jclass throwable = Class("java/lang/Throwable");
  auto message = static_cast<jstring>(env_->CallObjectMethod(
      thrown, env_->GetMethodID(throwable, "getMessage", "()Ljava/lang/String;")));
  EXPECT_EQ(Chars(message), u"views unavailable");
  // The title was stored before the getter threw, and sealed was not yet set: a failed call keeps
  // its earlier writes.
  EXPECT_EQ(Chars(static_cast<jstring>(Object(title, "value", "Ljava/lang/String;"))), u"x");
  EXPECT_FALSE(env_->GetBooleanField(note, Field(note, "sealed", "Z")));
}

TEST_F(DemoTest, AListThatRefusesTheSealGivesFalse) {
  jobject note = Note("com/quillor/zx/sibling/SiblingDemo$Note", "<t>x</t>", 0, "\x01");
  EXPECT_FALSE(Seal(note, Box("TextBox"), Box("IntBox"), Box("BytesBox"),
                    New("com/quillor/zx/art/Items$Refusing", "()V")));
  // The note is marked before the list is asked, and the refusal does not undo it.
  EXPECT_TRUE(env_->GetBooleanField(note, Field(note, "sealed", "Z")));
}

TEST_F(DemoTest, SetsTheSharedLogLevel) {
  jmethodID swap = StaticMethod(demo_, "swapLogLevel", "(I)I");
  const jint before = env_->CallStaticIntMethod(demo_, swap, 5);
  EXPECT_EQ(LogLevel(), 5);
  // Puts the old level back, since it is shared by the whole process, and shows that swap returns
  // the level it replaces.
  EXPECT_EQ(env_->CallStaticIntMethod(demo_, swap, before), 5);
}

}  // namespace
}  // namespace vok::art
