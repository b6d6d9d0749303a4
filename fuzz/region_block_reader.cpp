// Compiled with the library's flags (fuzz/CMakeLists.txt): see the header.
#include "fuzz/region_block_reader.h"

#include <optional>

#include "region/byte_sources.h"
#include "region/line_readers.h"

namespace vok::region::fuzz {

namespace {

// One pass for the whole run, in static storage: its 64 KiB block on the stack
// would have ASan poison and unpoison 8 KiB of shadow at every input.
std::optional<BlockBytes> pass;

}  // namespace

void StartBlockPass(int fd) { pass.emplace(fd); }

int ReadBlockLine(char* components, int* level, char* key, char* name) {
  return ReadRegionLine(*pass, components, level, key, name);
}

}  // namespace vok::region::fuzz
