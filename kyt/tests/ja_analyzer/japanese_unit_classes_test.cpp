// The table of Japanese unit classes against ICU's answers that it stands
// in for, over every UTF-16 unit, and the character tests of the language
// support that read it.
#include "ja_analyzer/japanese_unit_classes.h"

#include "qd_japanese_language_support.h"

#include <gtest/gtest.h>

namespace {

using JLS = QD_JapaneseLanguageSupport;
namespace ki = qd::kyt::internal;

TEST(JapaneseUnitClasses, TableEqualsThePropertiesForEveryUnit) {
  unsigned mismatches = 0, withClasses = 0;
  for (unsigned u = 0; u < 65536; ++u) {
    const auto unit = static_cast<unsigned short>(u);
    const uint8_t expected = ki::JapaneseUnitClassesByProperties(unit);
    if (ki::JapaneseUnitClasses(unit) != expected && ++mismatches <= 5)
      ADD_FAILURE() << "unit U+" << std::hex << u;
    if (expected != 0) ++withClasses;
    struct {
      bool got;
      uint8_t bit;
    } const checks[] = {{JLS::IsKatakanaCharacter(unit), ki::kUnitKatakana},
                        {JLS::IsHiraganaCharacter(unit), ki::kUnitHiragana},
                        {JLS::IsCJKIdeographicCharacter(unit), ki::kUnitIdeographic},
                        {JLS::IsLatinCharacter(unit), ki::kUnitLatin},
                        {JLS::IsWhiteSpace(unit), ki::kUnitWhiteSpace}};
    for (const auto& c : checks)
      if (c.got != ((expected & c.bit) != 0) && ++mismatches <= 5)
        ADD_FAILURE() << "unit U+" << std::hex << u << " class " << unsigned(c.bit);
  }
  EXPECT_EQ(mismatches, 0u);
  // The properties answered at all: tens of thousands of ideographs alone.
  EXPECT_GT(withClasses, 20000u);
}

TEST(JapaneseUnitClasses, KnownUnits) {
  const struct {
    unsigned short unit;
    uint8_t classes;
  } cases[] = {
      {0x30A2, ki::kUnitKatakana},
      {0xFF71, ki::kUnitKatakana},
      {0x3042, ki::kUnitHiragana},
      {0x6F22, ki::kUnitIdeographic},
      {'a', ki::kUnitLatin},
      {'7', ki::kUnitLatin},
      {0xFF15, ki::kUnitLatin},
      {0x2160, 0},
      {0x0020, ki::kUnitWhiteSpace},
      {0x3000, ki::kUnitWhiteSpace},
      {0x30FB, 0},
      {0x3001, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(unsigned(ki::JapaneseUnitClasses(c.unit)), unsigned(c.classes)) << std::hex << c.unit;
}

} // namespace
