// The single analysis records (POS, SUBPOS, CONJUG, FLAGS, ncomp) that the
// language support gives to morphemes no dictionary supplies. The unknown
// records and the white-space-delimited word's record are kept apart
// although the first two carry the same values: each belongs to the
// operation that makes its morphemes.
#ifndef QD_KYT_JA_ANALYZER_JAPANESE_UNKNOWN_WORD_INFO_H
#define QD_KYT_JA_ANALYZER_JAPANESE_UNKNOWN_WORD_INFO_H

#include <cstdint>

namespace qd::kyt::internal {

namespace unknown_morphemes {
inline constexpr uint32_t g_Unknown0WordInfo[5] = {0x4000000, 0x2000, 0, 0, 0}; // one Han unit
inline constexpr uint32_t g_Unknown1WordInfo[5] = {0x4000000, 0x4000, 0, 0,
                                                   0}; // katakana run, middle dot
inline constexpr uint32_t g_Unknown2WordInfo[5] = {0x4000000, 0x8000, 0, 0, 0};  // hiragana run
inline constexpr uint32_t g_Unknown3WordInfo[5] = {0x4000000, 0x10000, 0, 0, 0}; // Latin run
inline constexpr uint32_t g_Unknown4WordInfo[5] = {0x4000000, 0x20000, 0, 0, 0}; // anything else
inline constexpr uint32_t g_Unknown5WordInfo[5] = {0x4000000, 1, 0, 0,
                                                   0}; // hiragana run, small kana
} // namespace unknown_morphemes

namespace whitespace_morphemes {
inline constexpr uint32_t g_Unknown0WordInfo[5] = {0x4000000, 0x2000, 0, 0, 0};
} // namespace whitespace_morphemes

inline constexpr uint32_t g_SeparatorWordInfo[5] = {0, 0, 0, 0, 0};

} // namespace qd::kyt::internal

#endif
