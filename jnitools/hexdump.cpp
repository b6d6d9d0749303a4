// hexdump: bytes to the log as lines of an upper-case hex offset and up to
// sixteen lower-case hex bytes, each followed by a blank, between a begin and
// an end line. The gate is read anew for every line, so a level changed by
// another thread takes effect from the next line.
#include <vok/vok_toolkit.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "jnitools/log.h"

namespace {

constexpr int kBytesPerLine = 16;
// Longest line: an offset of up to eight digits and its blank, then 16 * 3.
constexpr int kLineSize = 100;
constexpr char kHexDigits[] = "0123456789abcdef";

// Writes the line for `count` bytes at `offset` into `line`. Offsets of five or
// more digits keep their blank: the bytes follow it wherever it falls.
void FormatLine(char (&line)[kLineSize], unsigned offset, const unsigned char* bytes, int count) {
  int pos = snprintf(line, sizeof line, "%04X ", offset);
  for (int k = 0; k < count && pos + 3 < kLineSize; ++k) {
    line[pos++] = kHexDigits[bytes[k] >> 4];
    line[pos++] = kHexDigits[bytes[k] & 0xF];
    line[pos++] = ' ';
  }
  line[pos] = '\0';
}

bool VerboseEnabled() { return vok::LogEnabled(ANDROID_LOG_VERBOSE); }

}  // namespace

void hexdump(const char* buf, int len, const char* tag) {
  if (VerboseEnabled()) {
    // Eight digits hold a 32-bit address; wider addresses are shown in full.
    __android_log_print(ANDROID_LOG_VERBOSE, tag, "-->  hex dump begin, buf=%08" PRIxPTR ", len=%d",
                        reinterpret_cast<uintptr_t>(buf), len);
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(buf);
  // 64-bit offsets: a length close to INT_MAX must not overflow the step.
  for (int64_t offset = 0; offset < len; offset += kBytesPerLine) {
    if (!VerboseEnabled()) continue;  // a skipped line costs no formatting
    const int64_t left = len - offset;
    const int count = left < kBytesPerLine ? static_cast<int>(left) : kBytesPerLine;
    char line[kLineSize];
    FormatLine(line, static_cast<unsigned>(offset), bytes + offset, count);
    __android_log_print(ANDROID_LOG_VERBOSE, tag, "%s", line);
  }
  if (VerboseEnabled()) __android_log_print(ANDROID_LOG_VERBOSE, tag, "<--  hex dump end");
}
