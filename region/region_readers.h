// The readers of region files, one part of the region decoder: the field
// sizes of the format, where the readers take their bytes from (a caller's
// stream, or blocks of a file a native opened), the line readers written once
// over any byte source (the exported myfgets and myrgets are in
// line_readers.cpp), and the opening of a region file for one call. Files:
// line_readers.cpp, byte_sources.cpp, region_file.cpp.
#ifndef VOK_REGION_REGION_READERS_H
#define VOK_REGION_REGION_READERS_H

#include <limits.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

// ---- Where the region line readers take their bytes from. Each source gives the
// bytes of a stream in order as unsigned values, then EOF (at the end of the
// file or on a read error), exactly as getc would.

namespace vok::region {

// A stream that its caller may go on reading after us: byte by byte with
// getc_unlocked, so nothing past the consumed bytes is taken. The caller holds
// the stream's lock (StreamLock).
class StreamBytes {
 public:
  explicit StreamBytes(FILE* file) : file_(file) {}

  int Next() { return getc_unlocked(file_); }

  // Consumes the bytes up to and including the next newline, or to the end of
  // the file, and stores the first `room` of them in out. *kept gets the count
  // stored; true when a newline ended the run.
  bool CopyToNewline(char* out, int room, int* kept);

 private:
  FILE* file_;
};

// A file that one pass reads to its end: with read() in blocks into a buffer
// of its own, so that runs of bytes are found with memchr and copied whole. It
// reads ahead of what it hands out, so it is for files that nothing else reads.
// A read error ends the bytes as the end of the file does.
//
// A regular file is read no further than the size fstat gave when the pass
// began: some files that pass for regular ones never end (/proc/self/pagemap
// reads on for ever), and a file that reports 0 bytes reads as empty. The
// block is the process's one (never the stack, since a native may run on a
// thread with a small stack), or one from the heap when that is taken; without
// memory for it the file reads as empty.
class BlockBytes {
 public:
  explicit BlockBytes(int fd);
  ~BlockBytes();
  BlockBytes(const BlockBytes&) = delete;
  BlockBytes& operator=(const BlockBytes&) = delete;

  int Next() { return next_ < end_ ? static_cast<unsigned char>(*next_++) : FillAndNext(); }

  // As StreamBytes::CopyToNewline.
  bool CopyToNewline(char* out, int room, int* kept);

  // Whole lines: the next line, consumed with its newline, as [*begin, *end)
  // without the newline, valid until the next call. False, consuming nothing,
  // when no newline lies within a block's reach: at the end of the file (a
  // last line without newline may be left) and for a line longer than a
  // block. The caller then reads on with Next and CopyToNewline.
  bool NextLine(const char** begin, const char** end) {
    const char* newline =
        next_ < end_ ? static_cast<const char*>(memchr(next_, '\n', end_ - next_)) : nullptr;
    if (newline == nullptr) return NextLineAfterRead(begin, end);
    *begin = next_;
    *end = newline;
    next_ = newline + 1;
    return true;
  }

 private:
  // NextLine when the block holds no newline: the unfinished line moves to the
  // front and more of the file is read behind it.
  bool NextLineAfterRead(const char** begin, const char** end);
  // Reads what follows into the block from byte `kept` on; the bytes read.
  size_t ReadInto(size_t kept);
  bool Fill();
  int FillAndNext() { return Fill() ? static_cast<unsigned char>(*next_++) : EOF; }

  int fd_;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  bool ended_ = false;  // a read found the end of the file (or failed)
  size_t block_size_;
  char* block_;
  uint64_t unread_ = UINT64_MAX;  // bytes of the file the pass may still read
};

// The size of the process's block: what a pass reads at a time.
constexpr size_t kProcessBlockSize = 64 * 1024;

// The block size of a pass: kProcessBlockSize. The tests and fuzz targets link
// a definition of their own (at least 2 bytes), so that short files cross many
// blocks; a pass keeps the size it found when it began.
size_t RegionBlockSize();

// One whole line held in memory, as a source of its bytes and then its
// newline: what BlockBytes would give for it, read again from where it lies.
class LineBytes {
 public:
  LineBytes(const char* begin, const char* end) : next_(begin), end_(end) {}

  int Next() {
    if (next_ < end_) return static_cast<unsigned char>(*next_++);
    if (newline_left_) {
      newline_left_ = false;
      return '\n';
    }
    return EOF;
  }

  // As StreamBytes::CopyToNewline.
  bool CopyToNewline(char* out, int room, int* kept);

 private:
  const char* next_;
  const char* end_;
  bool newline_left_ = true;
};

// Holds a stream's lock for one scope, so that a whole read takes it once.
class StreamLock {
 public:
  explicit StreamLock(FILE* file) : file_(file) { flockfile(file_); }
  ~StreamLock() { funlockfile(file_); }
  StreamLock(const StreamLock&) = delete;
  StreamLock& operator=(const StreamLock&) = delete;

 private:
  FILE* file_;
};

}  // namespace vok::region

// ---- Internal side of the region file readers: the field sizes, and the two line
// readers written once over any byte source (above). The exported
// myrgets reads a caller's stream through StreamBytes; passes over a file that
// a native opened read it through BlockBytes, with the same results.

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

// ---- Opening a region file for one call.

namespace vok::region {

// A region file opened for reading and closed when the holder goes away or
// Close() is called. Only a regular file (a symbolic link to one included) is
// opened: a null path, a path that cannot be opened, a directory, a FIFO, a
// socket or a device all leave it closed. The open never blocks, so a FIFO
// without a writer cannot stall the caller, and a device such as /dev/zero
// cannot be read without end.
class RegionFile {
 public:
  explicit RegionFile(const char* path);
  ~RegionFile() { Close(); }
  RegionFile(const RegionFile&) = delete;
  RegionFile& operator=(const RegionFile&) = delete;

  bool is_open() const { return fd_ >= 0; }
  // The open file's descriptor, or -1.
  int fd() const { return fd_; }
  void Close();

 private:
  int fd_ = -1;
};

}  // namespace vok::region

#endif  // VOK_REGION_REGION_READERS_H
