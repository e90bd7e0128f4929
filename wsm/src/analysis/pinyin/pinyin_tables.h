// The tables the pinyin converters spell syllable codes with: the texts of
// the initials and finals, the whole-syllable spellings of finals without
// an initial, and the toned forms of the vowels.
#ifndef QD_WSM_PINYIN_TABLES_H
#define QD_WSM_PINYIN_TABLES_H

#include <cstddef>

namespace qd::wsm::internal {

inline constexpr std::size_t kPinyinInitials = 22; // 21 is the zero initial
inline constexpr std::size_t kPinyinFinals = 40;
inline constexpr unsigned kZeroInitial = 21;
inline constexpr unsigned kHighestTone = 4;

// Zero-terminated texts; the zero initial's "*" is never written.
extern const char16_t* const g_py_initials[kPinyinInitials];
extern const char16_t* const g_py_finals[kPinyinFinals];

struct ZeroInitialSpelling {
  unsigned final;
  const char16_t* text;
};
inline constexpr std::size_t kZeroInitialSpellings = 9;
extern const ZeroInitialSpelling g_pinyin_0_init_specials[kZeroInitialSpellings];

// The vowels that carry tone marks, and their forms for tones 1 to 4.
inline constexpr std::size_t kTonedVowels = 6;
struct TonedVowel {
  char16_t vowel;
  char16_t toned[kHighestTone];
};
extern const TonedVowel g_PinyinTonedVowels[kTonedVowels];

} // namespace qd::wsm::internal

#endif
