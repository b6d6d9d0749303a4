// Each block cipher against OpenSSL's block functions, which stay the
// library's reference: random keys and lengths through the ECB layer, the
// hardware key schedules word for word, and which cipher this CPU gets.
#include <gtest/gtest.h>
#include <vok/vok_toolkit.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "aes/aes_block.h"
#include "tests/aes/aes_test_hooks.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>

namespace {

using Bytes = std::vector<unsigned char>;
using vok::aes::BlockCipher;

std::vector<const BlockCipher*> Ciphers() {
  const BlockCipher* ciphers[vok::aes::kMaxCiphers];
  size_t count = vok::aes::AvailableCiphers(ciphers);
  return std::vector<const BlockCipher*>(ciphers, ciphers + count);
}

Bytes RandomBytes(std::mt19937& rng, size_t n) {
  Bytes out(n);
  for (auto& b : out) b = static_cast<unsigned char>(rng());
  return out;
}

// The whole ECB operation as the library defines it, with OpenSSL's block
// functions one block after the other: result code and appended bytes.
struct Outcome {
  int code;
  Bytes bytes;
  bool operator==(const Outcome& o) const { return code == o.code && bytes == o.bytes; }
};

Outcome ReferenceEcb(bool encrypt, const Bytes& data, const Bytes& key, bool padding) {
  unsigned char key16[16] = {};
  memcpy(key16, key.data(), key.size() < 16 ? key.size() : 16);
  AES_KEY schedule;
  if (encrypt) {
    if (data.empty() || (!padding && data.size() % 16 != 0)) return {8, {}};
    Bytes plain = data;
    if (padding) plain.insert(plain.end(), 16 - data.size() % 16, 16 - data.size() % 16);
    AES_set_encrypt_key(key16, 128, &schedule);
    Bytes out(plain.size());
    for (size_t i = 0; i < plain.size(); i += 16) {
      AES_ecb_encrypt(plain.data() + i, out.data() + i, &schedule, AES_ENCRYPT);
    }
    return {0, out};
  }
  if (data.size() % 16 != 0 || (padding && data.empty())) return {8, {}};
  AES_set_decrypt_key(key16, 128, &schedule);
  Bytes out(data.size());
  for (size_t i = 0; i < data.size(); i += 16) {
    AES_ecb_encrypt(data.data() + i, out.data() + i, &schedule, AES_DECRYPT);
  }
  if (!padding) return {0, out};
  unsigned last = out.back();
  if (last == 0 || last > 16) return {8, {}};
  out.resize(out.size() - last);
  return {0, out};
}

Outcome LibraryEcb(const BlockCipher& cipher, bool encrypt, const Bytes& data, const Bytes& key,
                   bool padding) {
  RBBuffer out;
  static const unsigned char kNoBytes[1] = {};  // empty data, but not null
  const char* in = reinterpret_cast<const char*>(data.empty() ? kNoBytes : data.data());
  const char* k = reinterpret_cast<const char*>(key.data());
  auto len = static_cast<unsigned>(data.size());
  auto keyLen = static_cast<unsigned>(key.size());
  int code = encrypt ? vok::aes::EcbEncrypt(cipher, in, len, out, k, keyLen, padding)
                     : vok::aes::EcbDecrypt(cipher, in, len, out, k, keyLen, padding);
  const unsigned char* array = out.GetArray();
  return {code, array ? Bytes(array, array + out.GetLen()) : Bytes()};
}

class EachCipher : public ::testing::TestWithParam<const BlockCipher*> {};

INSTANTIATE_TEST_SUITE_P(, EachCipher, ::testing::ValuesIn(Ciphers()),
                         [](const ::testing::TestParamInfo<const BlockCipher*>& info) {
                           std::string name = info.param->name;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

// Random keys of 1 to 40 bytes and data of every length from 0 to 300 and a
// few large ones, both directions, padding on and off. Decryption runs on
// ciphertexts of the data and on the raw data, so bad final bytes come up too.
TEST_P(EachCipher, MatchOpenSslOnRandomKeysAndLengths) {
  const BlockCipher& cipher = *GetParam();
  std::mt19937 rng(1616);
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 300; ++n) lengths.push_back(n);
  for (size_t n : {4096u, 4096u + 16 * 7 + 9, 65536u, 65536u + 3, (1u << 20) + 16 * 5}) {
    lengths.push_back(n);
  }
  for (size_t n : lengths) {
    const Bytes key = RandomBytes(rng, 1 + rng() % 40);
    const Bytes data = RandomBytes(rng, n);
    for (bool padding : {true, false}) {
      SCOPED_TRACE("length " + std::to_string(n) + ", key " + std::to_string(key.size()) +
                   (padding ? ", padding" : ", no padding"));
      Outcome encrypted = LibraryEcb(cipher, true, data, key, padding);
      ASSERT_EQ(encrypted, ReferenceEcb(true, data, key, padding));
      if (encrypted.code == 0) {
        Outcome decrypted = LibraryEcb(cipher, false, encrypted.bytes, key, padding);
        ASSERT_EQ(decrypted, ReferenceEcb(false, encrypted.bytes, key, padding));
        ASSERT_EQ(decrypted.bytes, data);
      }
      ASSERT_EQ(LibraryEcb(cipher, false, data, key, padding),
                ReferenceEcb(false, data, key, padding));
    }
  }
}

// aesCryptEcb's in-place form gives what the buffer form gives, for every
// length, both directions, padding on and off, refusals included; a refused
// decryption leaves zeros where the plaintext was.
TEST_P(EachCipher, InPlaceMatchesTheBufferForm) {
  const BlockCipher& cipher = *GetParam();
  std::mt19937 rng(17);
  for (size_t n = 0; n <= 300; ++n) {
    const Bytes key = RandomBytes(rng, 1 + rng() % 40);
    const Bytes data = RandomBytes(rng, n);
    for (bool encrypt : {true, false}) {
      for (bool padding : {true, false}) {
        SCOPED_TRACE("length " + std::to_string(n) + (encrypt ? ", encrypt" : ", decrypt") +
                     (padding ? ", padding" : ", no padding"));
        Bytes input = data;
        if (!encrypt && padding && n % 16 == 0 && n > 0) {
          input = LibraryEcb(cipher, true, RandomBytes(rng, n - 1 - rng() % 16), key, true).bytes;
          if (rng() % 4 == 0) input = data;  // some with a bad final byte
        }
        const Outcome expected = LibraryEcb(cipher, encrypt, input, key, padding);
        Bytes bytes = input;
        bytes.resize(input.size() + 16, 0xEE);
        const auto len = static_cast<unsigned>(input.size());
        const char* k = reinterpret_cast<const char*>(key.data());
        const auto keyLen = static_cast<unsigned>(key.size());
        unsigned resultLen = 99;
        unsigned char* at = bytes.data();  // never null, as LibraryEcb's data
        int code =
            encrypt ? vok::aes::EcbEncryptInPlace(cipher, at, len, k, keyLen, padding, &resultLen)
                    : vok::aes::EcbDecryptInPlace(cipher, at, len, k, keyLen, padding, &resultLen);
        ASSERT_EQ(code, expected.code);
        ASSERT_EQ(resultLen, expected.bytes.size());
        ASSERT_EQ(Bytes(bytes.begin(), bytes.begin() + resultLen), expected.bytes);
        if (!encrypt && code != 0 && len > 0 && len % 16 == 0) {
          ASSERT_EQ(Bytes(bytes.begin(), bytes.begin() + len), Bytes(len, 0));
        }
      }
    }
  }
  // The native's copy of a null or empty array is null: refused, as AESECB* refuse it.
  unsigned resultLen = 99;
  EXPECT_EQ(vok::aes::EcbEncryptInPlace(cipher, nullptr, 0, "k", 1, 1, &resultLen), 8);
  EXPECT_EQ(resultLen, 0u);
  EXPECT_EQ(vok::aes::EcbDecryptInPlace(cipher, nullptr, 0, "k", 1, 0, &resultLen), 8);
  unsigned char block[16] = {};
  EXPECT_EQ(vok::aes::EcbDecryptInPlace(cipher, block, 16, nullptr, 0, 0, &resultLen), 8);
}

// OpenSSL's round keys as bytes. Its C key schedule keeps each word as a
// big-endian number, its x86-64 assembly one keeps the bytes in order; round
// key 0 is the key itself, which tells the two apart.
Bytes OpenSslRoundKeys(const AES_KEY& schedule, bool bytesInOrder) {
  Bytes out(vok::aes::kRoundKeyBytes);
  if (bytesInOrder) {
    memcpy(out.data(), schedule.rd_key, out.size());
    return out;
  }
  for (size_t w = 0; w < out.size() / 4; ++w) {
    for (int b = 0; b < 4; ++b) out[4 * w + b] = schedule.rd_key[w] >> (24 - 8 * b) & 0xff;
  }
  return out;
}

// The hardware ciphers make their round keys with the CPU's instructions;
// byte for byte they are OpenSSL's.
TEST_P(EachCipher, HardwareSchedulesEqualOpenSsls) {
  const BlockCipher* hardware = GetParam();
  if (!hardware->hardware) GTEST_SKIP() << "the constant-time cipher keeps bitsliced round keys";
  std::mt19937 rng(197);
  for (int i = 0; i < 2000; ++i) {
    const Bytes key = RandomBytes(rng, 16);
    AES_KEY forward;
    AES_KEY inverse;
    AES_set_encrypt_key(key.data(), 128, &forward);
    AES_set_decrypt_key(key.data(), 128, &inverse);
    ASSERT_EQ(forward.rounds, 10);
    ASSERT_EQ(inverse.rounds, 10);
    const bool bytesInOrder = memcmp(forward.rd_key, key.data(), 16) == 0;
    for (bool encrypt : {true, false}) {
      vok::aes::Schedule schedule;
      (encrypt ? hardware->setEncryptKey : hardware->setDecryptKey)(key.data(), &schedule);
      Bytes ours(vok::aes::kRoundKeyBytes);
      vok::aes::test::HardwareRoundKeys(schedule, ours.data());
      ASSERT_EQ(ours, OpenSslRoundKeys(encrypt ? forward : inverse, bytesInOrder))
          << "key " << i << (encrypt ? ", encryption" : ", decryption");
    }
  }
}

#if defined(__x86_64__) || defined(__i386__)
// The CPU's feature flags, space-separated with a space at each end: those the
// test runner gives (VOK_TEST_CPU_FLAGS, for a qemu CPU model, as qemu-user
// shows the host's /proc/cpuinfo), else the kernel's in /proc/cpuinfo.
std::string CpuFlags() {
  if (const char* given = std::getenv("VOK_TEST_CPU_FLAGS")) return " " + std::string(given) + " ";
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("flags", 0) == 0) return line + " ";
  }
  return "";
}

