// The translate-and-rank path through a registered language factory, and
// the base translator's text toolkit (checked against ICU's normalizer).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "framework/base_translator.h"
#include "framework/framework_fixtures.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator_factory.h"
#include "temp_dir.h"

namespace {

using kyttest::CountedResult;
using kyttest::Domain;
using kyttest::ScriptedFactory;
using kyttest::ScriptedTranslator;
using kyttest::U;
using qd::kyt::internal::BaseTranslator;

const QD_Text_Domain kArab = Domain(160, 2, 1999);
const QD_Text_Domain kLatn = Domain(215, 11, 3);

// Keeps only the low byte of each unit up to the terminating zero, so it suits ASCII results only.
std::string Narrow(const unsigned short* text) {
  std::string out;
  for (; *text != 0; ++text) out += static_cast<char>(*text);
  return out;
}

// Opens an environment on a directory of its own for each test, since a translator cannot be
// constructed without one. env_ is declared after root_ and is therefore destroyed first, while
// the directory object still exists.
class Environmented : public testing::Test {
 protected:
  void SetUp() override { env_.reset(qd::kyt::Environment::Get(false, root_.path().c_str())); }
  qdtest::TempDir root_;
  std::unique_ptr<qd::kyt::Environment> env_;
};

// One run of the ranking: the confidences the language work produces, in order, and what the
// caller should get back. The result at position i of produced is named "r" and i, so a returned
// name tells where it came from.
struct RankCase {
  const char* name;
  std::vector<double> produced;
  double minimum;
  unsigned capacity;
  std::vector<std::pair<const char*, double>> returned;
};

// gtest shows a parameter by its name, not by its bytes.
void PrintTo(const RankCase& c, std::ostream* os) { *os << c.name; }

// In the first case the sum is 2.0, so 0.6, 0.9 and 0.5 become 0.3, 0.45 and 0.25 and are then
// sorted downwards. In the last case the sum is 0.92 and nothing is scaled; 0.4 and 0.3 reach the
// minimum of 0.25, and capacity 1 leaves r1. Equal confidences stay in the order they were
// produced, so the sort has to be stable.
const RankCase kRankCases[] = {
    {"SumAboveOneIsNormalised", {0.6, 0.9, 0.5}, 0.0, 5, {{"r1", 0.45}, {"r0", 0.3}, {"r2", 0.25}}},
    {"SumBelowOneStays", {0.2, 0.3}, 0.0, 5, {{"r1", 0.3}, {"r0", 0.2}}},
    {"SumOfExactlyOneIsDividedByOne", {0.5, 0.5}, 0.0, 5, {{"r0", 0.5}, {"r1", 0.5}}},
    {"TiesKeepProductionOrder",
     {0.1, 0.4, 0.4, 0.05},
     0.0,
     5,
     {{"r1", 0.4}, {"r2", 0.4}, {"r0", 0.1}, {"r3", 0.05}}},
    {"CapacityCuts", {0.3, 0.2, 0.1}, 0.0, 1, {{"r0", 0.3}}},
    {"MinimumDropsTheLast", {0.5, 0.3, 0.05}, 0.1, 5, {{"r0", 0.5}, {"r1", 0.3}}},
    {"MinimumIsInclusive", {0.5, 0.1}, 0.1, 5, {{"r0", 0.5}, {"r1", 0.1}}},
    {"CapacityZeroReturnsNothing", {0.5, 0.3}, 0.0, 0, {}},
    {"MinimumAboveEverything", {0.5, 0.3}, 0.9, 5, {}},
    {"NoResults", {}, 0.0, 5, {}},
    {"MinimumAndCapacityTogether", {0.02, 0.4, 0.3, 0.2}, 0.25, 1, {{"r1", 0.4}}},
};

class RankPath : public Environmented, public testing::WithParamInterface<RankCase> {};

TEST_P(RankPath, NormalisesSortsAndCuts) {
  const RankCase& c = GetParam();
  // Declared before the general factory and the translator, so it is destroyed after both of them.
  ScriptedFactory languageFactory({qd::kyt::TranslationPair(kArab, kLatn, nullptr, 0)}, c.produced);
  std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  std::unique_ptr<qd::kyt::Translator> t(factory->CreateTranslator(kArab, kLatn));
  t->SetMinimumConfidence(c.minimum);
  // The counter is shared by the whole test program, so the test compares differences from this
  // value, not absolute numbers.
  const int live = CountedResult::live;
  const qd_ustring name = U(u"\u0639\u0644\u064A");
  // Eight null slots are more than the largest capacity in the table, 5, so a write past the
  // returned count would show.
  qd::kyt::TranslatorResult* results[8] = {};
  const unsigned n = t->TranslateName(name.c_str(), 0, 0, c.capacity, results);
  // This must be an ASSERT, because the loop below uses n to index the expected results.
  ASSERT_EQ(n, c.returned.size());
  // Whatever was not returned has been deleted already.
  EXPECT_EQ(CountedResult::live, live + static_cast<int>(n));
  for (unsigned i = 0; i < n; ++i) {
    EXPECT_EQ(Narrow(results[i]->GetTranslatedName()), c.returned[i].first) << i;
    // Scaling divides by a sum of doubles, so the comparison allows for rounding.
    EXPECT_DOUBLE_EQ(results[i]->GetOverallConfidence(), c.returned[i].second) << i;
  }
  for (unsigned i = n; i < 8; ++i) EXPECT_EQ(results[i], nullptr); // untouched
  // The returned results belong to the caller; once they are deleted, the count must be back at
  // its starting value.
  for (unsigned i = 0; i < n; ++i) delete results[i];
  EXPECT_EQ(CountedResult::live, live);
}

INSTANTIATE_TEST_SUITE_P(Cases, RankPath, testing::ValuesIn(kRankCases),
                         [](const testing::TestParamInfo<RankCase>& info) {
                           // The case name becomes part of the test's name, so it must be unique
                           // and made of letters, digits and underscores only.
                           return info.param.name;
                         });

TEST_F(Environmented, NameOutsideTheSourceScriptEchoesWithConfidenceZero) {
  // Built directly, without a factory. If the language work ran for a Latin name, the result would
  // be r0 instead of the echoed name.
  ScriptedTranslator t(kArab, kLatn, {0.7});
  const int live = CountedResult::live;
  const qd_ustring latin = U(u"Ali");
  qd::kyt::TranslatorResult* results[2] = {};
  ASSERT_EQ(t.TranslateName(latin.c_str(), 0, 0, 2, results), 1u);
  EXPECT_EQ(Narrow(results[0]->GetTranslatedName()), "Ali");
  EXPECT_EQ(results[0]->GetOverallConfidence(), 0.0);
  EXPECT_EQ(results[0]->GetImprovedName()[0], 0);
  EXPECT_EQ(CountedResult::live, live); // the language work did not run
  delete results[0];

  // The echo has confidence 0.0, below the new minimum, so the caller gets nothing at all.
  t.SetMinimumConfidence(0.1);
  EXPECT_EQ(t.TranslateName(latin.c_str(), 0, 0, 2, results), 0u);
  const qd_ustring empty;
  EXPECT_EQ(t.TranslateName(empty.c_str(), 0, 0, 2, results), 0u);

  // One Arabic letter among Latin ones passes the test.
  t.SetMinimumConfidence(0.0);
  const qd_ustring mixed = U(u"Ali \u0639");
  // The long form with null field data behaves like the short one and still reaches the plain
  // language work.
  ASSERT_EQ(t.TranslateName(mixed.c_str(), 0, 0, 2, results, nullptr, nullptr, 0), 1u);
  EXPECT_EQ(Narrow(results[0]->GetTranslatedName()), "r0");
  delete results[0];
}

// Records which form of the language work ran.
class FieldTranslator : public ScriptedTranslator {
 public:
  using ScriptedTranslator::TranslateName;
  FieldTranslator() : ScriptedTranslator(kArab, kLatn, {0.5}) {}
  // Notes the call and passes it on to the base form, so a result still comes out. Overriding this
  // overload would hide the others by name; the using-declaration keeps them callable on this
  // class.
  void TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                     unsigned capacity,
                     std::vector<std::unique_ptr<qd::kyt::internal::TranslatorResult>>& results,
                     const unsigned* fieldTypes, const size_t* fieldTypeOffsets,
                     size_t offsetCount) const override {
    fieldCalls.push_back(offsetCount);
    BaseTranslator::TranslateName(name, entityType, languageOfOrigin, capacity, results, fieldTypes,
                                  fieldTypeOffsets, offsetCount);
  }
  // Mutable because the language work is a const method. One entry is added for each call of the
  // field form, holding its offset count.
  mutable std::vector<size_t> fieldCalls;
};

