#include "tests/region/region_test_support.h"

#include <stdlib.h>
#include <unistd.h>

#include "region/region_index.h"

namespace vok::region::test {

NamedFile::NamedFile(const std::string& bytes) {
  const char* folder = getenv("TMPDIR");
  std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/region-XXXXXX";
  const int fd = mkstemp(pattern.data());
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fd);
  path_ = pattern;
}

NamedFile::~NamedFile() { unlink(path_.c_str()); }

std::vector<std::pair<std::string, std::string>> AllEntries() {
  std::vector<std::pair<std::string, std::string>> entries;
  for (RegionNode* head : g_regionTable) {
    for (RegionNode* node = head; node; node = node->next)
      entries.emplace_back(node->key, node->name);
  }
  return entries;
}

}  // namespace vok::region::test
