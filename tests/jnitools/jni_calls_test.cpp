// The JNI calls each conversion makes, in order, recorded through the real
// JVM's function table: what the conversions promise their callers beyond the
// values (one GetArrayLength, one Get/Release pair released with mode 0, so
// that the VM frees its copy; nothing at all for a null input).
#include <gtest/gtest.h>
#include <vok/vok_toolkit.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/jnitools/jni_call_recorder.h"
#include "tests/support/jni_fixture.h"

namespace vok::test {
namespace {

using Calls = std::vector<std::string>;

class ConversionCalls : public JniTest {};

TEST_F(ConversionCalls, AreTheListedOnesInOrder) {
  jbyteArray bytes = JavaBytes("abc");
  jbyteArray no_bytes = JavaBytes("");
  jshortArray shorts = JavaShorts({1, -2});
  jshortArray no_shorts = JavaShorts({});
  jintArray ints = JavaInts({7, 8, 9});
  jintArray no_ints = JavaInts({});
  jstring text = JavaString(u"h\u00e9");
  const int values[] = {1, 2};
  int count = 0;

  const Calls kByteCopy = {"GetArrayLength", "GetByteArrayElements",
                           "ReleaseByteArrayElements mode 0"};
  const Calls kShortCopy = {"GetArrayLength", "GetShortArrayElements",
                            "ReleaseShortArrayElements mode 0"};
  const Calls kIntCopy = {"GetArrayLength", "GetIntArrayElements",
                          "ReleaseIntArrayElements mode 0"};
  const Calls kToJstring = {"FindClass",          "GetMethodID",    "NewByteArray",
                            "SetByteArrayRegion", "NewStringUTF",   "NewObject",
                            "DeleteLocalRef",     "DeleteLocalRef", "DeleteLocalRef"};
  struct Case {
    const char* name;
    std::function<void()> convert;
    Calls calls;
  };
  const Case cases[] = {
      {"jbyteArrayToChars counted", [&] { delete[] jbyteArrayToChars(env_, bytes, count); },
       kByteCopy},
      {"jbyteArrayToChars", [&] { delete[] jbyteArrayToChars(env_, bytes); }, kByteCopy},
      {"jbyteArrayToChars empty", [&] { delete[] jbyteArrayToChars(env_, no_bytes, count); },
       kByteCopy},
      {"jbyteArrayToChars null", [&] { delete[] jbyteArrayToChars(env_, nullptr, count); }, {}},
      {"jshortArrayToShorts", [&] { delete[] jshortArrayToShorts(env_, shorts, count); },
       kShortCopy},
      {"jshortArrayToShorts empty", [&] { delete[] jshortArrayToShorts(env_, no_shorts, count); },
       kShortCopy},
      {"jshortArrayToShorts null", [&] { delete[] jshortArrayToShorts(env_, nullptr, count); }, {}},
      {"jintArrayToInts", [&] { delete[] jintArrayToInts(env_, ints, count); }, kIntCopy},
      {"jintArrayToInts empty", [&] { delete[] jintArrayToInts(env_, no_ints, count); }, kIntCopy},
      {"jintArrayToInts null", [&] { delete[] jintArrayToInts(env_, nullptr, count); }, {}},
      {"jstringToChars",
       [&] { std::free(jstringToChars(env_, text)); },
       {"GetStringUTFChars", "ReleaseStringUTFChars"}},
      {"jstringToChars null", [&] { std::free(jstringToChars(env_, nullptr)); }, {}},
      {"jbyteArrayLength", [&] { jbyteArrayLength(env_, bytes); }, {"GetArrayLength"}},
      {"jbyteArrayLength null", [&] { jbyteArrayLength(env_, nullptr); }, {}},
      {"jstringLength", [&] { jstringLength(env_, text); }, {"GetStringUTFLength"}},
      {"jstringLength null", [&] { jstringLength(env_, nullptr); }, {}},
      {"charsToJstring", [&] { charsToJstring(env_, "ab"); }, kToJstring},
      {"charsToJstring counted", [&] { charsToJstring(env_, "ab", 2); }, kToJstring},
      {"charsToJstring null", [&] { charsToJstring(env_, nullptr, 5); }, kToJstring},
      {"charsToJbyteArray",
       [&] { charsToJbyteArray(env_, "ab", 2); },
       {"NewByteArray", "SetByteArrayRegion"}},
      {"charsToJbyteArray empty", [&] { charsToJbyteArray(env_, nullptr, 0); }, {"NewByteArray"}},
      {"intsToJIntArray",
       [&] { intsToJIntArray(env_, values, 2); },
       {"NewIntArray", "SetIntArrayRegion"}},
      {"intsToJIntArray empty", [&] { intsToJIntArray(env_, nullptr, -1); }, {"NewIntArray"}},
  };
  JniCallRecorder recorder(env_);
  for (const Case& c : cases) {
    c.convert();
    EXPECT_EQ(recorder.Take(), c.calls) << c.name;
  }
}

}  // namespace
}  // namespace vok::test
