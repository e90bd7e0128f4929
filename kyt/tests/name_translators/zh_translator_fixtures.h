// Fixtures of the Chinese name translator's tests: a root holding every
// data file at the path the model singleton reads, built from public data
// (jieba's words, Unihan's readings, the Chinese name lists of
// python3-fake-factory) and a few checked-in words, and an environment
// open on such a root.
#ifndef KYT_TESTS_NAME_TRANSLATORS_ZH_TRANSLATOR_FIXTURES_H
#define KYT_TESTS_NAME_TRANSLATORS_ZH_TRANSLATOR_FIXTURES_H

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "translator_test_text.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_translator.h"
#include "qd_kyt_translator_factory.h"
#include "qd_ustring.h"
#include "temp_dir.h"

namespace zhtest {

// Relative to the root.
extern const char* const kStopwordsFile;
extern const char* const kLexiconFile;
extern const char* const kReadingsFile;
extern const char* const kPersonTokensFile;
extern const char* const kOrganizationTokensFile;
extern const char* const kSimplifiedMappingFile;
extern const char* const kTraditionalMappingFile;
extern const char* const kLocationModelFile;
extern const char* const kGeneralModelFile;
extern const char* const kModelDirectory;
extern const char* const kSurnamesFile;

// The checked-in transcribed foreign names, tokens of foreign origin.
const std::vector<std::u16string>& ForeignNames();
// The surnames of the zh_CN and zh_TW name lists and the compound surnames
// of the Chinese analyzer's table, without repeats.
const std::vector<std::u16string>& Surnames();
// The given names of both lists, without repeats.
const std::vector<std::u16string>& GivenNames();
// Organisation name tokens.
const std::vector<std::u16string>& OrganizationTokens();

// Writes every file below the root.
void WriteZhRoot(const std::string& root);

qd_ustring U16(const std::u16string& text);
inline qd_ustring U16(const char* utf8) { return kyttest::FromUtf8(utf8); }
inline std::string Utf8(const qd_ustring& text) { return kyttest::ToUtf8(text); }
std::string Utf8(const std::u16string& text);
using kyttest::Domain;

// An environment open on a temporary root that holds every file, with a
// factory handle. The Chinese models are dropped with the environment.
class ZhRoot : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Open();
  void Close();
  std::unique_ptr<qd::kyt::Translator> Create(const QD_Text_Domain& source,
                                              const QD_Text_Domain& target);
  // The native target (500, 6, 1999) to itself.
  std::unique_ptr<qd::kyt::Translator> Native();
  const std::string& root() const { return root_.path(); }

  qdtest::TempDir root_;
  std::unique_ptr<qd::kyt::Environment> env_;
  std::unique_ptr<qd::kyt::TranslatorFactory> factory_;
};

// The translated names of the public path, best first (results deleted).
std::vector<std::string> TranslatedNames(const qd::kyt::Translator& translator,
                                         const qd_ustring& name, unsigned entityType = 0,
                                         unsigned language = 0);

} // namespace zhtest

#endif
