#include "region/address_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace {

using vok::region::AddressOrder;

// Blocks come back lowest address first, whatever order they were added in:
// ascending, descending, or shuffled over a range wider than one radix digit;
// with addresses that share no low bits, a few, or a dozen (aligned blocks).
TEST(AddressOrder, GivesTheBlocksLowestAddressFirst) {
  std::vector<char> memory(1 << 22);
  for (const size_t stride : {97, 96, 4096}) {
    SCOPED_TRACE(stride);
    std::vector<void*> blocks;
    for (size_t i = 0; i < memory.size(); i += stride) blocks.push_back(&memory[i]);
    std::vector<std::vector<void*>> orders = {blocks, blocks, blocks};
    std::reverse(orders[1].begin(), orders[1].end());
    std::shuffle(orders[2].begin(), orders[2].end(), std::mt19937(5));
    for (const std::vector<void*>& order : orders) {
      AddressOrder sorted;
      for (void* block : order) ASSERT_TRUE(sorted.Add(block));
      ASSERT_TRUE(sorted.complete());
      const AddressOrder::Range range = sorted.Sorted();
      EXPECT_EQ(std::vector<void*>(range.begin(), range.end()), blocks);
    }
  }
  AddressOrder none;
  EXPECT_EQ(none.Sorted().begin(), none.Sorted().end());
}

// Sorting from a later block on leaves the blocks before it as they were added.
TEST(AddressOrder, SortsOnlyTheBlocksFromTheOneAskedFor) {
  std::vector<char> memory(64);
  const std::vector<void*> added = {&memory[40], &memory[8], &memory[32], &memory[0], &memory[16]};
  for (size_t first = 0; first <= added.size() + 1; ++first) {
    AddressOrder blocks;
    for (void* block : added) ASSERT_TRUE(blocks.Add(block));
    std::vector<void*> expected(added.begin() + std::min(first, added.size()), added.end());
    std::sort(expected.begin(), expected.end(), std::less<void*>());
    const AddressOrder::Range sorted = blocks.Sorted(first);
    EXPECT_EQ(std::vector<void*>(sorted.begin(), sorted.end()), expected) << first;
    const AddressOrder::Range all = blocks.Added();
    const size_t kept = std::min(first, added.size());
    EXPECT_EQ(std::vector<void*>(all.begin(), all.begin() + kept),
              std::vector<void*>(added.begin(), added.begin() + kept));
  }
}

}  // namespace
