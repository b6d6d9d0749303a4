#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <vok/region.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "region/region_index.h"
#include "tests/region/region_test_support.h"

namespace {

using vok::region::ReplaceIndexFromFile;
using vok::region::test::AddEntriesFromFile;
using vok::region::test::AllEntries;
using vok::region::test::BytesFile;
using vok::region::test::RegionIndexTest;
using Entries = std::vector<std::pair<std::string, std::string>>;

Entries Build(const std::string& bytes) {
  release();
  BytesFile file(bytes);
  AddEntriesFromFile(file.fd());
  Entries entries = AllEntries();
  std::sort(entries.begin(), entries.end());
  return entries;
}

struct BuildCase {
  const char* what;
  std::string bytes;
  Entries entries;
};

TEST_F(RegionIndexTest, BuildingAddsOneEntryPerLineWithABar) {
  const std::string a511(511, 'a');
  const std::string n511(511, 'n');
  const BuildCase cases[] = {
      {"well-formed", "CN|China\nCN_BJ|Beijing\n", {{"CN", "China"}, {"CN_BJ", "Beijing"}}},
      {"last line without newline", "CN|China\nUS|USA", {{"CN", "China"}, {"US", "USA"}}},
      {"empty file", "", {}},
      {"carriage return stays in the name", "CN|China\r\n", {{"CN", "China\r"}}},
      {"only the first bar separates", "CN|A|B_C\n", {{"CN", "A|B_C"}}},
      {"line beginning with the bar", "|nowhere\n", {{"", "nowhere"}}},
      {"empty name", "CN|\n", {{"CN", ""}}},
      // No line ever reaches into another one.
      {"blank lines", "\n\nCN|China\n\n", {{"CN", "China"}}},
      {"line without bar", "junk\nCN|China\njunk", {{"CN", "China"}}},
      {"over-long code",
       std::string(600, 'a') + "|name\nUS|USA\n",
       {{a511, "name"}, {"US", "USA"}}},
      {"over-long name",
       "CN|" + std::string(600, 'n') + "\nUS|USA\n",
       {{"CN", n511}, {"US", "USA"}}},
  };
  for (const BuildCase& c : cases) {
    Entries expected = c.entries;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Build(c.bytes), expected) << c.what;
  }
}

TEST_F(RegionIndexTest, BuildingAFileOfOneRepeatedCodeChainsEveryLine) {
  std::string bytes;
  for (int i = 0; i < 50000; ++i) bytes += "|x\n";
  BytesFile file(bytes);
  AddEntriesFromFile(file.fd());
  size_t chained = 0;
  for (const RegionNode* node = g_regionTable[0]; node; node = node->next) ++chained;
  EXPECT_EQ(chained, 50000u);
}

// Nodes are made bucket by bucket, yet every chain holds what adding the
// lines one by one gives, in the same order.
TEST_F(RegionIndexTest, BuildingChainsAsAddingLineByLineDoes) {
  std::mt19937 random(7);
  std::string bytes;
  Entries lines;
  for (int i = 0; i < 150000; ++i) {
    // Repeated codes, and many codes to a bucket.
    const std::string code = "C" + std::to_string(random() % 90000);
    const std::string name = "n" + std::to_string(i);
    bytes += code + "|" + name + "\n";
    lines.emplace_back(code, name);
  }
  BytesFile file(bytes);
  AddEntriesFromFile(file.fd());
  const Entries built = AllEntries();
  release();
  for (const auto& [code, name] : lines) addNode(code.c_str(), name.c_str());
  EXPECT_EQ(built, AllEntries());
}

TEST_F(RegionIndexTest, ReplacingEmptiesTheIndexAndAddsTheFile) {
  addNode("JP", "Japan");
  addNode("CN", "old");
  BytesFile file("CN|China\nUS|USA\nCN|again\n");
  ReplaceIndexFromFile(file.fd());
  const Entries expected = {{"CN", "China"}, {"CN", "again"}, {"US", "USA"}};
  Entries entries = AllEntries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(findNode("JP"), nullptr);
  EXPECT_STREQ(findNode("CN")->name, "China");
}

