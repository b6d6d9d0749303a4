// Each public header compiles first and alone in a C++ file of its own
// (header_toolkit_alone.cpp, this file), and region.h also from C
// (header_region_c.c), as the sibling libraries that include them do.
#include <gtest/gtest.h>
#include <vok/region.h>

#include <type_traits>

extern "C" int vok_test_region_from_c(void);

namespace {

static_assert(std::is_same_v<decltype(&BKDRHash), int (*)(const char*)>);
static_assert(std::is_same_v<decltype(&myfgets), int (*)(FILE*, int, char*, int)>);
static_assert(std::is_same_v<decltype(&myrgets), int (*)(FILE*, char*, int*, char*, char*)>);
static_assert(std::is_same_v<decltype(&addNode), void (*)(const char*, const char*)>);
static_assert(std::is_same_v<decltype(&findNode), RegionNode* (*)(const char*)>);
static_assert(std::is_same_v<decltype(&freeNode), void (*)(RegionNode*)>);
static_assert(std::is_same_v<decltype(&release), void (*)()>);

TEST(PublicHeaders, RegionHeaderWorksFromC) { EXPECT_EQ(vok_test_region_from_c(), 167353766); }

}  // namespace
