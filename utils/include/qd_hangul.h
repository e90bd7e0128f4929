// The arithmetic of the modern Hangul syllables. The 11,172 syllables
// U+AC00..U+D7A3 are laid out leading consonant by vowel by trailing
// consonant, so a syllable and its conjoining jamo (19 leading consonants
// from U+1100, 21 vowels from U+1161, 27 trailing consonants from U+11A8)
// convert into each other by arithmetic alone, without tables.
//
// Every library that reads Korean text uses these, so that no two of them
// can disagree on where a syllable or a jamo begins.
#ifndef QD_HANGUL_H
#define QD_HANGUL_H

#include <cstdint>

namespace qd {
namespace hangul {

constexpr std::uint16_t kSyllableBase = 0xAC00;
constexpr std::uint16_t kLeadingBase = 0x1100;
constexpr std::uint16_t kVowelBase = 0x1161;
// One below the first trailing consonant: a syllable's trailing index 0
// means that it has none, so the index counts from here.
constexpr std::uint16_t kTrailingBase = 0x11A7;

constexpr int kLeadingCount = 19;
constexpr int kVowelCount = 21;
constexpr int kTrailingCount = 28; // index 0, no trailing consonant, among them
constexpr int kSyllablesPerLeading = kVowelCount * kTrailingCount;   // 588
constexpr int kSyllableCount = kLeadingCount * kSyllablesPerLeading; // 11,172

constexpr std::uint16_t kSyllableLast = kSyllableBase + kSyllableCount - 1; // U+D7A3
constexpr std::uint16_t kLeadingLast = kLeadingBase + kLeadingCount - 1;    // U+1112
constexpr std::uint16_t kVowelLast = kVowelBase + kVowelCount - 1;          // U+1175
constexpr std::uint16_t kTrailingLast = kTrailingBase + kTrailingCount - 1; // U+11C2

constexpr bool IsSyllable(std::uint32_t u) { return u >= kSyllableBase && u <= kSyllableLast; }
// The modern jamo that syllables are made of.
constexpr bool IsLeading(std::uint32_t u) { return u >= kLeadingBase && u <= kLeadingLast; }
constexpr bool IsVowel(std::uint32_t u) { return u >= kVowelBase && u <= kVowelLast; }
// U+11A8..U+11C2; kTrailingBase itself is no trailing consonant.
constexpr bool IsTrailing(std::uint32_t u) { return u > kTrailingBase && u <= kTrailingLast; }

// The jamo of one syllable; trailing is 0 when the syllable has none.
struct Jamo {
  std::uint16_t leading;
  std::uint16_t vowel;
  std::uint16_t trailing;
};

// The jamo of a syllable; all three 0 for anything that is not one.
constexpr Jamo Decompose(std::uint32_t syllable) {
  if (!IsSyllable(syllable)) return {0, 0, 0};
  const unsigned index = syllable - kSyllableBase;
  const unsigned trailing = index % kTrailingCount;
  return {static_cast<std::uint16_t>(kLeadingBase + index / kSyllablesPerLeading),
          static_cast<std::uint16_t>(kVowelBase + index % kSyllablesPerLeading / kTrailingCount),
          static_cast<std::uint16_t>(trailing == 0 ? 0 : kTrailingBase + trailing)};
}

// The syllable of a leading consonant, a vowel and a trailing consonant,
// where 0 or kTrailingBase stands for none; 0 when a part is out of range.
constexpr std::uint16_t Compose(std::uint32_t leading, std::uint32_t vowel,
                                std::uint32_t trailing = 0) {
  if (trailing == 0) trailing = kTrailingBase;
  if (!IsLeading(leading) || !IsVowel(vowel) || trailing < kTrailingBase ||
      trailing > kTrailingLast) {
    return 0;
  }
  return static_cast<std::uint16_t>(
      kSyllableBase + (leading - kLeadingBase) * kSyllablesPerLeading +
      (vowel - kVowelBase) * kTrailingCount + (trailing - kTrailingBase));
}

} // namespace hangul
} // namespace qd

#endif
