#include <gtest/gtest.h>

#include <random>
#include <string>

#include "region/region_readers.h"
#include "tests/region/region_test_support.h"

namespace {

using vok::region::BlockBytes;
using vok::region::IndexEntry;
using vok::region::RegionLine;
using vok::region::StreamBytes;
using vok::region::test::BytesFile;

// Lines of every shape and length, so that fields and lines cross the block
// reader's blocks (kTestBlockSize here) at every kind of byte; the last line
// is unfinished.
std::string MixedLines() {
  std::mt19937 random(2024);
  const std::string alphabet = "ab_|\n\r\xC3\xA9\xFF";
  std::string text;
  while (text.size() < 200000) {
    const int length = random() % 4 == 0 ? random() % 3000 : random() % 40;
    for (int i = 0; i < length; ++i) {
      const int pick = random() % 16;
      text += pick < static_cast<int>(alphabet.size()) ? alphabet[pick] : 'x';
    }
    text += '\n';
  }
  return text + "CN_BJ|unfinished";
}

TEST(BlockBytes, ReadsRegionLinesAsTheStreamReaderDoes) {
  const std::string text = MixedLines();
  BytesFile stream_file(text);
  BytesFile block_file(text);
  StreamBytes stream(stream_file.get());
  BlockBytes blocks(block_file.fd());
  RegionLine a;
  RegionLine b;
  int lines = 0;
  for (;; ++lines) {
    const int result = vok::region::ReadRegionLine(stream, &a);
    ASSERT_EQ(vok::region::ReadRegionLine(blocks, &b), result) << lines;
    if (result == EOF) break;
    ASSERT_EQ(a.level, b.level) << lines;
    ASSERT_STREQ(a.key, b.key) << lines;
    ASSERT_STREQ(a.name, b.name) << lines;
    for (int i = 0; i < std::min(a.level, vok::region::kSlotCount); ++i) {
      ASSERT_STREQ(a.slot(i), b.slot(i)) << lines;
    }
  }
  EXPECT_GT(lines, 10000);
}

TEST(BlockBytes, ReadsIndexEntriesAsTheStreamReaderDoes) {
  const std::string text = MixedLines();
  BytesFile stream_file(text);
  BytesFile block_file(text);
  StreamBytes stream(stream_file.get());
  BlockBytes blocks(block_file.fd());
  char code_a[vok::region::kFieldSize], name_a[vok::region::kFieldSize];
  char code_b[vok::region::kFieldSize], name_b[vok::region::kFieldSize];
  for (int line = 0;; ++line) {
    const IndexEntry result = vok::region::ReadIndexEntry(stream, code_a, name_a);
    ASSERT_EQ(vok::region::ReadIndexEntry(blocks, code_b, name_b), result) << line;
    if (result == IndexEntry::kEnd) break;
    ASSERT_STREQ(code_a, code_b) << line;
    ASSERT_STREQ(name_a, name_b) << line;
  }
}

}  // namespace
