#include "region/region_index.h"

#include <gtest/gtest.h>
#include <vok/region.h>

#include <string>

#include "tests/region/region_test_support.h"

namespace {

using vok::region::BucketOf;
using vok::region::test::RegionIndexTest;

// Codes found by search: two with equal hashes, two in one bucket with
// different hashes.
constexpr char kEqualHashA[] = "AOOYCA";
constexpr char kEqualHashB[] = "JAAAAN";
constexpr char kSameBucketA[] = "ACA";
constexpr char kSameBucketB[] = "XAO";
// A code in the last bucket, 65534.
constexpr char kLastBucket[] = "AHKA";

TEST_F(RegionIndexTest, NodeHoldsCopiesAndStartsUnlisted) {
  std::string key = "CN";
  std::string name = "China";
  addNode(key.c_str(), name.c_str());
  key[0] = 'X';
  name[0] = 'X';
  const RegionNode* node = findNode("CN");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->hash, BKDRHash("CN"));
  EXPECT_STREQ(node->key, "CN");
  EXPECT_STREQ(node->name, "China");
  EXPECT_EQ(node->childCount, 0);
  EXPECT_EQ(node->component, nullptr);
  EXPECT_EQ(node->next, nullptr);
  EXPECT_EQ(g_regionTable[BucketOf(node->hash)], node);
}

TEST_F(RegionIndexTest, EmptyIndexFindsNothing) {
  EXPECT_EQ(findNode("CN"), nullptr);
  EXPECT_EQ(findNode(""), nullptr);
  addNode("CN", "China");
  release();
  EXPECT_EQ(findNode("CN"), nullptr);
}

TEST_F(RegionIndexTest, ReleaseEmptiesTheFirstAndTheLastBucket) {
  struct Code {
    const char* code;
    int bucket;
  };
  const Code codes[] = {{"", 0}, {kLastBucket, vok::region::kBucketCount - 1}, {"CN", -1}};
  for (const Code& c : codes) {
    if (c.bucket >= 0) {
      ASSERT_EQ(BucketOf(BKDRHash(c.code)), c.bucket) << c.code;
    }
    addNode(c.code, "name");
  }
  release();
  for (const Code& c : codes) EXPECT_EQ(findNode(c.code), nullptr) << "'" << c.code << "'";
  for (const RegionNode* head : g_regionTable) EXPECT_EQ(head, nullptr);
}

TEST_F(RegionIndexTest, SameCodeTwiceFindsTheFirstAndChainsTheSecond) {
  addNode("CN", "first");
  addNode("CN", "second");
  const RegionNode* node = findNode("CN");
  ASSERT_NE(node, nullptr);
  EXPECT_STREQ(node->name, "first");
  ASSERT_NE(node->next, nullptr);
  EXPECT_STREQ(node->next->name, "second");
}

TEST_F(RegionIndexTest, CodesSharingABucketAreEachFoundByTheirOwnCode) {
  struct Pair {
    const char* a;
    const char* b;
    bool equal_hashes;
  };
  const Pair pairs[] = {{kSameBucketA, kSameBucketB, false}, {kEqualHashA, kEqualHashB, true}};
  for (const Pair& p : pairs) {
    ASSERT_EQ(BucketOf(BKDRHash(p.a)), BucketOf(BKDRHash(p.b))) << p.a;
    ASSERT_EQ(BKDRHash(p.a) == BKDRHash(p.b), p.equal_hashes) << p.a;
    release();
    addNode(p.a, "name of a");
    // Alone in its bucket, the other code is absent.
    EXPECT_EQ(findNode(p.b), nullptr) << p.a;
    addNode(p.b, "name of b");
    ASSERT_NE(findNode(p.a), nullptr) << p.a;
    ASSERT_NE(findNode(p.b), nullptr) << p.a;
    EXPECT_STREQ(findNode(p.a)->name, "name of a");
    EXPECT_STREQ(findNode(p.b)->name, "name of b");
    EXPECT_EQ(findNode(p.a)->next, findNode(p.b)) << "chain keeps the order of adding";
  }
}

TEST_F(RegionIndexTest, EmptyCodeLivesInBucketZero) {
  addNode("", "nowhere");
  ASSERT_NE(g_regionTable[0], nullptr);
  EXPECT_EQ(g_regionTable[0]->hash, 0);
  ASSERT_NE(findNode(""), nullptr);
  EXPECT_STREQ(findNode("")->name, "nowhere");
}

TEST_F(RegionIndexTest, ChainsStartAfreshAfterRelease) {
  addNode(kSameBucketA, "a");
  addNode(kSameBucketB, "b");
  release();
  addNode(kSameBucketB, "b again");
  addNode(kSameBucketA, "a again");
  const RegionNode* head = g_regionTable[BucketOf(BKDRHash(kSameBucketA))];
  ASSERT_NE(head, nullptr);
  EXPECT_STREQ(head->name, "b again");
  ASSERT_NE(head->next, nullptr);
  EXPECT_STREQ(head->next->name, "a again");
  EXPECT_EQ(head->next->next, nullptr);
}

TEST_F(RegionIndexTest, ReleaseTwiceAndFreeNodeOfNullDoNothing) {
  addNode("CN", "China");
  release();
  release();
  freeNode(nullptr);
  EXPECT_TRUE(vok::region::test::AllEntries().empty());
}

// A sibling library may edit a chain through `next` between calls: addNode
// appends behind the chain as it stands at the time of the call.
TEST_F(RegionIndexTest, AddingAppendsBehindTheChainAsASiblingLeftIt) {
  addNode("CN", "first");
  addNode("CN", "second");
  RegionNode* first = findNode("CN");
  freeNode(first->next);  // the duplicate dropped
  first->next = nullptr;
  addNode("CN", "third");
  ASSERT_NE(first->next, nullptr);
  EXPECT_STREQ(first->next->name, "third");

  auto* own = static_cast<RegionNode*>(malloc(sizeof(RegionNode)));
  *own = {BKDRHash("CN"), strdup("CN"), strdup("own"), 0, nullptr, nullptr};
  first->next->next = own;  // a node of the sibling's own making, at the end
  addNode("CN", "fourth");
  ASSERT_EQ(first->next->next, own);
  ASSERT_NE(own->next, nullptr);
  EXPECT_STREQ(own->next->name, "fourth");
}

TEST_F(RegionIndexTest, NullArgumentsAddAndFindNothing) {
  addNode(nullptr, "name");
  addNode("CN", nullptr);
  EXPECT_TRUE(vok::region::test::AllEntries().empty());
  addNode("", "empty code");
  EXPECT_EQ(findNode(nullptr), nullptr);
}

}  // namespace
