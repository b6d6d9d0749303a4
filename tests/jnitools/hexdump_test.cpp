// hexdump's exact log lines and its gate on g_logLevel.
#include <gtest/gtest.h>
#include <vok/vok_toolkit.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/log_capture.h"

namespace vok::test {
namespace {

using namespace std::string_literals;

constexpr int kVerbose = 2;
constexpr char kTag[] = "dump.test";

class Hexdump : public ::testing::Test {
 protected:
  void SetUp() override {
    g_logLevel = 0;
    TakeLogLines();
  }
  void TearDown() override { g_logLevel = 0; }

  // The texts of the byte lines, after checking the begin and end lines and
  // that every line went out verbose under the caller's tag.
  static std::vector<std::string> ByteLines(const std::string& bytes) {
    hexdump(bytes.data(), static_cast<int>(bytes.size()), kTag);
    std::vector<LogLine> lines = TakeLogLines();
    EXPECT_GE(lines.size(), 2u);
    if (lines.size() < 2) return {};
    for (const LogLine& line : lines) {
      EXPECT_EQ(line.priority, kVerbose);
      EXPECT_EQ(line.tag, kTag);
    }
    EXPECT_EQ(lines.front().text.rfind("-->  hex dump begin, buf=", 0), 0u);
    EXPECT_EQ(lines.back().text, "<--  hex dump end");
    std::vector<std::string> texts;
    for (size_t i = 1; i + 1 < lines.size(); ++i) texts.push_back(lines[i].text);
    return texts;
  }
};

TEST_F(Hexdump, BeginLineShowsAddressInLowerCaseHexAndLength) {
  struct Case {
    uintptr_t address;
    int len;
    const char* text;
  };
  std::vector<Case> cases = {
      {0x1234, 0, "-->  hex dump begin, buf=00001234, len=0"},
      {0xdeadbeef, -7, "-->  hex dump begin, buf=deadbeef, len=-7"},
  };
  if (sizeof(uintptr_t) > 4) {
    cases.push_back({static_cast<uintptr_t>(0x7f12345678ab), 0,
                     "-->  hex dump begin, buf=7f12345678ab, len=0"});
  }
  for (const Case& c : cases) {
    // len <= 0: the address is printed, never read.
    hexdump(reinterpret_cast<const char*>(c.address), c.len, kTag);
    const std::vector<LogLine> expected = {{kVerbose, kTag, c.text},
                                           {kVerbose, kTag, "<--  hex dump end"}};
    EXPECT_EQ(TakeLogLines(), expected);
  }
}

TEST_F(Hexdump, WritesSixteenBytesPerLine) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::string sixteen = "\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f"s;
  const std::string fullLine = "0000 00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f ";
  const Case cases[] = {
      {"", {}},
      {"\x01\xab\x7f", {"0000 01 ab 7f "}},
      {"\x80\xff\x00"s, {"0000 80 ff 00 "}},
      {sixteen, {fullLine}},
      {sixteen + "\x10", {fullLine, "0010 10 "}},
      {sixteen + "\xf0\xf1\xf2\xf3", {fullLine, "0010 f0 f1 f2 f3 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    EXPECT_EQ(ByteLines(c.bytes), c.lines);
  }
  EXPECT_EQ(fullLine.size(), 53u);
}

// From 0x10000 on the offset takes five digits; its blank stays and the bytes
// follow it.
TEST_F(Hexdump, LongOffsetsKeepTheirBlank) {
  std::string bytes(0x10011, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i & 0xff);
  const std::vector<std::string> lines = ByteLines(bytes);
  ASSERT_EQ(lines.size(), 0x1002u);
  EXPECT_EQ(lines[0xfff], "FFF0 f0 f1 f2 f3 f4 f5 f6 f7 f8 f9 fa fb fc fd fe ff ");
  EXPECT_EQ(lines[0x1000], "10000 00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f ");
  EXPECT_EQ(lines[0x1001], "10010 10 ");
}

TEST_F(Hexdump, NonPositiveLengthWritesOnlyBeginAndEnd) {
  const char bytes[] = "abc";
  for (int len : {0, -1}) {
    hexdump(bytes, len, kTag);
    const std::vector<LogLine> lines = TakeLogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find(", len=" + std::to_string(len)), std::string::npos);
    EXPECT_EQ(lines[1].text, "<--  hex dump end");
  }
}

// Verbose lines pass only while g_logLevel is 0 or below.
TEST_F(Hexdump, GateOpensAtLevelZeroAndBelow) {
  const std::string bytes(20, 'x');
  struct Case {
    int level;
    size_t lines;
  };
  const Case cases[] = {{-100, 4}, {-1, 4}, {0, 4}, {1, 0}, {5, 0}};
  for (const Case& c : cases) {
    g_logLevel = c.level;
    hexdump(bytes.data(), static_cast<int>(bytes.size()), kTag);
    EXPECT_EQ(TakeLogLines().size(), c.lines) << "level " << c.level;
  }
}

}  // namespace
}  // namespace vok::test
