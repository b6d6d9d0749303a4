#include "region/region_listing.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include "region/region_index.h"
#include "region/region_readers.h"

namespace vok::region {

namespace {

// A listing argument with its hash taken once: a component matches only when
// it is byte for byte the same, and the hash turns most lines away before any
// string is compared.
class ComponentMatcher {
 public:
  explicit ComponentMatcher(const char* wanted) : wanted_(wanted), hash_(BKDRHash(wanted)) {}
  bool Matches(const char* component) const {
    return BKDRHash(component) == hash_ && strcmp(component, wanted_) == 0;
  }

 private:
  const char* wanted_;
  int hash_;
};

// A listed node keeps the component of its first listing.
void List(RegionNode* node, const char* component, std::vector<RegionNode*>* listed) {
  if (node->component == nullptr) node->component = strdup(component);
  listed->push_back(node);
}

void CountChild(RegionNode* parent) {
  if (parent && parent->childCount < INT_MAX) ++parent->childCount;
}

// Joins two components with "_" into out (kFieldSize bytes); false when the
// key would be longer than 511 bytes, which no key in a region file is.
bool JoinKey(const char* first, const char* second, char* out) {
  const size_t first_length = strlen(first);
  const size_t second_length = strlen(second);
  if (first_length + 1 + second_length > static_cast<size_t>(kFieldMaxLength)) return false;
  memcpy(out, first, first_length);
  out[first_length] = '_';
  memcpy(out + first_length + 1, second, second_length + 1);
  return true;
}

// Whole-line first look: each listing first looks at a line where it lies in
// the block, and most lines (a listing wants one level, or one country, of a
// file of many) are turned away there, by a memcmp or a few bytes of their
// code, with no byte copied (bench/run-region.sh, the listings beside their
// floors). The child lines that only count for their parent are counted there
// too, their parent's key looked up where it lies, when those bytes are the key
// the rule would make (bench/run-region.sh, the app's path: getCountries).
// Every other line that may matter is read as myrgets reads it and goes
// through the listing's rule. A first look only turns away lines that the rule
// would skip and counts only what the rule would count; a line longer than a
// block goes to the rule as read byte by byte. first_look(begin, end) is true
// for a line that the rule must see.
template <typename FirstLook, typename Rule>
void ForEachLine(int fd, FirstLook first_look, Rule rule) {
  BlockBytes bytes(fd);
  RegionLine line;
  for (;;) {
    const char* begin;
    const char* end;
    if (bytes.NextLine(&begin, &end)) {
      if (!first_look(begin, end)) continue;
      LineBytes whole(begin, end);
      ReadRegionLine(whole, &line);
      rule(line);
      continue;
    }
    if (ReadRegionLine(bytes, &line) == EOF) return;
    rule(line);
  }
}

// Counts a child for the parent whose key is [begin, end) as it lies; false,
// counting nothing, when those bytes are not the key that the rule would look
// up (a NUL in them ends the rule's key, and the rule cuts at 511 bytes).
bool CountInPlace(const char* begin, const char* end) {
  const size_t length = end - begin;
  if (length > static_cast<size_t>(kFieldMaxLength) || memchr(begin, '\0', length)) return false;
  size_t hashed;
  const int hash = BoundedBKDRHash(begin, length, &hashed);
  CountChild(FindSpanInTable(begin, length, hash));
  return true;
}

// getCountries' first look: a line of level 1 (a "|" and no "_" before it)
// goes to the rule; one of level 2 counts for its country here; every other
// line is skipped.
bool CountriesFirstLook(const char* begin, const char* end) {
  const char* underscore = nullptr;
  for (const char* p = begin; p != end; ++p) {
    if (*p == '|') return underscore == nullptr || !CountInPlace(begin, underscore);
    if (*p == '_') {
      if (underscore != nullptr) return false;  // level 3 or more
      underscore = p;
    }
  }
  return false;  // no "|": level 0
}

// Whether the line's first component may be `wanted` (of `length` bytes, a C
// text): its first bytes are those, and the component ends after them (at a
// "_", a "|" or a NUL) unless the cut at 511 bytes ends it there.
bool MayStartWith(const char* begin, const char* end, const char* wanted, size_t length) {
  if (static_cast<size_t>(end - begin) <= length || memcmp(begin, wanted, length) != 0)
    return false;
  const char after = begin[length];
  return length >= static_cast<size_t>(kFieldMaxLength) || after == '_' || after == '|' ||
         after == '\0';
}

// The first look of a listing within one country: MayStartWith the country.
auto OfCountry(const char* country) {
  return [country, length = strlen(country)](const char* begin, const char* end) {
    return MayStartWith(begin, end, country, length);
  };
}

// getProvinces' first look: lines of other countries are skipped; a city line
// of the country (the country, "_", and one more "_" before the "|") counts
// for its province, whose key is the line's bytes up to that second "_"; a
// province line and anything unusual go to the rule.
auto ProvincesFirstLook(const char* country) {
  return [country, length = strlen(country)](const char* begin, const char* end) {
    if (!MayStartWith(begin, end, country, length)) return false;
    if (length >= static_cast<size_t>(kFieldMaxLength) || begin[length] != '_') return true;
    const char* second = nullptr;
    for (const char* p = begin + length + 1; p != end; ++p) {
      if (*p == '|') return second == nullptr || !CountInPlace(begin, second);
      if (*p == '_') {
        if (second != nullptr) return false;  // level 4 or more
        second = p;
      }
    }
    return false;  // no "|": level 0
  };
}

}  // namespace

std::vector<RegionNode*> SelectCountries(int fd) {
  std::vector<RegionNode*> listed;
  ForEachLine(fd, CountriesFirstLook, [&](const RegionLine& line) {
    if (line.level == 1) {
      if (RegionNode* node = findNode(line.key)) List(node, line.slot(0), &listed);
    } else if (line.level == 2) {
      CountChild(findNode(line.slot(0)));
    }
  });
  return listed;
}

std::vector<RegionNode*> SelectProvinces(int fd, const char* country) {
  std::vector<RegionNode*> listed;
  if (country == nullptr) return listed;
  const ComponentMatcher country_matcher(country);
  char province_key[kFieldSize];
  ForEachLine(fd, ProvincesFirstLook(country), [&](const RegionLine& line) {
    if (line.level != 2 && line.level != 3) return;
    if (!country_matcher.Matches(line.slot(0))) return;
    if (line.level == 2) {
      if (RegionNode* node = findNode(line.key)) List(node, line.slot(1), &listed);
    } else if (JoinKey(line.slot(0), line.slot(1), province_key)) {
      CountChild(findNode(province_key));
    }
  });
  return listed;
}

std::vector<RegionNode*> SelectCities(int fd, const char* country, const char* province) {
  std::vector<RegionNode*> listed;
  if (country == nullptr || province == nullptr) return listed;
  const ComponentMatcher country_matcher(country);
  const ComponentMatcher province_matcher(province);
  ForEachLine(fd, OfCountry(country), [&](const RegionLine& line) {
    if (line.level != 3) return;
    if (!country_matcher.Matches(line.slot(0)) || !province_matcher.Matches(line.slot(1))) {
      return;
    }
    if (RegionNode* node = findNode(line.key)) List(node, line.slot(2), &listed);
  });
  return listed;
}

}  // namespace vok::region
