// The romanisations of the Hangul jamo by system, and the popular spellings
// of common surnames, from which the Korean variant generators are filled.
//
// Systems are numbered by slot: 0 none, 1 Korda, 2 Morse, 3 Yale,
// 4 McCune-Reischauer, 5 Lukoff, 6 1959 South Korean, 7 Joseon Gwahagwon,
// 8 the 2000 South Korean system. Every entry holds up to five letters and
// a NUL; an empty entry stands for no rendering in that system.
#ifndef QD_WSM_NAMES_VARIANTS_KOREAN_KOREAN_ROMANISATION_TABLES_H
#define QD_WSM_NAMES_VARIANTS_KOREAN_KOREAN_ROMANISATION_TABLES_H

#include "qd_hangul.h"

namespace QDNM {
namespace korean_tables {

constexpr int kSlots = 9;
constexpr int kInitials = qd::hangul::kLeadingCount; // U+1100..U+1112
constexpr int kVowels = qd::hangul::kVowelCount;     // U+1161..U+1175
constexpr int kFinals = qd::hangul::kTrailingCount;  // U+11A7..U+11C2, U+11A7 standing for none
constexpr int kSyllables = qd::hangul::kSyllableCount;

using Entry = char16_t[6];

// Entry i of a slot's table, or null when the slot has no such table.
const char16_t* InitialEntry(int slot, int i);
const char16_t* VowelEntry(int slot, int i);
const char16_t* FinalEntry(int slot, int i);
// Only slot 3 has a syllable table, and every one of its entries is empty.
const char16_t* SyllableEntry(int slot, int i);

// Which slots the factory reads: all but 0 (no tables) and 2 (Morse).
constexpr bool kUsedSlots[kSlots] = {false, true, false, true, true, true, true, true, true};

struct PopularSurname {
  unsigned short syllable;
  const char* romanisation; // ASCII
};
constexpr int kPopularSurnames = 48;
extern const PopularSurname kPopularSurnameTable[kPopularSurnames];

} // namespace korean_tables
} // namespace QDNM

#endif
