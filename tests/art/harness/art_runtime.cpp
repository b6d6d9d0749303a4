// Starts Android's runtime for the suite and runs the tests, or one control.
//   art_suite --boot=A.dex:B.dex --library=libVokCommon.so --sibling=libVokArtSibling.so
//             [--demo=libVokSiblingDemo.so] [--forcecopy] [--no-checkjni]
//             [--control=badUtf|wrongType] [gtest flags]
// ANDROID_DATA and ANDROID_ROOT should name scratch folders, and the stand-in
// libraries (libjavacore.so, libopenjdk.so, libicu_jni.so) must be on the
// library path.
#include "tests/art/harness/art_runtime.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/support/log_capture.h"

namespace vok::art {
namespace {

Options g_options;
JavaVM* g_vm = nullptr;
// Filled once by RecordAtLoad, after the libraries load and before the first test's SetUp
// overwrites the log level.
AtLoad g_atLoad;

// Matches only the whole name followed by '='. For "--boot=a.dex" and "--boot", n is 6, arg[6] is
// '=' and the value is "a.dex". A bare "--boot" has its terminator at arg[6] and is refused.
// "--boot=" is taken with an empty value, which main then treats as not given.
bool TakeFlag(const char* arg, const char* name, std::string* value) {
  size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
  *value = arg + n + 1;
  return true;
}

// Does not return, so callers use their handles afterwards without another check. Status 2 keeps a
// setup failure apart from the 1 that RUN_ALL_TESTS gives for failed tests.
void Die(const char* what, const std::string& detail = "") {
  std::fprintf(stderr, "art_suite: %s %s\n", what, detail.c_str());
  std::exit(2);
}

void StartRuntime() {
  std::vector<std::string> opts = {"-Xint", "-Xnoimage-dex2oat", "-Ximage:/nonexistent/boot.art",
                                   "-Xbootclasspath:" + g_options.bootClassPath};
  if (g_options.checkJni) opts.push_back("-Xcheck:jni");
  if (g_options.forceCopy) opts.push_back("-Xjniopts:forcecopy");
  // Built only once opts is complete: each optionString points into a string of opts, so adding an
  // option after this could leave the pointers dangling.
  std::vector<JavaVMOption> vmOpts(opts.size());
  for (size_t i = 0; i < opts.size(); ++i) {
    vmOpts[i].optionString = const_cast<char*>(opts[i].c_str());
    vmOpts[i].extraInfo = nullptr;
  }
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_6;
  args.nOptions = static_cast<jint>(vmOpts.size());
  args.options = vmOpts.data();
  // With JNI_FALSE, an option the runtime does not know stops the start instead of being dropped
  // silently.
  args.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&g_vm, &env, &args) != JNI_OK) Die("the runtime did not start");
}

void Load(const std::string& path) {
  JNIEnv* env = Env();
  jclass system = env->FindClass("java/lang/System");
  jmethodID load = env->GetStaticMethodID(system, "load", "(Ljava/lang/String;)V");
  jstring jpath = env->NewStringUTF(path.c_str());
  env->CallStaticVoidMethod(system, load, jpath);
  if (env->ExceptionCheck()) Die("System.load failed for", path);
  env->DeleteLocalRef(jpath);
  env->DeleteLocalRef(system);
}

// Before anything sets the log level: its value at load, and whether the
// AES test native logs at that value.
void RecordAtLoad() {
  JNIEnv* env = Env();
  // Drops whatever was logged while loading, so the lines taken below come from the test native
  // alone.
  vok::test::TakeLogLines();
  jclass sibling = Class("com/quillor/zx/art/Sibling");
  g_atLoad.logLevel =
      env->CallStaticIntMethod(sibling, StaticMethod(sibling, "logLevelAtLoad", "()I"));
  jclass aes = Class("com/quillor/zx/jniinterface/AesEcb");
  env->CallStaticVoidMethod(aes, StaticMethod(aes, "test", "()V"));
  for (const auto& line : vok::test::TakeLogLines()) {
    // Priority 4 is ANDROID_LOG_INFO.
    if (line.priority == 4 && line.tag == "InJni" && line.text == "test")
      g_atLoad.testLogged = true;
  }
  env->DeleteLocalRef(sibling);
  env->DeleteLocalRef(aes);
}

// Calls a wrong native of the suite's own; under CheckJNI the runtime aborts
// inside the call, so returning from it at all means CheckJNI missed it.
int RunControl() {
  JNIEnv* env = Env();
  jclass sibling = Class("com/quillor/zx/art/Sibling");
  // Any control but wrongType is looked up as returning a String; a name Sibling lacks ends in
  // StaticMethod's Die.
  const char* sig = g_options.control == "wrongType" ? "()[B" : "()Ljava/lang/String;";
  jobject result =
      env->CallStaticObjectMethod(sibling, StaticMethod(sibling, g_options.control.c_str(), sig));
  std::printf("art_suite: control %s returned %s\n", g_options.control.c_str(),
              result ? "a value" : "null");
  return 0;
}

}  // namespace

