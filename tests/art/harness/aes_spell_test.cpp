// The AES and spelling natives under the runtime's CheckJNI, called through
// JNI as their Java peers declare them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "spell/spell_table.h"
#include "tests/art/harness/art_runtime.h"
#include "tests/support/log_capture.h"

namespace vok::art {
namespace {

class AesNativeTest : public ArtTest {
 protected:
  void SetUp() override {
    ArtTest::SetUp();
    cls_ = Class("com/quillor/zx/jniinterface/AesEcb");
    crypt_ = StaticMethod(cls_, "aesCryptEcb", "([B[BZZ)[B");
  }
  // aesCryptEcb's result; null arguments stand for Java nulls.
  std::string Crypt(const std::string* data, const std::string* key, bool encrypt, bool padding) {
    jbyteArray d = data ? Bytes(*data) : nullptr;
    jbyteArray k = key ? Bytes(*key) : nullptr;
    auto out =
        static_cast<jbyteArray>(env_->CallStaticObjectMethod(cls_, crypt_, d, k, encrypt, padding));
    EXPECT_FALSE(env_->ExceptionCheck());
    std::string bytes = ArrayBytes(out);
    env_->DeleteLocalRef(out);
    env_->DeleteLocalRef(d);
    env_->DeleteLocalRef(k);
    return bytes;
  }
  jclass cls_ = nullptr;
  jmethodID crypt_ = nullptr;
};

std::string Hex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

TEST_F(AesNativeTest, EncryptsTheFipsVector) {
  const std::string key = Hex("000102030405060708090a0b0c0d0e0f");
  const std::string plain = Hex("00112233445566778899aabbccddeeff");
  const std::string cipher = Hex("69c4e0d86a7b0430d8cdb78070b4c55a");
  EXPECT_EQ(Crypt(&plain, &key, true, false), cipher);
  EXPECT_EQ(Crypt(&cipher, &key, false, false), plain);
  // A short key is zero-filled, a long one cut at sixteen bytes.
  const std::string longKey = key + "ignored tail";
  EXPECT_EQ(Crypt(&plain, &longKey, true, false), cipher);
}

TEST_F(AesNativeTest, RoundTripsEveryLengthWithPadding) {
  const std::string key = "short key";
  std::string plain;
  for (int len = 1; len <= 48; ++len) {
    plain += static_cast<char>(0x80 + len * 7);
    std::string cipher = Crypt(&plain, &key, true, true);
    ASSERT_EQ(cipher.size(), static_cast<size_t>((len / 16 + 1) * 16)) << len;
    EXPECT_EQ(Crypt(&cipher, &key, false, true), plain) << len;
  }
}

// Large arrays, which forcecopy hands over between guard bytes.
TEST_F(AesNativeTest, RoundTripsAMebibyte) {
  const std::string key = "0123456789abcdef";
  std::string plain(1 << 20, '\0');
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(i * 131 + (i >> 9));
  std::string cipher = Crypt(&plain, &key, true, true);
  ASSERT_EQ(cipher.size(), plain.size() + 16);
  EXPECT_EQ(Crypt(&cipher, &key, false, true), plain);
}

// Every refusal is an empty array (never null) and one "error : 8" line.
TEST_F(AesNativeTest, RefusesWithAnEmptyArray) {
  const std::string key = "k", empty, block(16, 'b'), odd(15, 'o');
  const std::string unpadded = std::string(15, 'z') + '\0';
  const std::string badPadding = Crypt(&unpadded, &key, true, false);
  struct Case {
    const char* what;
    const std::string* data;
    const std::string* key;
    bool encrypt, padding;
  } cases[] = {
      {"null data", nullptr, &key, true, true},
      {"null key", &block, nullptr, true, true},
      {"empty data", &empty, &key, true, true},
      {"empty key", &block, &empty, true, false},
      {"15 bytes unpadded", &odd, &key, true, false},
      {"15 bytes to decrypt", &odd, &key, false, false},
      {"padding byte 0", &badPadding, &key, false, true},
      {"empty data to unpad", &empty, &key, false, true},
      // An empty array is a null copy, so decrypting it is refused too.
      {"empty data to decrypt", &empty, &key, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Crypt(c.data, c.key, c.encrypt, c.padding), "") << c.what;
    auto lines = vok::test::TakeLogLines();
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_EQ(lines[0], (vok::test::LogLine{6, "InJni", "error : 8"})) << c.what;
  }
  LogLevel() = 5;
  EXPECT_EQ(Crypt(nullptr, &key, true, true), "");
  EXPECT_TRUE(vok::test::TakeLogLines().empty());
}

TEST_F(AesNativeTest, TestLogsUnderTheLevel) {
  jmethodID test = StaticMethod(cls_, "test", "()V");
  for (int level : {-3, 0, 2, 3, 5}) {
    LogLevel() = level;
    env_->CallStaticVoidMethod(cls_, test);
    EXPECT_EQ(vok::test::TakeLogLines().size(), level <= 2 ? 1u : 0u) << level;
  }
}

class SpellNativeTest : public ArtTest {};

// Every entry of every row, as the table holds it: plain ASCII that the
// runtime's NewStringUTF takes as it stands.
TEST_F(SpellNativeTest, AnswersEveryEntryOfEveryRow) {
  jclass cls = Class("com/quillor/zx/platformtools/SpellMap");
  jmethodID get = StaticMethod(cls, "spellGetJni", "(II)Ljava/lang/String;");
  int texts = 0;
  for (int row = 0; row < vok::kSpellRows; ++row) {
    for (int column = 0; column < vok::kSpellColumns; ++column) {
      auto s = static_cast<jstring>(env_->CallStaticObjectMethod(cls, get, row, column));
      const char* want = vok::SpellText(row, column);
      std::u16string expected(want, want + std::strlen(want));
      ASSERT_EQ(Chars(s), expected) << row << "," << column;
      texts += expected.empty() ? 0 : 1;
      env_->DeleteLocalRef(s);
    }
  }
  EXPECT_EQ(texts, 20907);
  // Outside the table: the empty string, not null.
  for (auto rc : {std::pair{-1, 0}, {125, 0}, {0, 192}, {0, -1}}) {
    auto s = static_cast<jstring>(env_->CallStaticObjectMethod(cls, get, rc.first, rc.second));
    EXPECT_EQ(Chars(s), u"") << rc.first << "," << rc.second;
    env_->DeleteLocalRef(s);
  }
}

}  // namespace
}  // namespace vok::art
