// Small blocks for the region fuzz targets, set once at start: the library
// reads 64 KiB blocks, which no input of a fuzzer reaches; with these an
// input of a few hundred bytes crosses many blocks (tools/ci-fuzz.sh lets
// inputs grow to 16 KiB).
#ifndef VOK_FUZZ_REGION_SMALL_LIMITS_H
#define VOK_FUZZ_REGION_SMALL_LIMITS_H

#include "region/byte_sources.h"

namespace vok::region::fuzz {

inline void UseSmallLimits() { SetBlockSize(64); }

}  // namespace vok::region::fuzz

#endif  // VOK_FUZZ_REGION_SMALL_LIMITS_H
