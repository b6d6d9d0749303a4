// The exported toolkit, called from the sibling-style test library inside a
// native method (tests/art/sibling), and what a fresh process shows.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "tests/art/harness/art_runtime.h"
#include "tests/support/log_capture.h"

namespace vok::art {
namespace {

class ToolkitTest : public ArtTest {
 protected:
  // Runs one case of the sibling library: empty when it passed.
  // On the calling thread, with its own JNIEnv.
  std::string Run(const char* name) {
    JNIEnv* env = Env();
    jclass cls = Class("com/quillor/zx/art/Sibling");
    jstring jname = env->NewStringUTF(name);
    auto failures = static_cast<jstring>(env->CallStaticObjectMethod(
        cls, StaticMethod(cls, "run", "(Ljava/lang/String;)Ljava/lang/String;"), jname));
    EXPECT_FALSE(env->ExceptionCheck()) << name;
    std::string out;
    if (failures != nullptr) {
      const char* c = env->GetStringUTFChars(failures, nullptr);
      out = c;
      env->ReleaseStringUTFChars(failures, c);
    }
    env->DeleteLocalRef(failures);
    env->DeleteLocalRef(jname);
    env->DeleteLocalRef(cls);
    return out;
  }
};

TEST_F(ToolkitTest, ConvertsJavaToNative) { EXPECT_EQ(Run("JavaToNative"), ""); }
TEST_F(ToolkitTest, ConvertsNativeToJava) { EXPECT_EQ(Run("NativeToJava"), ""); }
TEST_F(ToolkitTest, CallsSetters) { EXPECT_EQ(Run("Setters"), ""); }
TEST_F(ToolkitTest, CallsGetters) { EXPECT_EQ(Run("Getters"), ""); }
TEST_F(ToolkitTest, FailsAccessorsWithTheVmsError) { EXPECT_EQ(Run("AccessorFailures"), ""); }
TEST_F(ToolkitTest, FillsHolders) {
  EXPECT_EQ(Run("Holders"), "");
  EXPECT_TRUE(vok::test::TakeLogLines().empty());
}
TEST_F(ToolkitTest, ConstructsCommands) {
  EXPECT_EQ(Run("Commands"), "");
  // Only the two missing classes are logged.
  const vok::test::LogLine line{6, "Lanterno.common_function(JNI)",
                                "CreateObject_Cmd: get class fail"};
  EXPECT_EQ(vok::test::TakeLogLines(), (std::vector<vok::test::LogLine>{line, line}));
}
TEST_F(ToolkitTest, AddsToLists) { EXPECT_EQ(Run("Lists"), ""); }
TEST_F(ToolkitTest, MakesNoJniCallWithAnExceptionPending) {
  EXPECT_EQ(Run("PendingException"), "");
}
TEST_F(ToolkitTest, Buffers) { EXPECT_EQ(Run("Buffer"), ""); }
TEST_F(ToolkitTest, CutsStrings) { EXPECT_EQ(Run("Strings"), ""); }

TEST_F(ToolkitTest, DumpsHexUnderTheLevel) {
  EXPECT_EQ(Run("HexDump"), "");
  auto lines = vok::test::TakeLogLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text.rfind("-->  hex dump begin, buf=", 0), 0u) << lines[0].text;
  EXPECT_EQ(lines[0].text.substr(lines[0].text.size() - 7), ", len=3");
  EXPECT_EQ(lines[1], (vok::test::LogLine{2, "Lanterno.Jni.AesECB", "0000 01 ab 7f "}));
  EXPECT_EQ(lines[2], (vok::test::LogLine{2, "Lanterno.Jni.AesECB", "<--  hex dump end"}));
}

// The exported region helpers share the index with the Java natives.
TEST_F(ToolkitTest, SharesTheRegionIndexWithJava) {
  EXPECT_EQ(Run("RegionHelpers"), "");
  jclass decoder = Class("com/quillor/zx/storage/RegionCodeDecoder$DecoderJni");
  jstring code = env_->NewStringUTF("SIB");
  auto name = static_cast<jstring>(env_->CallStaticObjectMethod(
      decoder, StaticMethod(decoder, "getLocName", "(Ljava/lang/String;)Ljava/lang/String;"),
      code));
  EXPECT_EQ(Chars(name), u"from a sibling");
  env_->CallStaticVoidMethod(decoder, StaticMethod(decoder, "release", "()V"));
  env_->DeleteLocalRef(name);
  env_->DeleteLocalRef(code);
  env_->DeleteLocalRef(decoder);
}

// Any thread attached to the runtime may call the natives and the toolkit,
// with its own JNIEnv (CheckJNI aborts on another thread's).
TEST_F(ToolkitTest, RunsOnAnAttachedThread) {
  std::string failures = "not run";
  std::thread worker([&] {
    JNIEnv* env = nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("vok-art-worker"), nullptr};
    if (Vm()->AttachCurrentThread(&env, &args) != JNI_OK) return;
    failures = Run("Getters") + Run("NativeToJava");
    jclass spell = Class("com/quillor/zx/platformtools/SpellMap");
    auto zhong = static_cast<jstring>(env->CallStaticObjectMethod(
        spell, StaticMethod(spell, "spellGetJni", "(II)Ljava/lang/String;"), 85, 145));
    if (Chars(zhong) != u"zhong") failures += "spellGetJni(85, 145) is not zhong; ";
    env->DeleteLocalRef(zhong);
    env->DeleteLocalRef(spell);
    Vm()->DetachCurrentThread();
  });
  worker.join();
  EXPECT_EQ(failures, "");
}

// The second pass is a forcecopy pass indeed: the runtime hands out copies
// between guard bytes, where the first pass may hand out the array itself.
TEST_F(ToolkitTest, CopiesArraysWhenForcecopyIsOn) {
  if (!TheOptions().forceCopy) GTEST_SKIP() << "not the forcecopy pass";
  jbyteArray a = env_->NewByteArray(16);
  jboolean isCopy = JNI_FALSE;
  jbyte* bytes = env_->GetByteArrayElements(a, &isCopy);
  EXPECT_EQ(isCopy, JNI_TRUE);
  env_->ReleaseByteArrayElements(a, bytes, JNI_ABORT);
  env_->DeleteLocalRef(a);
}

// Every other test sets the log level first; this is what it is at load.
TEST(FreshProcess, LogLevelIsZeroAtLoad) {
  EXPECT_EQ(AtLoadState().logLevel, 0);
  EXPECT_TRUE(AtLoadState().testLogged) << "AesEcb.test() wrote no \"test\" line at load";
}

}  // namespace
}  // namespace vok::art