// A replacing build makes its nodes of the old nodes' blocks: whatever the old
// index held (longer or shorter texts, more or fewer lines, components and
// children that listings or a sibling library set), the new index holds the
// file's entries and nothing of the old ones.
TEST_F(RegionIndexTest, ReplacingAgainAndAgainHoldsOnlyTheLastFile) {
  const std::string files[] = {
      "CN|China\nCN_BJ|Beijing\nUS|United States\n",
      "CN|Zh\nCN_BJ|Beijing, the capital city\nUS|USA\nJP|Japan\nJP_13|Tokyo\n",
      "US|U\n",
      "",
      "CN|China\nCN_BJ|Beijing\nUS|United States\n",
      "CN|China\nCN_BJ|Beijing\nUS|United States\n",
      std::string(511, 'k') + "|" + std::string(511, 'n') + "\nCN|China\n",
      "CN|\nCN|again\n",
  };
  std::vector<Entries> expected;
  for (const std::string& bytes : files) {
    release();
    AddEntriesFromFile(BytesFile(bytes).fd());
    expected.push_back(AllEntries());
  }
  release();
  for (size_t i = 0; i < std::size(files); ++i) {
    SCOPED_TRACE(files[i].substr(0, 40));
    // What a listing or a sibling library may set on a node.
    for (RegionNode* head : g_regionTable) {
      for (RegionNode* node = head; node; node = node->next) {
        free(node->component);
        node->component = strdup("listed");
        node->childCount = 7;
      }
    }
    ReplaceIndexFromFile(BytesFile(files[i]).fd());
    EXPECT_EQ(AllEntries(), expected[i]);
    for (RegionNode* head : g_regionTable) {
      for (RegionNode* node = head; node; node = node->next) {
        EXPECT_EQ(node->component, nullptr);
        EXPECT_EQ(node->childCount, 0);
        EXPECT_EQ(node->hash, BKDRHash(node->key));
      }
    }
  }
}

// Large indexes replaced by files that share some codes and lines: every chain
// holds what adding the new file's lines one by one gives.
TEST_F(RegionIndexTest, ReplacingChainsAsAddingLineByLineDoes) {
  std::mt19937 random(11);
  auto random_file = [&](int lines, int codes, Entries* entries) {
    std::string bytes;
    for (int i = 0; i < lines; ++i) {
      const std::string code = "C" + std::to_string(random() % codes);
      const std::string name(random() % 40, static_cast<char>('a' + i % 26));
      bytes += code + "|" + name + "\n";
      entries->emplace_back(code, name);
    }
    return bytes;
  };
  for (const auto& [lines, codes] : {std::pair{60000, 30000}, {90000, 50000}, {20000, 40000}}) {
    Entries added;
    const std::string bytes = random_file(lines, codes, &added);
    ReplaceIndexFromFile(BytesFile(bytes).fd());
    const Entries built = AllEntries();
    release();
    for (const auto& [code, name] : added) addNode(code.c_str(), name.c_str());
    EXPECT_EQ(built, AllEntries());
  }
}

// Files of many short lines, of long lines and of lines around the block
// size: the build ends, and the index holds every line once, in the chains
// that adding the lines one by one gives, on both build paths.
TEST_F(RegionIndexTest, BuildingAddsEveryLineOnceOnBothPaths) {
  using vok::region::test::kTestBlockSize;
  struct Case {
    const char* what;
    size_t lines;
    size_t name_length;
  };
  const Case cases[] = {
      {"one line", 1, 1},
      {"many short lines", 5000, 1},
      {"lines of about a block", 40, kTestBlockSize - 4},
      {"names of the longest kept", 50, 511},
  };
  const vok::region::test::Watchdog watchdog("building", 20);
  for (const Case& c : cases) {
    std::string bytes;
    for (size_t i = 0; i < c.lines; ++i) {
      bytes += "C" + std::to_string(i % 23) + "|" + std::string(c.name_length, 'a' + i % 26) + "\n";
    }
    release();
    for (size_t i = 0; i < c.lines; ++i) {
      addNode(("C" + std::to_string(i % 23)).c_str(),
              std::string(c.name_length, 'a' + i % 26).c_str());
    }
    const Entries expected = AllEntries();
    EXPECT_EQ(expected.size(), c.lines);
    release();
    AddEntriesFromFile(BytesFile(bytes).fd());
    EXPECT_EQ(AllEntries(), expected) << c.what << ", into an empty index";
    ReplaceIndexFromFile(BytesFile(bytes).fd());
    EXPECT_EQ(AllEntries(), expected) << c.what << ", replacing the index";
  }
}

}  // namespace
