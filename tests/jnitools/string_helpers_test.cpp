// CheckBegin and GetSub on byte strings: tables of cases, including bytes of
// 0x80 and above and embedded NULs, which are ordinary bytes here.
#include <gtest/gtest.h>
#include <vok/vok_toolkit.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(CheckBegin, IsTrueExactlyWhenTheTextStartsWithThePrefix) {
  const struct {
    std::string text;
    std::string prefix;
    bool begins;
  } cases[] = {
      {"", "", true},
      {"abc", "", true},
      {"", "a", false},
      {"ab", "abc", false},
      {"abc", "ab", true},
      {"abc", "abc", true},
      {"Abc", "ab", false},  // no case folding
      {"abc", "abd", false},
      {"abc", "bc", false},  // a prefix, not a substring
      {"\x80\xff\xfe", "\x80\xff", true},
      {"\x80\xff", "\x80\x7f", false},  // 0xFF and 0x7F differ, whatever char's signedness
      {"a\0b"s, "a\0"s, true},
      {"a\0b"s, "a\0c"s, false},
      {"a"s, "a\0"s, false},  // the NUL counts as a byte of the prefix
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckBegin(c.text, c.prefix), c.begins)
        << "text \"" << c.text << "\" prefix \"" << c.prefix << "\"";
  }
}

TEST(GetSub, CutsBetweenTheFirstBeginAndTheNextEndMarker) {
  const struct {
    std::string text;
    std::string begin;
    std::string end;
    std::string cut;
  } cases[] = {
      {"abXcdYef", "X", "Y", "cd"},
      {"<name>Ada</name>", "<name>", "</name>", "Ada"},
      {"XXaYY", "X", "Y", "Xa"},  // the first begin marker counts
      {"aXbYcXdY", "X", "Y", "b"},
      {"aXb", "X", "X", ""},    // no second X follows the first
      {"aXXb", "X", "X", ""},   // end marker right after the begin marker
      {"abX", "X", "Y", ""},    // begin marker at the very end
      {"abYcd", "X", "Y", ""},  // no begin marker
      {"abXcd", "X", "Y", ""},  // no end marker after it
      {"aYbXc", "X", "Y", ""},  // an end marker only before it; no later begin is tried
      {"aXbXcY", "X", "Y", "bXc"},
      {"a==b==c", "==", "==", "b"},
      {"xABAy", "AB", "BA", ""},  // markers may not overlap: BA starts inside AB
      {"", "X", "Y", ""},
      {"aXbYc", "", "Y", ""},
      {"aXbYc", "X", "", ""},
      {"X", "X", "X", ""},
      {"\x80\xff\x01\xfe\x80", "\xff", "\xfe", "\x01"},
      {"\xc3\xa9t\xc3\xa9", "\xc3", "\xa9", ""},
      {"a\0b\0c\0d"s, "\0"s, "\0"s, "b"},
      {"k\0=v\0;w"s, "\0="s, "\0;"s, "v"},
      {"a\0Xb\0Y"s, "X", "Y", "b\0"s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetSub(c.text, c.begin, c.end), c.cut)
        << "text \"" << c.text << "\" begin \"" << c.begin << "\" end \"" << c.end << "\"";
  }
}

}  // namespace
