// Compound nouns split into their component nouns: the best split of the
// search (noun_split_search.h) and, on request, the second best, written as
// strings. This is what the analyzer's DecomposeCompound, keyword
// extraction and spacing ask for.
#ifndef QD_HWR_ENGINE_COMPOUND_NOUN_H
#define QD_HWR_ENGINE_COMPOUND_NOUN_H

#include <cstddef>
#include <vector>

namespace qd::hwr::engine {

// The output of SplitCompoundNoun and DecomposeCompoundNoun holds at least
// this many bytes: two splits of a noun of at most 55 bytes, each piece
// with its terminator.
constexpr std::size_t kCompoundOutputSize = 160;

// Writes the pieces of the best split of engine text as strings into
// `output`: with delimiter 0 every piece ends in NUL, else the pieces are
// joined by the delimiter into one string. Returns the number of strings of
// the best split (0 when it has fewer than two pieces). With
// `secondSplit`, the second-best split follows when it has two or more
// pieces and (when there is a first split) a score of at most 20;
// *secondSplit is then the index of its first string (100 when the first
// split is empty), else 100, and the result counts its strings too.
// `patternFlag`, when given, tells whether the noun's own pattern was used.
int SplitCompoundNoun(const char* text, char* output, int* secondSplit, char delimiter,
                      int* patternFlag);

// The genitive rule of the second split, over its piece lengths in
// syllables: a piece that begins with 의, when one or two syllables follow
// 의 in the text, the text from 의 on is no noun and the text after it is
// one, gives 의 to the piece before; a single syllable left after that
// joins the piece after it.
void ApplyGenitiveRule(const char* text, std::vector<int>& pieces);

// SplitCompoundNoun over an EUC-KR noun, with the strings in EUC-KR. A
// delimiter of 0x80 or more could not be told from Hangul and gives 0.
int DecomposeCompoundNoun(const char* noun, char* output, int* secondSplit, char delimiter,
                          int* patternFlag);

} // namespace qd::hwr::engine

#endif