const Options& TheOptions() { return g_options; }
JavaVM* Vm() { return g_vm; }
const AtLoad& AtLoadState() { return g_atLoad; }

// The thread that created the VM is attached to it. GetEnv does not attach others, so a call from
// an unattached thread ends the process.
JNIEnv* Env() {
  JNIEnv* env = nullptr;
  if (g_vm == nullptr || g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
    Die("no runtime on this thread");
  }
  return env;
}

// A reference to the loaded library's own g_logLevel, so an assignment here changes what its
// natives read. RTLD_NOLOAD finds only a library already in the process, so the first call must
// come after Load. The lookup runs once, and the handle stays open to keep the pointer valid.
int& LogLevel() {
  static int* level = [] {
    void* handle = dlopen(g_options.library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    void* symbol = handle ? dlsym(handle, "g_logLevel") : nullptr;
    if (symbol == nullptr) Die("g_logLevel not found in", g_options.library);
    return static_cast<int*>(symbol);
  }();
  return *level;
}

// Gives a local reference: the caller deletes it, or the test's local frame drops it.
jclass Class(const char* name) {
  jclass cls = Env()->FindClass(name);
  if (cls == nullptr) Die("class not found:", name);
  return cls;
}

jmethodID StaticMethod(jclass cls, const char* name, const char* sig) {
  jmethodID m = Env()->GetStaticMethodID(cls, name, sig);
  if (m == nullptr) Die("method not found:", std::string(name) + sig);
  return m;
}

// A null becomes "<null>", so a test expecting an empty string fails on it. The length comes from
// GetStringLength because GetStringChars does not promise a terminator.
std::u16string Chars(jstring s) {
  if (s == nullptr) return u"<null>";
  JNIEnv* env = Env();
  const jchar* c = env->GetStringChars(s, nullptr);
  std::u16string out(reinterpret_cast<const char16_t*>(c),
                     static_cast<size_t>(env->GetStringLength(s)));
  env->ReleaseStringChars(s, c);
  return out;
}

jbyteArray Bytes(const std::string& bytes) {
  JNIEnv* env = Env();
  jbyteArray a = env->NewByteArray(static_cast<jsize>(bytes.size()));
  env->SetByteArrayRegion(a, 0, static_cast<jsize>(bytes.size()),
                          reinterpret_cast<const jbyte*>(bytes.data()));
  return a;
}

// As in Chars, null and empty stay distinct: an empty array gives "", a null one "<null>".
std::string ArrayBytes(jbyteArray a) {
  if (a == nullptr) return "<null>";
  JNIEnv* env = Env();
  std::string out(static_cast<size_t>(env->GetArrayLength(a)), '\0');
  env->GetByteArrayRegion(a, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(&out[0]));
  return out;
}

// The frame holds the local references a test makes, including those a derived SetUp makes after
// calling this, until TearDown pops them together.
void ArtTest::SetUp() {
  env_ = Env();
  ASSERT_EQ(env_->PushLocalFrame(64), JNI_OK);
  LogLevel() = 0;
  vok::test::TakeLogLines();
}

// EXPECT rather than ASSERT lets the cleanup run after a failure; a leftover exception would
// otherwise spoil the next test's JNI calls.
void ArtTest::TearDown() {
  EXPECT_FALSE(env_->ExceptionCheck()) << "a test left an exception pending";
  env_->ExceptionClear();
  env_->PopLocalFrame(nullptr);
  LogLevel() = 0;
}

}  // namespace vok::art

int main(int argc, char** argv) {
  using vok::art::g_options;
  // InitGoogleTest takes the first entry as the program name and parses flags from the second on.
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (vok::art::TakeFlag(a, "--boot", &g_options.bootClassPath) ||
        vok::art::TakeFlag(a, "--library", &g_options.library) ||
        vok::art::TakeFlag(a, "--sibling", &g_options.sibling) ||
        vok::art::TakeFlag(a, "--demo", &g_options.demo) ||
        vok::art::TakeFlag(a, "--control", &g_options.control)) {
      continue;
    }
    if (std::strcmp(a, "--forcecopy") == 0) {
      g_options.forceCopy = true;
    } else if (std::strcmp(a, "--no-checkjni") == 0) {
      g_options.checkJni = false;
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (g_options.bootClassPath.empty() || g_options.library.empty() || g_options.sibling.empty()) {
    vok::art::Die("usage: --boot=DEX[:DEX...] --library=SO --sibling=SO");
  }
  vok::art::StartRuntime();
  vok::art::Load(g_options.library);
  vok::art::Load(g_options.sibling);
  if (!g_options.demo.empty()) vok::art::Load(g_options.demo);
  // A control run ends here, before any test or the at-load record.
  if (!g_options.control.empty()) return vok::art::RunControl();
  vok::art::RecordAtLoad();
  int gtestArgc = static_cast<int>(rest.size());
  testing::InitGoogleTest(&gtestArgc, rest.data());
  return RUN_ALL_TESTS();
}
