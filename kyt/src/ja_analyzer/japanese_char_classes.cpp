// The Japanese character tests. Property-based tests ask ICU (the Ideographic
// and White_Space properties, general categories, blocks and script
// extensions); the others are the fixed lists the analyzer was tuned with.
#include "qd_japanese_language_support.h"

#include "ja_analyzer/japanese_unit_classes.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <mutex>

namespace {

// The order is part of the data: the mandatory units come first, so each getter can hand out a
// slice of this one array. A new mandatory unit goes before 0x3000 and needs kMandatoryCount
// raised with it.
const unsigned short kAllSeparators[] = {
    // mandatory: the three middle dots
    0x30FB, 0x00B7, 0xFF65,
    // optional: white space
    0x3000, 0x0020, 0x000A, 0x000D, 0x0009, 0x00A0, 0x0085, 0x2028};
// Must equal the number of leading mandatory entries. With 11 entries in the array, the optional
// slice is 11 - 3 = 8 units.
constexpr unsigned kMandatoryCount = 3;
constexpr unsigned kAllCount = sizeof(kAllSeparators) / sizeof(kAllSeparators[0]);

// Sorted, for binary search.
const unsigned short kKanjiNumerals[] = {
    0x4E00, 0x4E03, 0x4E07, 0x4E09, 0x4E5D, 0x4E8C, 0x4E94, 0x4EBF, 0x4EDF, 0x4F0D,
    0x4F70, 0x5104, 0x5146, 0x516B, 0x516D, 0x5341, 0x5343, 0x53C2, 0x56DB, 0x58F1,
    0x5F10, 0x62FE, 0x634C, 0x67D2, 0x7396, 0x767E, 0x8086, 0x842C, 0x9678, 0x96F6};

// Besides the small vowels this holds small tsu, ya, yu, yo, wa, ka and ke. The katakana list
// below has the same letters in the same order, 0x60 higher: 0x3041 pairs with 0x30A1.
const unsigned short kSmallHiragana[] = {0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063,
                                         0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096};
const unsigned short kSmallKatakana[] = {0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3,
                                         0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6};

// ASCII forms and their fullwidth twins, which lie 0xFEE0 higher: '%' is 0x25 and its twin 0xFF05.
const unsigned short kNumericJoiners[] = {'%', ',', '.', '/', 0xFF05, 0xFF0C, 0xFF0E, 0xFF0F};
// The three middle dots appear here as well as among the mandatory separators, so one unit can
// pass both tests.
const unsigned short kWordJoiners[] = {'&',    '\'',   '-',    0x00B7, 0x2018, 0x2019,
                                       0x30FB, 0xFF06, 0xFF07, 0xFF0D, 0xFF65};

// Both ends are inclusive; a single unit is written with first equal to last.
struct UnitRange {
  unsigned short first, last;
};
// ASCII letters and digits fall between these ranges: '/' (0x2F) passes, '0' (0x30) does not.
// Fullwidth letters and digits do pass, through 0xFF00 to 0xFFEF.
const UnitRange kUserDictionaryRanges[] = {
    {0x0023, 0x0023}, {0x0025, 0x002F}, {0x0040, 0x0040}, {0x005F, 0x0060}, {0x007E, 0x007E},
    {0x0370, 0x04FF}, {0x2010, 0x206F}, {0x2160, 0x216B}, {0x2170, 0x217B}, {0x2200, 0x22FF},
    {0x2460, 0x24FF}, {0x25A0, 0x26FF}, {0x3003, 0x3007}, {0x3012, 0x3012}, {0x3020, 0x3020},
    {0x3031, 0x3037}, {0x3099, 0x309C}, {0x3200, 0x32FF}, {0xE000, 0xF8FF}, {0xFF00, 0xFFEF}};

// A linear scan, so the lists passed here need no sorting, unlike kKanjiNumerals. N is deduced
// from the array, which keeps the length right when a list is edited.
template <size_t N>
bool In(const unsigned short (&list)[N], unsigned short unit) {
  return std::find(std::begin(list), std::end(list), unit) != std::end(list);
}

// Keeps marks and punctuation out of the kana classes. Script extensions also list Hiragana and
// Katakana for shared signs such as the combining voiced mark 0x3099, which is not a letter.
bool IsLetter(unsigned short unit) { return (U_GET_GC_MASK(unit) & U_GC_L_MASK) != 0; }

using qd::kyt::internal::JapaneseUnitClasses;

// Goes through the filled table, so after the first call a test costs one array read and no ICU
// call.
bool Has(unsigned short unit, uint8_t unitClass) {
  return (JapaneseUnitClasses(unit) & unitClass) != 0;
}

} // namespace

