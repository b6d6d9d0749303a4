// The file that the natives' passes read in the region fuzz targets: one
// in-memory file for the whole run, holding the current input, so that an
// input costs one write rather than a new file per pass.
#ifndef VOK_FUZZ_REGION_INPUT_FILE_H
#define VOK_FUZZ_REGION_INPUT_FILE_H

#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

namespace vok::region::fuzz {

inline int InputFd() {
  static const int fd = memfd_create("region-input", MFD_CLOEXEC);
  return fd;
}

// Makes the input file hold the input: written over the last input, and cut
// to its length when the input is shorter, so that the pages the file has are
// kept rather than given back and taken again for every input.
inline void HoldInput(const void* data, size_t size) {
  static size_t held = 0;  // the file's length
  const int fd = InputFd();
  if (fd < 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) abort();
  // The write left the file at least `size` long: only a shorter input needs a cut.
  if (size < held && ftruncate(fd, static_cast<off_t>(size)) != 0) abort();
  held = size;
}

// The input file's descriptor, at the start of the file.
inline int RewoundInput() {
  if (lseek(InputFd(), 0, SEEK_SET) != 0) abort();
  return InputFd();
}

// A stream over the input, for the exported readers, with a buffer of the
// target's own: a stream of fmemopen's takes (and ASan fills) a block of 8 KiB
// at its first read, which cost more than reading a small input. One such
// stream is open at a time. It only reads, so the input stays as it is.
inline FILE* OpenStream(const void* data, size_t size) {
  static char buffer[4096];
  FILE* stream = fmemopen(const_cast<void*>(data), size, "r");
  if (stream == nullptr || setvbuf(stream, buffer, _IOFBF, sizeof buffer) != 0) abort();
  return stream;
}

}  // namespace vok::region::fuzz

#endif  // VOK_FUZZ_REGION_INPUT_FILE_H
