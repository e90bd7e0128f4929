// Index terms: the candidate keywords of a short EUC-KR text, word by word,
// each with a class letter that says what kind of word it is. Keyword
// extraction builds its list from them.
//
// Texts are EUC-KR: the sentence level hands the word records back in
// EUC-KR when HangulCodeOutput is 1 (the analyzer's coordinator sets it).
// A term's text points into the word record; some rules shorten a
// candidate's stem in place, and the keyword list then sees the shorter
// text.
#ifndef QD_HWR_ENGINE_INDEX_TERMS_H
#define QD_HWR_ENGINE_INDEX_TERMS_H

#include <cstdint>

#include "engine/combination_code.h"
#include "engine/engine_options.h"
#include "engine/sentence_record.h"
#include "engine/word_candidate.h"

namespace qd::hwr::engine {

constexpr int MaxIndexTerms = 100;

// The class letters; keyword extraction may later make a term 'S' or 'X'.
//   'N' dictionary noun, 'C' compound noun of the user dictionary, 'K' noun
//   no dictionary confirmed, '1' one-syllable noun or one-byte stem, '2' and
//   '3' guessed nouns (selection cost at least 90 and 180), 'L' over-long
//   noun (the term is the whole word), '#' number, '%' number followed by
//   Hangul, 'A' Latin word, '@' other mixed word, '*' mixed word with a
//   second double-byte character or a Latin word followed by an escaped
//   unit, '`' symbol word, 'V' predicate stem, 'a' 'd' 'i' uninflected words
//   of class B, D or L, 'W' other uninflected word, '.' tag q, 'X' anything
//   else, 'I' the word itself.
using IndexTermClass = char;

// The end mark written into the slot after a word's last term.
constexpr std::uint8_t kIndexTermEndMark = 0xFF;

struct IndexTerm {
  std::int32_t wordIndex; // the word's index in the sentence record, modulo 256
  IndexTermClass termClass;
  char* text; // into the word record: a candidate's stem or the word's text
  std::uint8_t endMark;
  std::uint8_t stemKind; // StemKindOf; 23 for the word itself and symbol words
};

// Re-spaces the text first when AutoSpacing is non-zero (into a buffer of
// its own; otherwise the text is analysed in place, and numeral joining may
// change it), analyses it into `sentence` and collects the terms of every word in order, starting at
// `count`. Returns the number of terms.
int AnalyseForIndexTerms(char* text, IndexTerm* terms, int count, int duplicateRule,
                         SentenceRecord* sentence, EngineOptions* options);

// Adds the terms of one analysed word (see the .cpp for the rules) and
// returns the new count; at most MaxIndexTerms.
int CollectWordIndexTerms(SentenceRecord* sentence, int wordIndex, IndexTerm* terms, int count,
                          int duplicateRule, const EngineOptions& options);

IndexTermClass IndexTermClassOf(const WordCandidate& candidate, const WordRecord& word);
IndexTermClass MixedTermClass(const char* stem, int length);

// 0 for a bare noun; 20-23 by copula (21 the noun + 하 form); 1-4 by the
// particle (은, 이, 을, 의, other) of a noun without copula.
std::uint8_t StemKindOf(const WordCandidate& candidate);

// The word-form tests of the stop-word option.
bool IsStopWordForm(const SentenceRecord& sentence, int wordIndex);
bool HasStopSyllable(const char* stem, int length);
// Over combination codes.
bool IsConnectivePair(CombinationCode previous, CombinationCode last);
// May shorten the candidate's stem (a cut ending) and then answers false.
bool IsStopLongStem(WordCandidate* candidate, int length);

// The noun exclusion tests.
bool IsExcludedNounForm(const WordCandidate& candidate, int length);
bool IsAcceptedShortNoun(const WordCandidate& candidate, int length, const SentenceRecord& sentence,
                         int wordIndex);

} // namespace qd::hwr::engine

#endif
