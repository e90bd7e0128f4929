// The Arabic letter names against the character names of the Unicode
// data, so that no constant stands for another letter than it says; and the
// sun letters and marks by name and category.
#include "qd_arabic_letters.h"

#include "chars/ucd_reference.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace qd::arabic;

// The expected names are written out by hand and the lookup goes by code, so a mistyped value
// fails even when it is another valid letter. A constant added to the header is checked only once
// it has a row here.
TEST(ArabicLetters, EveryConstantIsTheCharacterItsNameSays) {
  const struct {
    std::uint16_t code;
    const char* name;
  } cases[] = {
      {kHamza, "ARABIC LETTER HAMZA"},
      {kAlefMadda, "ARABIC LETTER ALEF WITH MADDA ABOVE"},
      {kAlefHamzaAbove, "ARABIC LETTER ALEF WITH HAMZA ABOVE"},
      {kWawHamza, "ARABIC LETTER WAW WITH HAMZA ABOVE"},
      {kAlefHamzaBelow, "ARABIC LETTER ALEF WITH HAMZA BELOW"},
      {kYehHamza, "ARABIC LETTER YEH WITH HAMZA ABOVE"},
      {kAlef, "ARABIC LETTER ALEF"},
      {kBeh, "ARABIC LETTER BEH"},
      {kTehMarbuta, "ARABIC LETTER TEH MARBUTA"},
      {kTeh, "ARABIC LETTER TEH"},
      {kTheh, "ARABIC LETTER THEH"},
      {kJeem, "ARABIC LETTER JEEM"},
      {kHah, "ARABIC LETTER HAH"},
      {kKhah, "ARABIC LETTER KHAH"},
      {kDal, "ARABIC LETTER DAL"},
      {kThal, "ARABIC LETTER THAL"},
      {kReh, "ARABIC LETTER REH"},
      {kZain, "ARABIC LETTER ZAIN"},
      {kSeen, "ARABIC LETTER SEEN"},
      {kSheen, "ARABIC LETTER SHEEN"},
      {kSad, "ARABIC LETTER SAD"},
      {kDad, "ARABIC LETTER DAD"},
      {kTah, "ARABIC LETTER TAH"},
      {kZah, "ARABIC LETTER ZAH"},
      {kAin, "ARABIC LETTER AIN"},
      {kGhain, "ARABIC LETTER GHAIN"},
      {kTatweel, "ARABIC TATWEEL"},
      {kFeh, "ARABIC LETTER FEH"},
      {kQaf, "ARABIC LETTER QAF"},
      {kKaf, "ARABIC LETTER KAF"},
      {kLam, "ARABIC LETTER LAM"},
      {kMeem, "ARABIC LETTER MEEM"},
      {kNoon, "ARABIC LETTER NOON"},
      {kHeh, "ARABIC LETTER HEH"},
      {kWaw, "ARABIC LETTER WAW"},
      {kAlefMaksura, "ARABIC LETTER ALEF MAKSURA"},
      {kYeh, "ARABIC LETTER YEH"},
      {kFathatan, "ARABIC FATHATAN"},
      {kDammatan, "ARABIC DAMMATAN"},
      {kKasratan, "ARABIC KASRATAN"},
      {kFatha, "ARABIC FATHA"},
      {kDamma, "ARABIC DAMMA"},
      {kKasra, "ARABIC KASRA"},
      {kShadda, "ARABIC SHADDA"},
      {kSukun, "ARABIC SUKUN"},
      {kMaddah, "ARABIC MADDAH ABOVE"},
      {kSuperscriptAlef, "ARABIC LETTER SUPERSCRIPT ALEF"},
      {kWasla, "ARABIC LETTER ALEF WASLA"},
      {kPeh, "ARABIC LETTER PEH"},
      {kTcheh, "ARABIC LETTER TCHEH"},
      {kJeh, "ARABIC LETTER JEH"},
      {kVeh, "ARABIC LETTER VEH"},
      {kKeheh, "ARABIC LETTER KEHEH"},
      {kSwashKaf, "ARABIC LETTER SWASH KAF"},
      {kGaf, "ARABIC LETTER GAF"},
      {kFarsiYeh, "ARABIC LETTER FARSI YEH"},
      {kYehWithTail, "ARABIC LETTER YEH WITH TAIL"},
      {kE, "ARABIC LETTER E"},
      {kYehBarree, "ARABIC LETTER YEH BARREE"},
  };
  for (const auto& c : cases) {
    const ucd::Character* found = ucd::Find(c.code);
    // Find returns a pointer that may be null, so this has to be an ASSERT: the next line reads
    // through it. The code is printed in hexadecimal to match the usual U+ notation.
    ASSERT_NE(found, nullptr) << std::hex << c.code;
    EXPECT_EQ(found->name, c.name) << std::hex << c.code;
  }
}

// The sun letters are gathered from the predicate and compared as a set with the fourteen names,
// so both a missing letter and one too many fail.
TEST(ArabicLetters, SunLettersAndMarks) {
  const std::set<std::string> sun = {"TEH",   "THEH", "DAL", "THAL", "REH", "ZAIN", "SEEN",
                                     "SHEEN", "SAD",  "DAD", "TAH",  "ZAH", "LAM",  "NOON"};
  std::set<std::string> found;
  // The loop covers the block U+0600 to U+06FF, and letters outside it are not tested. The counter
  // is wider than the 16 bits that the predicates take, but the cast loses nothing in this range.
  for (std::uint32_t u = 0x0600; u <= 0x06FF; ++u) {
    const ucd::Character* c = ucd::Find(u);
    const auto unit = static_cast<std::uint16_t>(u);
    if (IsSunLetter(unit)) {
      ASSERT_NE(c, nullptr) << std::hex << u;
      // The prefix has 14 characters, so ARABIC LETTER TEH leaves TEH. A letter such as TEH
      // MARBUTA would leave a name that isn't in the expected set.
      found.insert(c->name.substr(std::string("ARABIC LETTER ").size()));
    }
    // Every mark is a nonspacing mark, and every short vowel and tanwin a
    // mark.
    if (IsMark(unit)) {
      ASSERT_NE(c, nullptr) << std::hex << u;
      EXPECT_EQ(c->category, "Mn") << std::hex << u;
    }
    // Together with the check above, this means that the short vowels and tanwin found in the
    // block must be nonspacing marks as well.
    if (IsShortVowel(unit) || IsTanwin(unit)) {
      EXPECT_TRUE(IsVowelMark(unit) && IsMark(unit)) << std::hex << u;
    }
  }
  EXPECT_EQ(found, sun);
}

} // namespace
