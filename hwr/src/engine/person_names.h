// Three-syllable Korean person names (a one-syllable surname and a
// two-syllable given name) on EUC-KR word text. Many given names end in a
// syllable that is also a particle or an ending (김민아, 이순이), so the
// selection asks here before splitting such a word.
#ifndef QD_HWR_ENGINE_PERSON_NAMES_H
#define QD_HWR_ENGINE_PERSON_NAMES_H

#include <cstdint>

namespace qd::hwr::engine {

// The number of KS X 1001 Hangul syllables: rows 0xB0 to 0xC8, 94 each.
constexpr int kSurnameTableSize = 2350;

// How often a syllable occurs as a surname, over the whole KS X 1001
// Hangul block in code order; most entries are 0, a few are negative.
const std::int32_t* SurnameFrequencyTable();

// The table entry of a syllable, 0 when the lead byte is outside 0xB0..0xC8
// or the trail byte outside 0xA1..0xFE.
std::int32_t SurnameFrequency(unsigned char lead, unsigned char trail);

// The word is exactly three syllables and its second and third form a
// listed given name.
bool IsNameLikeGivenPair(const char* text);

// The surname frequency of the first syllable when it is above 1 and the
// rest is a listed given name, else 0. Above 1000 counts as a strong
// surname.
std::int32_t PersonNameWeight(const char* text);

} // namespace qd::hwr::engine

#endif
