// The tables built into the library that locate the buckets of hangul.dic,
// generated together with the file by tools/gen_korean_main_dictionary.py
// so that the two agree.
#ifndef QD_HWR_ENGINE_MAIN_DICTIONARY_TABLES_H
#define QD_HWR_ENGINE_MAIN_DICTIONARY_TABLES_H

#include <cstdint>

namespace qd::hwr::engine {

// For sections 1 to 5 (index 0 to 4) and each KS X 1001 syllable in KS
// order, the bucket of words beginning with it: (first, count), in records
// for sections 1 and 2, in bytes for sections 3 to 5; count 0 when no word
// begins with the syllable.
extern const std::int32_t kMainDictionaryIndex[5][2350][2];

// For each KS X 1001 syllable: the noun category of the one-syllable word
// and the predicate information of the one-syllable stem (0: none).
extern const std::int32_t SingleSyllableInfo[2350][2];

} // namespace qd::hwr::engine

#endif
