// Each of the eleven conversions once over one set of inputs, for the tests
// that repeat them (local references, native heap): every native copy is
// freed and every Java value deleted at once, so whatever stays behind is a
// conversion's own.
#ifndef VOK_TESTS_JNITOOLS_EACH_CONVERSION_H
#define VOK_TESTS_JNITOOLS_EACH_CONVERSION_H

#include <gtest/gtest.h>
#include <jni.h>
#include <vok/vok_toolkit.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/test_jvm.h"

namespace vok::test {

struct ConversionInputs {
  jstring text;  // ASCII, so its modified UTF-8 length is its length
  jbyteArray bytes;
  jshortArray shorts;
  jintArray ints;
  std::string native;  // for the conversions to Java
  std::vector<int> nativeInts;
};

inline void ConvertEachOnce(JNIEnv* env, const ConversionInputs& in) {
  int count = 0;
  std::free(jstringToChars(env, in.text));
  delete[] jbyteArrayToChars(env, in.bytes);
  delete[] jbyteArrayToChars(env, in.bytes, count);
  delete[] jshortArrayToShorts(env, in.shorts, count);
  delete[] jintArrayToInts(env, in.ints, count);
  EXPECT_EQ(jstringLength(env, in.text), env->GetStringLength(in.text));
  EXPECT_EQ(jbyteArrayLength(env, in.bytes), env->GetArrayLength(in.bytes));
  const int length = static_cast<int>(in.native.size());
  jobject made[] = {
      charsToJstring(env, in.native.c_str()),
      charsToJstring(env, in.native.data(), length),
      charsToJstring(env, nullptr),
      charsToJbyteArray(env, in.native.data(), length),
      charsToJbyteArray(env, nullptr, 0),
      intsToJIntArray(env, in.nativeInts.data(), static_cast<int>(in.nativeInts.size())),
      intsToJIntArray(env, nullptr, 0),
  };
  ExpectNoPendingException(env);
  for (jobject value : made) {
    EXPECT_NE(value, nullptr);
    env->DeleteLocalRef(value);
  }
}

}  // namespace vok::test

#endif  // VOK_TESTS_JNITOOLS_EACH_CONVERSION_H
