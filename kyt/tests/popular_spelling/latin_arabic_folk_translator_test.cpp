// The Latin-to-Arabic popular-spelling translator over the fixture root:
// words joined into one result with the article carried from a word that is
// only the article, confidences by rank, the language of origin, the echo,
// the model fallback under a garbage-model threshold, the option word, and
// the spans of a joined name.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/translator_result.h"
#include "latin_arabic_folk_fixture.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator_factory.h"
#include "qd_kyt_translator_result.h"

namespace {

using latnaratest::kAl;
using latnaratest::LatinArabicFolk;
using latnaratest::Q;
using latnaratest::U16;
using qd::kyt::internal::TranslatorResult;

const std::u16string kAbd = u"\u0639\u064E\u0628\u0652\u062F";
const std::u16string kSukun = u"\u0652";
const std::u16string kArRahman = kAl + u"\u0631\u0651\u064E\u062D\u0652\u0645\u064E\u0646";
const std::u16string kAlHasan = kAl + kSukun + latnaratest::kHasanV;

struct Out {
  std::u16string name;
  double confidence;
  std::vector<unsigned> languages;
  std::vector<size_t> languageSpans, unknownSpans;
  std::vector<std::string> tokens; // "pos|flags|gloss"
};

std::vector<Out> Read(const std::vector<std::unique_ptr<TranslatorResult>>& results) {
  std::vector<Out> out;
  for (const auto& r : results) {
    Out o;
    o.name = U16(r->TranslatedName());
    o.confidence = r->GetOverallConfidence();
    const size_t nl = r->GetNumLangOfOriginIndices();
    for (size_t k = 0; k < nl / 2; ++k) o.languages.push_back(r->GetLanguageOfOrigin()[k]);
    for (size_t k = 0; k < nl; ++k) o.languageSpans.push_back(r->GetLanguageOfOriginIndices()[k]);
    for (size_t k = 0; k < r->GetNumIndices(); ++k)
      o.unknownSpans.push_back(r->GetUnknownIndices()[k]);
    for (size_t k = 0; k < r->GetNumTokInfo(); ++k) {
      const auto& t = r->GetTokInfo()[k];
      o.tokens.push_back(latnaratest::Utf8(t.pos) + "|" + std::to_string(t.opaqueFlags) + "|" +
                         latnaratest::Utf8(t.gloss));
    }
    out.push_back(o);
  }
  return out;
}

// The translator's own list, before the common path normalises and sorts.
std::vector<Out> Own(const qd::kyt::internal::TranslatorLatnFolkToArabArNative& t,
                     const std::u16string& name, unsigned languageOfOrigin = 0,
                     unsigned capacity = 10) {
  std::vector<std::unique_ptr<TranslatorResult>> results;
  const qd_ustring text = Q(name);
  t.TranslateName(text.c_str(), 0x10000, languageOfOrigin, capacity, results);
  return Read(results);
}

using FolkTranslator = LatinArabicFolk;

TEST_F(FolkTranslator, JoinedNamesCarryTheArticle) {
  const auto t = Make();
  struct Case {
    std::u16string name;
    std::u16string joined;
  } cases[] = {
      // al adds nothing; hassan's forms get the article.
      {u"al hassan", kAlHasan},
      {u"Al Hassan", kAlHasan},
      // abdul's Abd carries flag 8: rahman is looked up with the article.
      {u"abdul rahman", kAbd + u" " + kArRahman},
      {u"nur hasan", latnaratest::kNurV + u" " + latnaratest::kHasanV},
      // an unknown word is echoed, capitalised, inside the joined name
      {u"nur xyz", latnaratest::kNurV + u" Xyz"},
  };
  for (const auto& c : cases) {
    const std::vector<Out> out = Own(*t, c.name);
    ASSERT_EQ(out.size(), 1u) << latnaratest::Utf8(Q(c.name));
    EXPECT_EQ(out[0].name, c.joined) << latnaratest::Utf8(Q(c.name));
    EXPECT_EQ(out[0].confidence, 1.0);
    EXPECT_TRUE(out[0].tokens.empty());
  }
}

TEST_F(FolkTranslator, AWordsResultsRankOneOverR) {
  const auto t = Make();
  const std::vector<Out> out = Own(*t, u"nuruddin");
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].confidence, 1.0);
  EXPECT_EQ(out[1].confidence, 0.5);
  EXPECT_EQ(out[0].tokens, std::vector<std::string>{"Name|0|Nur of the Faith"});
  EXPECT_EQ(out[0].languages, std::vector<unsigned>{2});
  EXPECT_EQ(out[0].languageSpans, (std::vector<size_t>{0, out[0].name.size()}));
  // abdul alone: the particle with flag 8 and no language.
  const std::vector<Out> abdul = Own(*t, u"Abdul");
  ASSERT_EQ(abdul.size(), 1u);
  EXPECT_EQ(abdul[0].name, kAbd);
  EXPECT_EQ(abdul[0].tokens, std::vector<std::string>{"Noun|8|`Abd-al- (servant of the)"});
  EXPECT_EQ(abdul[0].languages, std::vector<unsigned>{0});

  // The public path divides by the sum (1.5) and keeps the order.
  qd::kyt::TranslatorResult* results[4] = {};
  const qd_ustring name = Q(u"nuruddin");
  ASSERT_EQ(t->TranslateName(name.c_str(), 0x10000, 0, 4, results), 2u);
  EXPECT_DOUBLE_EQ(results[0]->GetOverallConfidence(), 1.0 / 1.5);
  EXPECT_DOUBLE_EQ(results[1]->GetOverallConfidence(), 0.5 / 1.5);
  for (auto* r : results) delete r;
}