TEST_F(Environmented, FieldInformationReachesTheFieldFormOnlyWhenComplete) {
  FieldTranslator t;
  const qd_ustring name = U(u"\u0639\u0644\u064A");
  const unsigned types[] = {1};
  const size_t offsets[] = {0, 3};
  qd::kyt::TranslatorResult* results[1] = {};
  // The first case expects one call with 2 offsets. If either pointer is null, no call is expected
  // even though the offset count of 2 is still passed.
  const struct {
    const unsigned* types;
    const size_t* offsets;
    std::vector<size_t> calls;
  } cases[] = {{types, offsets, {2}}, {nullptr, offsets, {}}, {types, nullptr, {}}};
  for (const auto& c : cases) {
    t.fieldCalls.clear();
    ASSERT_EQ(t.TranslateName(name.c_str(), 0, 0, 1, results, c.types, c.offsets, 2), 1u);
    // The result count is 1 in all three cases, so only this record tells the field form from the
    // plain one.
    EXPECT_EQ(t.fieldCalls, c.calls);
    delete results[0]; // the base field form ran the plain language work
  }
}

TEST_F(Environmented, LanguageWorkExceptionsPassAndLeakNothing) {
  ScriptedTranslator t(kArab, kLatn, {0.7, 0.2});
  t.throwAfter = true;
  const int live = CountedResult::live;
  const qd_ustring name = U(u"\u0639");
  qd::kyt::TranslatorResult* results[2] = {};
  EXPECT_THROW(t.TranslateName(name.c_str(), 0, 0, 2, results),
               qd::kyt::TranslatorComputationException);
  // An unchanged count means that results made before the exception were freed on the way out.
  EXPECT_EQ(CountedResult::live, live);
  // The null array shows that the exception leaves before anything is written to the caller's
  // slots.
  EXPECT_THROW(t.TranslateName(name.c_str(), 0, 0, 2, nullptr),
               qd::kyt::TranslatorComputationException);
}

