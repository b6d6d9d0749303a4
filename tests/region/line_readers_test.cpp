#include <gtest/gtest.h>
#include <string.h>
#include <vok/region.h>

#include <string>
#include <vector>

#include "region/region_readers.h"
#include "tests/region/region_test_support.h"

namespace {

using vok::region::kFieldSize;
using vok::region::kSlotCount;
using vok::region::test::BytesFile;

// ---- myfgets ----------------------------------------------------------------

struct Field {
  int result;
  std::string text;
};

// Reads fields of size bytes with the given delimiters in turn until EOF.
std::vector<Field> ReadFields(const std::string& bytes, int size, std::vector<int> delimiters) {
  BytesFile file(bytes);
  std::vector<Field> fields;
  std::vector<char> buffer(size + 1, 'X');
  for (size_t i = 0;; ++i) {
    const int result = myfgets(file.get(), size, buffer.data(), delimiters[i % delimiters.size()]);
    fields.push_back({result, buffer.data()});
    if (result == EOF) return fields;
  }
}

TEST(Myfgets, ReadsFieldsUpToTheirDelimiters) {
  const std::vector<Field> expected = {{0, "CN"}, {0, "China\r"}, {0, "US"}, {EOF, "USA"}};
  const auto fields = ReadFields("CN|China\r\nUS|USA", 512, {'|', '\n'});
  ASSERT_EQ(fields.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(fields[i].result, expected[i].result) << i;
    EXPECT_EQ(fields[i].text, expected[i].text) << i;
  }
}

TEST(Myfgets, FileEndingAtOnceGivesEofAndAnEmptyField) {
  const auto fields = ReadFields("", 512, {'|'});
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].result, EOF);
  EXPECT_EQ(fields[0].text, "");
}

TEST(Myfgets, CutsAFieldAtSizeMinusOneAndLeavesTheRestInTheStream) {
  const auto fields = ReadFields(std::string(600, 'a') + "|b", 512, {'|'});
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].result, 0);
  EXPECT_EQ(fields[0].text, std::string(511, 'a'));
  EXPECT_EQ(fields[1].result, 0);
  EXPECT_EQ(fields[1].text, std::string(89, 'a'));
  EXPECT_EQ(fields[2].result, EOF);
  EXPECT_EQ(fields[2].text, "b");
}

TEST(Myfgets, StopsWithoutReadingOnceSizeMinusOneBytesAreStored) {
  BytesFile file("abc|");
  char buffer[4];
  EXPECT_EQ(myfgets(file.get(), 4, buffer, '|'), 0);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(fgetc(file.get()), '|');  // the delimiter is still unread
}

TEST(Myfgets, ComparesBytesAsUnsignedValues) {
  // 0xA9 is the second byte of "é"; as a delimiter it ends the field there.
  const auto fields = ReadFields("\xC3\xA9z", 512, {0xA9});
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].text, "\xC3");
  EXPECT_EQ(fields[1].text, "z");
}

TEST(Myfgets, SizeOneStoresOnlyTheTerminator) {
  BytesFile file("abc");
  char buffer[1] = {'X'};
  EXPECT_EQ(myfgets(file.get(), 1, buffer, '|'), 0);
  EXPECT_EQ(buffer[0], '\0');
}

// ---- myrgets ----------------------------------------------------------------

// myrgets's buffers with a guard zone after each, so that a write past any of
// them shows.
struct GuardedLine {
  static constexpr int kGuard = 64;
  char components[kSlotCount * kFieldSize + kGuard];
  char key[kFieldSize + kGuard];
  char name[kFieldSize + kGuard];
  int level = -99;

  GuardedLine() {
    memset(components, '#', sizeof components);
    memset(key, '#', sizeof key);
    memset(name, '#', sizeof name);
  }
  int Read(FILE* file) { return myrgets(file, components, &level, key, name); }
  std::string slot(int i) const {
    return std::string(components + i * kFieldSize,
                       strnlen(components + i * kFieldSize, kFieldSize));
  }
  bool GuardsIntact() const {
    for (int i = 0; i < kGuard; ++i) {
      if (components[kSlotCount * kFieldSize + i] != '#' || key[kFieldSize + i] != '#' ||
          name[kFieldSize + i] != '#') {
        return false;
      }
    }
    return true;
  }
  bool Terminated(const char* field) const { return memchr(field, '\0', kFieldSize) != nullptr; }
};

struct LineCase {
  const char* what;
  std::string bytes;
  int level;
  std::vector<std::string> slots;  // the slots up to the level, at most three
  std::string key;
  std::string name;
};

// Reads the next line of file into line and checks it against c, buffers' guards included.
void ExpectNextLineIs(BytesFile& file, GuardedLine& line, const LineCase& c) {
  SCOPED_TRACE(c.what);
  ASSERT_EQ(line.Read(file.get()), 0);
  EXPECT_EQ(line.level, c.level);
  for (size_t i = 0; i < c.slots.size(); ++i) EXPECT_EQ(line.slot(i), c.slots[i]);
  EXPECT_EQ(line.key, c.key);
  EXPECT_EQ(line.name, c.name);
  EXPECT_TRUE(line.GuardsIntact());
}

