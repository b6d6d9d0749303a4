// Opening a region file for one call.
#ifndef VOK_REGION_REGION_FILE_H
#define VOK_REGION_REGION_FILE_H

#include <stdio.h>

namespace vok::region {

// A region file opened with fopen(path, "rt") and closed with fclose when the
// holder goes away or Close() is called. A null path, a path that cannot be
// opened and a directory (which fopen would open but never read) all leave it
// closed.
class RegionFile {
 public:
  explicit RegionFile(const char* path);
  ~RegionFile() { Close(); }
  RegionFile(const RegionFile&) = delete;
  RegionFile& operator=(const RegionFile&) = delete;

  bool is_open() const { return file_ != nullptr; }
  FILE* get() const { return file_; }
  void Close();

 private:
  FILE* file_ = nullptr;
};

}  // namespace vok::region

#endif  // VOK_REGION_REGION_FILE_H
