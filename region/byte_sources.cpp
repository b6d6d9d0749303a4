#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "region/region_readers.h"

namespace vok::region {

namespace {

// One block for the process, in static storage, not one from the heap per
// pass (bench/run-region.sh, the app's path: the listings under Scudo). Region
// calls are made one at a time, so one pass at a time reads a file; a pass
// that finds the block taken (a caller breaking that rule) takes one of its
// own from the heap.
alignas(64) char g_processBlock[kProcessBlockSize];
std::atomic<bool> g_processBlockTaken{false};

}  // namespace

__attribute__((weak)) size_t RegionBlockSize() { return kProcessBlockSize; }

bool StreamBytes::CopyToNewline(char* out, int room, int* kept) {
  int stored = 0;
  for (;;) {
    const int byte = getc_unlocked(file_);
    if (byte == EOF || byte == '\n') {
      *kept = stored;
      return byte == '\n';
    }
    if (stored < room) out[stored++] = static_cast<char>(byte);
  }
}

BlockBytes::BlockBytes(int fd) : fd_(fd), block_size_(RegionBlockSize()) {
  if (block_size_ <= kProcessBlockSize && !g_processBlockTaken.exchange(true)) {
    block_ = g_processBlock;
  } else {
    block_ = static_cast<char*>(malloc(block_size_));
  }
  struct stat info;
  if (fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
    unread_ = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
  }
  if (block_ == nullptr || unread_ == 0) ended_ = true;
}

BlockBytes::~BlockBytes() {
  if (block_ == g_processBlock) {
    g_processBlockTaken.store(false);
  } else {
    free(block_);
  }
}

size_t BlockBytes::ReadInto(size_t kept) {
  const size_t wanted = static_cast<size_t>(std::min<uint64_t>(block_size_ - kept, unread_));
  ssize_t got;
  do {
    got = read(fd_, block_ + kept, wanted);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    ended_ = true;
    return 0;
  }
  unread_ -= static_cast<uint64_t>(got);
  // The whole size is read: the file has ended for this pass without another read().
  if (unread_ == 0) ended_ = true;
  return static_cast<size_t>(got);
}

bool BlockBytes::Fill() {
  // Once a read has found the end, the pass reads no more: the bytes have
  // ended, and another read() would only say so again.
  if (ended_) return false;
  const size_t got = ReadInto(0);
  next_ = block_;
  end_ = block_ + got;
  return got > 0;
}

bool BlockBytes::NextLineAfterRead(const char** begin, const char** end) {
  for (;;) {
    const size_t left = end_ - next_;
    if (left == block_size_ || ended_) return false;
    if (left > 0) memmove(block_, next_, left);
    next_ = block_;
    end_ = block_ + left + ReadInto(left);
    if (end_ == block_ + left) return false;
    const char* newline =
        static_cast<const char*>(memchr(block_ + left, '\n', end_ - block_ - left));
    if (newline) {
      *begin = next_;
      *end = newline;
      next_ = newline + 1;
      return true;
    }
  }
}

bool BlockBytes::CopyToNewline(char* out, int room, int* kept) {
  int stored = 0;
  for (;;) {
    if (next_ == end_ && !Fill()) {
      *kept = stored;
      return false;
    }
    const char* newline = static_cast<const char*>(memchr(next_, '\n', end_ - next_));
    const char* stop = newline ? newline : end_;
    const int take = room - stored < stop - next_ ? room - stored : static_cast<int>(stop - next_);
    memcpy(out + stored, next_, take);
    stored += take;
    if (newline) {
      next_ = newline + 1;
      *kept = stored;
      return true;
    }
    next_ = end_;
  }
}

bool LineBytes::CopyToNewline(char* out, int room, int* kept) {
  if (!newline_left_) {
    *kept = 0;
    return false;
  }
  const int left = static_cast<int>(end_ - next_);
  const int take = left < room ? left : room;
  memcpy(out, next_, take);
  next_ = end_;
  newline_left_ = false;
  *kept = take;
  return true;
}

}  // namespace vok::region
