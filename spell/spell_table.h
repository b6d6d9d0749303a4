// The pinyin spelling table: one text per two-byte GBK code, compiled in as
// constant data (spell_table_data.cpp, made by tools/gen_spell_table.py).
#ifndef VOK_SPELL_TABLE_H
#define VOK_SPELL_TABLE_H

#include <cstdint>

namespace vok {

// Row r holds the codes with lead byte 0x81 + r, column c those with trail byte
// 0x3F + c. Column 0 (0x3F) and column 64 (0x7F) are no GBK trail bytes and stay empty.
constexpr std::int32_t kSpellRows = 125;
constexpr std::int32_t kSpellColumns = 192;
constexpr std::int32_t kSpellEntries = kSpellRows * kSpellColumns;

// Both arrays are declared hidden so that the lookup reaches them PC-relative,
// not through a GOT entry that would need a relocation of its own.
// Every distinct text once, NUL-terminated; offset 0 is the empty text.
extern const char g_spellPool[] __attribute__((visibility("hidden")));
// Offsets into g_spellPool, row after row. Offsets instead of pointers leave the
// table without load-time relocations, on read-only pages shared by every process.
extern const std::uint16_t g_spellTable[kSpellEntries] __attribute__((visibility("hidden")));

// The text at row, column: readings separated by commas, or "" where there is
// none and outside the table.
inline const char* SpellText(std::int32_t row, std::int32_t column) {
  if (static_cast<std::uint32_t>(row) >= static_cast<std::uint32_t>(kSpellRows) ||
      static_cast<std::uint32_t>(column) >= static_cast<std::uint32_t>(kSpellColumns)) {
    return g_spellPool;
  }
  return g_spellPool + g_spellTable[row * kSpellColumns + column];
}

}  // namespace vok

#endif  // VOK_SPELL_TABLE_H
