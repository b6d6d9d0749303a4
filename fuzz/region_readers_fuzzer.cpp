// The region file readers and the building of the name index on arbitrary
// file bytes. myfgets and myrgets must stay inside their 512-byte buffers,
// leave what they report NUL-terminated and agree with a plain model of one
// line; the block reader of the natives must read every line as myrgets does;
// the index must hold the first name of every code of the file.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <set>
#include <string>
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
    for (int i = 0; i < kGuard; ++i) {
      if (components[kSlotCount * kFieldSize + i] != 'G' || key[kFieldSize + i] != 'G' ||
          name[kFieldSize + i] != 'G') {
        return false;
      }
    }
    return true;
  }
};

bool TerminatedWithin(const char* field) { return memchr(field, '\0', kFieldSize) != nullptr; }

// A field as C reads it: up to its first NUL (a NUL in the file is data too).
std::string AsC(const std::string& field) { return field.substr(0, field.find('\0')); }

// What one complete line (without its newline) must read as.
struct Model {
  int level = 0;
  std::vector<std::string> slots;
  std::string key;
  std::string name;
};

Model ModelOf(const std::string& line) {
  Model m;
  const size_t bar = line.find('|');
  const std::string code = line.substr(0, bar);
  m.key = code.substr(0, kFieldMaxLength);
  if (bar == std::string::npos) return m;  // no entry: level 0, no slot reported
  m.name = line.substr(bar + 1, kFieldMaxLength);
  size_t start = 0;
  for (;;) {
    const size_t underscore = code.find('_', start);
    const std::string component = code.substr(start, underscore - start);
    if (m.slots.size() < kSlotCount) m.slots.push_back(component.substr(0, kFieldMaxLength));
    ++m.level;
    if (underscore == std::string::npos) break;
    start = underscore + 1;
  }
  return m;
}

FILE* Open(const std::string& bytes) {
  return fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r");
}

void CheckMyfgets(const std::string& bytes) {
  FILE* file = Open(bytes);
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
  FILE* stream = Open(bytes);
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
    const Model expected = ModelOf(bytes.substr(start, newline - start));
    start = newline + 1;

    Check(line.level == expected.level && block_line.level == expected.level);
    Check(TerminatedWithin(line.key) && AsC(expected.key) == line.key);
    Check(AsC(expected.key) == block_line.key);
    Check(TerminatedWithin(line.name) && AsC(expected.name) == line.name);
    Check(AsC(expected.name) == block_line.name);
    for (size_t i = 0; i < expected.slots.size(); ++i) {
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
  std::set<std::string> seen;
  std::set<int> buckets;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t newline = bytes.find('\n', start);
    if (newline == std::string::npos) newline = bytes.size();
    const std::string line = bytes.substr(start, newline - start);
    start = newline + 1;
    const size_t bar = line.find('|');
    if (bar == std::string::npos) continue;
    const std::string code = AsC(line.substr(0, bar).substr(0, kFieldMaxLength));
    buckets.insert(vok::region::BucketOf(BKDRHash(code.c_str())));
    const RegionNode* node = findNode(code.c_str());
    Check(node != nullptr);
    Check(node->hash == BKDRHash(code.c_str()));
    if (seen.insert(code).second) Check(AsC(line.substr(bar + 1, kFieldMaxLength)) == node->name);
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
