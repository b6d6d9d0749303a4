// Compiled with the library's flags (fuzz/CMakeLists.txt): see the header.
#include "fuzz/region_block_reader.h"

#include <optional>

#include "fuzz/region_small_limits.h"
#include "region/region_readers.h"

namespace vok::region::fuzz {

namespace {

// The current pass, which lives until the next input starts another.
std::optional<BlockBytes> pass;

}  // namespace

void StartBlockPass(int fd) { pass.emplace(fd); }

int ReadBlockLine(char* components, int* level, char* key, char* name) {
  return ReadRegionLine(*pass, components, level, key, name);
}

}  // namespace vok::region::fuzz

namespace vok::region {

size_t RegionBlockSize() { return fuzz::kFuzzBlockSize; }

}  // namespace vok::region
