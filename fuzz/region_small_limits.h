// Small blocks for the region fuzz targets: the library reads 64 KiB blocks,
// which no input of a fuzzer reaches; with these an input of a few hundred
// bytes crosses many blocks (tools/ci-fuzz.sh lets inputs grow to 16 KiB).
// Every region target links fuzz/region_block_reader.cpp, whose
// RegionBlockSize takes the place of the library's.
#ifndef VOK_FUZZ_REGION_SMALL_LIMITS_H
#define VOK_FUZZ_REGION_SMALL_LIMITS_H

#include <stddef.h>

namespace vok::region::fuzz {

constexpr size_t kFuzzBlockSize = 64;

}  // namespace vok::region::fuzz

#endif  // VOK_FUZZ_REGION_SMALL_LIMITS_H
