#include "region/address_order.h"

#include <gtest/gtest.h>

#include <algorithm>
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
      const AddressOrder::Range range = sorted.Sorted();
      EXPECT_EQ(std::vector<void*>(range.begin(), range.end()), blocks);
    }
  }
  AddressOrder none;
  EXPECT_EQ(none.Sorted().begin(), none.Sorted().end());
}

}  // namespace
