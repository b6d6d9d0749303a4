#include "region/region_file.h"

#include <sys/stat.h>

namespace vok::region {

RegionFile::RegionFile(const char* path) {
  if (path == nullptr) return;
  file_ = fopen(path, "rt");
  if (file_ == nullptr) return;
  struct stat info;
  if (fstat(fileno(file_), &info) != 0 || S_ISDIR(info.st_mode)) Close();
}

void RegionFile::Close() {
  if (file_) {
    fclose(file_);
    file_ = nullptr;
  }
}

}  // namespace vok::region
