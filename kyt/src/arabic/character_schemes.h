// The two character converters of the Arabic-to-Latin interface: SATTS
// (scheme 4), one ASCII letter per consonant with the hamza seats marked by
// a following "E" and the vowel marks dropped, and Buckwalter (scheme 5),
// one ASCII unit per Arabic unit, marks included, so that the text keeps
// its length.
#ifndef KYT_ARABIC_CHARACTER_SCHEMES_H
#define KYT_ARABIC_CHARACTER_SCHEMES_H

#include <cstddef>
#include <cstdint>

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// The code points below U+0620 + NMappedChars (51: up to sukun) are looked up in the
// Buckwalter core table.
extern uint16_t NMappedChars;

// Appends the full conversion of `count` units to `out`.
void SattsConvert(const uint16_t* source, size_t count, qd_ustring& out);
void BuckwalterConvert(const uint16_t* source, size_t count, qd_ustring& out);
uint16_t BuckwalterUnit(uint16_t u);

// The converters on a caller buffer: writing stops at capacity - 1 units,
// then the terminator. SATTS returns the units written, or in counting mode
// (null output) the full length plus one for the terminator; Buckwalter
// returns count, or count + 1 in counting mode.
unsigned ARTRANS_SATTS(const uint16_t* source, unsigned count, uint16_t* output, unsigned capacity);
unsigned ARTRANS_Buckwalter(const uint16_t* source, unsigned count, uint16_t* output,
                            unsigned capacity);

// Copies the leading units of `full` that fit below `capacity` into
// `output` and terminates them; returns the number of units copied (0 for
// a null output or no capacity).
size_t DeliverPrefix(const qd_ustring& full, uint16_t* output, size_t capacity);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
