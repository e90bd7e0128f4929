// Space-free words that mix Hangul with Latin letters, digits and symbols
// (a company name with a particle, 3년, 10시간, MP3, 1,000) split into
// pieces at changes of character class, keeping together what belongs
// together, with long Hangul pieces split further as compound nouns. Input
// and output are EUC-KR.
#ifndef QD_HWR_ENGINE_MIXED_WORD_SPLIT_H
#define QD_HWR_ENGINE_MIXED_WORD_SPLIT_H

#include <cstddef>
#include <string>
#include <vector>

namespace qd::hwr::engine {

// Words longer than this are not split.
constexpr std::size_t kLongestMixedWord = 80;

// The output of SplitMixedWord holds at least this many bytes: every byte
// of the word a piece of its own, each with its terminator.
constexpr std::size_t kMixedSplitOutputSize = 2 * kLongestMixedWord + 2;

// CharacterClassOf: 1 a byte of 0x80 or more (a double-byte character
// begins), 2 a Latin letter, 3 a digit, 4 anything else.
int CharacterClassOf(unsigned char byte);

// Splits an EUC-KR word into `output` (kMixedSplitOutputSize bytes) as
// consecutive NUL-terminated strings, joined into one by the delimiter when
// it is not 0. Returns the number of strings (0: no split). patternFlag
// tells whether the word's own decomposition pattern cut it; separatorFlag
// whether a symbol between pieces marked them as separate. A delimiter of
// 0x80 or more could not be told from Hangul and gives 0.
int SplitMixedWord(const char* word, char* output, char delimiter, int* patternFlag,
                   int* separatorFlag);

// The pieces of a word at its changes of character class.
std::vector<std::string> SplitByCharacterClass(const char* word, int* separatorFlag);

// A one-byte prefix with the Hangul after it, when the Hangul's first
// syllable is what makes it unknown: the prefix with that syllable, then
// the pieces of the rest. Empty when the rule does not apply.
std::vector<std::string> LatinHangulSplit(const char* word);

// The byte length (0, 2 or 4) of the unit word at the start of `text` that
// stays with the number before it.
int UnitLength(const char* text);

// Replaces every piece longer than 7 bytes that begins with a double-byte
// character by its compound-noun pieces (joined by the delimiter when it is
// not 0), when it has any.
std::vector<std::string> SplitPiecesFurther(const std::vector<std::string>& pieces, char delimiter);

} // namespace qd::hwr::engine

#endif