namespace qd::kyt::internal {

// The classes are bits and may overlap: the prolonged sound mark 0x30FC is a letter with both kana
// scripts in its extensions, so it gets both kana bits. The unit is tested alone, so half of a
// surrogate pair never counts as ideographic.
uint8_t JapaneseUnitClassesByProperties(unsigned short unit) {
  uint8_t classes = 0;
  if (IsLetter(unit) && uscript_hasScript(unit, USCRIPT_KATAKANA)) classes |= kUnitKatakana;
  if (IsLetter(unit) && uscript_hasScript(unit, USCRIPT_HIRAGANA)) classes |= kUnitHiragana;
  if (u_hasBinaryProperty(unit, UCHAR_IDEOGRAPHIC)) classes |= kUnitIdeographic;
  // Letter numbers (roman numerals) carry the Latin script but count as
  // numbers here.
  if ((unit >= '0' && unit <= '9') || (unit >= 0xFF10 && unit <= 0xFF19) || unit == 0x00B5 ||
      (u_charType(unit) != U_LETTER_NUMBER && uscript_hasScript(unit, USCRIPT_LATIN)))
    classes |= kUnitLatin;
  if (u_hasBinaryProperty(unit, UCHAR_WHITE_SPACE)) classes |= kUnitWhiteSpace;
  return classes;
}

// The table is built on the first call; initialisation of a function-local static is thread-safe,
// and the contents are const afterwards. It has one entry for each 16-bit value, so the index
// needs no bounds check.
uint8_t JapaneseUnitClasses(unsigned short unit) {
  static const std::unique_ptr<const std::array<uint8_t, 65536>> table = [] {
    auto filled = std::make_unique<std::array<uint8_t, 65536>>();
    // The counter is wider than the unit on purpose: an unsigned short would wrap from 65535 to 0
    // and the loop would not end.
    for (unsigned u = 0; u < 65536; ++u)
      (*filled)[u] = JapaneseUnitClassesByProperties(static_cast<unsigned short>(u));
    return std::unique_ptr<const std::array<uint8_t, 65536>>(std::move(filled));
  }();
  return (*table)[unit];
}

} // namespace qd::kyt::internal

// Shared by the whole class. FillSeparators puts the units in and IsSeparator reads them, so the
// fill has to come first.
QD_LookupOptions QD_JapaneseLanguageSupport::m_yxr_Separators;

// The result points at the start of the full array and has no terminator, so the length is what
// stops a reader before the optional units. A null length is accepted.
const unsigned short* QD_JapaneseLanguageSupport::GetMandatorySeparators(unsigned* length) {
  if (length) *length = kMandatoryCount;
  return kAllSeparators;
}

// Skips the three middle dots and starts at 0x3000.
const unsigned short* QD_JapaneseLanguageSupport::GetOptionalSeparators(unsigned* length) {
  if (length) *length = kAllCount - kMandatoryCount;
  return kAllSeparators + kMandatoryCount;
}

const unsigned short* QD_JapaneseLanguageSupport::GetAllSeparators(unsigned* length) {
  if (length) *length = kAllCount;
  return kAllSeparators;
}

