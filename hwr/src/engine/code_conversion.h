// Conversions between EUC-KR (with the CP949 extension syllables) and
// engine text.
//
// Both forms have the same length for the same content, so the engine
// converts its sentence and dictionary buffers in place. Hanja become their
// Hangul readings, KS X 1001 symbols become ASCII look-alikes or two spaces,
// and what cannot be converted becomes "?" (one per byte). No conversion
// reads or writes past the terminating NUL: a 3-byte escape unit cut short
// by it ends the text there.
#ifndef QD_HWR_ENGINE_CODE_CONVERSION_H
#define QD_HWR_ENGINE_CODE_CONVERSION_H

namespace qd::hwr::engine {

// Converts EUC-KR text to engine text in `destination`, which must hold
// strlen(source) + 2 bytes; a lead byte at the very end becomes "??".
// Returns `destination`.
char* EucKrToCombination(const char* source, char* destination);

// The same conversion over the caller's buffer; its length never changes (a
// lead byte at the very end becomes one "?").
char* EucKrToCombinationInPlace(char* text);

// Engine text back to EUC-KR (CP949 for the extension syllables), in place.
char* CombinationToEucKrInPlace(char* text);

} // namespace qd::hwr::engine

#endif
