// Real names through the Latin-to-Arabic popular-spelling translator:
// faker's Arabic person names (ar_AA, ar_SA, ar_PS), each spelled in Latin
// letters by the matcher library's Arabic variant generator. The fixture's
// person lexicon holds every name as a proper noun, and its grammar
// dictionary every one-word spelling with the names that have it; each
// name must come back among the results of each of its spellings, and
// where a registered Arabic-to-Latin translator writes one of the results
// back as the spelling, such a result comes first.
//
// Spellings that the particle rules answer with fixed candidates alone
// (abdallah, abu, al ...) or replace by another spelling (aladdin) never
// look themselves up; the fixture leaves them out, and the test counts
// them.
#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_models_root.h"
#include "arabic_names/ar_singleton.h"
#include "faker_names.h"
#include "folk_model_writer.h"
#include "latin_arabic_folk_fixture.h"
#include "popular_spelling/ar_regexp.h"
#include "qd_iso15924.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_translator_factory.h"
#include "qd_kyt_translator_result.h"
#include "qd_language_names.h"
#include "qd_nm_variant_generator.h"
#include "temp_dir.h"

namespace {

using latnaratest::Q;
using latnaratest::U16;

class Collect : public QDNM::VariantProducer {
 public:
  explicit Collect(std::vector<std::string>& out) : out_(out) {}
  void Produce(const unsigned short* text, int length) override {
    std::string s;
    for (int k = 0; k < length; ++k) {
      if (text[k] >= 0x80) return; // only plain Latin spellings
      s.push_back(static_cast<char>(std::tolower(text[k])));
    }
    out_.push_back(s);
  }

 private:
  std::vector<std::string>& out_;
};

// The text without the vowel marks (fathatan to sukun, superscript alef):
// the translator gives vocalised forms, faker writes names without them.
std::u16string Unvocalised(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    if (!((c >= 0x064B && c <= 0x0652) || c == 0x0670)) out.push_back(c);
  }
  return out;
}

bool OneWord(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || c == '\'' || c == '`';
  });
}

// Whether the particle rules look the spelling itself up.
bool LooksItselfUp(const std::string& spelling) {
  const qd_ustring t(spelling.begin(), spelling.end());
  const size_t len = t.size();
  if (const size_t n = ar_regexp(t, "['`]?abd[iyeaou][lrns]"); n > 0) {
    qd_ustring rest = t.substr(n);
    if (rest.size() == 1 && rest[0] == t[n - 1]) rest.clear();
    return !rest.empty() && !(t[n - 1] == 'l' && ar_regexp(rest, "l?ah?$") > 0);
  }
  if (ar_regexp(t, "['`]?amr$") > 0) return false;
  if (ar_regexp(t, "abi") > 0) return true;
  if (const size_t e = ar_regexp(t, "ab(ou|oo|uu|u|o)"); e > 0)
    return len != e && !(len - e == 1 && t[e] == 'l');
  if (ar_regexp(t, "b[ea]ni") > 0 || ar_regexp(t, "b[ie]n") > 0) return true;
  if (const size_t h = ar_tail_regexp(t, "[uaoe][dl]?d(ine?|een)"); h > 0)
    return h != len && ar_regexp(t, "[ea]ll?") == 0;
  if (spelling == "allah" || spelling == "al" || ar_regexp(t, "[ue]l$") > 0) return false;
  if (const size_t o = ar_tail_regexp(t, "[uaoe]l?lah?"); o > 0)
    return !(t[len - o] == 'a' && ar_regexp(t, "['`]?att?") > 0);
  return true;
}

// The registry's Arabic-to-Latin translators into popular Latin, one per
// scheme but SATTS, Buckwalter and the popular spelling, as the translator
// asks them; whether one writes the form back as the spelling.
class BackTranslators {
 public:
  explicit BackTranslators(qd::kyt::TranslatorFactory& factory) {
    const QD_Text_Domain arabic = latnaratest::Domain(160, 2, 1999);
    const QD_Text_Domain latin = latnaratest::Domain(215, 2, 1997);
    const unsigned count = factory.GetNumberOfSupportedTargetSchemes(arabic, latin);
    std::vector<QD_Xlit_Scheme_enum> schemes(count);
    if (count > 0) factory.GetSupportedTargetSchemes(arabic, latin, count, schemes.data());
    for (QD_Xlit_Scheme_enum s : schemes) {
      if (s == 4 || s == 5 || s == 1997) continue;
      translators_.emplace_back(factory.CreateTranslator(arabic, latnaratest::Domain(215, 2, s)));
      translators_.back()->SetOptions(384);
    }
  }
  size_t size() const { return translators_.size(); }
  bool WriteBack(const qd_ustring& form, const std::string& spelling) const {
    for (const auto& b : translators_) {
      qd::kyt::TranslatorResult* r = nullptr;
      if (b->TranslateName(form.c_str(), 0x10000, 2, 1, &r) == 0) continue;
      std::string back;
      for (const unsigned short u : qd_ustring(r->GetTranslatedName()))
        back.push_back(u < 0x80 ? static_cast<char>(std::tolower(u)) : '\x7f');
      delete r;
      if (back == spelling) return true;
    }
    return false;
  }

 private:
  std::vector<std::unique_ptr<qd::kyt::Translator>> translators_;
};

