// The Russian Cyrillic schemes, reached through the public factory.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/framework_fixtures.h"
#include "qd_kyt_counted_names.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_translator_factory.h"
#include "temp_dir.h"

namespace {

using kyttest::Domain;
using kyttest::U;

class RussianSchemes : public testing::Test {
 protected:
  void SetUp() override {
    env_.reset(qd::kyt::Environment::Get(false, root_.path().c_str()));
    factory_.reset(qd::kyt::TranslatorFactory::Create());
  }
  // The best result of the scheme for the name.
  qd_ustring Translate(int scheme, std::u16string_view name) {
    std::unique_ptr<qd::kyt::Translator> t(
        factory_->CreateTranslator(Domain(220, 41, 1999), Domain(215, 41, scheme)));
    EXPECT_EQ(t->GetTargetDomain().getXlitScheme(), scheme);
    // There is room for two results though one is expected, so a surplus result shows up as a
    // wrong count instead of being cut off.
    qd::kyt::TranslatorResult* results[2] = {};
    const qd_ustring text = U(name);
    const unsigned n = t->TranslateName(text.c_str(), 0, 0, 2, results);
    EXPECT_EQ(n, 1u);
    // EXPECT_EQ does not stop the test, so this return keeps the null results[0] from being read.
    if (n == 0) return qd_ustring();
    // The text is copied before the result it came from is deleted; the caller owns every result
    // it receives.
    qd_ustring out(results[0]->GetTranslatedName());
    for (unsigned i = 0; i < n; ++i) delete results[i];
    return out;
  }
  // Members are destroyed in reverse order: the factory goes first, then the environment, and the
  // directory last, after its user has gone.
  qdtest::TempDir root_;
  std::unique_ptr<qd::kyt::Environment> env_;
  std::unique_ptr<qd::kyt::TranslatorFactory> factory_;
};

// The rows pick letters on which the schemes differ. Under kIc an initial or postvocalic "е" gains
// a "y", as in "Andreyevich", and the soft sign vanishes; kBgn writes that sign as an apostrophe;
// kIso9 gives one letter for one, so "Щ" is a single U+015C.
TEST_F(RussianSchemes, RomaniseByTheirTables) {
  // 101 follows the table of 1 without its accents: U+00EB becomes "e", but the quotation mark for
  // the hard sign is no accent and stays.
  const int kBgn = 1, kUndBgn = 101, kIc = 3, kIso9 = 16;
  struct Case {
    int scheme;
    std::u16string_view name;
    std::u16string_view want;
  } cases[] = {
      {kBgn, u"Ольга", u"Ol'ga"},
      {kBgn, u"Съезд", u"S\"yezd"},
      {kBgn, u"Фёдор", u"F\u00EBdor"},
      {kUndBgn, u"Фёдор", u"Fedor"},
      {kUndBgn, u"Съезд", u"S\"yezd"},
      {kIc, u"Юрий", u"Yuriy"},
      {kIc, u"Щукин", u"Shchukin"},
      {kIc, u"Ольга", u"Olga"},
      {kIc, u"Андреевич", u"Andreyevich"},
      {kIc, u"Елена ефимова", u"Yelena yefimova"},
      {kIso9, u"Щукин", u"\u015Cukin"},
      {kIso9, u"Чайкин", u"\u010Cajkin"},
      {kIso9, u"щука", u"\u015Duka"},
      {kIso9, u"объём", u"ob\u02BA\u00EBm"},
      {kIso9, u"Чехов", u"\u010Cehov"},
      {kIso9, u"Глеб", u"Gleb"},
      {kIso9, u"Gorky", u"Gorky"}, // a Latin capital G stays
      {kBgn, u"Анна  \t Ивановна", u"Anna Ivanovna"},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    EXPECT_EQ(Translate(cases[i].scheme, cases[i].name), U(cases[i].want)) << "case " << i;
  }
}

TEST_F(RussianSchemes, AreRegisteredForTheirPairs) {
  // The vector is sized from the count first, because the next call fills storage that the caller
  // provides.
  std::vector<qd::kyt::TranslationPair> pairs(factory_->GetNumberOfSupportedTranslationPairs());
  factory_->GetSupportedTranslationPairs(static_cast<unsigned>(pairs.size()), pairs.data());
  for (int scheme : {1, 3, 16, 101}) {
    // The wanted pair has no languages, so SameDomains must leave them out of the comparison; they
    // are checked separately below, including their order.
    const qd::kyt::TranslationPair want(Domain(220, 41, 1999), Domain(215, 41, scheme), nullptr, 0);
    bool found = false;
    for (const auto& pair : pairs) {
      if (!pair.SameDomains(want)) continue;
      found = true;
      EXPECT_EQ(pair.GetLanguagesOfOrigin(), (std::vector<unsigned>{41, 11}));
    }
    EXPECT_TRUE(found) << "scheme " << scheme;
    std::unique_ptr<qd::kyt::Translator> t(
        factory_->CreateTranslator(Domain(220, 41, 1999), Domain(215, 41, scheme)));
    EXPECT_TRUE(t->GetSourceDomain() == Domain(220, 41, 1999));
    EXPECT_TRUE(t->GetTargetDomain() == Domain(215, 41, scheme));
  }
}

// A name of a given length, as the Java binding passes one, is read whole:
// the runs between U+0000 units are transliterated each, the U+0000 units
// kept between them, and the lengths measure the result whole.
TEST_F(RussianSchemes, ACountedNameKeepsEveryUnit) {
  std::unique_ptr<qd::kyt::Translator> t(
      factory_->CreateTranslator(Domain(220, 41, 1999), Domain(215, 41, 16)));
  struct Case {
    // Held as a string with its own length, since a plain pointer would end at the first U+0000.
    // The first row needs the explicit 10 for the same reason: 4 units, the zero, then 5 units.
    qd_ustring name;
    qd_ustring want;
  } cases[] = {
      {U(std::u16string_view(u"\u0413\u043B\u0435\u0431\0\u0427\u0435\u0445\u043E\u0432", 10)),
       U(std::u16string_view(u"Gleb\0\u010Cehov", 10))},
      // Unpaired surrogates, high or low, on either side of the U+0000 are
      // each replaced.
      {qd_ustring{0xD800, 0x041E, 0, 0xDFFF}, qd_ustring{0xFFFD, 'O', 0, 0xFFFD}},
      {qd_ustring{0xD800, 0x041E, 0, 0xD800}, qd_ustring{0xFFFD, 'O', 0, 0xFFFD}},
      {qd_ustring{0, 0x0413, 0}, qd_ustring{0, 'G', 0}},
      {U(u"\u0413\u043B\u0435\u0431"), U(u"Gleb")},
  };
  for (const Case& c : cases) {
    qd::kyt::TranslatorResult* results[2] = {};
    // The size is passed along with the data, so a zero unit is content here and not an end mark.
    const unsigned n = qd::kyt::TranslateCountedName(*t, c.name.data(), c.name.size(), 0, 0, 2,
                                                     results, nullptr, nullptr, 0);
    // An assertion, not an expectation, because results[0] is read next. The subtraction gives the
    // row's index, as c refers into the array.
    ASSERT_EQ(n, 1u) << "case " << (&c - cases);
    // Built from pointer and length: for {0, 'G', 0} a constructor that looks for the terminator
    // would give an empty text.
    const qd_ustring got(results[0]->GetTranslatedName(),
                         qd::kyt::TranslatedNameLength(*results[0]));
    EXPECT_EQ(got, c.want) << "case " << (&c - cases);
    // No improved name is expected, and its length must say so even when the translated name
    // contains zero units.
    EXPECT_EQ(qd::kyt::ImprovedNameLength(*results[0]), 0u);
    delete results[0];
  }
}

} // namespace
