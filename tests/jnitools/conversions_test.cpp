// Conversions between Java values and native memory, against a real JVM.
#include <gtest/gtest.h>
#include <vok/vok_toolkit.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/jni_fixture.h"

namespace vok::test {
namespace {

using namespace std::string_literals;

struct FreeDeleter {
  void operator()(char* p) const { std::free(p); }
};
using CString = std::unique_ptr<char, FreeDeleter>;

class StringToNative : public JniTest {};

TEST_F(StringToNative, NullGivesNullAndZeroLength) {
  EXPECT_EQ(jstringToChars(env_, nullptr), nullptr);
  EXPECT_EQ(jstringLength(env_, nullptr), 0);
}

// Java text and its modified UTF-8 form: U+0000 is C0 80 and a character
// outside the BMP is two three-byte surrogates, so no zero byte appears early.
TEST_F(StringToNative, GivesModifiedUtf8WithLengthEqualToStrlen) {
  struct Case {
    std::u16string text;
    std::string utf8;
  };
  const Case cases[] = {
      {u"", ""},
      {u"plain ascii", "plain ascii"},
      {u"\u00e9\u4e2d", "\xc3\xa9\xe4\xb8\xad"},
      {u"a"s + u'\0' + u"b", "a\xc0\x80"s + "b"},
      {u"\U0001F600", "\xed\xa0\xbd\xed\xb8\x80"},
  };
  for (const Case& c : cases) {
    jstring str = JavaString(c.text);
    CString chars(jstringToChars(env_, str));
    ASSERT_NE(chars, nullptr);
    EXPECT_EQ(chars.get(), c.utf8);
    EXPECT_EQ(jstringLength(env_, str), static_cast<int>(std::strlen(chars.get())));
    env_->DeleteLocalRef(str);
  }
}

class StringToJava : public JniTest {};

// Both forms decode standard UTF-8 through String(byte[], "utf-8"); the
// counted one keeps NULs, the other stops at the first.
TEST_F(StringToJava, DecodesUtf8) {
  struct Case {
    const char* data;
    int length;  // -2: the NUL-terminated form
    std::u16string text;
  };
  const char nulInMiddle[] = "ab\0cd";
  const Case cases[] = {
      {"", -2, u""},
      {"x", 0, u""},
      {"h\xc3\xa9llo", -2, u"h\u00e9llo"},
      {"\xf0\x9f\x98\x80", 4, u"\U0001F600"},
      {"\xf0\x9f\x98\x80", -2, u"\U0001F600"},
      {nulInMiddle, 5, u"ab"s + u'\0' + u"cd"},
      {nulInMiddle, -2, u"ab"},
      {nullptr, -2, std::u16string(1, u'\0')},
      {nullptr, 0, std::u16string(1, u'\0')},
      {nullptr, 7, std::u16string(1, u'\0')},
      {nullptr, -1, std::u16string(1, u'\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    jstring str =
        c.length == -2 ? charsToJstring(env_, c.data) : charsToJstring(env_, c.data, c.length);
    ASSERT_NE(str, nullptr);
    EXPECT_EQ(Utf16(str), c.text);
    env_->DeleteLocalRef(str);
  }
}

class ArraysToNative : public JniTest {};

// Null and empty arrays alike give a null copy and a count of 0; the count
// starts at 99 so that a conversion leaving it alone is seen.
TEST_F(ArraysToNative, NullAndEmptyGiveNullAndZero) {
  jbyteArray no_bytes = JavaBytes("");
  jshortArray no_shorts = JavaShorts({});
  jintArray no_ints = JavaInts({});
  struct Case {
    const char* name;
    std::function<void*(int&)> convert;
  };
  const Case cases[] = {
      {"bytes, null", [&](int& n) { return jbyteArrayToChars(env_, nullptr, n); }},
      {"bytes, empty", [&](int& n) { return jbyteArrayToChars(env_, no_bytes, n); }},
      {"shorts, null", [&](int& n) { return jshortArrayToShorts(env_, nullptr, n); }},
      {"shorts, empty", [&](int& n) { return jshortArrayToShorts(env_, no_shorts, n); }},
      {"ints, null", [&](int& n) { return jintArrayToInts(env_, nullptr, n); }},
      {"ints, empty", [&](int& n) { return jintArrayToInts(env_, no_ints, n); }},
  };
  for (const Case& c : cases) {
    int count = 99;
    EXPECT_EQ(c.convert(count), nullptr) << c.name;
    EXPECT_EQ(count, 0) << c.name;
  }
  // The uncounted form cannot tell the two apart, nor can the length.
  for (jbyteArray array : {static_cast<jbyteArray>(nullptr), no_bytes}) {
    EXPECT_EQ(jbyteArrayToChars(env_, array), nullptr);
    EXPECT_EQ(jbyteArrayLength(env_, array), 0);
  }
}

TEST_F(ArraysToNative, CopiesEveryElementExactly) {
  const std::string bytes = "\x00\x01\x7f\x80\xff"s;
  jbyteArray byteArray = JavaBytes(bytes);
  int count = 0;
  std::unique_ptr<char[]> chars(jbyteArrayToChars(env_, byteArray, count));
  ASSERT_EQ(count, 5);
  EXPECT_EQ(std::string(chars.get(), 5), bytes);
  std::unique_ptr<char[]> uncounted(jbyteArrayToChars(env_, byteArray));
  EXPECT_EQ(std::string(uncounted.get(), 5), bytes);
  EXPECT_EQ(jbyteArrayLength(env_, byteArray), 5);

  const std::vector<short> shorts = {SHRT_MIN, -1, 0, 1, SHRT_MAX};
  std::unique_ptr<short[]> nativeShorts(jshortArrayToShorts(env_, JavaShorts(shorts), count));
  ASSERT_EQ(count, 5);
  EXPECT_EQ(std::vector<short>(nativeShorts.get(), nativeShorts.get() + count), shorts);

  const std::vector<int> ints = {INT_MIN, -1, 0, 1, INT_MAX, 0x12345678};
  std::unique_ptr<int[]> nativeInts(jintArrayToInts(env_, JavaInts(ints), count));
  ASSERT_EQ(count, 6);
  EXPECT_EQ(std::vector<int>(nativeInts.get(), nativeInts.get() + count), ints);
}

class ArraysToJava : public JniTest {};

TEST_F(ArraysToJava, RoundTripsBytesAndInts) {
  const std::string bytes = "\x00\x80\xff\x41"s;
  jbyteArray byteArray = charsToJbyteArray(env_, bytes.data(), 4);
  ASSERT_NE(byteArray, nullptr);
  EXPECT_EQ(Bytes(byteArray), bytes);
  int count = 0;
  std::unique_ptr<char[]> back(jbyteArrayToChars(env_, byteArray, count));
  EXPECT_EQ(std::string(back.get(), static_cast<size_t>(count)), bytes);

  const std::vector<int> ints = {INT_MIN, 0, INT_MAX};
  jintArray intArray = intsToJIntArray(env_, ints.data(), 3);
  ASSERT_NE(intArray, nullptr);
  EXPECT_EQ(Ints(intArray), ints);
  std::unique_ptr<int[]> intsBack(jintArrayToInts(env_, intArray, count));
  EXPECT_EQ(std::vector<int>(intsBack.get(), intsBack.get() + count), ints);
}

// A length of 0 or below gives an empty array and never reads the (null) data.
TEST_F(ArraysToJava, LengthZeroOrBelowGivesEmptyArray) {
  for (int length : {0, -1, INT_MIN}) {
    SCOPED_TRACE(length);
    jbyteArray bytes = charsToJbyteArray(env_, nullptr, length);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(env_->GetArrayLength(bytes), 0);
    jintArray ints = intsToJIntArray(env_, nullptr, length);
    ASSERT_NE(ints, nullptr);
    EXPECT_EQ(env_->GetArrayLength(ints), 0);
    env_->DeleteLocalRef(bytes);
    env_->DeleteLocalRef(ints);
  }
}

}  // namespace
}  // namespace vok::test
