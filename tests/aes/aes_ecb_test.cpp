#include <gtest/gtest.h>
#include <vok/vok_toolkit.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "aes/aes_block.h"

// The test's reference cipher is OpenSSL's block function itself.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>

namespace {

using Bytes = std::vector<unsigned char>;
using vok::aes::BlockCipher;

// Every test below runs once for each cipher this CPU can run (each of its AES
// instruction sets, and always the constant-time cipher), through the
// ECB layer that AESECBEncrypt and AESECBDecrypt put over the chosen cipher.
const BlockCipher* g_cipher = nullptr;

int CipherEncrypt(const char* data, unsigned dataLen, RBBuffer& out, const char* key,
                  unsigned keyLen, unsigned char padding) {
  return vok::aes::EcbEncrypt(*g_cipher, data, dataLen, out, key, keyLen, padding);
}

int CipherDecrypt(const char* data, unsigned dataLen, RBBuffer& out, const char* key,
                  unsigned keyLen, unsigned char padding) {
  return vok::aes::EcbDecrypt(*g_cipher, data, dataLen, out, key, keyLen, padding);
}

class CipherTest : public ::testing::TestWithParam<const BlockCipher*> {
 protected:
  void SetUp() override { g_cipher = GetParam(); }
};

std::vector<const BlockCipher*> Ciphers() {
  const BlockCipher* ciphers[vok::aes::kMaxCiphers];
  size_t count = vok::aes::AvailableCiphers(ciphers);
  return std::vector<const BlockCipher*>(ciphers, ciphers + count);
}

std::string CipherName(const ::testing::TestParamInfo<const BlockCipher*>& info) {
  std::string name = info.param->name;
  for (char& c : name) c = c == '-' ? '_' : c;
  return name;
}

#define VOK_CIPHER_SUITE(suite)       \
  class suite : public CipherTest {}; \
  INSTANTIATE_TEST_SUITE_P(, suite, ::testing::ValuesIn(Ciphers()), CipherName)
VOK_CIPHER_SUITE(AesKeys);
VOK_CIPHER_SUITE(AesOutput);
VOK_CIPHER_SUITE(AesPadding);
VOK_CIPHER_SUITE(AesRefusals);
VOK_CIPHER_SUITE(AesVectors);

Bytes Hex(const std::string& hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

const char* Chars(const Bytes& bytes) { return reinterpret_cast<const char*>(bytes.data()); }

Bytes Contents(RBBuffer& buffer) {
  const unsigned char* array = buffer.GetArray();
  return array ? Bytes(array, array + buffer.GetLen()) : Bytes();
}

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes RandomBytes(std::mt19937& rng, size_t n) {
  Bytes out(n);
  for (auto& b : out) b = static_cast<unsigned char>(rng());
  return out;
}

int Encrypt(const Bytes& data, RBBuffer& out, const Bytes& key, bool padding) {
  return CipherEncrypt(Chars(data), static_cast<unsigned>(data.size()), out, Chars(key),
                       static_cast<unsigned>(key.size()), padding);
}

int Decrypt(const Bytes& data, RBBuffer& out, const Bytes& key, bool padding) {
  return CipherDecrypt(Chars(data), static_cast<unsigned>(data.size()), out, Chars(key),
                       static_cast<unsigned>(key.size()), padding);
}

Bytes Encrypted(const Bytes& data, const Bytes& key, bool padding) {
  RBBuffer out;
  EXPECT_EQ(Encrypt(data, out, key, padding), 0);
  return Contents(out);
}

Bytes Decrypted(const Bytes& data, const Bytes& key, bool padding) {
  RBBuffer out;
  EXPECT_EQ(Decrypt(data, out, key, padding), 0);
  return Contents(out);
}

// Block-by-block AES-128 of whole blocks under a 16-byte key, straight from OpenSSL.
Bytes Reference(const Bytes& blocks, const Bytes& key16) {
  AES_KEY schedule;
  AES_set_encrypt_key(key16.data(), 128, &schedule);
  Bytes out(blocks.size());
  for (size_t i = 0; i < blocks.size(); i += 16) {
    AES_ecb_encrypt(blocks.data() + i, out.data() + i, &schedule, AES_ENCRYPT);
  }
  return out;
}

const Bytes kKey = Hex("000102030405060708090a0b0c0d0e0f");

// FIPS-197 Appendix B and Appendix C.1 (AES-128).
TEST_P(AesVectors, Fips197) {
  struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
  } vectors[] = {
      {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
       "3925841d02dc09fbdc118597196a0b32"},
      {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
       "69c4e0d86a7b0430d8cdb78070b4c55a"},
  };
  for (const Vector& v : vectors) {
    Bytes key = Hex(v.key), plain = Hex(v.plain), cipher = Hex(v.cipher);
    EXPECT_EQ(Encrypted(plain, key, false), cipher) << v.key;
    EXPECT_EQ(Decrypted(cipher, key, false), plain) << v.key;
    // ECB: every block stands alone, so equal blocks give equal blocks.
    EXPECT_EQ(Encrypted(Concat(plain, plain), key, false), Concat(cipher, cipher)) << v.key;
    EXPECT_EQ(Decrypted(Concat(cipher, cipher), key, false), Concat(plain, plain)) << v.key;
  }
}

TEST_P(AesPadding, EncryptionPadsToTheNextWholeBlock) {
  struct Case {
    size_t len;
    size_t out;
  } cases[] = {{1, 16}, {15, 16}, {16, 32}, {17, 32}, {31, 32}, {32, 48}};
  std::mt19937 rng(1);
  for (const Case& c : cases) {
    Bytes plain = RandomBytes(rng, c.len);
    unsigned char pad = static_cast<unsigned char>(c.out - c.len);
    Bytes padded = Concat(plain, Bytes(pad, pad));
    EXPECT_EQ(Encrypted(plain, kKey, true), Reference(padded, kKey)) << c.len;
  }
}

TEST_P(AesPadding, WithoutPaddingTheLengthIsKept) {
  std::mt19937 rng(2);
  for (size_t len : {16, 32, 160}) {
    Bytes plain = RandomBytes(rng, len);
    EXPECT_EQ(Encrypted(plain, kKey, false), Reference(plain, kKey)) << len;
  }
}

// Only the last decrypted byte says how much to remove; the bytes before it
// are not compared with it.
TEST_P(AesPadding, DecryptionRemovesWhatTheLastByteSays) {
  struct Case {
    unsigned char last;
    int result;
    size_t kept;
  } cases[] = {{1, 0, 15}, {3, 0, 13}, {15, 0, 1}, {16, 0, 0}, {0, 8, 0}, {17, 8, 0}, {255, 8, 0}};
  for (const Case& c : cases) {
    Bytes block(16, 0x55);
    block[15] = c.last;
    Bytes cipher = Reference(Concat(block, Bytes()), kKey);
    RBBuffer out;
    EXPECT_EQ(Decrypt(cipher, out, kKey, true), c.result) << int(c.last);
    EXPECT_EQ(Contents(out), Bytes(block.begin(), block.begin() + c.kept)) << int(c.last);
  }
}

TEST_P(AesPadding, RoundTripsEveryLength) {
  std::mt19937 rng(3);
  std::vector<size_t> lengths;
  for (size_t len = 1; len <= 100; ++len) lengths.push_back(len);
  for (size_t len : {255, 256, 257, 4095, 4096, 65537}) lengths.push_back(len);
  for (size_t len : lengths) {
    Bytes key = RandomBytes(rng, 16);
    Bytes plain = RandomBytes(rng, len);
    Bytes cipher = Encrypted(plain, key, true);
    ASSERT_EQ(cipher.size(), (len / 16 + 1) * 16) << len;
    EXPECT_EQ(Decrypted(cipher, key, true), plain) << len;
  }
}

// Key bytes past the sixteenth are ignored; a shorter key is zero-filled.
TEST_P(AesKeys, AlwaysAes128FromTheFirstSixteenBytes) {
  std::mt19937 rng(4);
  Bytes plain = RandomBytes(rng, 48);
  Bytes longKey = RandomBytes(rng, 32);
  Bytes first16(longKey.begin(), longKey.begin() + 16);
  EXPECT_EQ(Encrypted(plain, longKey, false), Reference(plain, first16));
  EXPECT_EQ(Encrypted(plain, Bytes(longKey.begin(), longKey.begin() + 24), false),
            Reference(plain, first16));
  for (unsigned len : {0, 1, 5, 15}) {
    Bytes zeroFilled = Concat(Bytes(longKey.begin(), longKey.begin() + len), Bytes(16 - len, 0));
    RBBuffer cipher, back;
    ASSERT_EQ(CipherEncrypt(Chars(plain), 48, cipher, Chars(longKey), len, 0), 0);
    EXPECT_EQ(Contents(cipher), Reference(plain, zeroFilled)) << len;
    ASSERT_EQ(CipherDecrypt(reinterpret_cast<const char*>(cipher.GetArray()), 48, back,
                            Chars(longKey), len, 0),
              0);
    EXPECT_EQ(Contents(back), plain) << len;
  }
}

enum class Direction { kEncrypt, kDecrypt };
enum class Missing { kNothing, kData, kKey };

// A refused call returns 8; encryption then leaves out untouched, decryption
// leaves its contents and length as they were.
TEST_P(AesRefusals, FailureTable) {
  struct Case {
    const char* name;
    Direction direction;
    Missing missing;
    unsigned len;
    bool padding;
    int result;
    int appended;
  } cases[] = {
      {"encrypt, null key", Direction::kEncrypt, Missing::kKey, 16, true, 8, 0},
      {"decrypt, null key", Direction::kDecrypt, Missing::kKey, 16, false, 8, 0},
      {"encrypt, null data", Direction::kEncrypt, Missing::kData, 16, true, 8, 0},
      {"decrypt, null data", Direction::kDecrypt, Missing::kData, 16, false, 8, 0},
      {"encrypt, empty", Direction::kEncrypt, Missing::kNothing, 0, true, 8, 0},
      {"encrypt, empty, no padding", Direction::kEncrypt, Missing::kNothing, 0, false, 8, 0},
      {"decrypt, empty, no padding", Direction::kDecrypt, Missing::kNothing, 0, false, 0, 0},
      {"decrypt, empty, padding", Direction::kDecrypt, Missing::kNothing, 0, true, 8, 0},
      {"encrypt 15, no padding", Direction::kEncrypt, Missing::kNothing, 15, false, 8, 0},
      {"encrypt 17, no padding", Direction::kEncrypt, Missing::kNothing, 17, false, 8, 0},
      {"decrypt 15, no padding", Direction::kDecrypt, Missing::kNothing, 15, false, 8, 0},
      {"decrypt 17, no padding", Direction::kDecrypt, Missing::kNothing, 17, false, 8, 0},
      {"encrypt 15, padding", Direction::kEncrypt, Missing::kNothing, 15, true, 0, 16},
      {"encrypt 17, padding", Direction::kEncrypt, Missing::kNothing, 17, true, 0, 32},
      {"decrypt 17, padding", Direction::kDecrypt, Missing::kNothing, 17, true, 8, 0},
  };
  const Bytes input(64, 0x11);
  const Bytes prefix = {'p', 'r', 'e'};
  for (const Case& c : cases) {
    RBBuffer out;
    out.Write(prefix.data(), 3);
    unsigned char* array = out.GetArray();
    const char* data = c.missing == Missing::kData ? nullptr : Chars(input);
    const char* key = c.missing == Missing::kKey ? nullptr : Chars(kKey);
    int result = c.direction == Direction::kEncrypt
                     ? CipherEncrypt(data, c.len, out, key, 16, c.padding)
                     : CipherDecrypt(data, c.len, out, key, 16, c.padding);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(out.GetLen(), 3 + c.appended) << c.name;
    EXPECT_EQ(Bytes(out.GetArray(), out.GetArray() + 3), prefix) << c.name;
    if (result != 0 && c.direction == Direction::kEncrypt) {
      EXPECT_EQ(out.GetArray(), array) << c.name;
      EXPECT_EQ(out.GetWriteCapacity(), 3) << c.name;
    }
  }
}

// A request whose padded length does not fit in an int is refused before a
// single input byte is read: the 16-byte input below stands for gigabytes.
TEST_P(AesRefusals, LengthsBeyondIntAreRefusedBeforeReading) {
  struct Case {
    Direction direction;
    unsigned len;
    bool padding;
  } cases[] = {
      {Direction::kEncrypt, INT_MAX - 15, true},  // a multiple of 16 gains a whole block
      {Direction::kEncrypt, INT_MAX - 5, true},   // padded to exactly INT_MAX + 1
      {Direction::kEncrypt, 0x80000000u, false}, {Direction::kEncrypt, UINT_MAX, true},
      {Direction::kDecrypt, 0x80000000u, false}, {Direction::kDecrypt, 0xFFFFFFF0u, true},
  };
  const Bytes input(16, 0);
  for (const Case& c : cases) {
    RBBuffer out;
    int result = c.direction == Direction::kEncrypt
                     ? CipherEncrypt(Chars(input), c.len, out, Chars(kKey), 16, c.padding)
                     : CipherDecrypt(Chars(input), c.len, out, Chars(kKey), 16, c.padding);
    EXPECT_EQ(result, 8) << c.len;
    EXPECT_EQ(out.GetArray(), nullptr) << c.len;
  }
}

TEST_P(AesOutput, AppendsAfterExistingBytesWithOneReservation) {
  std::mt19937 rng(5);
  Bytes prefix = RandomBytes(rng, 7);
  Bytes plain = RandomBytes(rng, 40);
  Bytes cipher = Encrypted(plain, kKey, true);

  RBBuffer out;
  out.Write(prefix.data(), 7);
  ASSERT_EQ(Encrypt(plain, out, kKey, true), 0);
  EXPECT_EQ(Contents(out), Concat(prefix, cipher));
  EXPECT_EQ(out.GetWriteCapacity(), 7 + 48);

  RBBuffer back;
  back.Write(prefix.data(), 7);
  ASSERT_EQ(Decrypt(cipher, back, kKey, true), 0);
  EXPECT_EQ(Contents(back), Concat(prefix, plain));
}

// Decryption with padding leaves zeros, never plaintext, after the new write
// position: after success (removed padding) and after a refused final byte.
TEST_P(AesOutput, SpareRoomIsZeroedAfterDecryptionWithPadding) {
  std::mt19937 rng(6);
  Bytes plain = RandomBytes(rng, 20);
  Bytes good = Encrypted(plain, kKey, true);
  Bytes badBlock(16, 0x42);
  badBlock[15] = 17;
  Bytes bad = Concat(good, Reference(badBlock, kKey));
  const Bytes prefix = {'a', 'b'};
  for (const Bytes* cipher : {&good, &bad}) {
    RBBuffer out;
    out.Write(prefix.data(), 2);
    ASSERT_EQ(out.EnsureWriteSize(200), 0);
    memset(out.GetWritePtr(0), 0xAA, 200);
    int result = Decrypt(*cipher, out, kKey, true);
    EXPECT_EQ(result, cipher == &good ? 0 : 8);
    EXPECT_EQ(Contents(out), cipher == &good ? Concat(prefix, plain) : prefix);
    for (int i = out.GetWritePos(); i <= out.GetWriteCapacity(); ++i) {
      ASSERT_EQ(out.GetArray()[i], 0) << "offset " << i << ", result " << result;
    }
  }
}

// Input that lies in the output buffer itself survives the buffer's growth.
TEST_P(AesOutput, InputInsideTheOutputBuffer) {
  std::mt19937 rng(7);
  Bytes plain = RandomBytes(rng, 40);
  Bytes cipher = Encrypted(plain, kKey, true);

  RBBuffer out;
  out.Write(plain.data(), 40);
  ASSERT_EQ(
      CipherEncrypt(reinterpret_cast<const char*>(out.GetArray()), 40, out, Chars(kKey), 16, 1), 0);
  EXPECT_EQ(Contents(out), Concat(plain, cipher));

  RBBuffer back;
  back.Write(cipher.data(), cipher.size());
  ASSERT_EQ(
      CipherDecrypt(reinterpret_cast<const char*>(back.GetArray()), 48, back, Chars(kKey), 16, 1),
      0);
  EXPECT_EQ(Contents(back), Concat(cipher, plain));
}

// Input inside a block that the output buffer took over by Attach, away from
// its start: the buffer reports capacity 0 there, yet the first growth frees
// that block. A 64-byte block, 40 bytes from offset 16, a partial last block.
TEST_P(AesOutput, InputInsideAnAttachedBlockAwayFromItsStart) {
  std::mt19937 rng(9);
  const Bytes block = RandomBytes(rng, 64);
  const Bytes plain(block.begin() + 16, block.begin() + 56);
  const Bytes cipher = Encrypted(plain, kKey, true);

  RBBuffer out;
  unsigned char* attached = new unsigned char[64];
  memcpy(attached, block.data(), 64);
  out.Attach(attached, 64);
  ASSERT_EQ(
      CipherEncrypt(reinterpret_cast<const char*>(attached + 16), 40, out, Chars(kKey), 16, 1), 0);
  EXPECT_EQ(Contents(out), Concat(block, cipher));

  // Decryption of two whole blocks lying at offset 16 of an attached block.
  Bytes held = Concat(Bytes(16, 0x5a), Concat(cipher, Bytes(16, 0xa5)));
  RBBuffer back;
  unsigned char* attachedCipher = new unsigned char[held.size()];
  memcpy(attachedCipher, held.data(), held.size());
  back.Attach(attachedCipher, static_cast<int>(held.size()));
  ASSERT_EQ(CipherDecrypt(reinterpret_cast<const char*>(attachedCipher + 16), 48, back, Chars(kKey),
                          16, 1),
            0);
  EXPECT_EQ(Contents(back), Concat(held, plain));
}

// A key kept in the output buffer itself (a header before the result) is taken
// before the result's room is reserved: that growth frees the array it lay in.
TEST_P(AesOutput, KeyInsideTheOutputBuffer) {
  std::mt19937 rng(8);
  const Bytes key = RandomBytes(rng, 16);
  for (bool padding : {true, false}) {
    const Bytes plain = RandomBytes(rng, 32);
    const Bytes cipher = Encrypted(plain, key, padding);
    struct Case {
      Direction direction;
      const Bytes& input;
      const Bytes& result;
    } cases[] = {{Direction::kEncrypt, plain, cipher}, {Direction::kDecrypt, cipher, plain}};
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.direction == Direction::kEncrypt ? "encrypt" : "decrypt") +
                   (padding ? ", padding" : ", no padding"));
      RBBuffer out;
      out.Write(key.data(), 16);  // full to capacity: the result must grow the array
      ASSERT_EQ(out.GetWriteCapacity(), 16);
      const char* keyInOut = reinterpret_cast<const char*>(out.GetArray());
      const unsigned len = static_cast<unsigned>(c.input.size());
      int result = c.direction == Direction::kEncrypt
                       ? CipherEncrypt(Chars(c.input), len, out, keyInOut, 16, padding)
                       : CipherDecrypt(Chars(c.input), len, out, keyInOut, 16, padding);
      EXPECT_EQ(result, 0);
      EXPECT_EQ(Contents(out), Concat(key, c.result));
    }
  }
}

}  // namespace
