// The codes that word analysis reads off single syllables and short texts:
// bound-noun suffixes, particle variant classes, the copula and suffix rows
// of a text, and which endings may follow the copula 이.
#ifndef QD_HWR_ENGINE_CANDIDATE_CODES_H
#define QD_HWR_ENGINE_CANDIDATE_CODES_H

#include "engine/combination_code.h"

namespace qd::hwr::engine {

// The NounSuffixTable row of a bound-noun suffix that may follow a
// non-Hangul stem: 들 1, 등 4, 뿐 6, 쯤 18, 측 14, 씩 23; else 0.
int BoundNounSuffixCode(CombinationCode syllable);

// The variant class of a particle by its first syllable: 2 for 로; 1 for
// 가 는 를 야 와; 3 for a syllable with the initial ㄹ and for 고 나 니 다
// 든 라 랑 며 여 요; else 0.
int JosaVariantClass(CombinationCode syllable);

// 는, 은 and 을.
bool IsTopicOrObjectParticle(CombinationCode syllable);

// Whether an ending (engine text) may follow the copula 이, by its first
// syllable: 지 alone, before 만 or in 지요; 어 with something behind it; not
// 아 으 은 을 음 읍 느 는 도 사 습 자 소 단 곤 오 대 진 질 nor a lone
// consonant; any other syllable.
bool EndingAfterCopulaAllowed(const char* ending);

// The row (1..14) of CopulaTable that equals the text, 0 for none.
int CopulaPosition(const char* text);

// The row (1..40) of NounSuffixTable that equals the one syllable, 0 for
// none.
int NounSuffixCode(CombinationCode syllable);

} // namespace qd::hwr::engine

#endif
