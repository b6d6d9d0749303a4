// The three listing rules on arbitrary files, with the name index built from
// the same bytes. Each listing must list exactly the lines that myrgets reads
// with the listing's level, parent and a key in the index, in file order, each
// node with the component of its first listing; counted parents only grow; and
// every text that would reach Java must be valid modified UTF-8.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vok/region.h>

#include <map>
#include <string>
#include <vector>

#include "fuzz/region_input_file.h"
#include "jnitools/modified_utf8.h"
#include "region/region_index.h"
#include "region/region_listing.h"
#include "region/region_readers.h"

namespace {

using vok::region::kFieldSize;
using vok::region::kSlotCount;

void Check(bool condition) {
  if (!condition) abort();
}

// One line as myrgets reads it.
struct ReadLine {
  int level;
  std::string slots[kSlotCount];
  std::string key;
};

// The input's lines as myrgets reads them: the first `count` of `lines`. The
// lines are kept for the whole run and written over, so that their strings'
// memory is reused rather than taken anew for every line of every input.
struct ReadLines {
  std::vector<ReadLine> lines;
  size_t count = 0;

  const ReadLine* begin() const { return lines.data(); }
  const ReadLine* end() const { return lines.data() + count; }
};

const ReadLines& ReadAll(const std::string& bytes) {
  static ReadLines read;
  read.count = 0;
  FILE* file = vok::region::fuzz::OpenStream(bytes.data(), bytes.size());
  char components[kSlotCount * kFieldSize];
  char key[kFieldSize];
  char name[kFieldSize];
  int level;
  while (myrgets(file, components, &level, key, name) != EOF) {
    if (read.count == read.lines.size()) read.lines.emplace_back();
    ReadLine& line = read.lines[read.count++];
    line.level = level;
    line.key.assign(key);
    for (int i = 0; i < kSlotCount; ++i) {
      if (i < level) {
        line.slots[i].assign(components + i * kFieldSize);
      } else {
        line.slots[i].clear();
      }
    }
  }
  fclose(file);
  return read;
}

// Valid modified UTF-8: sequences of one to three bytes, no NUL, nothing else.
bool IsValidModifiedUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = s[i];
    int length = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 0;
    if (b == 0 || length == 0 || i + length > s.size()) return false;
    for (int k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

void CheckShown(const RegionNode* node) {
  Check(node->component != nullptr && memchr(node->component, '\0', kFieldSize) != nullptr);
  for (const char* text : {node->component, node->name}) {
    const std::string shown = vok::ToModifiedUtf8(text);
    Check(IsValidModifiedUtf8(shown));
    Check(vok::IsModifiedUtf8(text) == (shown == text));
  }
}

// The component each node got from its first listing; it never changes.
std::map<const RegionNode*, std::string> first_components;

// The listing must be the lines that `wanted` accepts whose key is in the
// index, in file order, each node showing the component of its first listing.
template <typename Wanted>
void CheckListing(const std::vector<RegionNode*>& listed, const ReadLines& lines, int slot,
                  Wanted wanted) {
  size_t next = 0;
  for (const ReadLine& line : lines) {
    if (!wanted(line)) continue;
    RegionNode* node = findNode(line.key.c_str());
    if (node == nullptr) continue;
    Check(next < listed.size() && listed[next] == node);
    ++next;
    CheckShown(node);
    // Looked up before adding, so that a node listed again allocates nothing.
    auto first = first_components.find(node);
    if (first == first_components.end())
      first = first_components.emplace(node, line.slots[slot]).first;
    Check(first->second == node->component);
  }
  Check(next == listed.size());
}

// A C string argument ends at its first NUL.
std::string AsC(const std::string& s) { return s.substr(0, s.find('\0')); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::string country = AsC(provider.ConsumeRandomLengthString(16));
  const std::string province = AsC(provider.ConsumeRandomLengthString(16));
  const std::string bytes = provider.ConsumeRemainingBytesAsString();
  if (bytes.empty()) return 0;  // fmemopen wants at least one byte

  release();
  first_components.clear();
  vok::region::fuzz::HoldInput(bytes.data(), bytes.size());
  vok::region::ReplaceIndexFromFile(vok::region::fuzz::RewoundInput());
  const ReadLines& lines = ReadAll(bytes);

  auto select = [&](auto rule) { return rule(vok::region::fuzz::RewoundInput()); };

  const auto countries = select([](int f) { return vok::region::SelectCountries(f); });
  CheckListing(countries, lines, 0, [](const ReadLine& l) { return l.level == 1; });

  // The first listed country, and the fuzzed one, as the parent of provinces.
  for (const std::string& parent :
       {countries.empty() ? country : std::string(countries[0]->component), country}) {
    const auto provinces =
        select([&](int f) { return vok::region::SelectProvinces(f, parent.c_str()); });
    CheckListing(provinces, lines, 1,
                 [&](const ReadLine& l) { return l.level == 2 && l.slots[0] == parent; });
    const std::string child = provinces.empty() ? province : provinces[0]->component;
    const auto cities =
        select([&](int f) { return vok::region::SelectCities(f, parent.c_str(), child.c_str()); });
    CheckListing(cities, lines, 2, [&](const ReadLine& l) {
      return l.level == 3 && l.slots[0] == parent && l.slots[1] == child;
    });
  }
  // Every node that a line's code finds: no count has overflowed.
  for (const ReadLine& line : lines) {
    if (const RegionNode* node = findNode(line.key.c_str())) Check(node->childCount >= 0);
  }
  release();
  // Nothing of this input is left allocated, so libFuzzer has no leak to look
  // for (the kept lines grow only on an input of more or longer lines than any
  // before, which libFuzzer then runs once more to see that it is balanced).
  first_components.clear();
  return 0;
}