TEST_F(FolkTranslator, LanguageOfOriginTwoLeavesForeignNamesOut) {
  const auto t = Make();
  const std::vector<Out> any = Own(*t, u"nur", 0);
  ASSERT_EQ(any.size(), 2u);
  EXPECT_EQ(any[1].languages, std::vector<unsigned>{11}); // Nora, a foreign name
  EXPECT_EQ(any[1].confidence, 0.5);
  const std::vector<Out> arabic = Own(*t, u"nur", 2);
  ASSERT_EQ(arabic.size(), 1u);
  EXPECT_EQ(arabic[0].name, latnaratest::kNurV);
  // The echo carries the caller's language.
  const std::vector<Out> echo = Own(*t, u"xyz", 2);
  ASSERT_EQ(echo.size(), 1u);
  EXPECT_EQ(echo[0].name, u"Xyz");
  EXPECT_EQ(echo[0].confidence, 0.0);
  EXPECT_EQ(echo[0].languages, std::vector<unsigned>{2});
}

TEST_F(FolkTranslator, TheModelIsAskedOnlyUnderAPositiveThreshold) {
  auto t = Make();
  // "zyd" is what the Latin-to-Arabic model decodes; the dictionary does
  // not know it.
  const std::vector<Out> echo = Own(*t, u"zyd");
  ASSERT_EQ(echo.size(), 1u);
  EXPECT_EQ(echo[0].name, u"Zyd");
  EXPECT_EQ(echo[0].confidence, 0.0);

  t->SetGmThreshold(0.3);
  const std::vector<Out> decoded = Own(*t, u"zyd");
  ASSERT_FALSE(decoded.empty());
  EXPECT_EQ(decoded[0].name, u"\u0632\u064A\u062F");
  EXPECT_TRUE(decoded[0].languages.empty());
  EXPECT_TRUE(decoded[0].tokens.empty());

  // At most three dictionary results: 1, 1/2, 1/3, whatever the maximum.
  const std::vector<Out> multi = Own(*t, u"multi", 0, 10);
  ASSERT_EQ(multi.size(), 3u);
  EXPECT_EQ(multi[0].confidence, 1.0);
  EXPECT_EQ(multi[1].confidence, 0.5);
  EXPECT_EQ(multi[2].confidence, 1.0 / 3);
  t->SetGmThreshold(0.0);
  EXPECT_EQ(Own(*t, u"multi", 0, 10).size(), 5u);
  EXPECT_EQ(Own(*t, u"multi", 0, 2).size(), 2u);
}

TEST_F(FolkTranslator, TheOptionWord) {
  auto t = Make();
  EXPECT_EQ(t->GetOptions(), 391u);
  // Options 0: no token information, so the article is a word like any
  // other.
  t->SetOptions(0);
  const std::vector<Out> plain = Own(*t, u"al hasan");
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].name, kAl + u" " + latnaratest::kHasanV);
  const std::vector<Out> nur = Own(*t, u"nur");
  ASSERT_FALSE(nur.empty());
  EXPECT_TRUE(nur[0].tokens.empty());
  // Bit 8: every word takes the article.
  t->SetOptions(391 | 8);
  const std::vector<Out> one = Own(*t, u"hasan");
  ASSERT_FALSE(one.empty());
  EXPECT_EQ(one[0].name, kAlHasan);
  const std::vector<Out> two = Own(*t, u"hasan rahman");
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0].name, kAlHasan + u" " + kArRahman);
}

