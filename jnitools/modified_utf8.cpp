#include "jnitools/modified_utf8.h"

#include <stdint.h>
#include <string.h>

namespace vok {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;
// What DecodeOne gives for an ill-formed sequence; no character has this value.
constexpr uint32_t kIllFormed = 0xFFFFFFFF;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the sequence at p (never past its NUL terminator) into *code_point
// and returns its length; an ill-formed sequence gives kIllFormed and the
// length of its maximal subpart (at least 1). As in Java's own decoder, an
// encoded surrogate (ED A0..BF ..) is one ill-formed sequence, not three.
int DecodeOne(const unsigned char* p, uint32_t* code_point) {
  const unsigned char lead = p[0];
  if (lead < 0x80) {
    *code_point = lead;
    return 1;
  }
  int length;
  uint32_t value;
  // The allowed range of the second byte depends on the lead: it excludes
  // overlong forms and values above U+10FFFF.
  unsigned char second_min = 0x80;
  unsigned char second_max = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) second_min = 0xA0;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) second_min = 0x90;
    if (lead == 0xF4) second_max = 0x8F;
  } else {
    *code_point = kIllFormed;
    return 1;
  }
  if (p[1] < second_min || p[1] > second_max) {
    *code_point = kIllFormed;
    return 1;
  }
  value = (value << 6) | (p[1] & 0x3F);
  for (int i = 2; i < length; ++i) {
    if (!IsContinuation(p[i])) {
      *code_point = kIllFormed;
      return i;
    }
    value = (value << 6) | (p[i] & 0x3F);
  }
  *code_point = value >= 0xD800 && value <= 0xDFFF ? kIllFormed : value;
  return length;
}

void AppendThreeBytes(uint32_t unit, std::string* out) {
  out->push_back(static_cast<char>(0xE0 | (unit >> 12)));
  out->push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
  out->push_back(static_cast<char>(0x80 | (unit & 0x3F)));
}

}  // namespace

bool IsModifiedUtf8(const char* s) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    if (*p < 0x80) {
      ++p;
      continue;
    }
    uint32_t code_point;
    const int length = DecodeOne(p, &code_point);
    if (code_point == kIllFormed || length == 4) return false;
    p += length;
  }
  return true;
}

std::string ToModifiedUtf8(const char* s) {
  std::string out;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    uint32_t code_point;
    p += DecodeOne(p, &code_point);
    if (code_point == kIllFormed) code_point = kReplacement;
    if (code_point < 0x80) {
      out.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
      out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
      AppendThreeBytes(code_point, &out);
    } else {
      const uint32_t offset = code_point - 0x10000;
      AppendThreeBytes(0xD800 | (offset >> 10), &out);
      AppendThreeBytes(0xDC00 | (offset & 0x3FF), &out);
    }
  }
  return out;
}

const char* FileNameOfModifiedUtf8(const char* path, std::string* storage) {
  if (path == nullptr) return nullptr;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(path);
  // Only C0 (an encoded NUL) and ED (a surrogate) lead anything to change.
  bool changes = false;
  for (const unsigned char* q = p; *q; ++q) {
    if (*q == 0xC0 && q[1] == 0x80) return nullptr;
    if (*q == 0xED) changes = true;
  }
  if (!changes) return path;
  storage->clear();
  while (*p) {
    // A high surrogate (ED A0..AF xx) followed by a low one (ED B0..BF xx).
    if (p[0] == 0xED && (p[1] & 0xF0) == 0xA0 && IsContinuation(p[2]) && p[3] == 0xED &&
        (p[4] & 0xF0) == 0xB0 && IsContinuation(p[5])) {
      const uint32_t high = 0xD000 | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
      const uint32_t low = 0xD000 | ((p[4] & 0x3F) << 6) | (p[5] & 0x3F);
      const uint32_t code_point = 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
      storage->push_back(static_cast<char>(0xF0 | (code_point >> 18)));
      storage->push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
      storage->push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
      storage->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
      p += 6;
      continue;
    }
    storage->push_back(static_cast<char>(*p++));
  }
  return storage->c_str();
}

}  // namespace vok
