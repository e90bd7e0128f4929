// How a Chinese word's part-of-speech and second words map to the primary
// and secondary parts of speech of its token: the first row of an ordered
// table that applies (see chinese_morpheme.cpp). Every token asks, so the
// search starts at the first row that names a bit the word has; the plain
// scan of every row is kept for the tests that compare the two.
#ifndef QD_WSM_ZH_PART_OF_SPEECH_ROWS_H
#define QD_WSM_ZH_PART_OF_SPEECH_ROWS_H

#include <cstdint>

namespace qd::wsm::internal {

struct ZhPartOfSpeechPair {
  uint32_t primary;
  uint32_t secondary;
};

ZhPartOfSpeechPair ZhMapPartOfSpeech(uint32_t partOfSpeech, uint32_t second);
ZhPartOfSpeechPair ZhMapPartOfSpeechByScan(uint32_t partOfSpeech, uint32_t second);

} // namespace qd::wsm::internal

#endif
