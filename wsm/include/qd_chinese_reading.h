// The Chinese reading environment and context: pinyin readings of Chinese
// words and texts from the reading dictionary.
//
// Reading dictionary: a compact binary (Rook7) file, entry point "main",
// keyed by words of Han characters; each key's value is an indirect value
// of 32-bit words: R readings, S syllables per reading, then R x S syllable
// codes (the S codes of the first reading first; low 16 bits used).
//
// Reading types: 1 pinyin with tone marks, 2 with tone numbers, 3 without
// tones, 4 pinyin for CJK TeX, 5 zhuyin. Flags: 0x1 all readings, 0x2
// separate syllables with the separator, 0x4 write ü as v (tone numbers),
// 0x8 read character by character without looking the whole text up.
#ifndef QD_CHINESE_READING_H
#define QD_CHINESE_READING_H

#include "qd_reading_interfaces.h"
#include "qd_wsm_export.h"

#include <cstddef>
#include <cstdint>

class QD_WSM_EXPORT QD_Chinese_Reading_Environment : public QD_Reading_Environment {
 public:
  // A new environment without a dictionary; the caller deletes it.
  static QD_Chinese_Reading_Environment* Create();
};

class QD_WSM_EXPORT QD_Chinese_Reading_Context : public QD_Reading_Context {};

// The smallest block that a QD_Reading_Array of `count` readings needs: the
// structure with count entries and four units per reading.
QD_WSM_EXPORT uint64_t QD_Reading_ArrayMinimumSize(uint32_t count);

// The number of readings R and syllables S of the reading record at
// `record` when R and S are at least 1 and all R x S codes lie inside
// [record, end); false otherwise (and for a record that is not 4-aligned).
// Reads nothing at or past end.
QD_WSM_EXPORT bool QD_ChineseReadingRecordFits(const void* record, const void* end,
                                               uint32_t& readings, uint32_t& syllables);

#endif
