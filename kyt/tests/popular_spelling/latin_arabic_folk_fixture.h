// The Latin-to-Arabic popular-spelling tests' root: the Arabic models with
// a person lexicon of a few names and a grammar dictionary from Latin
// spellings to their Arabic forms, the Latin-to-Arabic model beside them,
// and an environment open on it. Stand-in Arabic-to-Latin translators, each
// registered for one pair while it lives, write back what their table
// says and count what they were asked.
#ifndef KYT_TESTS_POPULAR_SPELLING_LATIN_ARABIC_FOLK_FIXTURE_H
#define KYT_TESTS_POPULAR_SPELLING_LATIN_ARABIC_FOLK_FIXTURE_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_models_root.h"
#include "arabic_names/dict_result.h"
#include "framework/registered_singleton.h"
#include "popular_spelling/latin_arabic_folk_translator.h"
#include "qd_kyt_environment.h"
#include "temp_dir.h"

namespace latnaratest {

std::u16string U16(const qd_ustring& s);
qd_ustring Q(const std::u16string& s);
std::string Utf8(const qd_ustring& s);

QD_Text_Domain Domain(int script, int language, int scheme);

// The names: spelling, written form, vocalised form, gloss (a gloss with
// "@" makes a foreign name).
struct FixtureName {
  std::u16string written, vocalized, gloss;
  bool foreign;
};
const std::vector<FixtureName>& FixtureNames();
// The grammar of common alternations: ou (and, at half weight, oo) read as
// u, ee as i, ss as s, and el at the start as al.
extern const std::u16string kFixtureAlternations;
// The grammar dictionary's entries (spelling to forms).
std::vector<qdtest::GrammarEntry> FixtureGrammar();

// Forms used by the tests.
extern const std::u16string kNurV, kHasanV, kRahmanV, kShamsV, kNuruddinV, kAbuAbdallahV, kZaidV;
// The article as the candidates put it in front: al with fatha.
extern const std::u16string kAl;

class LatinArabicFolk : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A translator made directly for (Latn, language, folk) to (Arab, 2,
  // native). Language 26 is served by no Arabic-to-Latin factory, so only
  // the stand-ins a test registers write candidates back.
  std::unique_ptr<qd::kyt::internal::TranslatorLatnFolkToArabArNative> Make(int language = 26);

  qdtest::TempDir root_;
  std::unique_ptr<qd::kyt::Environment> environment_;
};

// An Arabic-to-Latin stand-in: a table from Arabic forms to Latin text.
struct BackScript {
  std::map<std::u16string, std::u16string> table;
  int created = 0, live = 0, asked = 0;
  std::vector<unsigned> options; // SetOptions values of every creation
};

class BackTranslatorFactory : public qd::kyt::internal::TranslatorFactory {
 public:
  BackTranslatorFactory(const QD_Text_Domain& target, BackScript& script);
  ~BackTranslatorFactory() override;
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override;

 private:
  BackScript& script_;
};

// Candidates as "vocalised|gloss|pos|article|roundTrip" lines.
std::vector<std::string> Describe(const std::vector<qd::kyt::internal::DictResult>& candidates);
std::string Describe(const std::u16string& vocalized, const std::string& gloss,
                     const std::string& pos, bool article, bool roundTrip = false);

} // namespace latnaratest

#endif
