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
#include "ja_name_translator_root.h"
#include "temp_dir.h"

namespace jatest {

// The data of the Japanese files (tests/support/ja_name_translator_root.h).
inline const char* const kPersonFile = qdtest::kJaPersonFile;
inline const char* const kVariantsFile = qdtest::kJaVariantsFile;
inline const char* const kKanjiTokensFile = qdtest::kJaKanjiTokensFile;
inline const char16_t* const kPersonName = qdtest::kJaPersonName;
inline const char16_t* const kTwoSmallKeName = qdtest::kJaTwoSmallKeName;
using JaName = qdtest::JaPersonName;
inline const std::vector<JaName>& IpadicSurnames() { return qdtest::IpadicJaSurnames(); }
inline const std::vector<JaName>& IpadicGivenNames() { return qdtest::IpadicJaGivenNames(); }
inline const std::vector<qdtest::JaForeignName>& ForeignNames() { return qdtest::JaForeignNames(); }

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
