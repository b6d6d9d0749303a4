// The ART suite's one runtime per process: Android's own runtime, started
// interpreter-only under CheckJNI on the suite's boot class path, with
// libVokCommon.so and the sibling-style test library loaded by System.load.
#ifndef VOK_TESTS_ART_HARNESS_ART_RUNTIME_H
#define VOK_TESTS_ART_HARNESS_ART_RUNTIME_H

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

namespace vok::art {

struct Options {
  std::string bootClassPath;  // dex files, ':'-separated
  std::string library;        // libVokCommon.so under test
  std::string sibling;        // the sibling-style test library
  std::string demo;           // the example sibling library, when the build has one
  bool checkJni = true;
  bool forceCopy = false;  // -Xjniopts:forcecopy: copies with guard bytes
  std::string control;     // a control native to call instead of the tests
};

const Options& TheOptions();
JavaVM* Vm();
// The calling thread's JNIEnv; the thread must be attached.
JNIEnv* Env();

// What a fresh process showed before any test ran.
struct AtLoad {
  int logLevel = -1;        // g_logLevel as the sibling library read it
  bool testLogged = false;  // AesEcb.test() wrote "test" at that level
};
const AtLoad& AtLoadState();

// The library's g_logLevel, found in the loaded library.
int& LogLevel();

// Helpers over the calling thread's JNIEnv.
jclass Class(const char* name);
jmethodID StaticMethod(jclass cls, const char* name, const char* sig);
std::u16string Chars(jstring s);  // u"<null>" for null
jbyteArray Bytes(const std::string& bytes);
std::string ArrayBytes(jbyteArray a);  // "<null>" for null

// Each test runs in a local frame of its own and must leave no exception.
class ArtTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  JNIEnv* env_ = nullptr;
};

}  // namespace vok::art

#endif  // VOK_TESTS_ART_HARNESS_ART_RUNTIME_H
