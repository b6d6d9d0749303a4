// The region file readers and the building of the name index on arbitrary
// file bytes. myfgets and myrgets must stay inside their 512-byte buffers,
// leave what they report NUL-terminated and agree with a plain model of one
// line; the block reader of the natives must read every line as myrgets does;
// the index must hold the first name of every code of the file.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/region_input_file.h"
#include "region/byte_sources.h"
#include "region/line_readers.h"
#include "region/region.h"
#include "region/region_index.h"

namespace {

using vok::region::kFieldMaxLength;
using vok::region::kFieldSize;
using vok::region::kSlotCount;

void Check(bool condition) {
  if (!condition) abort();
}

constexpr int kGuard = 16;
constexpr char kGuardBytes[kGuard + 1] = "GGGGGGGGGGGGGGGG";

// myrgets's buffers with a guard zone behind each one.
struct Line {
  char components[kSlotCount * kFieldSize + kGuard];
  char key[kFieldSize + kGuard];
  char name[kFieldSize + kGuard];
  int level;

  Line() {
    memset(components, 'G', sizeof components);
    memset(key, 'G', sizeof key);
    memset(name, 'G', sizeof name);
  }
  char* slot(int i) { return components + i * kFieldSize; }
  bool GuardsIntact() const {
    return memcmp(components + kSlotCount * kFieldSize, kGuardBytes, kGuard) == 0 &&
           memcmp(key + kFieldSize, kGuardBytes, kGuard) == 0 &&
           memcmp(name + kFieldSize, kGuardBytes, kGuard) == 0;
  }
};

bool TerminatedWithin(const char* field) { return memchr(field, '\0', kFieldSize) != nullptr; }

// A field as C reads it: up to its first NUL (a NUL in the file is data too).
// The model's texts are views into the input, so modelling a line allocates
// nothing (allocations under ASan cost more than reading the line).
std::string_view AsC(std::string_view field) { return field.substr(0, field.find('\0')); }

// What one complete line (without its newline) must read as.
struct Model {
  int level = 0;
  int slot_count = 0;
  std::string_view slots[kSlotCount];
  std::string_view key;
  std::string_view name;
};

Model ModelOf(std::string_view line) {
  Model m;
  const size_t bar = line.find('|');
  const std::string_view code = line.substr(0, bar);
  m.key = code.substr(0, kFieldMaxLength);
  if (bar == std::string_view::npos) return m;  // no entry: level 0, no slot reported
  m.name = line.substr(bar + 1, kFieldMaxLength);
  size_t start = 0;
  for (;;) {
    const size_t underscore = code.find('_', start);
    const std::string_view component = code.substr(start, underscore - start);
    if (m.slot_count < kSlotCount) m.slots[m.slot_count++] = component.substr(0, kFieldMaxLength);
    ++m.level;
    if (underscore == std::string_view::npos) break;
    start = underscore + 1;
  }
  return m;
}

void CheckMyfgets(const std::string& bytes) {
  FILE* file = vok::region::fuzz::OpenStream(bytes);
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

void CheckMyrgets(const std::string& bytes) {
  FILE* stream = vok::region::fuzz::OpenStream(bytes);
  vok::region::BlockBytes block_bytes(vok::region::fuzz::RewoundInput());
  Line line;
  Line block_line;
  size_t start = 0;
  for (;;) {
    const int result = myrgets(stream, line.components, &line.level, line.key, line.name);
    const int block_result = vok::region::ReadRegionLine(
        block_bytes, block_line.components, &block_line.level, block_line.key, block_line.name);
    Check(line.GuardsIntact() && block_line.GuardsIntact());
    Check(result == block_result);
    if (result == EOF) {
      Check(bytes.find('\n', start) == std::string::npos);
      break;
    }
    Check(result == 0);
    const size_t newline = bytes.find('\n', start);
    Check(newline != std::string::npos);
    const Model expected = ModelOf(std::string_view(bytes).substr(start, newline - start));
    start = newline + 1;

    Check(line.level == expected.level && block_line.level == expected.level);
    Check(TerminatedWithin(line.key) && AsC(expected.key) == line.key);
    Check(AsC(expected.key) == block_line.key);
    Check(TerminatedWithin(line.name) && AsC(expected.name) == line.name);
    Check(AsC(expected.name) == block_line.name);
    for (int i = 0; i < expected.slot_count; ++i) {
      Check(TerminatedWithin(line.slot(i)) && AsC(expected.slots[i]) == line.slot(i));
      Check(AsC(expected.slots[i]) == block_line.slot(i));
    }
  }
  fclose(stream);
}

void CheckIndex(const std::string& bytes) {
  // Built twice, as buildFromFile builds: the second replaces the first.
  for (int build = 0; build < 2; ++build) {
    vok::region::ReplaceIndexFromFile(vok::region::fuzz::RewoundInput());
  }
  // Every line with a "|" is an entry; the first line of a code gives its name.
  struct Entry {
    const RegionNode* node;
    size_t order;  // the entry's place in the file
    std::string_view name;
  };
  // An entry takes two bytes at least ("|" and a newline), so one block each.
  std::vector<Entry> entries;
  std::vector<int> buckets;
  entries.reserve(bytes.size() / 2 + 1);
  buckets.reserve(bytes.size() / 2 + 1);
  const std::string_view file(bytes);
  size_t start = 0;
  while (start < file.size()) {
    size_t newline = file.find('\n', start);
    if (newline == std::string_view::npos) newline = file.size();
    const std::string_view line = file.substr(start, newline - start);
    start = newline + 1;
    const size_t bar = line.find('|');
    if (bar == std::string_view::npos) continue;
    const std::string_view code_text = AsC(line.substr(0, bar).substr(0, kFieldMaxLength));
    char code[kFieldSize];
    memcpy(code, code_text.data(), code_text.size());
    code[code_text.size()] = '\0';
    const int hash = BKDRHash(code);
    buckets.push_back(vok::region::BucketOf(hash));
    const RegionNode* node = findNode(code);
    Check(node != nullptr);
    Check(node->hash == hash);
    // findNode gives one node per code, so the entries of a code are those of its node.
    entries.push_back({node, entries.size(), AsC(line.substr(bar + 1, kFieldMaxLength))});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::less<const RegionNode*>()(a.node, b.node) ||
           (a.node == b.node && a.order < b.order);
  });
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i == 0 || entries[i].node != entries[i - 1].node) {
      Check(entries[i].name == entries[i].node->name);
    }
  }
  release();
  int occupied;
  vok::region::OccupiedBuckets(&occupied);
  Check(occupied == 0);
  for (int bucket : buckets) Check(g_regionTable[bucket] == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;  // fmemopen wants at least one byte
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  vok::region::fuzz::HoldInput(bytes);
  CheckMyfgets(bytes);
  CheckMyrgets(bytes);
  CheckIndex(bytes);
  return 0;
}
