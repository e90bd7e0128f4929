/*
 * Builds the two Latin-to-Hangul tables at run time from short lists of spellings. Each builder
 * crosses its scheme's initials with the vowels, then adds the lone closing consonants and the
 * separators that map to nothing, and ends with a null row. The rows hold bare pointers into
 * strings owned by the same BuiltTable, which the two public functions keep in static storage.
 */
#include "korean/latin_hangul_tables.h"

#include "qd_hangul.h"

#include <deque>
#include <string>
#include <vector>

namespace qd {
namespace kyt {
namespace internal {

namespace {

// Romanisations of the 19 initial consonants U+1100..U+1112 and of the 21
// vowels U+1161..U+1175, in code-point order; the breve is U+0306 after its
// vowel, as names reach the tables decomposed.
const char16_t* const kMoctInitials[hangul::kLeadingCount] = {
    u"g",  u"kk", u"n", u"d",  u"tt", u"r", u"m", u"b", u"pp", u"s",
    u"ss", u"",   u"j", u"jj", u"ch", u"k", u"t", u"p", u"h"};
// Entry i stands for U+1100 + i, so the order is fixed. The empty text at index 11 is the silent
// initial, which makes a vowel alone a key.
const char16_t* const kMcrInitials[hangul::kLeadingCount] = {
    u"k",  u"kk", u"n",  u"t",   u"tt",  u"r",  u"m",  u"p",  u"pp", u"s",
    u"ss", u"",   u"ch", u"tch", u"ch'", u"k'", u"t'", u"p'", u"h"};
const char16_t* const kMoctVowels[hangul::kVowelCount] = {
    u"a",  u"ae", u"ya", u"yae", u"eo", u"e",  u"yeo", u"ye", u"o",  u"wa", u"wae",
    u"oe", u"yo", u"u",  u"wo",  u"we", u"wi", u"yu",  u"eu", u"ui", u"i"};
// Plain o at index 8 gives U+1169, while o with the breve at index 4 gives U+1165.
const char16_t* const kMcrVowels[hangul::kVowelCount] = {
    u"a",        u"ae", u"ya", u"yae", u"o\u0306", u"e",        u"yo\u0306",
    u"ye",       u"o",  u"wa", u"wae", u"oe",      u"yo",       u"u",
    u"wo\u0306", u"we", u"wi", u"yu",  u"u\u0306", u"u\u0306i", u"i"};

struct Spelling {
  const char16_t* latin;
  char16_t jamo;
};

// Further spellings of initials: the other scheme's letters and the voiced
// forms McCune-Reischauer writes inside a word.
const Spelling kMoctExtraInitials[] = {{u"l", 0x1105}, {u"bb", 0x1108}};
const Spelling kMcrExtraInitials[] = {{u"g", 0x1100}, {u"d", 0x1103}, {u"b", 0x1107},
                                      {u"j", 0x110C}, {u"l", 0x1105}, {u"sh", 0x1109}};

// A consonant that no vowel follows closes the syllable.
const Spelling kTrailing[] = {{u"k", 0x11A8},  {u"g", 0x11A8},  {u"kk", 0x11A9}, {u"n", 0x11AB},
                              {u"t", 0x11AE},  {u"d", 0x11AE},  {u"l", 0x11AF},  {u"r", 0x11AF},
                              {u"m", 0x11B7},  {u"p", 0x11B8},  {u"b", 0x11B8},  {u"s", 0x11BA},
                              {u"ss", 0x11BB}, {u"ng", 0x11BC}, {u"j", 0x11BD},  {u"ch", 0x11BE},
                              {u"h", 0x11C2}};
// Added by buildMcr alone; in the other table an apostrophe is dropped wherever it stands.
const Spelling kMcrAspiratedTrailing[] = {
    {u"ch'", 0x11BE}, {u"k'", 0x11BF}, {u"t'", 0x11C0}, {u"p'", 0x11C1}};

// A table's texts and the rows pointing into them.
struct BuiltTable {
  // A deque, since push_back leaves its strings in place; a growing vector would move them and
  // leave the rows dangling. A copied BuiltTable would likewise have rows pointing into the old
  // texts.
  std::deque<std::u16string> texts; // stable addresses
  std::vector<SimpleXLitMappingTable> rows;

  void add(std::u16string key, std::u16string replacement) {
    texts.push_back(std::move(key));
    const char16_t* k = texts.back().c_str();
    texts.push_back(std::move(replacement));
    rows.push_back({k, texts.back().c_str()});
  }
};

void addSyllableStarts(BuiltTable& table, const char16_t* const* initials, size_t count,
                       const char16_t* const* vowels, const Spelling* extra, size_t extraCount) {
  for (size_t v = 0; v < hangul::kVowelCount; ++v) {
    const char16_t vowel = static_cast<char16_t>(hangul::kVowelBase + v);
    for (size_t i = 0; i < count; ++i) {
      // For v = 0 and i = 2 the key na gives 1102 1161. Each key ends in its vowel, so none can
      // equal a closing-consonant key.
      table.add(std::u16string(initials[i]) + vowels[v],
                std::u16string{static_cast<char16_t>(hangul::kLeadingBase + i), vowel});
    }
    for (size_t i = 0; i < extraCount; ++i) {
      table.add(std::u16string(extra[i].latin) + vowels[v], std::u16string{extra[i].jamo, vowel});
    }
  }
}

void addTrailing(BuiltTable& table, const Spelling* spellings, size_t count) {
  for (size_t i = 0; i < count; ++i)
    table.add(spellings[i].latin, std::u16string(1, spellings[i].jamo));
}

BuiltTable buildMoct() {
  BuiltTable table;
  addSyllableStarts(table, kMoctInitials, hangul::kLeadingCount, kMoctVowels, kMoctExtraInitials,
                    sizeof kMoctExtraInitials / sizeof kMoctExtraInitials[0]);
  addTrailing(table, kTrailing, sizeof kTrailing / sizeof kTrailing[0]);
  // hangang is read as ha, ng, a, ng, because ng is longer than n; han-gang is read as ha, n, ga,
  // ng.
  table.add(u"-", u""); // a hyphen only marks where a syllable starts
  table.add(u"'", u"");
  // Callers get a bare pointer without a length, so this row must stay last.
  table.rows.push_back({nullptr, nullptr});
  return table;
}

BuiltTable buildMcr() {
  BuiltTable table;
  addSyllableStarts(table, kMcrInitials, hangul::kLeadingCount, kMcrVowels, kMcrExtraInitials,
                    sizeof kMcrExtraInitials / sizeof kMcrExtraInitials[0]);
  addTrailing(table, kTrailing, sizeof kTrailing / sizeof kTrailing[0]);
  addTrailing(table, kMcrAspiratedTrailing,
              sizeof kMcrAspiratedTrailing / sizeof kMcrAspiratedTrailing[0]);
  // Keys such as k' are longer and win, so this row takes only the apostrophes that mark no
  // aspiration.
  table.add(u"'", u""); // han'gŭl: the apostrophe only separates syllables
  table.rows.push_back({nullptr, nullptr});
  return table;
}

} // namespace

const SimpleXLitMappingTable* LatinToHangulMoctTable() {
  // Initialised once even when threads call together; being const, it never grows, so the pointer
  // handed out stays valid.
  static const BuiltTable table = buildMoct();
  return table.rows.data();
}

const SimpleXLitMappingTable* LatinToHangulMcrTable() {
  static const BuiltTable table = buildMcr();
  return table.rows.data();
}

} // namespace internal
} // namespace kyt
} // namespace qd
