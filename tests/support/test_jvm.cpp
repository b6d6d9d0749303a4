#include "tests/support/test_jvm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vok::test {
namespace {

JNIEnv* CreateJvm() {
  std::string classPath = std::string("-Djava.class.path=") + VOK_TEST_CLASSPATH;
  std::string libraryPath = std::string("-Djava.library.path=") + VOK_TEST_LIBRARY_PATH;
  JavaVMOption options[] = {
      {const_cast<char*>("-Xcheck:jni"), nullptr},
      {const_cast<char*>(classPath.c_str()), nullptr},
      {const_cast<char*>(libraryPath.c_str()), nullptr},
  };
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = sizeof options / sizeof options[0];
  args.options = options;
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    fprintf(stderr, "JNI_CreateJavaVM failed\n");
    std::abort();
  }
  return env;
}

}  // namespace

JNIEnv* Env() {
  static JNIEnv* env = CreateJvm();
  return env;
}

void ExpectNoPendingException(JNIEnv* env) {
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "unexpected pending Java exception";
  }
}

bool TakePendingException(JNIEnv* env, const char* className) {
  jthrowable pending = env->ExceptionOccurred();
  if (!pending) return false;
  env->ExceptionClear();
  jclass wanted = env->FindClass(className);
  bool match = wanted && env->IsInstanceOf(pending, wanted);
  if (wanted) env->DeleteLocalRef(wanted);
  env->DeleteLocalRef(pending);
  return match;
}

}  // namespace vok::test