TEST_F(Environmented, SettingsAndDefaults) {
  ScriptedTranslator t(kArab, kLatn, {});
  EXPECT_EQ(t.GetOptions(), 391u);
  EXPECT_EQ(t.GetMinimumConfidence(), 0.0);
  EXPECT_EQ(t.GetGmThreshold(), 0.0);
  EXPECT_TRUE(t.SetOptions(7));
  // A negative threshold is kept as given, without clamping to zero.
  t.SetGmThreshold(-3.5);
  EXPECT_EQ(t.GetOptions(), 7u);
  EXPECT_EQ(t.GetGmThreshold(), -3.5);
  EXPECT_EQ(BaseTranslator::SPACE, 0x20);
  // The count is 2 while the fixture's environment and this one translator are alive.
  EXPECT_EQ(kyttest::ReferenceCount(), 2);
}

// Uses no fixture, so no environment is open here; each fixture releases its own when its test
// ends.
TEST(TranslatorWithoutEnvironment, CannotBeConstructed) {
  EXPECT_THROW(ScriptedTranslator(kArab, kLatn, {}), qd::kyt::EnvironmentInitializationException);
}

// A shadda moves in front of the run of vowel marks directly before it, and those marks keep their
// order: fatha, kasra, shadda becomes shadda, fatha, kasra. In the fourth case the two runs are
// handled separately, on either side of the letter. Only the script passed in decides whether this
// happens, as the same text under 215 shows.
TEST(OrderLogically, Cases) {
  const struct {
    std::u16string_view in, out;
    int script;
  } cases[] = {
      {u"\u0628\u064E\u0651", u"\u0628\u0651\u064E", 160}, // letter, fatha, shadda
      {u"\u064E\u0650\u0651", u"\u0651\u064E\u0650", 160}, // fatha, kasra, shadda
      {u"\u0628\u0651", u"\u0628\u0651", 160},             // no vowel mark: stays
      {u"\u064F\u0651\u0628\u0652\u0651", u"\u0651\u064F\u0628\u0651\u0652", 160},
      {u"\u0628\u064E\u0651", u"\u0628\u064E\u0651", 215}, // Latn: unchanged
      {u"", u"", 160},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BaseTranslator::orderLogically(U(c.in), static_cast<QD_ISO15924_Code_enum>(c.script)),
              U(c.out));
  }
}

