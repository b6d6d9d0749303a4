#include "region/line_readers.h"

namespace vok::region {

namespace {

// Stores byte and the bytes after it up to (and consuming) the newline, the
// end of the file or, when stop_at_bar, the first "|"; keeps at most 511 of
// them, NUL-terminated. Returns the byte that ended the field.
int ReadField(FILE* file, int byte, char* out, bool stop_at_bar) {
  int stored = 0;
  while (byte != EOF && byte != '\n' && !(stop_at_bar && byte == '|')) {
    if (stored < kFieldMaxLength) out[stored++] = static_cast<char>(byte);
    byte = getc_unlocked(file);
  }
  out[stored] = '\0';
  return byte;
}

}  // namespace

IndexEntry ReadIndexEntryUnlocked(FILE* file, char* code, char* name) {
  const int first = getc_unlocked(file);
  if (first == EOF) return IndexEntry::kEnd;
  if (ReadField(file, first, code, /*stop_at_bar=*/true) != '|') {
    name[0] = '\0';
    return IndexEntry::kNoEntry;
  }
  ReadField(file, getc_unlocked(file), name, /*stop_at_bar=*/false);
  return IndexEntry::kEntry;
}

}  // namespace vok::region
