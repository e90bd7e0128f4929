// Small tests over a candidate's text fields that the choice and the
// selection of candidates ask again and again: the first and last syllable
// of a field, its length in syllables, lone-consonant endings and open
// syllables. Fields are engine text, so a syllable is two bytes.
#ifndef QD_HWR_ENGINE_CANDIDATE_TEXT_TESTS_H
#define QD_HWR_ENGINE_CANDIDATE_TEXT_TESTS_H

#include <cstddef>
#include <cstring>

#include "engine/combination_code.h"
#include "engine/word_syllables.h"

namespace qd::hwr::engine::fieldtest {

inline std::size_t Bytes(const char* text) { return std::strlen(text); }

// The first two-byte code, 0 when the text is shorter than that.
inline CombinationCode First(const char* text) { return Bytes(text) >= 2 ? syllable::At(text) : 0; }

// The last two bytes as a code, 0 when the text is shorter than that.
inline CombinationCode Last(const char* text) {
  const std::size_t n = Bytes(text);
  return n >= 2 ? syllable::At(text + n - 2) : 0;
}

// The two bytes before the last two, 0 when there are none.
inline CombinationCode SecondLast(const char* text) {
  const std::size_t n = Bytes(text);
  return n >= 4 ? syllable::At(text + n - 4) : 0;
}

// Exactly one syllable: two bytes.
inline bool IsOne(const char* text) { return Bytes(text) == 2; }

// Exactly the one syllable `code`.
inline bool IsExactly(const char* text, CombinationCode code) {
  return IsOne(text) && syllable::At(text) == code;
}

// An ending whose first unit is a lone consonant jamo.
inline bool IsLoneConsonantEnding(const char* eomi) {
  return Bytes(eomi) >= 2 && syllable::IsLoneConsonant(syllable::At(eomi));
}

// A code without a final consonant.
inline bool IsOpenSyllable(CombinationCode code) {
  return (code & 0x8000) != 0 && FinalField(code) == syllable::kFinalFill;
}

} // namespace qd::hwr::engine::fieldtest

#endif
