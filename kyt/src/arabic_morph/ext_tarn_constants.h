// Constants of the extended Arabic analyzer's filters: the two vocalised
// endings they test for and the personal-pronoun suffix codes.
#ifndef KYT_ARABIC_MORPH_EXT_TARN_CONSTANTS_H
#define KYT_ARABIC_MORPH_EXT_TARN_CONSTANTS_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace ext_tarn {

// Fatha, yeh, sukun.
inline constexpr uint16_t Ayo[] = {0x064E, 0x064A, 0x0652, 0};
inline constexpr size_t lenAyo = 3;
// Fatha, teh, fatha, yeh, sukun.
inline constexpr uint16_t Atayo[] = {0x064E, 0x062A, 0x064E, 0x064A, 0x0652, 0};
inline constexpr size_t lenAtayo = 5;

// One flag per code 0x0600 to 0x06AF, set for the codes of
// ar_pos::PersonalPronounSuffixes.
using PosFlags = std::array<uint8_t, 176>;
const PosFlags& PPNV();

// Part-of-speech codes that pruning writes into a suffix when it merges
// analyses that differ only in mood or case.
constexpr uint16_t kSubjunctiveOrJussiveOrIndicative = 0xFFFB;
constexpr uint16_t kMasculinePluralOblique = 0xFFFC;
constexpr uint16_t kMasculineDualOblique = 0xFFFD;

} // namespace ext_tarn

#endif
