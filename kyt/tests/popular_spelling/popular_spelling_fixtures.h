// Fixtures of the popular-spelling tests: small transliteration models in
// which each target unit (a Hangul syllable, a pinyin syllable, an Arabic
// letter group) emits the letters of one of its Latin spellings, written
// with the origin or pinyin dictionary at the paths the model singletons
// read below a root; and an environment open on such a root.
#ifndef KYT_TESTS_POPULAR_SPELLING_POPULAR_SPELLING_FIXTURES_H
#define KYT_TESTS_POPULAR_SPELLING_POPULAR_SPELLING_FIXTURES_H

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "hmm_model_writer.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_translator.h"
#include "qd_kyt_translator_factory.h"
#include "qd_rook7_dictionary.h"
#include "qd_ustring.h"
#include "temp_dir.h"

namespace pstest {

// One Latin spelling of a target unit; the spellings of a unit share its
// entry in proportion to their weights.
struct Spelling {
  std::string target; // UTF-8
  std::string latin;  // ASCII letters
  double weight = 1.0;
};

// A model with one cloud per target unit, each spelling a chain of states
// that emits its letters; every cloud has the same number of states, so
// that the garbage model can take part. The name tree holds the names
// (each a list of target units), every factor 1.
qdtest::HmmModelDef SpellingModel(const std::vector<Spelling>& spellings,
                                  const std::vector<std::vector<std::string>>& names);

// Writes the model as the singleton of the folder ("latn_kor") reads it
// below the root.
void WriteFolkModel(const std::string& root, const std::string& folder,
                    const qdtest::HmmModelDef& model);
// Writes a dictionary of UTF-16 text values (keys and values UTF-8) at
// root + relative.
void WriteTextDictionary(const std::string& root, const std::string& relative,
                         const std::vector<std::pair<std::string, std::string>>& entries);

// The image of a dictionary of UTF-16 text values, keys and values UTF-8.
std::string TextDictionaryImage(const std::vector<std::pair<std::string, std::string>>& entries);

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

const char kKoreanOriginFile[] = "/vxpnc/data/kyt/ref/latn_kor/kor_origin_LE.bin";
const char kPinyinFile[] = "/vxpnc/data/kyt/ref/latn_zho/pinyin_hani_LE.bin";

qd_ustring U16(const std::string& utf8);
std::string Utf8(const qd_ustring& text);

QD_Text_Domain Domain(int script, int language, int scheme);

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
