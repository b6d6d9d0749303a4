// Nothing secret outlives an AES call: after AESECBEncrypt, AESECBDecrypt and
// each cipher the CPU has through the ECB layer, no run of the key, of its
// schedules or of the plaintext is left in a block the call freed or on its
// stack (tests/secrets/secret_watch.h says how that is looked for). The output
// buffer is made and destroyed inside the watched call, so its blocks count.
#include <gtest/gtest.h>
#include <vok/vok_toolkit.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "aes/aes_block.h"
#include "tests/secrets/secret_watch.h"

namespace {

using Bytes = std::vector<unsigned char>;
using vok::aes::BlockCipher;
using vok::test::SecretWatch;

// The exported functions are the ECB layer with the chosen cipher; null
// stands for them.
struct Subject {
  const BlockCipher* cipher;
  std::string name;
};

std::vector<Subject> Subjects() {
  std::vector<Subject> out = {{nullptr, "exported"}};
  const BlockCipher* ciphers[vok::aes::kMaxCiphers];
  size_t count = vok::aes::AvailableCiphers(ciphers);
  for (size_t i = 0; i < count; ++i) {
    std::string name = ciphers[i]->name;
    for (char& c : name) c = c == '-' ? '_' : c;
    out.push_back({ciphers[i], name});
  }
  return out;
}

int Encrypt(const Subject& s, const Bytes& data, RBBuffer& out, const Bytes& key, bool padding) {
  const char* d = reinterpret_cast<const char*>(data.data());
  const char* k = reinterpret_cast<const char*>(key.data());
  auto n = static_cast<unsigned>(data.size());
  return s.cipher ? vok::aes::EcbEncrypt(*s.cipher, d, n, out, k, 16, padding)
                  : AESECBEncrypt(d, n, out, k, 16, padding);
}

int Decrypt(const Subject& s, const unsigned char* data, size_t n, RBBuffer& out, const Bytes& key,
            bool padding) {
  const char* d = reinterpret_cast<const char*>(data);
  const char* k = reinterpret_cast<const char*>(key.data());
  auto len = static_cast<unsigned>(n);
  return s.cipher ? vok::aes::EcbDecrypt(*s.cipher, d, len, out, k, 16, padding)
                  : AESECBDecrypt(d, len, out, k, 16, padding);
}

Bytes Random(std::mt19937& rng, size_t n) {
  Bytes out(n);
  for (auto& b : out) b = static_cast<unsigned char>(rng());
  return out;
}

// The key, both of its schedules as the cipher keeps them, and the plaintext.
SecretWatch Watch(const Subject& s, const Bytes& key, const Bytes& plain) {
  const BlockCipher& cipher = s.cipher ? *s.cipher : vok::aes::ChosenCipher();
  SecretWatch watch;
  watch.Add("key", key.data(), key.size());
  watch.Add("plaintext", plain.data(), plain.size());
  vok::aes::Schedule schedule;
  cipher.setEncryptKey(key.data(), &schedule);
  watch.Add("encryption schedule", reinterpret_cast<const unsigned char*>(schedule.words),
            cipher.scheduleBytes);
  cipher.setDecryptKey(key.data(), &schedule);
  watch.Add("decryption schedule", reinterpret_cast<const unsigned char*>(schedule.words),
            cipher.scheduleBytes);
  return watch;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

class Residue : public ::testing::TestWithParam<Subject> {};

INSTANTIATE_TEST_SUITE_P(, Residue, ::testing::ValuesIn(Subjects()),
                         [](const ::testing::TestParamInfo<Subject>& info) {
                           return info.param.name;
                         });

// Plaintext tails of 0, 9 and 13 bytes (the padded last block is assembled
// for the last two) over one block, a few, and more than any cipher keeps in
// flight; with and without padding; into a fresh buffer, and appended to a
// buffer that holds the input itself (read from a private copy, then grown).
TEST_P(Residue, NoneAfterEncryption) {
  std::mt19937 rng(23);
  for (size_t n : {45u, 64u, 16u * 17 + 9, 16u * 40}) {
    for (bool padding : {true, false}) {
      if (!padding && n % 16 != 0) continue;
      for (bool in_out : {false, true}) {
        SCOPED_TRACE(std::to_string(n) + (padding ? " B, padding" : " B, no padding") +
                     (in_out ? ", input in the output buffer" : ""));
        const Bytes key = Random(rng, 16);
        const Bytes plain = Random(rng, n);
        SecretWatch watch = Watch(GetParam(), key, plain);
        int code = -1;
        auto finds = watch.Run([&] {
          RBBuffer out;
          if (in_out) out.Write(plain.data(), static_cast<int>(n));
          SecretWatch::Deeper([&] {
            if (!in_out) {
              code = Encrypt(GetParam(), plain, out, key, padding);
              return;
            }
            const char* d = reinterpret_cast<const char*>(out.GetArray());
            const char* k = reinterpret_cast<const char*>(key.data());
            code = GetParam().cipher
                       ? vok::aes::EcbEncrypt(*GetParam().cipher, d, static_cast<unsigned>(n), out,
                                              k, 16, padding)
                       : AESECBEncrypt(d, static_cast<unsigned>(n), out, k, 16, padding);
          });
        });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(finds.empty()) << Lines(finds);
      }
    }
  }
}

// The same lengths decrypted (the plaintext then lies in the output buffer,
// destroyed inside the call), twice into one buffer so that it grows over
// plaintext, and refused for a bad final byte with padding.
TEST_P(Residue, NoneAfterDecryption) {
  std::mt19937 rng(26);
  for (size_t n : {45u, 64u, 16u * 17 + 9, 16u * 40}) {
    for (bool padding : {true, false}) {
      if (!padding && n % 16 != 0) continue;
      for (bool refused : {false, true}) {
        if (refused && !padding) continue;
        SCOPED_TRACE(std::to_string(n) + (padding ? " B, padding" : " B, no padding") +
                     (refused ? ", refused" : ""));
        const Bytes key = Random(rng, 16);
        Bytes plain = Random(rng, n);
        if (refused) {
          plain.resize((n + 15) / 16 * 16);
          plain.back() = 0x55;  // a final byte above 16
        }
        RBBuffer sealed;
        ASSERT_EQ(Encrypt(GetParam(), plain, sealed, key, padding && !refused), 0);
        const Bytes cipher(sealed.GetArray(), sealed.GetArray() + sealed.GetLen());
        SecretWatch watch = Watch(GetParam(), key, plain);
        int first = -1, second = -1;
        bool same = false;
        auto finds = watch.Run([&] {
          RBBuffer out;
          SecretWatch::Deeper([&] {
            first = Decrypt(GetParam(), cipher.data(), cipher.size(), out, key, padding);
            second = Decrypt(GetParam(), cipher.data(), cipher.size(), out, key, padding);
          });
          same = refused ? out.GetLen() == 0
                         : out.GetLen() == static_cast<int>(2 * n) &&
                               memcmp(out.GetArray() + n, plain.data(), n) == 0;
        });
        EXPECT_EQ(first, refused ? 8 : 0);
        EXPECT_EQ(second, first);
        EXPECT_TRUE(same);
        EXPECT_TRUE(finds.empty()) << Lines(finds);
      }
    }
  }
}

// The watch itself: a copy left on the heap, or on the stack, is found.
TEST(SecretWatch, FindsWhatIsLeft) {
  std::mt19937 rng(8);
  const Bytes secret = Random(rng, 32);
  SecretWatch watch;
  watch.Add("secret", secret.data(), secret.size());
  auto heap = watch.Run([&] {
    auto* copy = new unsigned char[20];
    memcpy(copy, secret.data() + 5, 20);
    __asm__ __volatile__("" : : "r"(copy) : "memory");  // kept, not elided
    delete[] copy;
  });
  EXPECT_EQ(heap, std::vector<std::string>{"freed block of 20 B: secret"});
  auto stack = watch.Run([&] {
    unsigned char copy[12];
    memcpy(copy, secret.data() + 3, sizeof copy);
    __asm__ __volatile__("" : : "r"(copy) : "memory");  // kept, in order
  });
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_NE(stack[0].find(": secret"), std::string::npos) << stack[0];
  EXPECT_TRUE(watch.Run([] {}).empty());
}

}  // namespace