// Offsets form a flat list of start and end pairs, the end being one past the token. In the first
// case two spaces put ab at 2 to 4, then the tab and U+00A0 fill 4 and 5, and cde runs from 6 to
// 9. The case with a NUL gives its length of 5 explicitly, because a view made from the bare
// literal would stop at the NUL.
TEST(WhitespaceTokenize, TokensAndOffsets) {
  const struct {
    std::u16string_view text;
    std::vector<std::u16string_view> tokens;
    std::vector<size_t> offsets;
  } cases[] = {
      {u"  ab\t\u00A0cde", {u"ab", u"cde"}, {2, 4, 6, 9}},
      {u"", {}, {}},
      {u" \u3000\u2000\u200A ", {}, {}},
      {u"a\u200Bb\u2003c", {u"a\u200Bb", u"c"}, {0, 3, 4, 5}}, // U+200B is no separator
      {std::u16string_view(u"ab\0cd", 5), {u"ab"}, {0, 2}},    // ends at the first NUL
  };
  for (const auto& c : cases) {
    std::vector<qd_ustring> tokens;
    std::vector<size_t> offsets;
    BaseTranslator::WhitespaceTokenize(U(c.text), tokens, offsets);
    std::vector<qd_ustring> expected;
    for (auto token : c.tokens) expected.push_back(U(token));
    EXPECT_EQ(tokens, expected);
    EXPECT_EQ(offsets, c.offsets);
  }
}

// The reference answer. Both unit types are 16 bits wide, so the buffers are only reinterpreted.
// The result is copied by pointer and length before the ICU string goes out of scope, since its
// buffer need not end in a zero.
qd_ustring ByIcu(const icu::Normalizer2* normalizer, const qd_ustring& text) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString in(reinterpret_cast<const UChar*>(text.data()),
                        static_cast<int32_t>(text.size()));
  icu::UnicodeString out = normalizer->normalize(in, status);
  EXPECT_TRUE(U_SUCCESS(status));
  return qd_ustring(reinterpret_cast<const unsigned short*>(out.getBuffer()),
                    reinterpret_cast<const unsigned short*>(out.getBuffer()) + out.length());
}

