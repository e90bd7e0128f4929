// The search for the pieces of a compound noun: a depth-first walk over the
// noun's syllables that settles known nouns (main and user dictionary) and
// runs of unknown syllables into scored alternatives, and honours the
// decomposition patterns of the user dictionary. All texts are engine text;
// lengths are in bytes (two per syllable).
#ifndef QD_HWR_ENGINE_NOUN_SPLIT_SEARCH_H
#define QD_HWR_ENGINE_NOUN_SPLIT_SEARCH_H

#include <cstddef>
#include <string>

#include "engine/split_alternative.h"

namespace qd::hwr::engine {

// Texts longer than this are never searched.
constexpr std::size_t kLongestSearchedNoun = 54;

// The digits of the prefix of `length` bytes (at most 54; the text holds at
// least that many): its decomposition pattern when it has one whose pieces
// add up to the prefix ('0' standing for the whole prefix), else "0" when
// the prefix is a known noun (a category other than 0 and 100), else empty.
std::string KnownNounPrefix(const char* text, std::size_t length);

// For a NUL-terminated text of at least 10 bytes: the digits of the longest
// of its prefixes of n, n - 2, ... down to 10 bytes that KnownNounPrefix
// accepts, with that prefix's length in `length`; else empty.
std::string LongestKnownPrefix(const char* text, std::size_t* length);

// Whether some tail of the NUL-terminated text (more than 7 bytes) that
// starts at its third syllable or later and has at least two syllables is
// known in the sense of KnownNounPrefix, trying the longest tail first.
// `length` receives the length of the tail tried last.
bool FindKnownNounTail(const char* text, std::size_t* length);

// Fills `alternatives` (kSplitAlternativeSlots of them) with the ranked
// splits of a NUL-terminated text and returns how many there are (1 when
// the whole text has its own pattern or no search ran). `patternFlag`, when
// given, is set to 1 when the whole text's pattern was used, else 0.
int FindNounSplits(const char* text, SplitAlternative* alternatives, int* patternFlag);

} // namespace qd::hwr::engine

#endif
