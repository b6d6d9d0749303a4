#include "region/byte_sources.h"

#include <errno.h>
#include <string.h>
#include <unistd.h>

namespace vok::region {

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

bool BlockBytes::Fill() {
  ssize_t got;
  do {
    got = read(fd_, block_, sizeof block_);
  } while (got < 0 && errno == EINTR);
  next_ = block_;
  end_ = block_ + (got > 0 ? got : 0);
  return got > 0;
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

}  // namespace vok::region
