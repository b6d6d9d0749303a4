#include "region/region_listing.h"

#include <gtest/gtest.h>
#include <vok/region.h>

#include <string>
#include <vector>

#include "region/region_index.h"
#include "region/region_readers.h"
#include "tests/region/region_test_support.h"

namespace {

using vok::region::SelectCities;
using vok::region::SelectCountries;
using vok::region::SelectProvinces;
using vok::region::test::AddEntriesFromFile;
using vok::region::test::BytesFile;

// A province line before its country's line, a city whose own code the index
// lacks, a province without cities and a country without provinces.
constexpr char kRegions[] =
    "CN_BJ|Beijing\n"
    "CN|China\n"
    "CN_BJ_HD|Haidian\n"
    "CN_BJ_CY|Chaoyang\n"
    "CN_SH|Shanghai\n"
    "JP|Japan\n"
    "US|United States\n"
    "US_CA|California\n"
    "US_CA_SF|San Francisco\n";

// A listed region as the natives show it.
struct Listed {
  std::string code;
  std::string name;
  bool has_children;
  bool operator==(const Listed& o) const {
    return code == o.code && name == o.name && has_children == o.has_children;
  }
};

std::ostream& operator<<(std::ostream& out, const Listed& r) {
  return out << r.code << "|" << r.name << (r.has_children ? " +" : "");
}

std::vector<Listed> Show(const std::vector<RegionNode*>& nodes) {
  std::vector<Listed> shown;
  for (const RegionNode* n : nodes) shown.push_back({n->component, n->name, n->childCount != 0});
  return shown;
}

class RegionListingTest : public vok::region::test::RegionIndexTest {
 protected:
  void BuildIndex(const std::string& bytes) {
    release();
    BytesFile file(bytes);
    AddEntriesFromFile(file.fd());
  }
  std::vector<Listed> Countries(const std::string& bytes) {
    BytesFile file(bytes);
    return Show(SelectCountries(file.fd()));
  }
  std::vector<Listed> Provinces(const std::string& bytes, const char* country) {
    BytesFile file(bytes);
    return Show(SelectProvinces(file.fd(), country));
  }
  std::vector<Listed> Cities(const std::string& bytes, const char* country, const char* province) {
    BytesFile file(bytes);
    return Show(SelectCities(file.fd(), country, province));
  }
};

TEST_F(RegionListingTest, ListsCountriesInFileOrderWithTheirProvincesCounted) {
  BuildIndex(kRegions);
  const std::vector<Listed> expected = {
      {"CN", "China", true}, {"JP", "Japan", false}, {"US", "United States", true}};
  EXPECT_EQ(Countries(kRegions), expected);
  EXPECT_EQ(Countries(kRegions), expected) << "a second listing gives the same";
}

TEST_F(RegionListingTest, ListsProvincesOfOneCountryWithTheirCitiesCounted) {
  BuildIndex(kRegions);
  const std::vector<Listed> expected = {{"BJ", "Beijing", true}, {"SH", "Shanghai", false}};
  EXPECT_EQ(Provinces(kRegions, "CN"), expected);
}

TEST_F(RegionListingTest, ListsCitiesOfOneProvinceWithoutChildren) {
  BuildIndex(kRegions);
  const std::vector<Listed> expected = {{"HD", "Haidian", false}, {"CY", "Chaoyang", false}};
  EXPECT_EQ(Cities(kRegions, "CN", "BJ"), expected);
}

TEST_F(RegionListingTest, ArgumentsMatchOnlyByteForByte) {
  BuildIndex(kRegions);
  for (const char* country : {"cn", " CN", "CN ", "C", "CN_BJ", ""}) {
    EXPECT_TRUE(Provinces(kRegions, country).empty()) << "'" << country << "'";
  }
  EXPECT_TRUE(Cities(kRegions, "CN", "CN_BJ").empty()) << "the joined key is not the province";
  EXPECT_TRUE(Cities(kRegions, "US", "BJ").empty());
}

TEST_F(RegionListingTest, EmptyIndexListsNothingThoughTheFileIsRead) {
  BytesFile file(kRegions);
  EXPECT_TRUE(SelectCountries(file.fd()).empty());
  EXPECT_EQ(fgetc(file.get()), EOF);
  EXPECT_TRUE(Provinces(kRegions, "CN").empty());
  EXPECT_TRUE(Cities(kRegions, "CN", "BJ").empty());
}

TEST_F(RegionListingTest, NamesComeFromTheIndexNotFromTheListedFile) {
  BuildIndex("CN|China\n");
  const std::vector<Listed> expected = {{"CN", "China", false}};
  EXPECT_EQ(Countries("CN|Another name\n"), expected);
}

TEST_F(RegionListingTest, LinesMissingFromTheIndexAreSkippedButStillCountForTheirParent) {
  // The index has no province of FR and no city of CN_SH.
  BuildIndex("FR|France\nCN|China\nCN_SH|Shanghai\n");
  const std::string listed = "FR|France\nFR_IDF|Ile-de-France\nCN_SH|Shanghai\nCN_SH_PD|Pudong\n";
  const std::vector<Listed> countries = {{"CN", "China", true}, {"FR", "France", true}};
  EXPECT_EQ(Countries("CN|China\n" + listed), countries);
  EXPECT_TRUE(Provinces(listed, "FR").empty());
  const std::vector<Listed> provinces = {{"SH", "Shanghai", true}};
  EXPECT_EQ(Provinces(listed, "CN"), provinces);
  EXPECT_TRUE(Cities(listed, "CN", "SH").empty());
  EXPECT_EQ(findNode("FR_IDF"), nullptr);
}

TEST_F(RegionListingTest, ChildCountsLastUntilTheIndexIsRebuilt) {
  BuildIndex(kRegions);
  Countries(kRegions);
  const std::vector<Listed> still_counted = {{"CN", "China", true}, {"JP", "Japan", false}};
  EXPECT_EQ(Countries("CN|China\nJP|Japan\n"), still_counted);
  BuildIndex(kRegions);
  const std::vector<Listed> fresh = {{"CN", "China", false}, {"JP", "Japan", false}};
  EXPECT_EQ(Countries("CN|China\nJP|Japan\n"), fresh);
}

TEST_F(RegionListingTest, DuplicateLinesAreListedAndCountedTwice) {
  BuildIndex(kRegions);
  BytesFile file("CN|China\nCN|China\nCN_BJ|Beijing\nCN_BJ|Beijing\n");
  const std::vector<RegionNode*> nodes = SelectCountries(file.fd());
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0], nodes[1]);
  EXPECT_EQ(nodes[0]->childCount, 2);
}

