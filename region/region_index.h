// Internal side of the region name index: its table (region_table.h), and
// the filling of it from a region file (index_builder.cpp).
#ifndef VOK_REGION_REGION_INDEX_H
#define VOK_REGION_REGION_INDEX_H

#include <vok/region.h>

#include "region/region_table.h"

namespace vok::region {

// Empties the index and adds one node per line of the file open on fd that
// has a "|" (ReadIndexEntry), from the current position to the end, in file
// order: release, then addNode of each entry, with the same result.
void ReplaceIndexFromFile(int fd);

}  // namespace vok::region

#endif  // VOK_REGION_REGION_INDEX_H
