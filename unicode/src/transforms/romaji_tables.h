// The romaji of each katakana: entry i is the romaji of U+30A0 + i, null
// where a kana has none. Only entries 0 to 95 are looked up; small ァ ィ ェ
// ォ, small ャ ュ ョ, ッ and ー are handled before the table is read.
#ifndef QD_UNICODE_TRANSFORMS_ROMAJI_TABLES_H
#define QD_UNICODE_TRANSFORMS_ROMAJI_TABLES_H

namespace qd::unicode::internal {

extern const char* const gHebonRomajiTable[256];
extern const char* const gKunreiRomajiTable[256];

} // namespace qd::unicode::internal

#endif
