// Hangul readings of the KS X 1001 Hanja and the initial sound rule.
//
// Hanja leave the engine as Hangul: each of the 4,888 KS X 1001 Hanja reads
// as one Hangul syllable, and a Sino-Korean word that begins with a Hanja
// read with ㄹ or ㄴ before certain vowels takes the initial sound rule
// (리 → 이, 라 → 나, 녀 → 여). KS X 1001 groups its Hanja by reading, so
// the rule is a matter of code ranges.
#ifndef QD_HWR_ENGINE_HANJA_READING_H
#define QD_HWR_ENGINE_HANJA_READING_H

#include <cstdint>

namespace qd::hwr::engine {

// The reading of a Hanja as its EUC-KR syllable (lead << 8 | trail); 0 when
// lead is outside 0xCA-0xFD or trail outside 0xA1-0xFE.
std::uint16_t HanjaReading(unsigned char lead, unsigned char trail);

// Replaces every Hanja of an EUC-KR text by its reading, in place; every
// other unit stays as it is.
char* HanjaToReadingInPlace(char* text);

// 1 when a word beginning with this Hanja takes ㅇ for its initial, 2 when
// it takes ㄴ, 0 otherwise (also for any code that is no Hanja).
int InitialSoundClass(unsigned char lead, unsigned char trail);

// Applies the initial sound rule to the first code of converted engine
// text, given the first two bytes of its source.
void ApplyInitialSoundRule(unsigned char firstLead, unsigned char firstTrail, char* converted);

} // namespace qd::hwr::engine

#endif