TEST_F(RegionListingTest, NodeKeepsTheComponentOfItsFirstListing) {
  BuildIndex(kRegions);
  BytesFile first(kRegions);
  const char* component = SelectProvinces(first.fd(), "CN").at(0)->component;
  BytesFile second(kRegions);
  EXPECT_EQ(SelectProvinces(second.fd(), "CN").at(0)->component, component);
  EXPECT_STREQ(component, "BJ");
}

TEST_F(RegionListingTest, LinesOfOtherLevelsAndAnUnfinishedLastLineAreSkipped) {
  BuildIndex("CN|China\nCN_BJ|Beijing\nCN_BJ_HD_X|deep\n|empty code\nUS|USA\n");
  const std::string listed =
      "\n|empty code\nCN_BJ_HD_X|deep\nCN_BJ_HD_X_Y_Z|deeper\nCN|China\nCN_BJ|Beijing";
  const std::vector<Listed> countries = {{"", "empty code", false}, {"CN", "China", false}};
  EXPECT_EQ(Countries(listed), countries);
  EXPECT_TRUE(Cities(listed, "CN", "BJ").empty());
  EXPECT_TRUE(Provinces(listed, "CN").empty());
}

TEST_F(RegionListingTest, NullArgumentsListNothingAndLeaveTheFileUnread) {
  BuildIndex(kRegions);
  BytesFile file(kRegions);
  EXPECT_TRUE(SelectProvinces(file.fd(), nullptr).empty());
  EXPECT_TRUE(SelectCities(file.fd(), nullptr, "BJ").empty());
  EXPECT_TRUE(SelectCities(file.fd(), "CN", nullptr).empty());
  EXPECT_EQ(ftell(file.get()), 0);
  EXPECT_EQ(findNode("CN")->childCount, 0);
}

// A country and a province of 300 bytes each join to a key of 601 bytes,
// which no line of a region file can have: it matches nothing, not even the
// 511-byte key that the cut code of such a line gives in the index.
TEST_F(RegionListingTest, OverlongProvinceKeyMatchesNothing) {
  const std::string country(300, 'C');
  const std::string province(300, 'P');
  const std::string file =
      country + "|c\n" + country + "_" + province + "|p\n" + country + "_" + province + "_X|x\n";
  BuildIndex(file);
  const std::string cut_key = (country + "_" + province).substr(0, 511);
  ASSERT_NE(findNode(cut_key.c_str()), nullptr);
  Provinces(file, country.c_str());
  EXPECT_EQ(findNode(cut_key.c_str())->childCount, 0);
}