bool QD_JapaneseLanguageSupport::IsCJKIdeographicCharacter(unsigned short unit) {
  return Has(unit, qd::kyt::internal::kUnitIdeographic);
}

bool QD_JapaneseLanguageSupport::IsHiraganaCharacter(unsigned short unit) {
  return Has(unit, qd::kyt::internal::kUnitHiragana);
}

bool QD_JapaneseLanguageSupport::IsKatakanaCharacter(unsigned short unit) {
  return Has(unit, qd::kyt::internal::kUnitKatakana);
}

bool QD_JapaneseLanguageSupport::IsLatinCharacter(unsigned short unit) {
  return Has(unit, qd::kyt::internal::kUnitLatin);
}

bool QD_JapaneseLanguageSupport::IsPunctuation(unsigned short unit) {
  return (U_GET_GC_MASK(unit) & U_GC_P_MASK) != 0;
}

// Wider than IsPunctuation: '+' is a math symbol and passes here but not there. Modifier symbols
// such as '^' are not in the mask and fail both.
bool QD_JapaneseLanguageSupport::IsPunctuationOrSymbol(unsigned short unit) {
  // Returned before the category test because this block also holds letters, such as 0x212B, which
  // the mask would refuse.
  if (unit >= 0x2100 && unit <= 0x214F) return true; // Letterlike Symbols
  constexpr uint32_t kMask = U_GC_P_MASK | U_GC_SM_MASK | U_GC_SC_MASK | U_GC_SO_MASK;
  return (U_GET_GC_MASK(unit) & kMask) != 0;
}

bool QD_JapaneseLanguageSupport::IsWhiteSpace(unsigned short unit) {
  return Has(unit, qd::kyt::internal::kUnitWhiteSpace);
}

// Narrower than the separator list: 0x0085 and 0x2028 separate words but are not newlines here.
bool QD_JapaneseLanguageSupport::IsNewlineCharacter(unsigned short unit) {
  return unit == 0x000A || unit == 0x000D;
}

bool QD_JapaneseLanguageSupport::IsGreekCharacter(unsigned short unit) {
  return unit >= 0x0370 && unit <= 0x03FF;
}

bool QD_JapaneseLanguageSupport::IsCyrillicCharacter(unsigned short unit) {
  return unit >= 0x0400 && unit <= 0x04FF;
}

bool QD_JapaneseLanguageSupport::IsPrivateUseCharacter(unsigned short unit) {
  return unit >= 0xE000 && unit <= 0xF8FF;
}

