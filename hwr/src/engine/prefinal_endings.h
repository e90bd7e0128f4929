// The pre-final endings inside a predicate candidate's stem, and the
// readings an irregular stem would give.
//
// The predicate split cuts a word where its ending begins, so 겠, the past
// 었/았/였 (also fused into the stem's last syllable, as in 갔 or 했) and
// the honorific 시 are still part of each stem. They are cut off here and
// recorded in `prefinal`, the vowel changes of a fused past are undone
// (`restoreType`), and copies are added for the stems the ㄷ, ㅂ, ㅅ, ㅎ
// changes and a dropped ㄹ would give. Every copy goes through
// CopyCandidate, so a word never holds more than MaxWordCandidates.
#ifndef QD_HWR_ENGINE_PREFINAL_ENDINGS_H
#define QD_HWR_ENGINE_PREFINAL_ENDINGS_H

#include "engine/combination_code.h"
#include "engine/sentence_record.h"

namespace qd::hwr::engine {

// Works on candidates first..end-1 whose irregular is 0, 19 or 20 and
// returns the new candidate count. *endingStart moves one syllable left
// per pre-final ending removed and is set to 0 when a stem ends in a fused
// past. The codes are the word's syllables; a 셨 read as 시 changes them.
int SplitPrefinalEndings(CombinationCode* codes, WordRecord* word, int first, int end,
                         int* endingStart);

// The ㅅ, ㄷ, ㅂ, ㄹ and ㅎ readings that the ending's first syllable
// `ending` allows for candidate `index`; returns the count.
int AddStemChangeReadings(WordRecord* word, int index, int count, CombinationCode ending);

// A stem of at most 4 syllables ending in 그 나 부 이 자 저 지 gets the final
// ㅅ (irregular 5): in place before 으, or before 아/어 after ㅏ or ㅓ, else
// as a copy; one ending in 걸 길 달 들 물 불 실 컬 gets a copy with ㄷ
// (irregular 1).
int AddDieutSiotReading(WordRecord* word, int index, int count, CombinationCode next);

// 고우 gives a copy 곱 (irregular 2).
int AddBieupReading(WordRecord* word, int index, int count);

// A stem of 2 to 4 syllables ending in 가 거 다 떠 라 러 마 머 야 gets a copy
// with the final ㅎ (irregular 7).
int AddHieutReading(WordRecord* word, int index, int count);

// A stem of at most 4 syllables gets a copy with the final ㄹ (irregular 8).
int AddRieulReading(WordRecord* word, int index, int count);

// Whether the past syllable q after p stands as its own syllable (먹었,
// 잡았) rather than fused into p.
bool PastVowelHarmonyOK(CombinationCode p, CombinationCode q);

} // namespace qd::hwr::engine

#endif
