// Chinese fixtures shared by the wsm tests, built once per test program:
// the jieba lexicon (image written to a scratch directory) and the reading
// dictionary built from Unihan and jieba.
#ifndef QD_WSM_TEST_ZH_FIXTURES_H
#define QD_WSM_TEST_ZH_FIXTURES_H

#include "zh_lexicon_builder.h"

#include <string>
#include <vector>

namespace qdwsmtest {

// jieba's words with their senses (tests/support/zh_lexicon_builder.h).
const std::vector<qdtest::ZhWord>& JiebaLexiconWords();
// Path of the system lexicon built from them (carries the system copyright).
const std::string& JiebaLexiconPath();
// Path of the reading dictionary built from Unihan and jieba
// (zh_reading_builder.h).
const std::string& ZhReadingDictionaryPath();
// A scratch directory that lives until the program ends.
std::string ScratchFile(const std::string& name, const std::string& bytes);

} // namespace qdwsmtest

#endif
