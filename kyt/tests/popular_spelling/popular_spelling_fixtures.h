// Fixtures of the popular-spelling tests: the data writers of
// tests/support/folk_model_writer.h under short names, a dictionary opened
// in memory, reading results out, and an environment open on a root.
#ifndef KYT_TESTS_POPULAR_SPELLING_POPULAR_SPELLING_FIXTURES_H
#define KYT_TESTS_POPULAR_SPELLING_POPULAR_SPELLING_FIXTURES_H

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "translator_test_text.h"
#include "folk_model_writer.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_translator.h"
#include "qd_kyt_translator_factory.h"
#include "qd_rook7_dictionary.h"
#include "qd_ustring.h"
#include "temp_dir.h"

namespace pstest {

using Spelling = qdtest::FolkSpelling;
using qdtest::TextDictionaryImage;
using qdtest::WriteFolkModel;
using qdtest::WriteTextDictionary;
inline qdtest::HmmModelDef SpellingModel(const std::vector<Spelling>& spellings,
                                         const std::vector<std::vector<std::string>>& names) {
  return qdtest::FolkSpellingModel(spellings, names);
}

// Such a dictionary opened in memory.
class MemoryDictionary {
 public:
  explicit MemoryDictionary(const std::vector<std::pair<std::string, std::string>>& entries);
  ~MemoryDictionary();
  MemoryDictionary(const MemoryDictionary&) = delete;
  MemoryDictionary& operator=(const MemoryDictionary&) = delete;
  const QD_Rook7Dictionary* get() const { return dictionary_; }

 private:
  std::string image_; // outlives the dictionary
  QD_Rook7Dictionary* dictionary_ = nullptr;
};

inline const char* const kKoreanOriginFile = qdtest::kFolkKoreanOriginFile;
inline const char* const kPinyinFile = qdtest::kFolkPinyinFile;

inline qd_ustring U16(const std::string& utf8) { return kyttest::FromUtf8(utf8); }
inline std::string Utf8(const qd_ustring& text) { return kyttest::ToUtf8(text); }
using kyttest::Domain;

// One result of the public path, read out.
struct Result {
  std::string name;
  std::string improved;
  double confidence = 0.0;
  std::vector<unsigned> languages;
  std::vector<size_t> languageSpans;
  std::vector<size_t> unknownSpans;
};
// Reads and deletes the results.
std::vector<Result> TakeResults(qd::kyt::TranslatorResult** results, unsigned count);
// The public path: at most capacity results of the translator.
std::vector<Result> Translate(const qd::kyt::Translator& translator, const std::string& name,
                              unsigned capacity);

// An open environment on a temporary root, with a factory handle; the
// test writes what it needs below root() before creating translators.
class WithRoot : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<qd::kyt::Translator> Create(const QD_Text_Domain& source,
                                              const QD_Text_Domain& target);
  const std::string& root() const { return root_.path(); }

  qdtest::TempDir root_;
  std::unique_ptr<qd::kyt::Environment> env_;
  std::unique_ptr<qd::kyt::TranslatorFactory> factory_;
};

} // namespace pstest

#endif
