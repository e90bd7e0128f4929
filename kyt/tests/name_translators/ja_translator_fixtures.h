// Fixtures of the Japanese name translator's tests: a root holding every
// data file at the path the model singleton reads, built from public data
// (IPADIC's person names and lexicon, Unihan's compatibility variants) and
// a few words written here, beside the Chinese and Korean translators'
// data that the kanji readings go through; and an environment open on such
// a root.
#ifndef KYT_TESTS_NAME_TRANSLATORS_JA_TRANSLATOR_FIXTURES_H
#define KYT_TESTS_NAME_TRANSLATORS_JA_TRANSLATOR_FIXTURES_H

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qd_kyt_environment.h"
#include "qd_kyt_translator.h"
#include "qd_kyt_translator_factory.h"
#include "qd_ustring.h"
#include "temp_dir.h"

namespace jatest {

// Relative to the root.
extern const char* const kStopwordsFile;
extern const char* const kHiraganaTokensFile;
extern const char* const kKanjiTokensFile;
extern const char* const kKatakanaTokensFile;
extern const char* const kMixedTokensFile;
extern const char* const kLexiconFile;
extern const char* const kReadingsFile;
extern const char* const kNormalizationFile;
extern const char* const kModelFile;
extern const char* const kVariantsFile;
extern const char* const kPersonFile;

// One IPADIC person-name entry: its surface and its reading in hiragana.
struct JaName {
  std::u16string surface;
  std::u16string reading;
};
// IPADIC's surnames (人名,姓) and given names (人名,名), in file order, the
// first reading of each surface.
const std::vector<JaName>& IpadicSurnames();
const std::vector<JaName>& IpadicGivenNames();

// The person dictionary's entries (whole name, Latin spelling), and the
// katakana names of the spelling model with their English spellings.
extern const char16_t* const kPersonName;
extern const char* const kPersonSpelling;
// A name of the reading dictionary whose reading holds two small ke.
extern const char16_t* const kTwoSmallKeName;
struct ForeignName {
  const char16_t* katakana;
  const char* english;
};
const std::vector<ForeignName>& ForeignNames();

// Writes every Japanese file below the root; `withChineseAndKorean` adds
// the data of the Chinese and Korean translators.
void WriteJaRoot(const std::string& root, bool withChineseAndKorean = true);

// An environment open on a temporary root that holds every file, with a
// factory handle.
class JaRoot : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Open();
  void Close();
  std::unique_ptr<qd::kyt::Translator> Create(const QD_Text_Domain& source,
                                              const QD_Text_Domain& target);
  const std::string& root() const { return root_.path(); }

  qdtest::TempDir root_;
  std::unique_ptr<qd::kyt::Environment> env_;
  std::unique_ptr<qd::kyt::TranslatorFactory> factory_;
};

struct Translated {
  std::string name;
  std::string improved;
  double confidence = 0;
  std::vector<unsigned> languages;
  std::vector<size_t> spans;
};
// The results of the public path, best first (results deleted).
std::vector<Translated> TranslateAll(const qd::kyt::Translator& translator, const qd_ustring& name,
                                     unsigned entityType = 0, unsigned language = 0,
                                     unsigned capacity = 16);

} // namespace jatest

#endif