TEST(Myrgets, ReadsWellFormedAndSpecialLines) {
  const LineCase cases[] = {
      {"country", "CN|China\n", 1, {"CN"}, "CN", "China"},
      {"province", "CN_BJ|Beijing\n", 2, {"CN", "BJ"}, "CN_BJ", "Beijing"},
      {"city", "CN_BJ_HD|Haidian\n", 3, {"CN", "BJ", "HD"}, "CN_BJ_HD", "Haidian"},
      {"blank line", "\n", 0, {}, "", ""},
      {"line beginning with the bar", "|Nowhere\n", 1, {""}, "", "Nowhere"},
      {"empty middle component", "CN__HD|x\n", 3, {"CN", "", "HD"}, "CN__HD", "x"},
      {"empty name", "CN|\n", 1, {"CN"}, "CN", ""},
      {"carriage return", "CN|China\r\n", 1, {"CN"}, "CN", "China\r"},
      {"high bytes are data", "\xDF\xFC|\xC3\xA9\n", 1, {"\xDF\xFC"}, "\xDF\xFC", "\xC3\xA9"},
      // Lines that break the format.
      {"separators in the name", "CN|A_B|C\n", 1, {"CN"}, "CN", "A_B|C"},
      {"no bar", "abc\n", 0, {}, "abc", ""},
      {"no bar, underscores", "a_b\n", 0, {}, "a_b", ""},
      {"six components", "a_b_c_d_e_f|x\n", 6, {"a", "b", "c"}, "a_b_c_d_e_f", "x"},
  };
  for (const LineCase& c : cases) {
    BytesFile file(c.bytes);
    GuardedLine line;
    ExpectNextLineIs(file, line, c);
    EXPECT_EQ(line.Read(file.get()), EOF) << c.what;
  }
}

TEST(Myrgets, LastLineWithoutNewlineGivesEofAndNoLevel) {
  BytesFile file("CN|China\nUS|USA");
  GuardedLine line;
  ASSERT_EQ(line.Read(file.get()), 0);
  line.level = -99;
  EXPECT_EQ(line.Read(file.get()), EOF);
  EXPECT_EQ(line.level, -99);
  // What the partial line wrote is still terminated.
  EXPECT_TRUE(line.Terminated(line.components));
  EXPECT_TRUE(line.Terminated(line.key));
  EXPECT_TRUE(line.Terminated(line.name));
}

TEST(Myrgets, LeavesSlotsBeyondTheLevelAsAnEarlierLineLeftThem) {
  BytesFile file("CN_BJ_HD|Haidian\nUS|USA\n");
  GuardedLine line;
  ASSERT_EQ(line.Read(file.get()), 0);
  ASSERT_EQ(line.Read(file.get()), 0);
  EXPECT_EQ(line.level, 1);
  EXPECT_EQ(line.slot(0), "US");
  EXPECT_EQ(line.slot(2), "HD");
}

// An over-long field is cut to 511 bytes inside its own buffer; the line still
// ends at its newline, so the next line reads as written.
TEST(Myrgets, CutsOverlongFieldsWithinTheirBuffers) {
  const std::string long_a(600, 'a');
  const std::string long_b(300, 'b');
  const std::string long_c(300, 'c');
  const LineCase cases[] = {
      {"long component", long_a + "|x\n", 1, {long_a.substr(0, 511)}, long_a.substr(0, 511), "x"},
      {"long name", "CN|" + long_a + "\n", 1, {"CN"}, "CN", long_a.substr(0, 511)},
      {"long key of short components",
       long_b + "_" + long_c + "|x\n",
       2,
       {long_b, long_c},
       (long_b + "_" + long_c).substr(0, 511),
       "x"},
      {"long fourth component",
       "a_b_c_" + long_a + "|x\n",
       4,
       {"a", "b", "c"},
       ("a_b_c_" + long_a).substr(0, 511),
       "x"},
  };
  for (const LineCase& c : cases) {
    BytesFile file(c.bytes + "US_CA|California\n");
    GuardedLine line;
    ExpectNextLineIs(file, line, c);

    ASSERT_EQ(line.Read(file.get()), 0) << c.what;
    EXPECT_EQ(line.level, 2) << c.what;
    EXPECT_STREQ(line.key, "US_CA") << c.what;
    EXPECT_STREQ(line.name, "California") << c.what;
  }
}

TEST(Myrgets, CountsEveryComponentOfAVeryLongCode) {
  std::string code;
  for (int i = 0; i < 2000; ++i) code += "x_";
  BytesFile file(code + "y|name\n");
  GuardedLine line;
  ASSERT_EQ(line.Read(file.get()), 0);
  EXPECT_EQ(line.level, 2001);
  EXPECT_EQ(strlen(line.key), 511u);
  EXPECT_TRUE(line.GuardsIntact());
}

}  // namespace
