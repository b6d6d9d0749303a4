#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vok/region.h>

#include <string>

#include "region/region_index.h"
#include "region/region_listing.h"
#include "region/region_readers.h"
#include "tests/region/region_test_support.h"

namespace {

using vok::region::RegionFile;
using vok::region::test::NamedFile;
using vok::region::test::RegionIndexTest;
using vok::region::test::Watchdog;

// A scratch folder with a region file, a FIFO that no one writes and links to both.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/region-file-XXXXXX";
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    path_ = pattern;
    EXPECT_EQ(mkfifo(fifo().c_str(), 0600), 0);
    EXPECT_EQ(symlink(regions_.path(), link_to_regions().c_str()), 0);
    EXPECT_EQ(symlink(fifo().c_str(), link_to_fifo().c_str()), 0);
  }
  ~ScratchFolder() {
    unlink(link_to_fifo().c_str());
    unlink(link_to_regions().c_str());
    unlink(fifo().c_str());
    rmdir(path_.c_str());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  const char* regions() const { return regions_.path(); }
  std::string fifo() const { return path_ + "/fifo"; }
  std::string link_to_regions() const { return path_ + "/link-to-regions"; }
  std::string link_to_fifo() const { return path_ + "/link-to-fifo"; }

 private:
  NamedFile regions_{"CN|China\n"};
  std::string path_;
};

volatile sig_atomic_t g_alarm_rang = 0;
void OnAlarm(int) { g_alarm_rang = 1; }

// Opens path with an alarm set, so that an open that blocks fails the test
// after a few seconds instead of stalling the run: the handler is installed
// without SA_RESTART, so the alarm breaks the blocked open off.
std::string OpeningWithAnAlarm(const char* path) {
  struct sigaction on_alarm = {};
  struct sigaction before;
  on_alarm.sa_handler = OnAlarm;
  sigaction(SIGALRM, &on_alarm, &before);
  g_alarm_rang = 0;
  alarm(5);
  const bool open = RegionFile(path).is_open();
  alarm(0);
  sigaction(SIGALRM, &before, nullptr);
  if (g_alarm_rang) return "hung";
  return open ? "open" : "closed";
}

TEST(RegionFile, OpensOnlyRegularFilesAndNeverBlocks) {
  const ScratchFolder folder;
  struct Case {
    const char* what;
    std::string path;
    const char* opening;
  };
  const Case cases[] = {
      {"regular file", folder.regions(), "open"},
      {"link to a regular file", folder.link_to_regions(), "open"},
      {"missing file", "/nonexistent/regions.txt", "closed"},
      {"folder", folder.path(), "closed"},
      {"FIFO without a writer", folder.fifo(), "closed"},
      {"link to a FIFO", folder.link_to_fifo(), "closed"},
      {"/dev/null", "/dev/null", "closed"},
      {"/dev/zero", "/dev/zero", "closed"},
      {"/dev/urandom", "/dev/urandom", "closed"},
  };
  for (const Case& c : cases) EXPECT_EQ(OpeningWithAnAlarm(c.path.c_str()), c.opening) << c.what;
  EXPECT_FALSE(RegionFile(nullptr).is_open());
}

// Some files pass for regular ones yet never end: /proc/self/pagemap reports 0
// bytes and reads on for ever. Every pass reads the size the file reported.
TEST_F(RegionIndexTest, AFileThatReportsNoBytesReadsAsEmpty) {
  const RegionFile probe("/proc/self/pagemap");
  if (!probe.is_open()) GTEST_SKIP() << "no /proc/self/pagemap here";
  const Watchdog watchdog("reading a file that reported 0 bytes", 10);
  addNode("CN", "China");
  vok::region::ReplaceIndexFromFile(RegionFile("/proc/self/pagemap").fd());
  EXPECT_EQ(findNode("CN"), nullptr);
  addNode("CN", "China");
  EXPECT_TRUE(vok::region::SelectCountries(RegionFile("/proc/self/pagemap").fd()).empty());
  EXPECT_TRUE(vok::region::SelectProvinces(RegionFile("/proc/self/pagemap").fd(), "CN").empty());
  EXPECT_TRUE(vok::region::SelectCities(RegionFile("/proc/self/pagemap").fd(), "CN", "BJ").empty());
}

TEST_F(RegionIndexTest, RegionFileIsReadThroughALink) {
  const ScratchFolder folder;
  const RegionFile file(folder.link_to_regions().c_str());
  ASSERT_TRUE(file.is_open());
  vok::region::test::AddEntriesFromFile(file.fd());
  ASSERT_NE(findNode("CN"), nullptr);
  EXPECT_STREQ(findNode("CN")->name, "China");
}

}  // namespace
