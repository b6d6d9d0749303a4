#include "region/region_listing.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include "region/line_readers.h"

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

}  // namespace

std::vector<RegionNode*> SelectCountries(int fd) {
  std::vector<RegionNode*> listed;
  RegionLine line;
  BlockBytes bytes(fd);
  while (ReadRegionLine(bytes, &line) != EOF) {
    if (line.level == 1) {
      if (RegionNode* node = findNode(line.key)) List(node, line.slot(0), &listed);
    } else if (line.level == 2) {
      CountChild(findNode(line.slot(0)));
    }
  }
  return listed;
}

std::vector<RegionNode*> SelectProvinces(int fd, const char* country) {
  std::vector<RegionNode*> listed;
  if (country == nullptr) return listed;
  const ComponentMatcher country_matcher(country);
  RegionLine line;
  char province_key[kFieldSize];
  BlockBytes bytes(fd);
  while (ReadRegionLine(bytes, &line) != EOF) {
    if (line.level != 2 && line.level != 3) continue;
    if (!country_matcher.Matches(line.slot(0))) continue;
    if (line.level == 2) {
      if (RegionNode* node = findNode(line.key)) List(node, line.slot(1), &listed);
    } else if (JoinKey(line.slot(0), line.slot(1), province_key)) {
      CountChild(findNode(province_key));
    }
  }
  return listed;
}

std::vector<RegionNode*> SelectCities(int fd, const char* country, const char* province) {
  std::vector<RegionNode*> listed;
  if (country == nullptr || province == nullptr) return listed;
  const ComponentMatcher country_matcher(country);
  const ComponentMatcher province_matcher(province);
  RegionLine line;
  BlockBytes bytes(fd);
  while (ReadRegionLine(bytes, &line) != EOF) {
    if (line.level != 3) continue;
    if (!country_matcher.Matches(line.slot(0)) || !province_matcher.Matches(line.slot(1))) continue;
    if (RegionNode* node = findNode(line.key)) List(node, line.slot(2), &listed);
  }
  return listed;
}

}  // namespace vok::region
