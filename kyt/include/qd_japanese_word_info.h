// What the Japanese dictionaries put into a QD_Dictionary::WordInfo, and the
// layout of the analysis records that every hit's value designates.
//
// The one place that names the record's fields as the Japanese analyzer
// uses them:
//   first engine word      -> WordInfo::format   (always kJapaneseFormatWord)
//   pattern word           -> WordInfo::userWord (a user word's decomposition
//                                                 pattern, below; all ones otherwise)
//   first flag byte        -> WordInfo::flag1    (1 for the algorithmic numeric runs
//                                                 and the language support's own records)
//   user-dictionary flag   -> WordInfo::flag2    (a text user dictionary, or a binary
//                                                 lexicon that is not the maker's)
//   dictionary index       -> WordInfo::setIndex (0xFFFF, read as -1, when unset)
//
// Dictionary value: native 32-bit words; a count N, then N analysis records
// back to back, each POS, SUBPOS, CONJUG, FLAGS (bit 0 compound, bits 1..5
// frequency classes), ncomp, and ncomp component lengths (low 8 bits used,
// UTF-16 units).
//
// Decomposition pattern of a user word (the pattern word): kPatternNotGiven
// when the word's line gave none, 0 when the word is never split, otherwise
// the address of a byte string [n, d1, ..., dn] of its n part lengths, owned
// by the dictionary.
#ifndef QD_JAPANESE_WORD_INFO_H
#define QD_JAPANESE_WORD_INFO_H

#include "qd_dictionary.h"
#include "qd_kyt_export.h"

#include <cstddef>
#include <cstdint>

namespace QD_JapaneseWordInfo {

inline constexpr uint32_t kJapaneseFormatWord = 1;
inline constexpr uint64_t kPatternNotGiven = ~uint64_t{0};
inline constexpr uint16_t kNoDictionaryIndex = 0xFFFF;
// Words of an analysis record before its component lengths.
inline constexpr std::size_t kRecordHeaderWords = 5;
// A morpheme keeps its number of component lengths in one byte.
inline constexpr uint32_t kMaxComponents = 255;

inline int EngineWord(const QD_Dictionary::WordInfo& info) {
  return static_cast<int32_t>(info.format);
}
inline bool IsFirstFlagSet(const QD_Dictionary::WordInfo& info) { return info.flag1 != 0; }
inline bool IsUserDictionary(const QD_Dictionary::WordInfo& info) { return info.flag2 != 0; }
inline int DictionaryIndex(const QD_Dictionary::WordInfo& info) {
  return info.setIndex == kNoDictionaryIndex ? -1 : info.setIndex;
}
inline void SetDictionaryIndex(QD_Dictionary::WordInfo& info, int index) {
  info.setIndex = index < 0 ? kNoDictionaryIndex : static_cast<uint16_t>(index);
}
inline const uint32_t* Value(const QD_Dictionary::WordInfo& info) {
  return static_cast<const uint32_t*>(info.value);
}
// The pattern byte string of a user hit; null when the pattern was not
// given or is none (tell them apart with userWord).
inline const unsigned char* DecompositionPattern(const QD_Dictionary::WordInfo& info) {
  if (info.userWord == kPatternNotGiven || info.userWord == 0) return nullptr;
  return reinterpret_cast<const unsigned char*>(static_cast<uintptr_t>(info.userWord));
}

// The fixed values (count 1, then one record without components) that the
// algorithmic dictionary and the user dictionaries answer with. In this
// namespace because the Chinese analyzer has a g_UnknownWordInfo too.
extern QD_KYT_EXPORT const uint32_t g_NumericWordInfo[6];
extern QD_KYT_EXPORT const uint32_t g_OtherWordInfo[6];
extern QD_KYT_EXPORT const uint32_t g_ChauVerbWordInfo[6];
extern QD_KYT_EXPORT const uint32_t g_ChauVerbWordInfo2[6];
extern QD_KYT_EXPORT const uint32_t g_UnknownWordInfo[6];
extern QD_KYT_EXPORT const uint32_t g_UnknownWordInfoCmpd[6];
} // namespace QD_JapaneseWordInfo

// The number of 32-bit words of the dictionary value at `value` when all of
// it (the count, every record header and every component length) lies
// inside [value, end) and no record has more than kMaxComponents lengths; 0
// when it does not or when value is not 4-aligned. Reads nothing at or past
// end.
QD_KYT_EXPORT std::size_t QD_JapaneseValueWords(const void* value, const void* end);

#endif