TEST_F(FolkTranslator, SpansOfAJoinedNameCountEarlierSpaces) {
  auto t = Make();
  t->SetGmThreshold(0.3);
  // "dyz" only the garbage model reads: its span is unknown. (Over this
  // model the garbage text is empty; the offsets count all the same.)
  const std::vector<Out> single = Own(*t, u"dyz");
  ASSERT_FALSE(single.empty());
  ASSERT_EQ(single[0].unknownSpans, (std::vector<size_t>{0, single[0].name.size()}));
  const std::u16string q = single[0].name;

  const std::vector<Out> out = Own(*t, u"nur dyz hasan dyz");
  ASSERT_EQ(out.size(), 1u);
  const std::u16string& n = out[0].name;
  const size_t nur = latnaratest::kNurV.size(), hasan = latnaratest::kHasanV.size();
  EXPECT_EQ(n, latnaratest::kNurV + u" " + q + u" " + latnaratest::kHasanV + u" " + q);
  EXPECT_EQ(out[0].unknownSpans,
            (std::vector<size_t>{nur + 1, nur + 1 + q.size(), nur + 1 + q.size() + 1 + hasan + 1,
                                 n.size()}));
  EXPECT_EQ(out[0].languages, (std::vector<unsigned>{2, 2}));
  EXPECT_EQ(out[0].languageSpans,
            (std::vector<size_t>{0, nur, nur + 1 + q.size() + 1, nur + 1 + q.size() + 1 + hasan}));
}

TEST_F(FolkTranslator, FixedCandidatesAloneRankWithTheModelsLoaded) {
  // "allah" looks nothing up; the ranking still needs the models.
  const auto t = Make();
  const std::vector<Out> out = Own(*t, u"allah");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].name, u"\u0627\u064E\u0644\u0644\u0651\u0670\u0647");
  EXPECT_EQ(out[0].tokens, std::vector<std::string>{"Name|0|Allah (the Deity)"});
}

} // namespace

namespace {

using FolkTranslatorFactory = latnaratest::LatinArabicFolk;

TEST_F(FolkTranslatorFactory, BothPairsAreRegisteredAndTranslate) {
  using latnaratest::Domain;
  std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  std::vector<qd::kyt::TranslationPair> pairs(factory->GetNumberOfSupportedTranslationPairs());
  factory->GetSupportedTranslationPairs(static_cast<unsigned>(pairs.size()), pairs.data());
  for (int language : {2, 11}) {
    SCOPED_TRACE(language);
    const QD_Text_Domain source = Domain(215, language, 1997), target = Domain(160, 2, 1999);
    int listed = 0;
    for (const auto& p : pairs) {
      if (!p.SameDomains(qd::kyt::TranslationPair(source, target, nullptr, 0))) continue;
      ++listed;
      EXPECT_EQ(p.GetLanguagesOfOrigin(), std::vector<unsigned>{2});
    }
    EXPECT_EQ(listed, 1);
    std::unique_ptr<qd::kyt::Translator> t(factory->CreateTranslator(source, target));
    ASSERT_NE(dynamic_cast<qd::kyt::internal::TranslatorLatnFolkToArabArNative*>(t.get()), nullptr);
    EXPECT_EQ(t->GetOptions(), 391u);
    EXPECT_EQ(t->GetGmThreshold(), 0.0);
    EXPECT_EQ(t->GetMinimumConfidence(), 0.0);
    qd::kyt::TranslatorResult* results[2] = {};
    const qd_ustring name = Q(u"Al-Hassan");
    ASSERT_EQ(t->TranslateName(name.c_str(), 0x10000, 0, 2, results), 1u);
    EXPECT_EQ(U16(qd_ustring(results[0]->GetTranslatedName())), kAlHasan);
    delete results[0];
  }
}

TEST_F(FolkTranslatorFactory, AMissingModelFailsCreation) {
  std::filesystem::remove_all(root_.path() + "/vxpnc/data/kyt/ref/latn_ara");
  // Nothing has loaded the Latin-to-Arabic model yet: creating the
  // translator loads it, fails and creates nothing.
  std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  EXPECT_THROW(factory->CreateTranslator(latnaratest::Domain(215, 2, 1997),
                                         latnaratest::Domain(160, 2, 1999)),
               qd::kyt::QD_KYT_FileNotFoundException);
}

} // namespace