TEST(FakerArabicFolk, EveryNameIsAmongTheResultsOfEachOfItsSpellings) {
  std::vector<std::u16string> names;
  for (const std::u16string& n : qdtest::FakerNames({"ar_AA", "ar_SA", "ar_PS"})) {
    if (n.find(u' ') == std::u16string::npos &&
        std::find(names.begin(), names.end(), n) == names.end())
      names.push_back(n);
  }
  ASSERT_GT(names.size(), 50u);

  std::unique_ptr<QDNM::VariantGenerator> generator(
      QDNM::VariantGeneratorFactory::Create(QD_ISO15924_Arab, QD_LANGUAGE_ARABIC));
  ASSERT_NE(generator, nullptr);
  std::map<std::string, std::vector<std::u16string>> bySpelling;
  size_t skipped = 0;
  for (const std::u16string& name : names) {
    std::vector<std::string> spellings;
    Collect collect(spellings);
    const qd_ustring text = Q(name);
    generator->ProduceVariants(text.c_str(), collect);
    for (const std::string& s : std::set<std::string>(spellings.begin(), spellings.end())) {
      if (!OneWord(s)) continue;
      if (!LooksItselfUp(s)) {
        ++skipped;
        continue;
      }
      bySpelling[s].push_back(name);
    }
  }
  ASSERT_GT(bySpelling.size(), 100u);

  qdtest::ArabicModelsContent content;
  qdtest::ArabicLexicon lexicon;
  qdtest::AddArabicNameAffixes(lexicon);
  for (const std::u16string& name : names)
    qdtest::AddArabicProperNoun(lexicon, name, name, u"Name");
  content.personLexicon = lexicon;
  content.grammarEntries.clear();
  for (const auto& [spelling, forms] : bySpelling)
    content.grammarEntries.push_back({std::u16string(spelling.begin(), spelling.end()), forms});
  qdtest::TempDir root;
  qdtest::WriteArabicModelsRoot(content, root.path());
  qdtest::WriteFolkModel(root.path(), "latn_ara",
                         qdtest::FolkSpellingModel({{"\u0632", "z"}}, {{"\u0632"}}));
  std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, root.path().c_str()));
  std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  std::unique_ptr<qd::kyt::Translator> t(factory->CreateTranslator(
      latnaratest::Domain(215, 2, 1997), latnaratest::Domain(160, 2, 1999)));
  const BackTranslators back(*factory);
  ASSERT_GT(back.size(), 0u) << "no Arabic-to-Latin translator is registered";

  // Names the fixture's analyzer does not read as themselves (its
  // normalisation of hamza seats and shadda in the stems) are not checked.
  auto* models = qd::kyt::internal::ARSingleton::GetTheSingleton();
  models->FullyInitialize();
  std::set<std::u16string> unreadable;
  for (const std::u16string& name : names) {
    std::vector<arab::analysis_result> analyses;
    models->AnalyzeSortAndFilter(Q(name), analyses, 0x10000);
    if (analyses.empty()) unreadable.insert(name);
  }
  EXPECT_LT(unreadable.size(), names.size() / 2);

  size_t cases = 0, writtenBack = 0;
  std::vector<std::string> missing, notFirst;
  for (const auto& [spelling, all] : bySpelling) {
    std::vector<std::u16string> forms;
    for (const auto& f : all)
      if (!unreadable.count(f)) forms.push_back(f);
    if (forms.empty()) continue;
    const qd_ustring text(spelling.begin(), spelling.end());
    qd::kyt::TranslatorResult* results[64] = {};
    const unsigned n = t->TranslateName(text.c_str(), 0x10000, 0, 64, results);
    std::set<std::u16string> got;
    // The first result the back-translators write back as the spelling.
    unsigned firstWrittenBack = n;
    for (unsigned k = 0; k < n; ++k) {
      const qd_ustring form(results[k]->GetTranslatedName());
      got.insert(Unvocalised(U16(form)));
      if (firstWrittenBack == n && back.WriteBack(form, spelling)) firstWrittenBack = k;
      delete results[k];
    }
    if (firstWrittenBack < n) {
      ++writtenBack;
      if (firstWrittenBack > 0)
        notFirst.push_back(spelling + ": result " + std::to_string(firstWrittenBack));
    }
    for (const std::u16string& name : forms) {
      ++cases;
      if (!got.count(Unvocalised(name))) {
        std::string g;
        for (const auto& x : got) g += latnaratest::Utf8(Q(x)) + ",";
        missing.push_back(spelling + " -> " + latnaratest::Utf8(Q(name)) + " got " + g);
      }
    }
  }
  std::cout << cases << " spellings of " << names.size() - unreadable.size() << " names checked, "
            << skipped << " answered by particles alone, " << unreadable.size()
            << " names the analyzer does not read; " << writtenBack
            << " spellings written back by a registered translator\n";
  std::string shown;
  for (size_t k = 0; k < missing.size() && k < 20; ++k) shown += "\n  " + missing[k];
  EXPECT_TRUE(missing.empty()) << missing.size() << " of " << cases << " missing:" << shown;
  EXPECT_GT(writtenBack, 0u);
  shown.clear();
  for (size_t k = 0; k < notFirst.size() && k < 20; ++k) shown += "\n  " + notFirst[k];
  EXPECT_TRUE(notFirst.empty()) << notFirst.size() << " of " << writtenBack
                                << " spellings whose written-back result is not first:" << shown;
}

} // namespace
