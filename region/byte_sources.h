// Where the region line readers take their bytes from. Each source gives the
// bytes of a stream in order as unsigned values, then EOF (at the end of the
// file or on a read error), exactly as getc would.
#ifndef VOK_REGION_BYTE_SOURCES_H
#define VOK_REGION_BYTE_SOURCES_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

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

#endif  // VOK_REGION_BYTE_SOURCES_H
