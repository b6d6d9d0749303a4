// The constant-time check, run under valgrind's memcheck (ct_check.sh): every
// byte of the keys and the data is marked undefined, so that memcheck reports
// each branch taken on them and each address computed from them. The one
// dependence allowed, the final byte of a decryption with padding, is made
// public where the ECB layer reads it (aes/declassify.h), in this program's
// own build of the AES sources only.
//
//   ct_check library   each cipher this CPU runs as memcheck presents it (it
//                      hides VAES, whose instructions it cannot run), the
//                      32-bit bitsliced cipher built for this host too, their
//                      key schedules, the ECB layer over each, and the
//                      exported AESECBEncrypt / AESECBDecrypt: must be clean.
//   ct_check control   OpenSSL's table-driven AES_set_encrypt_key and
//                      AES_ecb_encrypt: must be reported, or the check sees
//                      nothing.
#include <valgrind/memcheck.h>
#include <vok/vok_toolkit.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "aes/aes_block.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>

namespace vok::aes {
const BlockCipher& ConstantTime32Cipher();  // ct32_on_host.cpp
}

namespace {

using Bytes = std::vector<unsigned char>;
using vok::aes::BlockCipher;

std::mt19937 g_rng(2323);

Bytes Random(size_t n) {
  Bytes out(n);
  for (auto& b : out) b = static_cast<unsigned char>(g_rng());
  return out;
}

void Secret(const void* p, size_t n) { VALGRIND_MAKE_MEM_UNDEFINED(p, n); }
void Public(const void* p, size_t n) { VALGRIND_MAKE_MEM_DEFINED(p, n); }

// The key schedules and the block functions over every lane count a cipher
// has (1 to 17 blocks).
void CheckBlocks(const BlockCipher& cipher) {
  Bytes key = Random(16);
  Bytes in = Random(17 * vok::aes::kBlockSize);
  Bytes out(in.size());
  for (bool encrypt : {true, false}) {
    vok::aes::Schedule schedule;
    Secret(key.data(), key.size());
    (encrypt ? cipher.setEncryptKey : cipher.setDecryptKey)(key.data(), &schedule);
    for (size_t blocks : {1u, 2u, 3u, 4u, 5u, 8u, 9u, 16u, 17u}) {
      Secret(in.data(), in.size());
      (encrypt ? cipher.encrypt : cipher.decrypt)(schedule, in.data(), out.data(), blocks);
    }
  }
}

// The ECB layer with one cipher (null: the exported functions): lengths with
// and without a partial block, padding on and off, keys shorter and longer
// than 16 bytes (their lengths are public), decryption of valid and of
// badly padded data. Only the codes are looked at, once made public.
void CheckEcb(const BlockCipher* cipher) {
  for (size_t n : {1u, 15u, 16u, 17u, 100u, 256u, 16u * 17 + 5}) {
    for (size_t key_len : {7u, 16u, 20u}) {
      for (bool padding : {true, false}) {
        Bytes key = Random(key_len);
        Bytes data = Random(n);
        const char* k = reinterpret_cast<const char*>(key.data());
        auto len = static_cast<unsigned>(n);
        RBBuffer sealed;
        Secret(key.data(), key.size());
        Secret(data.data(), data.size());
        const char* d = reinterpret_cast<const char*>(data.data());
        int code = cipher ? vok::aes::EcbEncrypt(*cipher, d, len, sealed, k, key_len, padding)
                          : AESECBEncrypt(d, len, sealed, k, key_len, padding);
        Public(&code, sizeof code);
        // Its ciphertext, and the data itself read as ciphertext (a bad final
        // byte, most of the time, with padding).
        const int sealed_len = code == 0 ? sealed.GetLen() : 0;
        for (int round = 0; round < 2; ++round) {
          const unsigned char* in = round == 0 ? sealed.GetArray() : data.data();
          unsigned in_len = round == 0 ? static_cast<unsigned>(sealed_len) : len / 16 * 16;
          if (!in || in_len == 0) continue;
          Secret(in, in_len);
          Secret(key.data(), key.size());
          RBBuffer plain;
          const char* c = reinterpret_cast<const char*>(in);
          int result = cipher ? vok::aes::EcbDecrypt(*cipher, c, in_len, plain, k, key_len, padding)
                              : AESECBDecrypt(c, in_len, plain, k, key_len, padding);
          Public(&result, sizeof result);
        }
      }
    }
  }
}

int Library() {
  const BlockCipher* ciphers[vok::aes::kMaxCiphers];
  size_t count = vok::aes::AvailableCiphers(ciphers);
  std::vector<const BlockCipher*> checked(ciphers, ciphers + count);
  checked.push_back(&vok::aes::ConstantTime32Cipher());
  for (const BlockCipher* cipher : checked) {
    std::string name = cipher == checked.back() ? "constant-time (32-bit)" : cipher->name;
    printf("ct_check: %s: key schedules, blocks, the ECB layer\n", name.c_str());
    CheckBlocks(*cipher);
    CheckEcb(cipher);
  }
  printf("ct_check: AESECBEncrypt / AESECBDecrypt (%s)\n", vok::aes::ChosenCipher().name);
  CheckEcb(nullptr);
  bool vaes = false;
  for (const BlockCipher* cipher : checked) vaes = vaes || std::string(cipher->name) == "vaes";
  if (!vaes) printf("ct_check: no vaes: valgrind cannot run its instructions, and hides them\n");
  return 0;
}

int Control() {
  Bytes key = Random(16);
  Bytes in = Random(64);
  Bytes out(in.size());
  AES_KEY schedule;
  Secret(key.data(), key.size());
  AES_set_encrypt_key(key.data(), 128, &schedule);
  Secret(in.data(), in.size());
  for (size_t i = 0; i < in.size(); i += 16) {
    AES_ecb_encrypt(in.data() + i, out.data() + i, &schedule, AES_ENCRYPT);
  }
  printf("ct_check: control ran: OpenSSL's table-driven AES\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "library") return Library();
  if (mode == "control") return Control();
  fprintf(stderr, "usage: ct_check library|control (under valgrind: ct_check.sh)\n");
  return 2;
}
