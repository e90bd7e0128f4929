// Fixtures of the Russian name translator's tests: the Russian-to-English
// spelling model and the origin classifier written below a root at the
// paths the model singleton reads, the public names they are made from
// (the ru_RU and en_US lists of python3-fake-factory, the proper names of
// hunspell-ru, the English names written in Cyrillic by
// python3-transliterate), and an environment open on such a root.
//
// The model spells English units (letters and the digraphs of the Cyrillic
// spelling the foreign names come in: j й, c ц, ch ч, ja я, ...) as their
// Cyrillic letters; its name tree holds the English names it knows.
#ifndef KYT_TESTS_NAME_TRANSLATORS_RU_TRANSLATOR_FIXTURES_H
#define KYT_TESTS_NAME_TRANSLATORS_RU_TRANSLATOR_FIXTURES_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "translator_test_text.h"
#include "hmm_model_writer.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_translator.h"
#include "qd_kyt_translator_factory.h"
#include "qd_ustring.h"
#include "temp_dir.h"

namespace rutest {

// Relative to the root.
extern const char* const kModelFile;
extern const char* const kClassifierConfiguration;

// An English name and its Cyrillic spelling, both UTF-8.
struct ForeignName {
  std::string english;
  std::string cyrillic;
};

// The English units of the model with their Cyrillic letters, lower case.
const std::vector<std::pair<std::string, std::string>>& SpellingUnits();
// The units of an English name whose letters spell the Cyrillic text, the
// longer units tried first; empty when no cut spells it. Both lower case.
std::vector<std::string> CutIntoUnits(const std::string& english, const std::string& cyrillic);
// The model over the names that CutIntoUnits can cut (case ignored).
qdtest::HmmModelDef ForeignSpellingModel(const std::vector<ForeignName>& names);

// A character trigram model of the words in the plain-text format: every
// trigram over the words' symbols, estimated by interpolated Kneser-Ney
// (lower orders count continuations, each order's discount taken from its
// counts of counts); a symbol the words lack falls back to a floor of 1e-6.
std::string TrigramModelText(const std::vector<qd_ustring>& words);
// A model that gives every trigram of the listed words `seen` and every
// other trigram `floor`.
std::string ListedTrigramsText(const std::vector<qd_ustring>& words, double seen, double floor);

// Writes the model and the classifier (class 0 the foreign model text,
// class 1 the Russian one, equal weights, order 3) below the root.
void WriteRuRoot(const std::string& root, const qdtest::HmmModelDef& model,
                 const std::string& foreignModelText, const std::string& russianModelText);

// The small root of the edge-case tests: a model that knows the foreign
// names of SmallForeignNames() and a classifier that puts exactly the
// tokens of those names (capitalised) in class 0.
const std::vector<ForeignName>& SmallForeignNames();
void WriteSmallRuRoot(const std::string& root);

// Public names. Russian: the first and last names of the ru_RU lists and
// the capitalised one-word proper names of hunspell-ru. Foreign: the en_US
// first and last names with their Cyrillic spelling, those left out that
// the spelling leaves partly in Latin letters (w, x, q).
// RussianNames() lists the person names first; this many of them.
std::vector<qd_ustring> RussianNames();
size_t RussianPersonNameCount();
std::vector<ForeignName> ForeignNames();

inline qd_ustring U16(const std::string& utf8) { return kyttest::FromUtf8(utf8); }
inline std::string Utf8(const qd_ustring& text) { return kyttest::ToUtf8(text); }
using kyttest::Domain;

// An environment open on a root written by the fixture's WriteRoot (the
// small root by default), with a factory handle.
class RuRoot : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  virtual void WriteRoot(const std::string& root) { WriteSmallRuRoot(root); }
  std::unique_ptr<qd::kyt::Translator> Create(const QD_Text_Domain& target);
  const std::string& root() const { return root_.path(); }

  qdtest::TempDir root_;
  std::unique_ptr<qd::kyt::Environment> env_;
  std::unique_ptr<qd::kyt::TranslatorFactory> factory_;
};

// One result of the public path as plain values.
struct Result {
  std::string name;
  double confidence = 0.0;
  std::vector<size_t> unknown;
  std::vector<unsigned> languages;
  std::vector<size_t> languageSpans;
};
std::vector<Result> Translate(const qd::kyt::Translator& translator, const std::string& name,
                              unsigned languageOfOrigin, unsigned entityType = 0);

} // namespace rutest

#endif
