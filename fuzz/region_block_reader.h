// The natives' block reader as the readers fuzz target drives it. ReadRegionLine
// and BlockBytes's line steps are inline library code: they are compiled here,
// with the library's own instrumentation, rather than in the target, whose
// code is compiled without comparison tracing; the linker keeps one copy of
// such code for the whole binary, and that copy must be the library's.
#ifndef VOK_FUZZ_REGION_BLOCK_READER_H
#define VOK_FUZZ_REGION_BLOCK_READER_H

namespace vok::region::fuzz {

// Starts a pass of the block reader over fd from its current position; the
// pass before it, if any, ends.
void StartBlockPass(int fd);

// The pass's next line, as ReadRegionLine reads it into the buffers of myrgets.
int ReadBlockLine(char* components, int* level, char* key, char* name);

}  // namespace vok::region::fuzz

#endif  // VOK_FUZZ_REGION_BLOCK_READER_H
