// Filling the name index from a region file: the file's entries are read
// line by line, each made a node and linked into its bucket's chain, each
// chain in file order.
#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "region/region_index.h"
#include "region/region_readers.h"

namespace vok::region {

namespace {

// Calls on_entry(code, code_room, name, name_room) for every line of the file
// that has a "|", in file order: the code and the name as C text of at most
// 511 bytes, each ending at its first NUL or after its room.
template <typename OnEntry>
void ForEachEntry(int fd, OnEntry on_entry) {
  BlockBytes bytes(fd);
  char code[kFieldSize];
  char name[kFieldSize];
  for (;;) {
    // Whole lines found with memchr: a line is one entry, as ReadIndexEntry reads it.
    const char* begin;
    const char* end;
    if (bytes.NextLine(&begin, &end)) {
      const char* bar = static_cast<const char*>(memchr(begin, '|', end - begin));
      if (bar != nullptr) {
        on_entry(begin, std::min<size_t>(bar - begin, kFieldMaxLength), bar + 1,
                 std::min<size_t>(end - bar - 1, kFieldMaxLength));
      }
      continue;
    }
    // A line longer than a block, or the end of the file: byte by byte.
    switch (ReadIndexEntry(bytes, code, name)) {
      case IndexEntry::kEntry:
        on_entry(code, kFieldSize, name, kFieldSize);
        break;
      case IndexEntry::kNoEntry:
        break;
      case IndexEntry::kEnd:
        return;
    }
  }
}

// Builds into an empty index in blocks, for files the grouped build cannot
// hold: each node at the front of its chain, then every chain reversed into
// file order, so that no chain is walked and no tail is kept per bucket (a
// table-sized block, which Scudo would map afresh for every build).
void BuildStreaming(int fd) {
  ForEachEntry(fd, [&](const char* code, size_t code_room, const char* name, size_t name_room) {
    size_t key_length;
    const int hash = BoundedBKDRHash(code, code_room, &key_length);
    const char* name_nul = static_cast<const char*>(memchr(name, '\0', name_room));
    const size_t name_length = name_nul ? name_nul - name : name_room;
    RegionNode* node = MakeNode(code, key_length, name, name_length, hash);
    // A node whose memory cannot be had is left out rather than added half-made.
    if (node) LinkAtFront(node);
  });
  ReverseChains();
}

// Bucket-grouped build: the whole file is read into memory, its entries sorted
// by bucket (stably, so each chain keeps file order), and the nodes made in
// that order. A chain's nodes and their texts then lie side by side, so a
// lookup walks neighbouring memory, and the table is written in order with no
// pass over the chains afterwards (bench/run-region.sh, the app's path:
// getLocName on the stress file, and the first build).
// A file larger than this is built in blocks: the grouped build holds the
// whole file and 32 bytes a line while it runs.
size_t GroupedBuildLimit() { return RegionBlockSize() * 1024; }
struct Entry {
  uint32_t code;  // offsets into the file's bytes
  uint32_t name;
  int hash;
  uint16_t code_length;
  uint16_t name_length;
};

// Sorts count entries stably by bucket, a byte of the bucket per pass, with
// scratch as the second list; the sorted entries end in *entries.
void SortByBucket(Entry** entries, Entry** scratch, size_t count) {
  Entry* from = *entries;
  Entry* to = *scratch;
  for (int shift = 0; shift < 16; shift += 8) {
    StableBytePass(from, to, count,
                   [shift](const Entry& e) { return (BucketOf(e.hash) >> shift) & 0xFF; });
    std::swap(from, to);
  }
  *entries = from;
  *scratch = to;
}

// Reads the rest of the regular file on fd (no further than the size fstat
// gives) into a new block of *size bytes; null when the file is not regular,
// larger than the limit, or memory or a read fails.
char* ReadWhole(int fd, size_t* size) {
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return nullptr;
  const off_t at = lseek(fd, 0, SEEK_CUR);
  if (at < 0 || at > info.st_size) return nullptr;
  const uint64_t left = static_cast<uint64_t>(info.st_size - at);
  if (left > GroupedBuildLimit()) return nullptr;
  char* bytes = static_cast<char*>(malloc(left + 1));
  if (bytes == nullptr) return nullptr;
  size_t got = 0;
  while (got < left) {
    const ssize_t n = read(fd, bytes + got, left - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  *size = got;
  return bytes;
}

// The grouped build; false, having read nothing or gone back to where it
// began reading, when it cannot be made (the streaming build then runs).
bool BuildGrouped(int fd) {
  const off_t start = lseek(fd, 0, SEEK_CUR);
  if (start < 0) return false;
  size_t size = 0;
  char* bytes = ReadWhole(fd, &size);
  if (bytes == nullptr) {
    lseek(fd, start, SEEK_SET);
    return false;
  }
  size_t lines = 0;
  for (const char* p = bytes; (p = static_cast<const char*>(memchr(p, '\n', bytes + size - p)));
       ++p) {
    ++lines;
  }
  ++lines;  // a last line without newline
  Entry* entries = static_cast<Entry*>(malloc(lines * sizeof(Entry)));
  Entry* scratch = static_cast<Entry*>(malloc(lines * sizeof(Entry)));
  if (entries == nullptr || scratch == nullptr) {
    free(entries);
    free(scratch);
    free(bytes);
    lseek(fd, start, SEEK_SET);
    return false;
  }
  // The lines as ReadIndexEntry reads them: a line with a "|" is an entry, its
  // code and name each cut to 511 bytes and ending at a NUL.
  size_t count = 0;
  for (const char* begin = bytes; begin < bytes + size;) {
    const char* newline = static_cast<const char*>(memchr(begin, '\n', bytes + size - begin));
    const char* end = newline ? newline : bytes + size;
    const char* bar = static_cast<const char*>(memchr(begin, '|', end - begin));
    if (bar != nullptr) {
      size_t code_length;
      const int hash =
          BoundedBKDRHash(begin, std::min<size_t>(bar - begin, kFieldMaxLength), &code_length);
      const char* name = bar + 1;
      const size_t name_room = std::min<size_t>(end - name, kFieldMaxLength);
      const char* name_nul = static_cast<const char*>(memchr(name, '\0', name_room));
      entries[count++] = {static_cast<uint32_t>(begin - bytes), static_cast<uint32_t>(name - bytes),
                          hash, static_cast<uint16_t>(code_length),
                          static_cast<uint16_t>(name_nul ? name_nul - name : name_room)};
    }
    begin = end + 1;
  }
  SortByBucket(&entries, &scratch, count);
  RegionNode* last = nullptr;
  for (size_t i = 0; i < count; ++i) {
    const Entry& e = entries[i];
    RegionNode* node =
        MakeNode(bytes + e.code, e.code_length, bytes + e.name, e.name_length, e.hash);
    // A node whose memory cannot be had is left out rather than added half-made.
    if (node == nullptr) continue;
    LinkBehind(node, last && BucketOf(last->hash) == BucketOf(e.hash) ? last : nullptr);
    last = node;
  }
  free(entries);
  free(scratch);
  free(bytes);
  return true;
}

}  // namespace

void ReplaceIndexFromFile(int fd) {
  release();
  if (!BuildGrouped(fd)) BuildStreaming(fd);
}

}  // namespace vok::region
