// The region file readers and the building of the name index on arbitrary
// file bytes. myfgets and myrgets must stay inside their 512-byte buffers,
// leave what they report NUL-terminated and agree with a plain model of one
// line; the block reader of the natives must read every line as myrgets does;
// the index must hold the first name of every code of the file.
//
// What the target does beside calling the library is kept cheap, as the
// library's instrumented work is what an input should cost: the model is
// spans of the input found with memchr, compared with memcmp, and nothing of
// the target is allocated or cleared per input that need not be.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vok/region.h>

#include <algorithm>
#include <vector>

#include "fuzz/region_block_reader.h"
#include "fuzz/region_input_file.h"
#include "region/region_index.h"
#include "region/region_readers.h"

namespace {

using vok::region::kFieldMaxLength;
using vok::region::kFieldSize;
using vok::region::kSlotCount;

void Check(bool condition) {
  if (!condition) abort();
}

constexpr int kGuard = 16;

// Whether a guard zone is all 'G', read as two words: a memcmp is a call that
// ASan intercepts, six a line.
bool GuardIntact(const char* zone) {
  constexpr uint64_t kGuardWord = 0x4747474747474747;  // eight 'G'
  static_assert(kGuard == 2 * sizeof kGuardWord);
  uint64_t words[2];
  memcpy(words, zone, sizeof words);
  return words[0] == kGuardWord && words[1] == kGuardWord;
}

// myrgets's buffers with a guard zone behind each one.
struct Line {
  char components[kSlotCount * kFieldSize + kGuard];
  char key[kFieldSize + kGuard];
  char name[kFieldSize + kGuard];
  int level;

