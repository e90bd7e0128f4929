// Decomposition patterns: user-dictionary entries that say how a compound
// splits. The value is the category 'd' (100), a non-zero byte this engine
// does not read, and from the third byte on a string of digits, one per
// piece; what a digit measures (syllables or bytes) and what '0' stands for
// depend on the caller. The digits come from a file the user writes, so
// every caller checks that the pieces fit the text before cutting it; a
// pattern that does not fit counts as no pattern.
#ifndef QD_HWR_ENGINE_DECOMPOSITION_PATTERN_H
#define QD_HWR_ENGINE_DECOMPOSITION_PATTERN_H

#include <cstddef>
#include <string>

namespace qd::hwr::engine {

// The pattern digits of a user-dictionary key (engine text of 4 to 55
// bytes, NUL-terminated): the digits after the category 'd' and its
// non-zero second byte. Empty when the text is no such key, or when the
// value holds no digits or a byte that is no digit.
std::string LookupDecompositionPattern(const char* text);

// The same for the first `length` bytes of `text`.
std::string LookupDecompositionPatternOf(const char* text, std::size_t length);

// The piece lengths of `digits` in units of `unit` bytes, '0' standing for
// `whole` bytes; false unless they add up to exactly `whole` bytes.
bool PatternPiecesFit(const std::string& digits, std::size_t whole, std::size_t unit);

} // namespace qd::hwr::engine

#endif
