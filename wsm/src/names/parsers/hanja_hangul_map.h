// The Hanja-to-Hangul reading table, generated at build time from Unihan's
// kHangul readings completed by libhangul's hanja list: 65,536 entries
// indexed by code point; an entry equal to its index means "no reading".
#ifndef QD_WSM_NAMES_PARSERS_HANJA_HANGUL_MAP_H
#define QD_WSM_NAMES_PARSERS_HANJA_HANGUL_MAP_H

namespace QDNM {

extern const unsigned short HjHgMap[65536];

const unsigned short HanjaStartIndex = 0x3400;
const unsigned short HanjaEndIndex = 0xFFA5;
const unsigned short CJKCompatibilityStartIndex = 0xF900;
const unsigned short CJKCompatibilityEndIndex = 0xFAFF;

// The reading of an ideograph; a unit below U+0800 is returned unchanged.
inline unsigned short Hanja2Hangul(unsigned short c) { return c < 0x0800 ? c : HjHgMap[c]; }

} // namespace QDNM

#endif
