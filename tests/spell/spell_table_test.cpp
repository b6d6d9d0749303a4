// The compiled-in table without a JVM: this also runs under the sanitizers and
// on 32-bit ARM, where every text must be read inside the pool.
#include "spell/spell_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

struct Position {
  int row;
  int column;
  const char* text;
};

TEST(SpellTable, TextsAtKnownPositions) {
  const Position cases[] = {
      {47, 98, "a"},             // B0A1 啊
      {85, 153, "zhong,chong"},  // D6D8 重
      {68, 111, "nv,ru"},        // C5AE 女
      {0, 4, "moyeone"},         // 8143 丆
      {4, 119, "du ge"},         // 85B6 叾
      {65, 149, "lve"},          // C2D4 略
      {124, 91, "xie"},          // FD9A 龤
      {0, 0, ""},                // 813F
      {86, 187, ""},             // D7FA
      {124, 191, ""},            // FDFE, the last entry
  };
  for (const Position& p : cases) {
    EXPECT_STREQ(p.text, vok::SpellText(p.row, p.column)) << p.row << ", " << p.column;
  }
}

TEST(SpellTable, EmptyOutsideTheTable) {
  const Position cases[] = {
      {-1, 0, ""},  {1, -1, ""},      {0, 192, ""},     {124, 192, ""},
      {125, 0, ""}, {INT_MIN, 0, ""}, {0, INT_MAX, ""}, {INT_MAX, INT_MAX, ""},
  };
  for (const Position& p : cases) {
    EXPECT_STREQ("", vok::SpellText(p.row, p.column)) << p.row << ", " << p.column;
  }
}

TEST(SpellTable, EveryTextEndsInsideThePool) {
  size_t longest = 0;
  for (int row = 0; row < vok::kSpellRows; ++row) {
    for (int column = 0; column < vok::kSpellColumns; ++column) {
      longest = std::max(longest, std::strlen(vok::SpellText(row, column)));
    }
  }
  EXPECT_EQ(21u, longest);  // "jiu,liu,liao,jiao,nao"
}

}  // namespace
