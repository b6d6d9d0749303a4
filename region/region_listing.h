// The listings, one part of the region decoder: the three listing rules over
// a region file, without any Java (region_listing.cpp; the natives that make
// Region objects of them are region_natives.h's). Each reads the file open on
// fd from its current position to its end once, returns the index nodes of
// the lines it lists in file order (a node listed twice appears twice), sets
// `component` on nodes listed for the first time and raises `childCount` on
// the parents of the child lines it counts. Lines whose key is not in the
// index are not listed; child lines whose parent is not in it count for nothing.
#ifndef VOK_REGION_REGION_LISTING_H
#define VOK_REGION_REGION_LISTING_H

#include <vok/region.h>

#include <vector>

namespace vok::region {

// Country lines (level 1) are listed; province lines (level 2) count for their
// country.
std::vector<RegionNode*> SelectCountries(int fd);

// Province lines (level 2) of country are listed; city lines (level 3) of
// country count for their province. A null country lists nothing and leaves
// the file unread.
std::vector<RegionNode*> SelectProvinces(int fd, const char* country);

// City lines (level 3) of province in country are listed; nothing is counted.
// A null country or province lists nothing and leaves the file unread.
std::vector<RegionNode*> SelectCities(int fd, const char* country, const char* province);

}  // namespace vok::region

#endif  // VOK_REGION_REGION_LISTING_H