  // Every byte 'G': the guards, and no NUL that a reader did not write.
  void Fill() {
    memset(components, 'G', sizeof components);
    memset(key, 'G', sizeof key);
    memset(name, 'G', sizeof name);
  }
  char* slot(int i) { return components + i * kFieldSize; }
  bool GuardsIntact() const {
    return GuardIntact(components + kSlotCount * kFieldSize) && GuardIntact(key + kFieldSize) &&
           GuardIntact(name + kFieldSize);
  }
};

bool TerminatedWithin(const char* field) { return memchr(field, '\0', kFieldSize) != nullptr; }

// Bytes of the input, [begin, end); begin is never null (memchr and memcmp
// must not be given a null pointer, even for no bytes).
struct Span {
  const char* begin;
  const char* end;
};

const char* Find(Span span, char byte) {
  return static_cast<const char*>(memchr(span.begin, byte, span.end - span.begin));
}

// The first 511 bytes of span at most: what a reader keeps of a field.
Span Cut(Span span) {
  return {span.begin,
          span.end - span.begin > kFieldMaxLength ? span.begin + kFieldMaxLength : span.end};
}

// Whether the C text equals span as C reads it: up to its first NUL (a NUL in
// the file is data too).
bool EqualsC(const char* text, Span span) {
  const char* nul = Find(span, '\0');
  const size_t length = (nul ? nul : span.end) - span.begin;
  return strlen(text) == length && memcmp(text, span.begin, length) == 0;
}

// What one complete line (without its newline) must read as.
struct Model {
  int level = 0;
  int slot_count = 0;
  Span slots[kSlotCount];
  Span key;
  Span name;
};

Model ModelOf(Span line) {
  Model m;
  const char* bar = Find(line, '|');
  const Span code{line.begin, bar ? bar : line.end};
  m.key = Cut(code);
  m.name = {line.end, line.end};
  if (bar == nullptr) return m;  // no entry: level 0, no slot reported
  m.name = Cut({bar + 1, line.end});
  for (const char* start = code.begin;;) {
    const char* underscore = Find({start, code.end}, '_');
    const char* end = underscore ? underscore : code.end;
    if (m.slot_count < kSlotCount) m.slots[m.slot_count++] = Cut({start, end});
    ++m.level;
    if (underscore == nullptr) break;
    start = underscore + 1;
  }
  return m;
}

void CheckMyfgets(const uint8_t* data, size_t size) {
  FILE* file = vok::region::fuzz::OpenStream(data, size);
  char buffer[kFieldSize + kGuard];
  memset(buffer, 'G', sizeof buffer);
  for (int call = 0;; ++call) {
    const int result = myfgets(file, kFieldSize, buffer, call % 2 ? '\n' : '|');
    Check(result == 0 || result == EOF);
    Check(TerminatedWithin(buffer));
    Check(buffer[kFieldSize] == 'G');
    if (result == EOF) break;
  }
  fclose(file);
}

void CheckMyrgets(const uint8_t* data, size_t size) {
  FILE* stream = vok::region::fuzz::OpenStream(data, size);
  vok::region::fuzz::StartBlockPass(vok::region::fuzz::RewoundInput());
  // In static storage: on the stack, ASan would poison and unpoison their
  // shadow at every input.
  static Line line;
  static Line block_line;
  line.Fill();
  block_line.Fill();
  const Span file{reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size};
  const char* start = file.begin;
  for (;;) {
    const int result = myrgets(stream, line.components, &line.level, line.key, line.name);
    const int block_result = vok::region::fuzz::ReadBlockLine(
        block_line.components, &block_line.level, block_line.key, block_line.name);
    Check(line.GuardsIntact() && block_line.GuardsIntact());
    Check(result == block_result);
    const char* newline = Find({start, file.end}, '\n');
    if (result == EOF) {
      Check(newline == nullptr);
      break;
    }
    Check(result == 0);
    Check(newline != nullptr);
    const Model expected = ModelOf({start, newline});
    start = newline + 1;

    Check(line.level == expected.level && block_line.level == expected.level);
    Check(TerminatedWithin(line.key) && EqualsC(line.key, expected.key));
    Check(EqualsC(block_line.key, expected.key));
    Check(TerminatedWithin(line.name) && EqualsC(line.name, expected.name));
    Check(EqualsC(block_line.name, expected.name));
    for (int i = 0; i < expected.slot_count; ++i) {
      Check(TerminatedWithin(line.slot(i)) && EqualsC(line.slot(i), expected.slots[i]));
      Check(EqualsC(block_line.slot(i), expected.slots[i]));
    }
  }
  fclose(stream);
}

void CheckIndex(const uint8_t* data, size_t size) {
  // Built twice, as buildFromFile builds: the second replaces the first.
  for (int build = 0; build < 2; ++build) {
    vok::region::ReplaceIndexFromFile(vok::region::fuzz::RewoundInput());
  }
  // Every line with a "|" is an entry; the first line of a code gives its name.
  struct Entry {
    const RegionNode* node;
    size_t order;  // the entry's place in the file
    Span name;
  };
  // Kept for the whole run and emptied per input, so an input allocates nothing here.
  static std::vector<Entry> entries;
  static std::vector<int> buckets;
  entries.clear();
  buckets.clear();
  const Span file{reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size};
  char code[kFieldSize];
  for (const char* start = file.begin; start < file.end;) {
    const char* newline = Find({start, file.end}, '\n');
    const Span line{start, newline ? newline : file.end};
    start = newline ? newline + 1 : file.end;
    const char* bar = Find(line, '|');
    if (bar == nullptr) continue;
    const Span code_text = Cut({line.begin, bar});
    const char* nul = Find(code_text, '\0');
    const size_t code_length = (nul ? nul : code_text.end) - code_text.begin;
    memcpy(code, code_text.begin, code_length);
    code[code_length] = '\0';
    const int hash = BKDRHash(code);
    buckets.push_back(vok::region::BucketOf(hash));
    const RegionNode* node = findNode(code);
    Check(node != nullptr);
    Check(node->hash == hash);
    // findNode gives one node per code, so the entries of a code are those of its node.
    entries.push_back({node, entries.size(), Cut({bar + 1, line.end})});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::less<const RegionNode*>()(a.node, b.node) ||
           (a.node == b.node && a.order < b.order);
  });
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i == 0 || entries[i].node != entries[i - 1].node) {
      Check(EqualsC(entries[i].node->name, entries[i].name));
    }
  }
  release();
  for (int bucket : buckets) Check(g_regionTable[bucket] == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;  // fmemopen wants at least one byte
  vok::region::fuzz::HoldInput(data, size);
  CheckMyfgets(data, size);
  CheckMyrgets(data, size);
  CheckIndex(data, size);
  return 0;
}