bool QD_JapaneseLanguageSupport::IsHighSurrogate(unsigned short unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool QD_JapaneseLanguageSupport::IsLowSurrogate(unsigned short unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool QD_JapaneseLanguageSupport::IsSurrogatePairCharacter(unsigned short unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}

bool QD_JapaneseLanguageSupport::IsMiddleDotCharacter(unsigned short unit) {
  return unit == 0x30FB || unit == 0xFF65 || unit == 0x00B7;
}

bool QD_JapaneseLanguageSupport::IsSmallHiraganaCharacter(unsigned short unit) {
  return In(kSmallHiragana, unit);
}

// Adds the phonetic extensions 0x31F0 to 0x31FF, which have no hiragana counterpart in the list
// above.
bool QD_JapaneseLanguageSupport::IsSmallKatakanaCharacter(unsigned short unit) {
  return In(kSmallKatakana, unit) || (unit >= 0x31F0 && unit <= 0x31FF);
}

// 0x30F3 is the syllabic n and 0x30FC the prolonged sound mark.
bool QD_JapaneseLanguageSupport::IsInvalidStartKatakanaCharacter(unsigned short unit) {
  return IsSmallKatakanaCharacter(unit) || unit == 0x30F3 || unit == 0x30FC;
}

bool QD_JapaneseLanguageSupport::IsInvalidStartHiraganaCharacter(unsigned short unit) {
  return IsSmallHiraganaCharacter(unit) || unit == 0x3093;
}

bool QD_JapaneseLanguageSupport::IsHalfwidthVoicedMark(unsigned short unit) {
  return unit == 0xFF9E || unit == 0xFF9F;
}

// The rows that take a voiced mark (ka, sa, ta, ha) plus wo, u and wa.
bool QD_JapaneseLanguageSupport::IsHalfwidthKatakanaPreVoicedMark(unsigned short unit) {
  return unit == 0xFF66 || unit == 0xFF73 || (unit >= 0xFF76 && unit <= 0xFF84) ||
         (unit >= 0xFF8A && unit <= 0xFF8E) || unit == 0xFF9C;
}

bool QD_JapaneseLanguageSupport::IsHalfwidthKatakanaPreSemiVoicedMark(unsigned short unit) {
  return unit >= 0xFF8A && unit <= 0xFF8E;
}

// The order of arguments matters: a is the kana, b the mark after it. 0xFF8A with 0xFF9F is valid,
// while 0xFF76 with 0xFF9F is not, since ka takes the voiced mark alone.
bool QD_JapaneseLanguageSupport::IsValidHalfwidthKatakanaVoicedMarkPair(unsigned short a,
                                                                        unsigned short b) {
  return (b == 0xFF9E && IsHalfwidthKatakanaPreVoicedMark(a)) ||
         (b == 0xFF9F && IsHalfwidthKatakanaPreSemiVoicedMark(a));
}

// Digits are checked first as they are not in the kanji list. The binary search relies on that
// list staying sorted; a numeral added out of order could be missed.
bool QD_JapaneseLanguageSupport::IsNumericCharacter(unsigned short unit) {
  if ((unit >= '0' && unit <= '9') || (unit >= 0xFF10 && unit <= 0xFF19)) return true;
  return std::binary_search(std::begin(kKanjiNumerals), std::end(kKanjiNumerals), unit);
}

bool QD_JapaneseLanguageSupport::IsNumericJoinCharacter(unsigned short unit) {
  return In(kNumericJoiners, unit);
}

bool QD_JapaneseLanguageSupport::IsWordJoinCharacter(unsigned short unit) {
  return In(kWordJoiners, unit);
}

bool QD_JapaneseLanguageSupport::IsAllowedInUserDictionaryCharacter(unsigned short unit) {
  for (const UnitRange& r : kUserDictionaryRanges) {
    if (unit >= r.first && unit <= r.last) return true;
  }
  return false;
}

bool QD_JapaneseLanguageSupport::IsSeparator(unsigned short unit) {
  return m_yxr_Separators.Exists(unit);
}

// Katakana lie 0x60 above hiragana: 0x30AB becomes 0x304B. Units from 0x30F4 to 0x30F6 and the
// prolonged sound mark come back unchanged, as does anything that is not katakana.
unsigned short QD_JapaneseLanguageSupport::KatakanaToHiragana(unsigned short unit) {
  if (unit >= 0x30A1 && unit <= 0x30F3) return static_cast<unsigned short>(unit - 0x60);
  if (unit == 0x30FD || unit == 0x30FE) return static_cast<unsigned short>(unit - 0x60);
  return unit;
}

const qd_xcharacter_test& QD_JapaneseLanguageSupport::GetControlCharacters() {
  return qd_xCtype_cntrl;
}

const qd_xcharacter_test& QD_JapaneseLanguageSupport::GetKanaCharacters() { return qd_xKanaScript; }

void QD_JapaneseLanguageSupport::FillSeparators() {
  // The coordinator already serialises the first fill; the flag keeps a
  // second caller from adding the units while a reader looks.
  static std::once_flag filled;
  std::call_once(filled, [] { m_yxr_Separators.AddFilterChars(kAllSeparators, kAllCount); });
}
