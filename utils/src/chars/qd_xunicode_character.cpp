// Lookups of the character database over the generated tables.
#include "qd_xunicode_character.h"

#include "chars/chardb_tables.h"

using namespace qd_chardb;

// The byte is cast without a check, so the numbering in the generated table must match the enum.
// The same holds for the four lookups below.
qd_xscript_system qd_xunicode_character::GetScriptSystem(std::uint32_t cp) {
  return static_cast<qd_xscript_system>(kScriptTable.Get(cp));
}

qd_xcharacter_category qd_xunicode_character::GetCharacterCategory(std::uint32_t cp) {
  return static_cast<qd_xcharacter_category>(kCategoryTable.Get(cp));
}

qd_xcharacter_width qd_xunicode_character::GetCharacterWidth(std::uint32_t cp) {
  return static_cast<qd_xcharacter_width>(kWidthTable.Get(cp));
}

qd_xbidirectional_category qd_xunicode_character::GetBidirectionalCategory(std::uint32_t cp) {
  return static_cast<qd_xbidirectional_category>(kBidiTable.Get(cp));
}

qd_xline_break qd_xunicode_character::GetLineBreak(std::uint32_t cp) {
  return static_cast<qd_xline_break>(kLineBreakTable.Get(cp));
}

std::uint32_t qd_xunicode_character::GetMirror(std::uint32_t cp) {
  // A table value of 0 means no mirror image, and the character itself is returned.
  const std::uint32_t mirror = kMirrorTable.Get(cp);
  return mirror != 0 ? mirror : cp;
}

bool qd_xunicode_character::HasExtendedProperty(std::uint32_t cp,
                                                qd_xextended_unicode_property property) {
  const unsigned bit = static_cast<unsigned>(property);
  // The test on bit comes first because shifting a 32-bit value by 32 or more is undefined; such a
  // property reads as absent.
  return bit < 32 && ((kExtendedTable.Get(cp) >> bit) & 1) != 0;
}

bool qd_xunicode_character::IsMirrored(std::uint32_t cp) {
  // This reads the property bit, not the mirror table, so a character can be mirrored while
  // GetMirror returns it unchanged.
  return HasExtendedProperty(cp, qd_xeup_Bidi_Mirrored);
}

signed char qd_xunicode_character::DecimalDigitValue(std::uint32_t cp) {
  // Without the range test the cast would drop the high bits and U+1D7CE would be looked up as
  // U+D7CE. Digits beyond the BMP therefore give -1.
  return cp > 0xFFFF ? -1 : kDecimalTable.Get(static_cast<std::uint16_t>(cp));
}

signed char qd_xunicode_character::DigitValue(std::uint32_t cp) {
  return cp > 0xFFFF ? -1 : kDigitTable.Get(static_cast<std::uint16_t>(cp));
}

float qd_xunicode_character::NumericValue(std::uint32_t cp) {
  return cp > 0xFFFF ? -1.0f : kNumericTable.Get(static_cast<std::uint16_t>(cp));
}
