// Opening a region file for one call.
#ifndef VOK_REGION_REGION_FILE_H
#define VOK_REGION_REGION_FILE_H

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

#endif  // VOK_REGION_REGION_FILE_H
