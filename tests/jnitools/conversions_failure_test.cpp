// Conversions when an allocation fails: the VM refusing an array, or the
// native copy's new[] failing. The result is null (count 0), nothing crashes,
// and no JNI call follows the failure (-Xcheck:jni would report it).
#include <gtest/gtest.h>
#include <vok/vok_toolkit.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <new>

#include "tests/support/jni_fixture.h"

namespace {
// While set, the nothrow array new of this executable fails, as under memory
// exhaustion. The conversions make their copies with it.
bool g_failNothrowArrayNew = false;
}  // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (g_failNothrowArrayNew) return nullptr;
  return std::malloc(size ? size : 1);
}
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void* operator new[](std::size_t size) {
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

namespace vok::test {
namespace {

class ConversionFailure : public JniTest {};

// No VM makes an array of INT_MAX elements: NewByteArray and NewIntArray throw
// OutOfMemoryError, and the data pointer (here null) is never read.
TEST_F(ConversionFailure, RefusedJavaArrayGivesNull) {
  EXPECT_EQ(charsToJbyteArray(env_, nullptr, INT_MAX), nullptr);
  EXPECT_TRUE(TakePendingException(env_, "java/lang/OutOfMemoryError"));
  EXPECT_EQ(intsToJIntArray(env_, nullptr, INT_MAX), nullptr);
  EXPECT_TRUE(TakePendingException(env_, "java/lang/OutOfMemoryError"));
}

TEST_F(ConversionFailure, RefusedByteArrayStopsCharsToJstring) {
  const char data[] = "short";
  EXPECT_EQ(charsToJstring(env_, data, INT_MAX), nullptr);
  EXPECT_TRUE(TakePendingException(env_, "java/lang/OutOfMemoryError"));
}

TEST_F(ConversionFailure, FailedNativeCopyGivesNullAndZeroCount) {
  jbyteArray bytes = JavaBytes("abc");
  jshortArray shorts = JavaShorts({1, 2, 3});
  jintArray ints = JavaInts({1, 2, 3});
  int byteCount = 99;
  int shortCount = 99;
  int intCount = 99;
  g_failNothrowArrayNew = true;
  char* chars = jbyteArrayToChars(env_, bytes, byteCount);
  char* uncounted = jbyteArrayToChars(env_, bytes);
  short* nativeShorts = jshortArrayToShorts(env_, shorts, shortCount);
  int* nativeInts = jintArrayToInts(env_, ints, intCount);
  g_failNothrowArrayNew = false;
  EXPECT_EQ(chars, nullptr);
  EXPECT_EQ(byteCount, 0);
  EXPECT_EQ(uncounted, nullptr);
  EXPECT_EQ(nativeShorts, nullptr);
  EXPECT_EQ(shortCount, 0);
  EXPECT_EQ(nativeInts, nullptr);
  EXPECT_EQ(intCount, 0);

  // The elements were given back: the arrays are still usable and unchanged.
  EXPECT_EQ(Bytes(bytes), "abc");
  std::unique_ptr<int[]> copy(jintArrayToInts(env_, ints, intCount));
  ASSERT_EQ(intCount, 3);
  EXPECT_EQ(copy[2], 3);
}

}  // namespace
}  // namespace vok::test
