#include <gtest/gtest.h>
#include <vok/region.h>

#include "region/region_index.h"

namespace {

struct HashCase {
  const char* text;
  int hash;
  int bucket;
};

TEST(BKDRHash, GivesTheWorkedValuesAndTheirBuckets) {
  const HashCase cases[] = {
      {"a", 97, 97},
      {"abc", 167353766, 42911},
      // Its 32-bit value has the top bit set before it is cleared.
      {"abcde", 424123503, 46518},
      // Bytes count as unsigned values, whatever the signedness of char.
      {"\xC3\xA9", 256204, 59599},
  };
  for (const HashCase& c : cases) {
    EXPECT_EQ(BKDRHash(c.text), c.hash) << c.text;
    EXPECT_EQ(vok::region::BucketOf(BKDRHash(c.text)), c.bucket) << c.text;
  }
}

TEST(BKDRHash, NullAndEmptyGiveZero) {
  EXPECT_EQ(BKDRHash(nullptr), 0);
  EXPECT_EQ(BKDRHash(""), 0);
}

TEST(BKDRHash, IsNeverNegative) {
  // Long runs of high bytes wrap the 32-bit value many times over.
  std::string text(4096, '\xFF');
  for (size_t length = 1; length <= text.size(); length *= 2) {
    EXPECT_GE(BKDRHash(text.substr(0, length).c_str()), 0) << length;
  }
}

}  // namespace
