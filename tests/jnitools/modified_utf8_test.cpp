#include "jnitools/modified_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vok::FileNameOfModifiedUtf8;
using vok::IsModifiedUtf8;
using vok::ToModifiedUtf8;

constexpr char kReplacement[] = "\xEF\xBF\xBD";

struct Utf8Case {
  const char* what;
  std::string input;
  std::string output;
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(ModifiedUtf8, KeepsTextOfOneToThreeByteCharacters) {
  for (const char* text :
       {"", "CN", "\xE4\xB8\xAD\xE5\x9B\xBD", "\xC3\xA9", kReplacement, "\xEF\xBF\xBF"}) {
    EXPECT_TRUE(IsModifiedUtf8(text)) << text;
    EXPECT_EQ(ToModifiedUtf8(text), text);
  }
}

TEST(ModifiedUtf8, WritesFourByteCharactersAsSurrogatePairs) {
  const Utf8Case cases[] = {
      {"U+1F600", "a\xF0\x9F\x98\x80z", "a\xED\xA0\xBD\xED\xB8\x80z"},
      {"U+10000", "\xF0\x90\x80\x80", "\xED\xA0\x80\xED\xB0\x80"},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},
  };
  for (const Utf8Case& c : cases) {
    EXPECT_FALSE(IsModifiedUtf8(c.input.c_str())) << c.what;
    EXPECT_EQ(ToModifiedUtf8(c.input.c_str()), c.output) << c.what;
  }
}

// Each ill-formed sequence becomes one U+FFFD, and the bytes after it are read
// afresh, so no neighbouring character is lost.
TEST(ModifiedUtf8, ReplacesEachIllFormedSequence) {
  const std::string r = kReplacement;
  const Utf8Case cases[] = {
      {"lone continuation byte", "a\x80z", "a" + r + "z"},
      {"invalid lead bytes", "\xC0\xC1\xF5\xFF", Repeat(r, 4)},
      {"overlong two bytes", "\xC0\x80", Repeat(r, 2)},
      {"overlong three bytes", "\xE0\x80\x80", Repeat(r, 3)},
      {"truncated three bytes", "\xE4\xB8z", r + "z"},
      {"truncated four bytes", "\xF0\x9F\x98z", r + "z"},
      {"truncated at the end", "z\xE4\xB8", "z" + r},
      {"encoded surrogate", "\xED\xA0\x80", r},
      {"encoded surrogate pair", "\xED\xA0\xBD\xED\xB8\x80", r + r},
      {"truncated encoded surrogate", "\xED\xA0z", r + "z"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", Repeat(r, 4)},
      {"lead before a valid character", "\xE4\xE4\xB8\xAD", r + "\xE4\xB8\xAD"},
  };
  for (const Utf8Case& c : cases) {
    EXPECT_FALSE(IsModifiedUtf8(c.input.c_str())) << c.what;
    EXPECT_EQ(ToModifiedUtf8(c.input.c_str()), c.output) << c.what;
  }
}

// A path as GetStringUTFChars gives it becomes the file name it stands for:
// a surrogate pair (HotSpot's form of a character beyond U+FFFF) the
// character's four bytes, anything else as it is (ART's four-byte form too);
// an encoded NUL names no file.
TEST(ModifiedUtf8, PathsBecomeTheFileNamesTheyStandFor) {
  const std::string emoji = "\xF0\x9F\x98\x80";               // U+1F600
  const std::string emoji_pair = "\xED\xA0\xBD\xED\xB8\x80";  // its surrogate pair
  const std::string last = "\xF4\x8F\xBF\xBF";                // U+10FFFF
  const std::string last_pair = "\xED\xAF\xBF\xED\xBF\xBF";
  const Utf8Case cases[] = {
      {"ASCII", "/tmp/r.txt", "/tmp/r.txt"},
      {"Chinese", "/x/\xE4\xB8\xAD\xE6\x96\x87/r.txt", "/x/\xE4\xB8\xAD\xE6\x96\x87/r.txt"},
      {"surrogate pair", "/x/emoji-" + emoji_pair + "/r.txt", "/x/emoji-" + emoji + "/r.txt"},
      {"two pairs and the last character", emoji_pair + emoji_pair + "/" + last_pair,
       emoji + emoji + "/" + last},
      {"four-byte UTF-8 already", "/x/emoji-" + emoji + "/r.txt", "/x/emoji-" + emoji + "/r.txt"},
      {"lone high surrogate", "a\xED\xA0\xBDz", "a\xED\xA0\xBDz"},
      {"lone low surrogate", "a\xED\xB8\x80z", "a\xED\xB8\x80z"},
      {"low before high", "\xED\xB8\x80\xED\xA0\xBD", "\xED\xB8\x80\xED\xA0\xBD"},
      {"pair cut at the end", "a\xED\xA0\xBD\xED\xB8", "a\xED\xA0\xBD\xED\xB8"},
      {"Hangul of the ED lead", "\xED\x95\x9C", "\xED\x95\x9C"},
  };
  for (const Utf8Case& c : cases) {
    std::string storage;
    const char* name = FileNameOfModifiedUtf8(c.input.c_str(), &storage);
    ASSERT_NE(name, nullptr) << c.what;
    EXPECT_EQ(std::string(name), c.output) << c.what;
  }
  std::string storage;
  const std::string plain = "/tmp/r.txt";
  EXPECT_EQ(FileNameOfModifiedUtf8(plain.c_str(), &storage), plain.c_str()) << "no copy";
  EXPECT_EQ(FileNameOfModifiedUtf8("/tmp/a\xC0\x80" "b", &storage), nullptr);
  EXPECT_EQ(FileNameOfModifiedUtf8(nullptr, &storage), nullptr);
}

}  // namespace
