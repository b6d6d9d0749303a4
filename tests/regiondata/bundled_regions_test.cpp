// The bundled data/regions_zh_CN.txt through the library's own index and
// listings, on every build (the cross builds under qemu too): the level that a
// Chinese user picks, a city of a province, answers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vok/region.h>

#include <string>
#include <vector>

#include "region/region_index.h"
#include "region/region_listing.h"
#include "tests/region/region_test_support.h"

namespace {

using vok::region::test::AddEntriesFromFile;
using vok::region::SelectCities;
using vok::region::SelectProvinces;

// The bundled file, open for one listing or build.
class BundledFile {
 public:
  BundledFile() : fd_(open(VOK_BUNDLED_REGIONS, O_RDONLY | O_CLOEXEC)) {}
  // A failed open leaves -1, which is not closed.
  ~BundledFile() {
    if (fd_ >= 0) close(fd_);
  }
  // A copy would close the same descriptor twice.
  BundledFile(const BundledFile&) = delete;
  BundledFile& operator=(const BundledFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// component|name, and " +" where children were counted, as the tool shows it.
std::vector<std::string> Show(const std::vector<RegionNode*>& nodes) {
  std::vector<std::string> shown;
  for (const RegionNode* n : nodes) {
    // A province GD whose cities were counted shows as "GD|广东省 +", without the suffix when its
    // count is 0.
    shown.push_back(std::string(n->component) + "|" + n->name + (n->childCount != 0 ? " +" : ""));
  }
  return shown;
}

// Every listing opens the file anew, because a listing reads on from the descriptor's position and
// leaves it at the end. The codes and names shown come from the index that SetUp built, so a line
// counts only if both have it.
class BundledRegionsTest : public vok::region::test::RegionIndexTest {
 protected:
  void SetUp() override {
    // The base class empties the index first, which AddEntriesFromFile insists on.
    RegionIndexTest::SetUp();
    BundledFile file;
    // A fatal failure here keeps the test body from running on an empty index.
    ASSERT_GE(file.fd(), 0) << VOK_BUNDLED_REGIONS;
    AddEntriesFromFile(file.fd());
  }
  std::vector<std::string> Provinces(const char* country) {
    BundledFile file;
    return Show(SelectProvinces(file.fd(), country));
  }
  std::vector<std::string> Cities(const char* country, const char* province) {
    BundledFile file;
    return Show(SelectCities(file.fd(), country, province));
  }
};

TEST_F(BundledRegionsTest, ChinasProvincesListTheirCities) {
  const std::vector<std::string> guangdong = Cities("CN", "GD");
  // Fatal, since the element accesses below need a list of this size.
  ASSERT_EQ(guangdong.size(), 21u);
  EXPECT_EQ(guangdong.front(), "440100|广州市");
  EXPECT_EQ(guangdong[2], "440300|深圳市");
  EXPECT_EQ(guangdong.back(), "445300|云浮市");

  const std::vector<std::string> chongqing = Cities("CN", "CQ");
  ASSERT_EQ(chongqing.size(), 38u);
  EXPECT_EQ(chongqing.front(), "500101|万州区");

  const std::vector<std::string> henan = Cities("CN", "HA");
  ASSERT_FALSE(henan.empty());
  EXPECT_EQ(henan.back(), "419001|济源市") << "a county-level unit run by its province";
}

TEST_F(BundledRegionsTest, EveryMainlandProvinceHasCitiesHongKongMacauTaiwanNone) {
  const std::vector<std::string> provinces = Provinces("CN");
  ASSERT_EQ(provinces.size(), 34u);
  for (const std::string& p : provinces) {
    const std::string code = p.substr(0, p.find('|'));
    const bool none = code == "HK" || code == "MO" || code == "TW";
    // The suffix must be there exactly when the code is none of the three: "GD|广东省 +" ends in " +"
    // and passes, and HK passes only without it. The size check comes first because size() - 2
    // would wrap round on a shorter string and compare would throw.
    EXPECT_EQ(p.size() > 2 && p.compare(p.size() - 2, 2, " +") == 0, !none) << p;
  }
}

TEST_F(BundledRegionsTest, NewCitiesAreFoundByTheirCode) {
  struct Case {
    const char* key;
    const char* name;
  };
  const Case cases[] = {
      {"CN_GD_440300", "深圳市"}, {"CN_BJ_110108", "海淀区"}, {"CN_XJ_659001", "石河子市"},
      {"CN_GD", "广东省"},        {"GB_ENG_LND", "伦敦市"},
  };
  for (const Case& c : cases) {
    const RegionNode* node = findNode(c.key);
    // Fatal, as the next line reads the node; the first missing key ends the test.
    ASSERT_NE(node, nullptr) << c.key;
    EXPECT_STREQ(node->name, c.name) << c.key;
  }
  // A lookup takes the whole key: the first ten characters of CN_GD_440300 find nothing.
  EXPECT_EQ(findNode("CN_GD_4403"), nullptr) << "the third component is the six-digit code";
  EXPECT_EQ(findNode("CN_HK_810000"), nullptr);
}

}  // namespace
