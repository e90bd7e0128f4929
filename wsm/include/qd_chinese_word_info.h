// What the Chinese dictionaries put into a QD_Dictionary::WordInfo, and the
// Chinese value record that every hit's value designates.
//
// The one place that names the record's fields as the Chinese analyzer uses
// them:
//   first engine word      -> WordInfo::format   (always kChineseFormatWord)
//   atomic flag            -> WordInfo::flag1    (a run of the pseudo-dictionary:
//                                                 the lattice gets no words inside it)
//   user-dictionary flag   -> WordInfo::flag2    (a text lexicon or a user Rook7 file)
//   dictionary index       -> WordInfo::setIndex (0xFFFF, read as -1, when unset)
//
// Chinese value record: unsigned 32-bit words; word 0 the number of senses
// s, then s senses of 4 + k words each: part-of-speech bits, second word,
// cost class, the number k of compound components, then k component
// lengths in UTF-16 units.
#ifndef QD_CHINESE_WORD_INFO_H
#define QD_CHINESE_WORD_INFO_H

#include "qd_dictionary.h"
#include "qd_wsm_export.h"

#include <cstddef>
#include <cstdint>

namespace QD_ChineseWordInfo {

inline constexpr uint32_t kChineseFormatWord = 2;
inline constexpr uint16_t kNoDictionaryIndex = 0xFFFF;

inline bool IsAtomic(const QD_Dictionary::WordInfo& info) { return info.flag1 != 0; }
inline void SetAtomic(QD_Dictionary::WordInfo& info, bool on) { info.flag1 = on ? 1 : 0; }
inline bool IsUserDictionary(const QD_Dictionary::WordInfo& info) { return info.flag2 != 0; }
inline void SetUserDictionary(QD_Dictionary::WordInfo& info, bool on) { info.flag2 = on ? 1 : 0; }
inline int DictionaryIndex(const QD_Dictionary::WordInfo& info) {
  return info.setIndex == kNoDictionaryIndex ? -1 : info.setIndex;
}
inline void SetDictionaryIndex(QD_Dictionary::WordInfo& info, int index) {
  info.setIndex = index < 0 ? kNoDictionaryIndex : static_cast<uint16_t>(index);
}
inline const uint32_t* Record(const QD_Dictionary::WordInfo& info) {
  return static_cast<const uint32_t*>(info.value);
}

} // namespace QD_ChineseWordInfo

// Part-of-speech bits that the dictionaries and the analyzer share.
enum QD_ChinesePartOfSpeech : uint32_t {
  QD_ZH_POS_NUMERIC = 0x400,
  QD_ZH_POS_PERSON_NAME = 0x800,
  QD_ZH_POS_UNKNOWN = 0x20000,
  QD_ZH_POS_DATE_TIME = 0x8000000,
  QD_ZH_POS_TEXT_LEXICON = 0x10000000,
  QD_ZH_POS_FOREIGN = 0x20000000,
  QD_ZH_POS_PUNCTUATION = 0x40000000,
};

// The fixed records of one sense without components that the
// pseudo-dictionary and the text lexicons answer with.
extern QD_WSM_EXPORT const uint32_t g_NumericSynthWordInfo[5];
extern QD_WSM_EXPORT const uint32_t g_ForeignSynthWordInfo[5];
extern QD_WSM_EXPORT const uint32_t g_PunctSynthWordInfo[5];
extern QD_WSM_EXPORT const uint32_t g_UndefinedSynthWordInfo[5];
extern QD_WSM_EXPORT const uint32_t g_UnknownWordInfo[5];

// The number of 32-bit words of the value record at `record` when the
// whole of it (sense count, every sense header and every component length)
// lies inside [record, end); 0 when it does not, when record is not
// 4-aligned or when it has no sense. Reads nothing at or past end.
QD_WSM_EXPORT std::size_t QD_ChineseValueRecordWords(const void* record, const void* end);

#endif