// A child line counts for the parent whose key the rule makes of its
// components: up to a NUL in them, and cut at 511 bytes, wherever the line is
// looked at first (the lines fit in a block here, so that the first look sees
// them).
TEST_F(RegionListingTest, ChildLinesCountForTheKeyTheRuleMakes) {
  using namespace std::string_literals;
  vok::region::test::SetTestBlockSize(4096);
  const std::string c511(511, 'C');
  const std::string countries_file = "C|c\nC\0D_P|p\n"s + c511 + "|long\n" + c511 + "CCC_P|p\n";
  BuildIndex(countries_file);
  const std::vector<Listed> countries = {{"C", "c", true}, {c511, "long", true}};
  EXPECT_EQ(Countries(countries_file), countries);

  const std::string provinces_file = "CN|c\nCN_B|b\nCN_B\0J_X|x\nCN_Q|q\nCN_Q_\0|y\n"s;
  BuildIndex(provinces_file);
  const std::vector<Listed> provinces = {{"B", "b", true}, {"Q", "q", true}};
  EXPECT_EQ(Provinces(provinces_file, "CN"), provinces);
  vok::region::test::SetTestBlockSize(vok::region::test::kTestBlockSize);
}

// The province key that getProvinces joins from a city line's country and
// province lies in a buffer of 512 bytes: a key of 511 bytes (the field limit)
// still counts the city for its province; one byte more, and a province
// component itself at the field limit, match nothing, and nothing is written
// past the buffer (the asan suite runs this test under AddressSanitizer).
TEST_F(RegionListingTest, ProvinceKeyAtTheFieldLimitCountsAndOneByteMoreMatchesNothing) {
  struct Case {
    size_t province_length;
    bool counted;
  };
  // Country "C", "_", the province: 2 + length bytes of key.
  const Case cases[] = {{508, true}, {509, true}, {510, false}, {511, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.province_length);
    const std::string province(c.province_length, 'P');
    const std::string file = "C|c\nC_" + province + "|p\nC_" + province + "_X|x\n";
    BuildIndex(file);
    const std::vector<Listed> provinces = Provinces(file, "C");
    ASSERT_EQ(provinces.size(), 1u);
    EXPECT_EQ(provinces[0].has_children, c.counted);
  }
}

// A line longer than a block reaches the listing's rule without the
// first look at it: the rule itself must turn away a city of another
// country, or of another province, however long its name.
TEST_F(RegionListingTest, CitiesOfOtherParentsAreSkippedOnLinesLongerThanABlock) {
  const std::string long_name(3 * vok::region::test::kTestBlockSize, 'n');
  const std::string file =
      "CN|China\nCN_BJ|Beijing\nXX|Other\nXX_BJ|Other province\n"
      "XX_BJ_HD|" +
      long_name + "\nCN_SH_HD|" + long_name + "\nCN_BJ_HD|" + long_name + "\n";
  BuildIndex(file);
  const std::vector<Listed> cities = {{"HD", long_name.substr(0, 511), false}};
  EXPECT_EQ(Cities(file, "CN", "BJ"), cities);
  const std::vector<Listed> provinces = {{"BJ", "Beijing", true}};
  EXPECT_EQ(Provinces(file, "CN"), provinces);
}

// A component is cut at 511 bytes, so a line whose country is longer belongs to
// the country of its first 511 bytes: the first look lets such lines through
// to the rule, and turns away those of a shorter country. The lines fit in a
// block here, so that the first look sees them.
TEST_F(RegionListingTest, CountryCutAt511BytesMatchesItsFirst511) {
  vok::region::test::SetTestBlockSize(4096);
  const std::string at_cut(511, 'C');
  const std::string file = std::string(600, 'C') + "_P|first\n" + at_cut + "|country\n";
  BuildIndex(file);
  struct Case {
    std::string country;
    size_t listed;
  };
  const Case cases[] = {{at_cut, 1}, {std::string(510, 'C'), 0}, {std::string(512, 'C'), 0}};
  for (const Case& c : cases) {
    release();
    BuildIndex(file);
    EXPECT_EQ(Provinces(file, c.country.c_str()).size(), c.listed) << c.country.size();
  }
  vok::region::test::SetTestBlockSize(vok::region::test::kTestBlockSize);
}

}  // namespace