bool CpuHasFlag(const std::string& flags, const char* flag) {
  return flags.find(" " + std::string(flag) + " ") != std::string::npos;
}
#endif

// What the CPU offers, found apart from the library's own detection: the test
// runner names it (VOK_TEST_AES_CIPHER, with the qemu CPU it picks), else on
// x86 the CPU's flags say it.
std::string ExpectedCipher() {
  if (const char* named = std::getenv("VOK_TEST_AES_CIPHER")) return named;
#if defined(__x86_64__) || defined(__i386__)
  const std::string flags = CpuFlags();
  if (!flags.empty()) return CpuHasFlag(flags, "aes") ? "hardware" : "constant-time";
#endif
  return "";
}

TEST(CipherChoice, IsTheHardwareOneExactlyWhereTheCpuHasAes) {
  const std::string expected = ExpectedCipher();
  if (expected.empty()) GTEST_SKIP() << "nothing says what this CPU offers";
  const BlockCipher& chosen = vok::aes::ChosenCipher();
  EXPECT_EQ(chosen.hardware ? "hardware" : chosen.name, expected) << chosen.name;
  EXPECT_EQ(vok::aes::test::HardwareCipher() != nullptr, expected == "hardware");
}

#if defined(__x86_64__) || defined(__i386__)
// On x86 the widest instructions the kernel reports win: VAES with AVX2 over
// AES-NI alone.
TEST(CipherChoice, OnX86TheWidestInstructionsTheCpuHas) {
  const std::string flags = CpuFlags();
  const char* expected = CpuHasFlag(flags, "vaes") && CpuHasFlag(flags, "avx2") ? "vaes"
                         : CpuHasFlag(flags, "aes")                             ? "aes-ni"
                                                                                : "constant-time";
  EXPECT_STREQ(vok::aes::ChosenCipher().name, expected);
}
#endif

// The exported functions use the chosen cipher.
TEST(CipherChoice, ExportedFunctionsUseIt) {
  std::mt19937 rng(3);
  const Bytes key = RandomBytes(rng, 16);
  const Bytes data = RandomBytes(rng, 100);
  RBBuffer out;
  ASSERT_EQ(AESECBEncrypt(reinterpret_cast<const char*>(data.data()), 100, out,
                          reinterpret_cast<const char*>(key.data()), 16, 1),
            0);
  EXPECT_EQ(Bytes(out.GetArray(), out.GetArray() + out.GetLen()),
            LibraryEcb(vok::aes::ChosenCipher(), true, data, key, true).bytes);
}

}  // namespace
