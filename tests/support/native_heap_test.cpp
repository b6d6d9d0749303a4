// The soak tests' heap readings follow a block that is taken and given back,
// each of the readings that this C library has: mallinfo is the one that a C
// library without mallinfo2 (Bionic) offers.
#include "tests/support/native_heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace vok::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

TEST(NativeHeap, ReadingsFollowABlockTakenAndGivenBack) {
  if (kOwnAllocator) GTEST_SKIP() << "AddressSanitizer's allocator is not the C library's";
  // Below the size from which malloc maps a block on its own, so it is in an arena.
  constexpr size_t kBlock = 64 * 1024;
  std::vector<std::pair<const char*, size_t (*)()>> readings;
#if VOK_HAVE_MALLINFO
  readings.emplace_back("mallinfo", &HeapInUseByMallinfo);
#endif
#if VOK_HAVE_MALLINFO2
  readings.emplace_back("mallinfo2", &HeapInUseByMallinfo2);
#endif
  ASSERT_FALSE(readings.empty());
  for (const auto& [name, reading] : readings) {
    const size_t before = reading();
    void* volatile block = std::malloc(kBlock);
    std::memset(block, 1, kBlock);
    const size_t holding = reading();
    std::free(block);
    const size_t after = reading();
    EXPECT_GE(holding, before + kBlock) << name;
    EXPECT_LE(after + kBlock, holding) << name;
  }
}

}  // namespace
}  // namespace vok::test