TEST(Normalization, AgreesWithIcu) {
  UErrorCode status = U_ZERO_ERROR;
  // ICU owns these shared instances, so they are not deleted. An ICU call does nothing once the
  // status holds a failure, so a single check after all three is enough.
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  ASSERT_TRUE(U_SUCCESS(status)) << "ICU normalization data (libicu-dev) is missing";
  // Chosen to reach different rules: letters both composed and decomposed, compatibility
  // ligatures, Hangul syllables and jamo, and a surrogate pair. U+0958 is excluded from
  // composition, so NFC leaves it as two units. In the e with two marks, the dot below must sort
  // before the circumflex whichever comes first.
  const std::u16string_view names[] = {u"M\u00FCller",
                                       u"Mu\u0308ller",
                                       u"\u0132sbrand \uFB01",
                                       u"Nguy\u1EC5n V\u0103n",
                                       u"\u1F08\u03B8\u1FC6\u03BD\u03B1\u03B9",
                                       u"\u0419\u043E\u0301\u0432",
                                       u"\uD55C\uAD6D",
                                       u"\u1112\u1161\u11AB",
                                       u"\u30AC\uFF76\uFF9E",
                                       u"\u0915\u093C \u0958",
                                       u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F \uFEFB",
                                       u"\u00C5ngstr\u00F6m \u212B",
                                       u"\u2460 \u00BD x\u00B2",
                                       u"\U0001D400\U0001D41B",
                                       u"e\u0323\u0302 e\u0302\u0323",
                                       u"plain"};
  for (auto name : names) {
    const qd_ustring text = U(name);
    EXPECT_EQ(BaseTranslator::decomposeD(text), ByIcu(nfd, text));
    EXPECT_EQ(BaseTranslator::decomposeKD(text), ByIcu(nfkd, text));
    EXPECT_EQ(BaseTranslator::compose(text), ByIcu(nfc, text));
  }
  EXPECT_EQ(BaseTranslator::compose(qd_ustring()), qd_ustring());
}

