// The Russian name translator on public names: Russian names of the ru_RU
// lists of python3-fake-factory and the proper names of hunspell-ru, and
// English names of the en_US lists written in Cyrillic by
// python3-transliterate. The classifier's models are trained here on four
// fifths of each list and judged on the fifth held out; the spelling model
// knows the English names. Russian tokens are compared with the scheme
// transliterators and, for BGN, with ICU's Russian-Latin/BGN.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/translit.h>

#include "faker_names.h"
#include "name_translators/ru_singleton.h"
#include "name_translators/ru_translator.h"
#include "ru_translator_fixtures.h"
#include "translit/latin_capitalization.h"
#include "translit/russian_icu_rules.h"

namespace {

using qd::kyt::internal::RUSingleton;
using qd::kyt::internal::RUTranslator;
using rutest::Domain;
using rutest::U16;
using rutest::Utf8;

struct Data {
  std::vector<qd_ustring> russian, heldOutRussian;
  size_t heldOutPersonNames = 0; // the first ones of heldOutRussian, from the ru_RU lists
  std::vector<rutest::ForeignName> foreign, heldOutForeign;
  // First and last names of the ru_RU lists joined, and every tenth
  // proper name of hunspell-ru.
  std::vector<std::string> fullNames;
};

const Data& RealData() {
  static const Data data = [] {
    Data d;
    const std::vector<qd_ustring> russian = rutest::RussianNames();
    const qdtest::FakerNameLists faker = qdtest::FakerPersonNameLists("ru_RU");
    const size_t personNames = std::min(russian.size(), rutest::RussianPersonNameCount());
    for (size_t i = 0; i < russian.size(); ++i) {
      (i % 5 == 4 ? d.heldOutRussian : d.russian).push_back(russian[i]);
      if (i % 5 == 4 && i < personNames) ++d.heldOutPersonNames;
    }
    const std::vector<rutest::ForeignName> foreign = rutest::ForeignNames();
    for (size_t i = 0; i < foreign.size(); ++i)
      (i % 5 == 4 ? d.heldOutForeign : d.foreign).push_back(foreign[i]);
    for (size_t i = 0; i < faker.firstNames.size() && !faker.lastNames.empty(); ++i) {
      const std::u16string& last = faker.lastNames[(i * 7) % faker.lastNames.size()];
      d.fullNames.push_back(
          Utf8(qd_ustring(faker.firstNames[i].begin(), faker.firstNames[i].end())) + " " +
          Utf8(qd_ustring(last.begin(), last.end())));
    }
    for (size_t i = personNames; i < russian.size(); i += 10)
      d.fullNames.push_back(Utf8(russian[i]));
    return d;
  }();
  return data;
}

class RuRealNames : public rutest::RuRoot {
 protected:
  void WriteRoot(const std::string& root) override {
    const Data& d = RealData();
    std::vector<qd_ustring> foreign;
    for (const rutest::ForeignName& name : d.foreign) foreign.push_back(U16(name.cyrillic));
    std::vector<rutest::ForeignName> known = d.foreign;
    known.insert(known.end(), d.heldOutForeign.begin(), d.heldOutForeign.end());
    rutest::WriteRuRoot(root, rutest::ForeignSpellingModel(known),
                        rutest::TrigramModelText(foreign), rutest::TrigramModelText(d.russian));
  }
};

TEST_F(RuRealNames, ClassifierTellsHeldOutRussianFromTransliteratedEnglish) {
  const Data& d = RealData();
  ASSERT_GT(d.heldOutRussian.size(), 500u);
  ASSERT_GT(d.heldOutForeign.size(), 200u);
  std::unique_ptr<qd::kyt::Translator> t = Create(Domain(215, 11, 1));
  const auto* classifier = RUSingleton::GetTheSingleton()->Classifier();
  ASSERT_NE(classifier, nullptr);
  // Person names of the ru_RU lists, then hunspell's proper names (which
  // hold foreign places and people as well: Амстердам, Моцарт, Лидс).
  size_t persons = 0, proper = 0, foreign = 0;
  for (size_t i = 0; i < d.heldOutRussian.size(); ++i) {
    if (classifier->classify(d.heldOutRussian[i]) != 1) continue;
    ++(i < d.heldOutPersonNames ? persons : proper);
  }
  for (const rutest::ForeignName& name : d.heldOutForeign)
    foreign += classifier->classify(U16(name.cyrillic)) == 0;
  const size_t properNames = d.heldOutRussian.size() - d.heldOutPersonNames;
  const double accuracy =
      double(persons + foreign) / double(d.heldOutPersonNames + d.heldOutForeign.size());
  std::printf(
      "classifier on held-out names: Russian person names %zu of %zu, hunspell-ru proper "
      "names %zu of %zu, English names %zu of %zu; accuracy on person names %.3f, on all "
      "%.3f\n",
      persons, d.heldOutPersonNames, proper, properNames, foreign, d.heldOutForeign.size(),
      accuracy,
      double(persons + proper + foreign) /
          double(d.heldOutRussian.size() + d.heldOutForeign.size()));
  // Names common to both lists (Иван, Алан, Регина) keep it from much
  // more; the foreign places and people among hunspell's proper names
  // lower the rate on all.
  EXPECT_GE(accuracy, 0.9);
}

// With origin 41 each token is the registry transliterator's own output,
// capitalised, in every scheme.
TEST_F(RuRealNames, RussianOriginGivesTheSchemeTransliteratorsTokens) {
  const Data& d = RealData();
  ASSERT_GT(d.fullNames.size(), 500u);
  for (int scheme : {3, 1, 101, 16}) {
    std::unique_ptr<qd::kyt::Translator> t = Create(Domain(215, 11, scheme));
    std::unique_ptr<qd::kyt::Translator> transliterator(
        factory_->CreateTranslator(Domain(220, 41, 1999), Domain(215, 41, scheme)));
    size_t differences = 0;
    for (const std::string& name : d.fullNames) {
      std::vector<qd_ustring> tokens;
      std::vector<size_t> offsets;
      qd::kyt::internal::BaseTranslator::WhitespaceTokenize(U16(name), tokens, offsets);
      std::string want;
      for (const qd_ustring& token : tokens) {
        qd_ustring latin = U16(rutest::Translate(*transliterator, Utf8(token), 41).at(0).name);
        qd::kyt::internal::capitalizeFirstLatinLetter(latin);
        want += (want.empty() ? "" : " ") + Utf8(latin);
      }
      const auto results = rutest::Translate(*t, name, 41);
      const std::string got = results.empty() ? "(none)" : results[0].name;
      if (got != want && ++differences <= 10)
        ADD_FAILURE() << "scheme " << scheme << ": " << name << " gives " << got << ", not "
                      << want;
    }
    EXPECT_EQ(differences, 0u) << "scheme " << scheme << ", of " << d.fullNames.size();
  }
}

// Scheme 1 against ICU's Russian-Latin/BGN, with the differences by design
// of the BGN scheme's own comparison.
TEST_F(RuRealNames, BgnAgreesWithIcu) {
  const Data& d = RealData();
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> icu(
      icu::Transliterator::createInstance(russianicu::kBgn.icuId, UTRANS_FORWARD, status));
  ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  std::unique_ptr<qd::kyt::Translator> t = Create(Domain(215, 11, 1));
  size_t differences = 0;
  for (const std::string& name : d.fullNames) {
    const qd_ustring text = U16(name);
    icu::UnicodeString reference = russianicu::Icu(text);
    icu->transliterate(reference);
    const qd_ustring want =
        russianicu::ByWords(text, russianicu::kBgn.theirs(russianicu::Nfd(reference)));
    const auto results = rutest::Translate(*t, name, 41);
    ASSERT_FALSE(results.empty()) << name;
    const qd_ustring got = russianicu::ByWords(
        text, russianicu::kBgn.ours(russianicu::Nfd(russianicu::Icu(U16(results[0].name)))));
    if (got != want && ++differences <= 10)
      ADD_FAILURE() << name << " gives " << Utf8(got) << ", ICU " << Utf8(want);
  }
  std::printf("BGN against ICU: %zu of %zu names agree\n", d.fullNames.size() - differences,
              d.fullNames.size());
  EXPECT_EQ(differences, 0u);
}

// English names written in Cyrillic come back through the spelling model
// when every token is foreign, and through the classifier's choice on the
// public path.
TEST_F(RuRealNames, ForeignNamesAreSpelledBack) {
  const Data& d = RealData();
  std::unique_ptr<qd::kyt::Translator> t = Create(Domain(215, 11, 1));
  const auto& ru = dynamic_cast<const RUTranslator&>(*t);
  auto same = [](const std::string& a, const std::string& b) {
    return qd::kyt::internal::BaseTranslator::compose(U16(a)) ==
               qd::kyt::internal::BaseTranslator::compose(U16(b)) ||
           std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(x) == std::tolower(y); });
  };
  size_t spelled = 0, ranked = 0;
  for (const rutest::ForeignName& name : d.heldOutForeign) {
    std::vector<std::unique_ptr<qd::kyt::internal::TranslatorResult>> results;
    ru.TranslateStuff(U16(name.cyrillic).c_str(), 0, 11, results, 0.0);
    ASSERT_EQ(results.size(), 1u);
    spelled += same(Utf8(results[0]->TranslatedName()), name.english);
    const auto best = rutest::Translate(*t, name.cyrillic, 0);
    ranked += !best.empty() && same(best[0].name, name.english);
  }
  const size_t n = d.heldOutForeign.size();
  std::printf(
      "held-out English names: spelled back %zu of %zu, first result with open origin %zu\n",
      spelled, n, ranked);
  EXPECT_GE(spelled, n * 95 / 100);
  EXPECT_GE(ranked, n * 85 / 100);
}

} // namespace
