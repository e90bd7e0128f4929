// Kana into romaji by the Unicode library's kana-to-romaji transform, for
// the Japanese name translator's readings.
//
// The general road runs the transform's code points through the encoding
// converters (UTF-32 to UTF-16 bytes, decoded into 16-bit units). Readings
// are short, and setting that pipeline up for each one cost more than the
// romanisation itself; a text without U+0000, surrogates, U+FFFE and U+FEFF
// reads the transform directly instead, since its code points are then all
// in the BMP, their UTF-16 form is the code point itself, and no byte-order
// mark can be read into them. Both give the same
// text (ja_romaji_test compares them).
#ifndef KYT_NAME_TRANSLATORS_JA_ROMAJI_H
#define KYT_NAME_TRANSLATORS_JA_ROMAJI_H

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// Hepburn when `hepburn`, Kunrei otherwise; the text ends at its first
// U+0000.
qd_ustring jaRomaji(const qd_ustring& kana, bool hepburn);

// The same through the whole converter pipeline.
qd_ustring jaRomajiThroughPipeline(const qd_ustring& kana, bool hepburn);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
