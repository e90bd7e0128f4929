// The operations that append candidates to a word record, and the helpers
// they share: the truncation of long text, the syllable codes of a text
// and back, and the status report. Each append writes the fields it names,
// leaves every other field of the new slot zero, raises the candidate
// count by one and returns the new candidate; at MaxWordCandidates it
// refuses (null), reporting status 77 where the operation says so.
//
// Text passed in is engine text; lengths are in bytes. Text written into a
// field that is too small for it is cut on a character boundary.
#ifndef QD_HWR_ENGINE_CANDIDATE_APPENDS_H
#define QD_HWR_ENGINE_CANDIDATE_APPENDS_H

#include <cstddef>

#include "engine/combination_code.h"
#include "engine/engine_options.h"
#include "engine/sentence_record.h"
#include "engine/word_candidate.h"

namespace qd::hwr::engine {

// Status codes of word analysis.
constexpr int kStatusCandidatesFull = 77;
constexpr int kStatusTruncated = 152;

// statusCode = code, statusText = the word's text.
void ReportWordStatus(EngineOptions* options, int code, const WordRecord& word);

// Writes the start of a text of 40 bytes or more into a stem field: whole
// characters up to position 35 or 36, then "...".
void TruncateLongText(const char* text, char* stem);

// Copies `length` bytes of text into a field of `capacity` bytes (NUL
// included), stopping before a character that would not fit. Returns false
// when the text was cut.
bool CopyField(char* field, std::size_t capacity, const char* text, std::size_t length);

// The codes of the 2-byte characters of `length` bytes of text (a single
// byte at the end is ignored), followed by 0; returns their number, at most
// `capacity` - 1.
int TextToSyllableCodes(const char* text, std::size_t length, CombinationCode* codes, int capacity);

// Codes, up to their 0, as engine text in a field of `capacity` bytes.
void CodesToEngineText(const CombinationCode* codes, char* field, std::size_t capacity);

// The lone jamo ㄴ ㄹ ㅁ ㅂ of a syllable with that final, else the lone
// initial consonant of the syllable.
CombinationCode FinalToInitialJamo(CombinationCode code);

// Copies the candidate's analysis into `target` (not cost, category,
// auxiliary, selectHint, userDictionaryMark); the count is the caller's.
// False, copying nothing, when `slot` is MaxWordCandidates or more or the
// two records are one.
bool CopyCandidate(WordCandidate* target, const WordCandidate& source, int slot);

// Pattern 1, 'N' '@', category 10: the text's first `prefixLength` bytes
// and the suffix code of `suffix`. Silent at the limit.
WordCandidate* AddNounWithSuffixCandidate(WordRecord* word, const char* text,
                                          std::size_t prefixLength, CombinationCode suffix);

// Pattern 3, 'N' '$', copula 이, category 10: the first `stemLength` bytes
// as stem and the text from `endingStart` as ending. Silent at the limit.
WordCandidate* AddNounCopulaEomiCandidate(WordRecord* word, const char* text,
                                          std::size_t stemLength, std::size_t endingStart);

// Pattern 2, 'N' '$', category 10: the first `stemLength` bytes as stem,
// the rest as particle, `variantClass` as josaVariant. Silent at the limit.
WordCandidate* AddNounJosaCandidate(WordRecord* word, const char* text, std::size_t stemLength,
                                    int variantClass);

// A particle split: `stemText` as stem (truncated, with status 152, at 40
// bytes or more), the word text behind `splitLength` as particle (pattern 2,
// 'N' 'N'; with no particle pattern 1, 'Z' '?'), category 0; the particle
// class goes to josaVariant (up to 100) or, less 100, to josaNormal, and a
// pronoun 내, 네 or 제 before 가 or 게 gets its own vowel back. Status 77 at
// the limit.
WordCandidate* AddSplitCandidate(WordRecord* word, EngineOptions* options, const char* wordText,
                                 std::size_t splitLength, const char* stemText, int particleClass);

// Pattern 11, 'V' '?': the first `split` syllables of the word text as
// stem, the codes from `split` on as eomi, and as irregular what that
// ending asks of the stem (EndingStemRequirement). The caller sets
// eomiForm. Status 77 at the limit.
WordCandidate* AddPredicateCandidate(WordRecord* word, EngineOptions* options, const char* wordText,
                                     const CombinationCode* codes, int split);

// Pattern 11, 'V' '?', irregular 17: the first `stemSyllables` syllables of
// the word text as stem and the ending codes as eomi. The caller sets
// eomiForm. Status 77 at the limit.
WordCandidate* AddPredicateCandidateFromText(WordRecord* word, EngineOptions* options,
                                             const char* wordText, int stemSyllables,
                                             const CombinationCode* endingCodes);

// As AddPredicateCandidateFromText with the stem given as codes.
WordCandidate* AddPredicateCandidateFromCodes(WordRecord* word, EngineOptions* options,
                                              const CombinationCode* stemCodes,
                                              const CombinationCode* endingCodes);

// A stem whose last syllable lends its final to the ending (가 + ㅂ니다):
// the stem codes with that final removed, the ending as the final's lone
// jamo and the ending codes after the first; pattern 11, 'V' '?', eomiForm
// 13, or 14 for the ㅂ니다 form. Status 77 at the limit.
WordCandidate* AddContractedEomiCandidate(WordRecord* word, EngineOptions* options,
                                          const CombinationCode* stemCodes,
                                          const CombinationCode* endingCodes);

// 내가, 네가, 제가, 내게, 네게, 제게: the pronoun's own vowel (나, 너, 저),
// josaVariant 1 before 가 and josaNormal 1 before 게.
void RestorePronounBeforeJosa(WordCandidate* candidate);

} // namespace qd::hwr::engine

#endif
