// Whether a predicate candidate (tag 'V') stands, and the other shapes a
// Korean predicate stem takes when the dictionary does not know it whole:
// a noun with the copula 이 left out (학교다), a noun with a derivational
// suffix (공부하, 행복스럽), a main predicate with an auxiliary (먹어 보,
// 먹게 하, 먹고 있), a negation (먹지 않, 먹지 못하) and a stem behind the
// prefix 되, 못 or 안. Each shape that stands rewrites the candidate and may
// first save the plain reading as a copy.
//
// Lengths are in bytes of engine text; v is the stem's last syllable.
#ifndef QD_HWR_ENGINE_PREDICATE_VERIFICATION_H
#define QD_HWR_ENGINE_PREDICATE_VERIFICATION_H

#include "engine/combination_code.h"
#include "engine/sentence_record.h"
#include "engine/word_candidate.h"

namespace qd::hwr::engine {

// Verifies candidate `index` (`candidate` is &word->candidates[index]).
// The result: 0 nothing stands; 1 the stem is a dictionary predicate (a
// copy was saved before another shape when 11 or 12); 2 a negation prefix;
// 3 a main predicate with an auxiliary after 아/어; 4 one after 게/고; -1 a
// derived noun reading stands; other negative values a derived shape that
// was tried without standing. A candidate that ends with a category other
// than 10 stands whatever the result.
int VerifyPredicate(WordRecord* word, int index, WordCandidate* candidate, int len,
                    CombinationCode v);

// The category when its class letters allow the stem change the candidate's
// irregular code asks for (with its pre-final bits), else 0.
int CategoryAllowsIrregular(int irregular, int prefinal, int category);

// Among the 2nd, 4th, 6th ... characters of a category string one is a
// capital letter or the end of the string: the stem has a reading without
// a stem change. False for an empty string.
bool HasRegularReading(const char* categoryString);

// The predicate reading of a copy of a noun candidate whose stem ends in
// 기, 음 or a syllable with the final ㅁ or ㄻ: 1 when it stands.
int VerifyNominalizedPredicate(WordRecord* word, int index, WordCandidate* candidate,
                               CombinationCode v);

// Appends a copy (with its category) of a candidate that has just been
// confirmed and clears the candidate's copulaCode and auxiliary so that it
// can take another reading. Returns 1, or 0 when the word is full.
int AppendVerifiedCopy(WordRecord* word, WordCandidate* candidate);

// Where a particle at the end of a stem of `length` bytes begins (대로,
// 까지, 에서, 서 after an open syllable, the 부터 forms), or 0.
int FindTrailingParticle(const char* stem, int length);

// The bytes of the derivational suffix at the end of the candidate's stem
// (2 for 이 하 같 답 되 없 있 받, 4 for 당하 만하 스럽 시키 드리), or 0.
int DerivationalSuffixLength(const WordCandidate& candidate);

// The stem of `len` bytes as a noun followed by the last k bytes as a
// derivational suffix, or, for 이 behind a particle, as noun + particle +
// copula. Returns 1 when the noun stands, else 0.
int SplitDerivation(WordRecord* word, int index, WordCandidate* candidate, int len, int k,
                    CombinationCode v);

// The bytes of the auxiliary after 아/어 at the end of the stem's codes (2
// or 4), or 0.
int AuxiliaryLength(const CombinationCode* codes, int count);

// The bytes of the auxiliary after the connective 게 or 고 (2 or 4), or 0.
int AuxAfterGeGo(const CombinationCode* codes, int count);

// The bytes of the negation 않 (2) or 못하 (4) after 지, or 0.
int AuxNegation(const CombinationCode* codes, int count);

// The pattern of a candidate that gains an auxiliary: 3 and 11 become 14,
// 4 and 12 become 15; any other stays.
int AuxiliaryPattern(int pattern);

} // namespace qd::hwr::engine

#endif
