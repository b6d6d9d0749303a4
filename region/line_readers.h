// Internal side of the region file readers: the field sizes, and the two line
// readers written once over any byte source (byte_sources.h). The exported
// myrgets reads a caller's stream through StreamBytes; passes over a file that
// a native opened read it through BlockBytes, with the same results.
#ifndef VOK_REGION_LINE_READERS_H
#define VOK_REGION_LINE_READERS_H

#include <limits.h>
#include <stdio.h>

#include "region/byte_sources.h"

namespace vok::region {

// Every field a reader stores (a component, a key, a name) goes into a buffer
// of this many bytes: at most 511 bytes of text and a NUL.
constexpr int kFieldSize = 512;
constexpr int kFieldMaxLength = kFieldSize - 1;
// Component slots of one line: country, province, city.
constexpr int kSlotCount = 3;

// The buffers of one line as myrgets fills them.
struct RegionLine {
  char components[kSlotCount * kFieldSize];
  char key[kFieldSize];
  char name[kFieldSize];
  int level;

  const char* slot(int i) const { return components + i * kFieldSize; }
};

// Whether a byte (or EOF) ends a component: "_", "|", newline or EOF. One
// table lookup a byte instead of four comparisons.
inline bool EndsComponent(int byte) {
  static constexpr struct Table {
    bool ends[257] = {};
    constexpr Table() {
      ends[0] = true;  // EOF, -1
      ends['_' + 1] = ends['|' + 1] = ends['\n' + 1] = true;
    }
  } kTable;
  return kTable.ends[byte + 1];
}

// myrgets over any byte source: 0 for a complete line, EOF when the source
// ended before a newline (no level written; what was written is terminated).
//
// The level counts the "_" of the code and the "|". After the first "|" every
// byte up to the newline is name. A line without "|" (a blank one too) is no
// entry: level 0. A component, the key or the name is cut to 511 bytes inside
// its buffer, and a fourth or later component goes into no slot, though the
// key holds it (cut) and the level counts it.
template <typename Bytes>
int ReadRegionLine(Bytes& in, char* components, int* level, char* key, char* name) {
  int separators = 0;               // "_" and "|" seen so far
  char* slot = components;          // slot of the current component; null from the fourth on
  int in_slot = 0;                  // bytes stored in the current slot
  int slot_room = kFieldMaxLength;  // bytes the current slot may still take
  int in_key = 0;                   // bytes stored in the key
  for (;;) {
    const int byte = in.Next();
    if (!EndsComponent(byte)) {
      // The rooms count down to 0, so a byte costs two tests, not four.
      if (slot_room) {
        slot[in_slot++] = static_cast<char>(byte);
        --slot_room;
      }
      if (in_key != kFieldMaxLength) key[in_key++] = static_cast<char>(byte);
      continue;
    }
    if (slot) slot[in_slot] = '\0';
    if (byte == '_') {
      if (in_key < kFieldMaxLength) key[in_key++] = '_';
      if (separators < INT_MAX) ++separators;
      slot = separators < kSlotCount ? components + separators * kFieldSize : nullptr;
      in_slot = 0;
      slot_room = slot ? kFieldMaxLength : 0;
      continue;
    }
    key[in_key] = '\0';
    if (byte == EOF) return EOF;
    if (byte == '\n') {  // no "|" on the line
      name[0] = '\0';
      *level = 0;
      return 0;
    }
    // The "|": the rest of the line is the name.
    if (separators < INT_MAX) ++separators;
    int in_name;
    const bool complete = in.CopyToNewline(name, kFieldMaxLength, &in_name);
    name[in_name] = '\0';
    if (!complete) return EOF;
    *level = separators;
    return 0;
  }
}

template <typename Bytes>
int ReadRegionLine(Bytes& in, RegionLine* line) {
  return ReadRegionLine(in, line->components, &line->level, line->key, line->name);
}

// What ReadIndexEntry found.
enum class IndexEntry {
  kEntry,    // a line with a "|": code and name are filled
  kNoEntry,  // a line without "|" (a blank line too): nothing to add
  kEnd,      // no bytes left
};

// One line of a region file for the name index: the code is the bytes before
// the first "|", the name the bytes after it up to the newline or the end of
// the file. Each is cut to 511 bytes (the rest of the field dropped), so no
// byte of one line reaches another.
template <typename Bytes>
IndexEntry ReadIndexEntry(Bytes& in, char* code, char* name) {
  int byte = in.Next();
  if (byte == EOF) return IndexEntry::kEnd;
  int in_code = 0;
  while (byte != EOF && byte != '\n' && byte != '|') {
    if (in_code < kFieldMaxLength) code[in_code++] = static_cast<char>(byte);
    byte = in.Next();
  }
  code[in_code] = '\0';
  if (byte != '|') {
    name[0] = '\0';
    return IndexEntry::kNoEntry;
  }
  int in_name;
  in.CopyToNewline(name, kFieldMaxLength, &in_name);
  name[in_name] = '\0';
  return IndexEntry::kEntry;
}

}  // namespace vok::region

#endif  // VOK_REGION_LINE_READERS_H
