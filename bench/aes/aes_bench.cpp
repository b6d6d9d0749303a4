// AESECBEncrypt and AESECBDecrypt (with padding) side by side, in one run, with
// OpenSSL's EVP AES-128-ECB (the ceiling: OpenSSL's best code for this CPU,
// linked into this benchmark only), the loop of OpenSSL's block functions that
// the library used before (a fresh key schedule per message), and the
// library's constant-time cipher alone (what CPUs without AES instructions
// run), at several message sizes. Rounds alternate; medians are compared and
// each ratio is printed beside its goal.
#include <vok/vok_toolkit.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "aes/aes_block.h"
#include "bench/aes/bare_aes.h"

// After bare_aes.h, which lets this file call the deprecated block functions.
#include <openssl/evp.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 9;
constexpr double kRoundSeconds = 0.02;

unsigned g_sink = 0;
int g_missed = 0;

// Nanoseconds per call of fn, one round of `calls` calls.
double TimeRound(const std::function<void()>& fn, long calls) {
  auto start = Clock::now();
  for (long i = 0; i < calls; ++i) fn();
  std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
  return elapsed.count() / static_cast<double>(calls);
}

long CallsPerRound(const std::function<void()>& fn) {
  long calls = 1;
  while (TimeRound(fn, calls) * static_cast<double>(calls) < kRoundSeconds * 1e9 / 4) calls *= 2;
  return calls * 4;
}

// Median nanoseconds per call of each function, rounds interleaved.
std::vector<double> Measure(const std::vector<std::function<void()>>& fns) {
  std::vector<long> calls;
  for (const auto& fn : fns) calls.push_back(CallsPerRound(fn));
  std::vector<std::vector<double>> times(fns.size());
  for (int round = 0; round < kRounds; ++round) {
    for (size_t k = 0; k < fns.size(); ++k) times[k].push_back(TimeRound(fns[k], calls[k]));
  }
  std::vector<double> medians;
  for (auto& t : times) {
    std::sort(t.begin(), t.end());
    medians.push_back(t[t.size() / 2]);
  }
  return medians;
}

// One ratio of throughputs (same bytes on both sides: the inverse time ratio),
// with its goal when it has one.
void Ratio(const char* what, double ratio, double goal) {
  if (goal > 0) {
    bool met = ratio >= goal;
    if (!met) ++g_missed;
    printf("    %-34s %7.2fx   goal >= %.1fx  %s\n", what, ratio, goal, met ? "met" : "NOT MET");
  } else {
    printf("    %-34s %7.2fx   (no goal)\n", what, ratio);
  }
}

double GBps(size_t bytes, double ns) { return static_cast<double>(bytes) / ns; }

// EVP AES-128-ECB without padding over the already padded blocks, one context
// initialised per message as a caller with a fresh key would.
void Evp(EVP_CIPHER_CTX* ctx, const unsigned char* key, bool encrypt, const unsigned char* in,
         size_t len, unsigned char* out) {
  int written = 0;
  EVP_CipherInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0);
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  EVP_CipherUpdate(ctx, out, &written, in, static_cast<int>(len));
}

}  // namespace

int main() {
  std::mt19937 rng(42);
  unsigned char key[16];
  for (auto& b : key) b = static_cast<unsigned char>(rng());
  const char* keyChars = reinterpret_cast<const char*>(key);
  const vok::aes::BlockCipher& chosen = vok::aes::ChosenCipher();
  const vok::aes::BlockCipher& software = vok::aes::ConstantTimeCipher();
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  printf(
      "AES-128-ECB with padding; sizes are plaintext bytes; every side ciphers the same padded\n"
      "blocks, the library into one reused RBBuffer. The library runs its %s cipher.\n",
      chosen.name);
  for (size_t size : {size_t{64}, size_t{1024}, size_t{64 * 1024}, size_t{1024 * 1024}}) {
    size_t padded = (size / 16 + 1) * 16;
    std::vector<unsigned char> plain(padded, static_cast<unsigned char>(padded - size));
    for (size_t i = 0; i < size; ++i) plain[i] = static_cast<unsigned char>(rng());
    std::vector<unsigned char> cipher(padded), scratch(padded);
    vok::bench::BareAes(plain.data(), padded, cipher.data(), key, true);

    for (bool encrypt : {true, false}) {
      const unsigned char* in = encrypt ? plain.data() : cipher.data();
      const char* inChars = reinterpret_cast<const char*>(in);
      unsigned len = static_cast<unsigned>(encrypt ? size : padded);
      RBBuffer out;
      auto library = [&] {
        out.SetWritePos(0);
        if (encrypt) {
          AESECBEncrypt(inChars, len, out, keyChars, 16, 1);
        } else {
          AESECBDecrypt(inChars, len, out, keyChars, 16, 1);
        }
        g_sink += out.GetArray()[0];
      };
      auto constantTime = [&] {
        out.SetWritePos(0);
        if (encrypt) {
          vok::aes::EcbEncrypt(software, inChars, len, out, keyChars, 16, 1);
        } else {
          vok::aes::EcbDecrypt(software, inChars, len, out, keyChars, 16, 1);
        }
        g_sink += out.GetArray()[0];
      };
      auto blockLoop = [&] {
        vok::bench::BareAes(in, padded, scratch.data(), key, encrypt);
        g_sink += scratch[0];
      };
      auto evp = [&] {
        Evp(ctx, key, encrypt, in, padded, scratch.data());
        g_sink += scratch[0];
      };
      std::vector<double> t = Measure({library, evp, blockLoop, constantTime});
      printf(
          "%s %8zu B  library %.2f GB/s  EVP %.2f GB/s  block loop %.2f GB/s  constant-time %.3f "
          "GB/s\n",
          encrypt ? "AESECBEncrypt" : "AESECBDecrypt", size, GBps(padded, t[0]), GBps(padded, t[1]),
          GBps(padded, t[2]), GBps(padded, t[3]));
      bool large = size >= 64 * 1024;
      Ratio("library / EVP", t[1] / t[0], large ? 0.8 : 0);
      Ratio("library / block loop", t[2] / t[0], size == 64 ? 5.0 : 0);
      Ratio("constant-time / block loop", t[2] / t[3], 0);

      RBBuffer check;
      int code = encrypt ? AESECBEncrypt(inChars, len, check, keyChars, 16, 1)
                         : AESECBDecrypt(inChars, len, check, keyChars, 16, 1);
      const std::vector<unsigned char>& expected = encrypt ? cipher : plain;
      if (code != 0 || memcmp(check.GetArray(), expected.data(), encrypt ? padded : size) != 0) {
        fprintf(stderr, "the library's result differs from OpenSSL's\n");
        return 1;
      }
    }
  }
  EVP_CIPHER_CTX_free(ctx);
  printf("goals missed: %d\n", g_missed);
  return g_sink == 0xFFFFFFFFu ? 2 : 0;
}
