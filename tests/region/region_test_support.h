// Helpers of the region tests: files made from test text, and an index that
// is empty before and after each test.
#ifndef VOK_TESTS_REGION_TEST_SUPPORT_H
#define VOK_TESTS_REGION_TEST_SUPPORT_H

#include <gtest/gtest.h>
#include <signal.h>
#include <stddef.h>
#include <stdio.h>
#include <vok/region.h>

#include <string>
#include <utility>
#include <vector>

namespace vok::region::test {

// The block size of every test linked with this support (the library's
// RegionBlockSize is this file's), unless SetTestBlockSize changes it.
constexpr size_t kTestBlockSize = 128;
void SetTestBlockSize(size_t bytes);

// Builds the entries of the file open on fd into the index, which must be
// empty: the first build of a process, without the natives.
void AddEntriesFromFile(int fd);

// Ends the test process with a message when the scope takes longer than
// seconds: a pass that never ends fails at once instead of stalling the run.
class Watchdog {
 public:
  Watchdog(const char* what, unsigned seconds);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  struct sigaction before_;
};

// An anonymous temporary file holding bytes, positioned at its start; read it
// as a stream (get) or through its descriptor (fd), not both.
class BytesFile {
 public:
  explicit BytesFile(const std::string& bytes) : file_(tmpfile()) {
    fwrite(bytes.data(), 1, bytes.size(), file_);
    rewind(file_);
  }
  ~BytesFile() { fclose(file_); }
  BytesFile(const BytesFile&) = delete;
  BytesFile& operator=(const BytesFile&) = delete;

  FILE* get() const { return file_; }
  int fd() const { return fileno(file_); }

 private:
  FILE* file_;
};

// A named file in the temporary folder holding bytes, removed afterwards.
class NamedFile {
 public:
  explicit NamedFile(const std::string& bytes);
  ~NamedFile();
  NamedFile(const NamedFile&) = delete;
  NamedFile& operator=(const NamedFile&) = delete;

  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

// Every node of the index as (key, name), bucket by bucket, each chain in order.
std::vector<std::pair<std::string, std::string>> AllEntries();

// Tests that use the process-wide index start and end with it empty.
class RegionIndexTest : public ::testing::Test {
 protected:
  void SetUp() override { release(); }
  void TearDown() override { release(); }
};

}  // namespace vok::region::test

#endif  // VOK_TESTS_REGION_TEST_SUPPORT_H
