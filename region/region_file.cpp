#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "region/region_readers.h"

namespace vok::region {

RegionFile::RegionFile(const char* path) {
  if (path == nullptr) return;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  fd_ = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return;
  // The open file itself is checked, so nothing can swap the path in between.
  struct stat info;
  if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    Close();
    return;
  }
  // Reads of a regular file then wait for the disk as usual.
  const int flags = fcntl(fd_, F_GETFL);
  if (flags == -1 || fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) == -1) Close();
}

void RegionFile::Close() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
}

}  // namespace vok::region