// Names of ASCII, Latin-1 and Cyrillic letters with the marks that meet
// them most often take a short way through normalization; every pair, and
// every triple of the letters that short way treats specially, agrees with
// ICU.
TEST(Normalization, ShortWayAgreesWithIcu) {
  UErrorCode status = U_ZERO_ERROR;
  // The order NFD, NFKD, NFC must match the order of ours below, because both are indexed by f.
  const icu::Normalizer2* forms[] = {icu::Normalizer2::getNFDInstance(status),
                                     icu::Normalizer2::getNFKDInstance(status),
                                     icu::Normalizer2::getNFCInstance(status)};
  ASSERT_TRUE(U_SUCCESS(status)) << "ICU normalization data (libicu-dev) is missing";
  // 224 units from 0x20 to 0xFF, 96 Cyrillic ones and 5 marks make 325, hence 105,625 pairs; the
  // 14 special units add 2,744 triples.
  std::vector<unsigned short> units;
  for (unsigned short u = 0x20; u < 0x100; ++u) units.push_back(u);
  for (unsigned short u = 0x400; u < 0x460; ++u) units.push_back(u);
  for (unsigned short u : {0x0300, 0x0301, 0x0306, 0x0308, 0x0323}) units.push_back(u);
  // Three units are needed for cases such as U+00EB followed by U+0323: the dot below sorts before
  // the diaeresis, so NFC has to take the letter apart and compose e with the dot instead.
  const unsigned short special[] = {'e',    'E',    'y',    0x00EB, 0x0435, 0x0438, 0x0439,
                                    0x0419, 0x0451, 0x0401, 0x0306, 0x0308, 0x0323, 0x0178};
  std::vector<qd_ustring> texts;
  for (unsigned short a : units) {
    for (unsigned short b : units) texts.push_back(qd_ustring{a, b});
  }
  for (unsigned short a : special) {
    for (unsigned short b : special) {
      for (unsigned short c : special) texts.push_back(qd_ustring{a, b, c});
    }
  }
  int failures = 0;
  for (const qd_ustring& text : texts) {
    const qd_ustring ours[] = {BaseTranslator::decomposeD(text), BaseTranslator::decomposeKD(text),
                               BaseTranslator::compose(text)};
    for (int f = 0; f < 3; ++f) {
      // The counter rises only on a mismatch, and only the first ten are reported, so a broken
      // table does not flood the log. The check after the loop still sees the full number.
      if (ours[f] != ByIcu(forms[f], text) && ++failures <= 10) {
        ADD_FAILURE() << "form " << f << " of U+" << std::hex << text[0] << " U+" << text[1];
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST_F(Environmented, PreTranslateProcessDecomposesAndOrdersMarksForEveryLanguage) {
  // kaf, yeh, tatweel, teh marbuta, alef maksura, and the lam-alef ligature
  // that NFKD decomposes. The Persian letter forms are the Arabic-script
  // translators' own (tests/arabic/arabic_script_schemes_test.cpp).
  const qd_ustring name = U(u"\u0643\u064A\u0640\u0629\u0649 \uFEFB\u0628\u064E\u0651");
  // The ligature becomes lam and alef, while the tatweel stays. NFKD sorts fatha before shadda, so
  // the marks have to be put in logical order after decomposition for shadda to come first.
  const qd_ustring common = U(u"\u0643\u064A\u0640\u0629\u0649 \u0644\u0627\u0628\u0651\u064E");
  for (int language : {36, 37, 60, 61, 56, 2}) {
    ScriptedTranslator t(Domain(160, language, 1999), kLatn, {});
    EXPECT_EQ(t.preTranslateProcess(name.c_str()), common) << language;
  }
}

TEST_F(Environmented, PostTranslateProcessRebuildsEveryResult) {
  ScriptedTranslator t(kArab, kLatn, {});
  const qd_ustring translated = U(u"Ame\u0301lie");
  const qd_ustring improved = U(u"\u0628\u0651\u064E"); // NFC puts fatha first
  std::vector<std::unique_ptr<qd::kyt::internal::TranslatorResult>> results;
  results.push_back(std::make_unique<qd::kyt::internal::TranslatorResult>(translated.c_str(), 0.75,
                                                                          improved.c_str(), 0.5));
  // The second result is a counted one with a null translated name, so its replacement can be seen
  // in the live count.
  results.push_back(std::make_unique<CountedResult>(nullptr, 0.25));
  const size_t spans[] = {0, 2};
  results[0]->setUnknownIndices(spans, 2);
  qd::kyt::TokenInfo token{U(u"noun"), 5, U(u"gloss")};
  results[0]->setTokInfo(&token, 1);
  results[0]->setLanguageOfOrigin(11);
  const unsigned types[] = {4};
  results[0]->SetFieldTypes(types, spans, 2);
  // Taken while the counted result is still in the vector; the drop by one afterwards shows that
  // the replacement is not a CountedResult.
  const int live = CountedResult::live;
  t.postTranslateProcess(results);
  EXPECT_EQ(CountedResult::live, live - 1); // the old one is deleted
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(qd_ustring(results[0]->GetTranslatedName()), U(u"Am\u00E9lie"));
  // Composition alone would leave fatha first, so the logical order has to be restored after it.
  EXPECT_EQ(qd_ustring(results[0]->GetImprovedName()), U(u"\u0628\u0651\u064E"));
  EXPECT_EQ(results[0]->GetOverallConfidence(), 0.75);
  EXPECT_EQ(results[0]->GetImprovementConfidence(), 0.5);
  EXPECT_EQ(results[0]->GetNumIndices(), 2u);
  ASSERT_EQ(results[0]->GetNumTokInfo(), 1u);
  EXPECT_EQ(results[0]->GetTokInfo()[0].opaqueFlags, 5u);
  // Unknown spans and token information survive the rebuild, but field types set before it do not,
  // so a caller who needs them must set them after this step.
  EXPECT_EQ(results[0]->GetNumLangOfOriginIndices(), 0u);
  EXPECT_EQ(results[0]->GetNumFieldTypeIndices(), 0u);
  EXPECT_EQ(results[1]->GetOverallConfidence(), 0.25);
}

} // namespace
