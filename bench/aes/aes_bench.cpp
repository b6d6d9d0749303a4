// AESECBEncrypt and AESECBDecrypt (with padding) side by side with the bare
// block-function loop over the same padded blocks, at several message sizes.
// Rounds of the two alternate; each side's median is compared.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "bench/aes/bare_aes.h"
#include "jnitools/vok_toolkit.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 9;
constexpr double kRoundSeconds = 0.02;

unsigned g_sink = 0;

// Nanoseconds per call of fn, one round of enough calls to last kRoundSeconds.
template <typename Fn>
double TimeRound(Fn&& fn, long calls) {
  auto start = Clock::now();
  for (long i = 0; i < calls; ++i) fn();
  std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
  return elapsed.count() / static_cast<double>(calls);
}

template <typename Fn>
long CallsPerRound(Fn&& fn) {
  long calls = 1;
  while (TimeRound(fn, calls) * static_cast<double>(calls) < kRoundSeconds * 1e9 / 4) calls *= 2;
  return calls * 4;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Pair {
  double library;
  double bare;
};

template <typename Lib, typename Bare>
Pair Compare(Lib&& library, Bare&& bare) {
  long libCalls = CallsPerRound(library);
  long bareCalls = CallsPerRound(bare);
  std::vector<double> lib, ref;
  for (int round = 0; round < kRounds; ++round) {
    lib.push_back(TimeRound(library, libCalls));
    ref.push_back(TimeRound(bare, bareCalls));
  }
  return {Median(lib), Median(ref)};
}

void Report(const char* name, size_t size, Pair p) {
  // Same bytes on both sides, so the throughput ratio is the inverse time ratio.
  printf("%-14s %8zu B  library %10.0f ns  bare loop %10.0f ns  throughput %5.1f%% of bare\n", name,
         size, p.library, p.bare, 100.0 * p.bare / p.library);
}

}  // namespace

int main() {
  std::mt19937 rng(42);
  unsigned char key[16];
  for (auto& b : key) b = static_cast<unsigned char>(rng());
  const char* keyChars = reinterpret_cast<const char*>(key);
  printf(
      "AES-128-ECB with padding; sizes are plaintext bytes, both sides cipher the same padded\n"
      "blocks; the library appends to one reused RBBuffer (write position reset per message)\n");
  for (size_t size : {size_t{64}, size_t{1024}, size_t{64 * 1024}, size_t{1024 * 1024}}) {
    size_t padded = (size / 16 + 1) * 16;
    std::vector<unsigned char> plain(padded, static_cast<unsigned char>(padded - size));
    for (size_t i = 0; i < size; ++i) plain[i] = static_cast<unsigned char>(rng());
    std::vector<unsigned char> cipher(padded), scratch(padded);
    vok::bench::BareAes(plain.data(), padded, cipher.data(), key, true);

    RBBuffer out;
    auto encrypt = [&] {
      out.SetWritePos(0);
      AESECBEncrypt(reinterpret_cast<const char*>(plain.data()), static_cast<unsigned>(size), out,
                    keyChars, 16, 1);
      g_sink += out.GetArray()[0];
    };
    auto bareEncrypt = [&] {
      vok::bench::BareAes(plain.data(), padded, scratch.data(), key, true);
      g_sink += scratch[0];
    };
    Report("AESECBEncrypt", size, Compare(encrypt, bareEncrypt));

    auto decrypt = [&] {
      out.SetWritePos(0);
      AESECBDecrypt(reinterpret_cast<const char*>(cipher.data()), static_cast<unsigned>(padded),
                    out, keyChars, 16, 1);
      g_sink += out.GetArray()[0];
    };
    auto bareDecrypt = [&] {
      vok::bench::BareAes(cipher.data(), padded, scratch.data(), key, false);
      g_sink += scratch[0];
    };
    Report("AESECBDecrypt", size, Compare(decrypt, bareDecrypt));
    if (memcmp(out.GetArray(), plain.data(), size) != 0) {
      fprintf(stderr, "decryption does not give the plaintext back\n");
      return 1;
    }
  }
  return g_sink == 0xFFFFFFFFu ? 2 : 0;
}
