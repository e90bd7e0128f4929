// The name-level reranking of readings, called directly on token lists the
// tests build: the vote (the cases where nothing changes, a native and a
// foreign majority, the tie broken by tokens of one kind only), copies to
// the front that leave the original in place, the n-gram reading of a
// token without readings (over a models root whose vocalisation model knows
// the name) and the foreign decodings of one, in the order they end up.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ar_models_fixture.h"
#include "arabic_names/cleaner/cleaner_text.h"
#include "arabic_names/ar_translator.h"
#include "arabic_names/rerank_name_tadrs.h"
#include "qd_kyt_exceptions.h"

namespace {

using armodelstest::U;
using qd::kyt::internal::DictResult;
using qd::kyt::internal::ForeignTranslation;
using qd::kyt::internal::RerankNameTADRs;
using qd::kyt::internal::TokenAndDictResult;

std::string S8(const qd_ustring& text) { return QD_VORLIX::Utf16ToUtf8(text); }

// A reading is written "form/N" (native, label "Name") or "form/F" (label
// "Foreign name"); the form doubles as its gloss, so lists read back alike.
DictResult Reading(const std::string& spec) {
  const bool foreign = spec.back() == 'F';
  const std::string form = spec.substr(0, spec.size() - 2);
  const qd_ustring text(form.begin(), form.end());
  const std::u16string pos = foreign ? u"Foreign name" : u"Name";
  DictResult r(text.c_str(), text.c_str(), U(pos).c_str(), false);
  return r;
}

std::string Describe(const DictResult& r) {
  return S8(r.vocalized) + "|" + S8(r.gloss) + "|" + S8(r.pos);
}

std::vector<std::string> Describe(const TokenAndDictResult& t) {
  std::vector<std::string> out;
  for (const DictResult& r : t.results) out.push_back(Describe(r));
  return out;
}

struct Name {
  std::vector<std::unique_ptr<TokenAndDictResult>> owned;
  std::vector<TokenAndDictResult*> tokens;

  TokenAndDictResult& Add(const std::u16string& token, std::vector<std::string> readings,
                          bool arabic = true) {
    owned.push_back(std::make_unique<TokenAndDictResult>());
    TokenAndDictResult& t = *owned.back();
    t.token = U(token);
    t.isArabic = arabic;
    for (const std::string& r : readings) t.results.push_back(Reading(r));
    tokens.push_back(&t);
    return t;
  }
  std::vector<std::vector<std::string>> Readings() const {
    std::vector<std::vector<std::string>> out;
    for (const TokenAndDictResult* t : tokens) out.push_back(Describe(*t));
    return out;
  }
};

// A decoder that must not be asked.
ForeignTranslation Unasked() {
  return [](qd_ustring, std::vector<std::pair<qd_ustring, double>>&, unsigned) -> bool {
    ADD_FAILURE() << "the foreign decoding was asked";
    return false;
  };
}

std::vector<std::string> Strings(std::vector<std::string> readings) {
  std::vector<std::string> out;
  for (const std::string& r : readings) out.push_back(Describe(Reading(r)));
  return out;
}

const std::u16string kA = u"\u0639\u0644\u064A"; // three Arabic tokens
const std::u16string kB = u"\u062D\u0633\u0646";
const std::u16string kC = u"\u062C\u0648\u0646";
const std::u16string kMuhammad = u"\u0645\u062D\u0645\u062F";

// Lists of "form/N"/"form/F" readings per Arabic token (the empty list: no
// readings) and the lists expected after the reranking.
struct VoteCase {
  const char* what;
  std::vector<std::vector<std::string>> before;
  std::vector<std::vector<std::string>> after;
};

TEST(RerankNameTADRs, VotesAndCopiesWithoutMakingReadings) {
  const VoteCase cases[] = {
      {"one token is never changed", {{"f1/F", "n1/N"}}, {{"f1/F", "n1/N"}}},
      {"two native first readings agree", {{"a/N", "x/F"}, {"b/N"}}, {{"a/N", "x/F"}, {"b/N"}}},
      {"two foreign first readings agree", {{"a/F"}, {"b/F", "c/N"}}, {{"a/F"}, {"b/F", "c/N"}}},
      {"two native against one foreign: the later native reading is copied",
       {{"a/N"}, {"b/N"}, {"c/F", "d/F", "e/N", "g/N"}},
       {{"a/N"}, {"b/N"}, {"e/N", "c/F", "d/F", "e/N", "g/N"}}},
      {"all tokens without readings: the tie-break finds nothing", {{}, {}, {}}, {{}, {}, {}}},
      {"one all-native against one mixed: AN 1, AF 0, native wins",
       {{"a/N", "b/N"}, {"c/F", "d/N"}},
       {{"a/N", "b/N"}, {"d/N", "c/F", "d/N"}}},
      {"one all-foreign against one mixed: AF 1, AN 0, foreign wins",
       {{"a/F", "b/F"}, {"c/N", "d/F"}},
       {{"a/F", "b/F"}, {"d/F", "c/N", "d/F"}}},
      {"one all-native against one all-foreign: equal, nothing changes",
       {{"a/N"}, {"c/F"}},
       {{"a/N"}, {"c/F"}}},
      {"two mixed of opposite first kinds: equal, nothing changes",
       {{"a/N", "b/F"}, {"c/F", "d/N"}},
       {{"a/N", "b/F"}, {"c/F", "d/N"}}},
      {"under a foreign preference a foreign first reading stays",
       {{"a/F"}, {"b/F", "x/N"}, {"c/N", "d/F"}},
       {{"a/F"}, {"b/F", "x/N"}, {"d/F", "c/N", "d/F"}}},
  };
  const std::u16string forms[] = {kA, kB, kC, kMuhammad};
  auto* models = qd::kyt::internal::ARSingleton::GetTheSingleton();
  for (const VoteCase& c : cases) {
    SCOPED_TRACE(c.what);
    Name name;
    for (size_t i = 0; i < c.before.size(); ++i) name.Add(forms[i % 4], c.before[i]);
    RerankNameTADRs(*models, name.tokens, Unasked());
    std::vector<std::vector<std::string>> expected;
    for (const auto& t : c.after) expected.push_back(Strings(t));
    EXPECT_EQ(name.Readings(), expected);
  }
}

TEST(RerankNameTADRs, TokensOtherThanArabicNeitherVoteNorChange) {
  // The Latin run's readings would make foreign the majority if it voted.
  Name name;
  name.Add(kA, {"a/N"});
  name.Add(u"John", {"j/F"}, false);
  name.Add(u"Paul", {"p/F"}, false);
  name.Add(kB, {"b/F", "c/N"});
  name.Add(kC, {"d/N"});
  RerankNameTADRs(*qd::kyt::internal::ARSingleton::GetTheSingleton(), name.tokens, Unasked());
  EXPECT_EQ(name.Readings(), (std::vector<std::vector<std::string>>{
                                 Strings({"a/N"}), Strings({"j/F"}), Strings({"p/F"}),
                                 Strings({"c/N", "b/F", "c/N"}), Strings({"d/N"})}));
}

TEST(RerankNameTADRs, ForeignDecodingsGoToTheFrontLastFirstCapitalised) {
  // Two foreign first readings against one native one without a foreign
  // reading further down, and a token without readings.
  Name name;
  name.Add(kA, {"a/F"});
  name.Add(kB, {"b/F"});
  TokenAndDictResult& nativeOnly = name.Add(kC, {"c/N"});
  TokenAndDictResult& empty = name.Add(kMuhammad, {});
  std::vector<std::u16string> asked;
  ForeignTranslation decode = [&](qd_ustring token, std::vector<std::pair<qd_ustring, double>>& out,
                                  unsigned entityType) {
    EXPECT_EQ(entityType, 0x10000u);
    asked.emplace_back(token.begin(), token.end());
    out.emplace_back(U(u"jon"), 0.7);
    out.emplace_back(U(u"john"), 0.2);
    return true;
  };
  RerankNameTADRs(*qd::kyt::internal::ARSingleton::GetTheSingleton(), name.tokens, decode);
  EXPECT_EQ(asked, (std::vector<std::u16string>{kC, kMuhammad}));
  const std::string c = S8(U(kC)), m = S8(U(kMuhammad));
  EXPECT_EQ(Describe(nativeOnly), (std::vector<std::string>{c + "|John|Foreign name",
                                                            c + "|Jon|Foreign name", "c|c|Name"}));
  EXPECT_EQ(Describe(empty),
            (std::vector<std::string>{m + "|John|Foreign name", m + "|Jon|Foreign name"}));
}

TEST(RerankNameTADRs, ATokenTheDecoderCannotReadKeepsItsReadings) {
  Name name;
  name.Add(kA, {"a/F"});
  name.Add(kB, {"b/F"});
  name.Add(kC, {"c/N"});
  name.Add(kMuhammad, {});
  int calls = 0;
  ForeignTranslation decode = [&](qd_ustring, std::vector<std::pair<qd_ustring, double>>& out,
                                  unsigned) { return ++calls, !out.empty(); };
  RerankNameTADRs(*qd::kyt::internal::ARSingleton::GetTheSingleton(), name.tokens, decode);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(name.Readings(), (std::vector<std::vector<std::string>>{
                                 Strings({"a/F"}), Strings({"b/F"}), Strings({"c/N"}), {}}));
}

TEST(RerankNameTADRs, DecoderFailureLeavesAndEarlierTokensKeepTheirChanges) {
  Name name;
  name.Add(kA, {"a/F"});
  name.Add(kB, {"b/F"});
  name.Add(kC, {"c/N", "x/F"});
  name.Add(kMuhammad, {});
  ForeignTranslation decode = [](qd_ustring, std::vector<std::pair<qd_ustring, double>>&,
                                 unsigned) -> bool {
    throw qd::kyt::TranslatorComputationException("undecodable");
  };
  EXPECT_THROW(
      RerankNameTADRs(*qd::kyt::internal::ARSingleton::GetTheSingleton(), name.tokens, decode),
      qd::kyt::TranslatorComputationException);
  EXPECT_EQ(name.Readings()[2], Strings({"x/F", "c/N", "x/F"}));
  EXPECT_TRUE(name.Readings()[3].empty());
}

using RerankNgramReading = armodelstest::ArModelsTest;

TEST_F(RerankNgramReading, AnEmptyTokenGetsTheVocalisationWithoutGlossAsName) {
  // The reading is the models' own vocalisation of the token (the
  // vocalisation model is tested on its own); what matters here is where it
  // goes and what it is labelled.
  models_->FullyInitialize();
  const qd_ustring vocalised =
      models_->vocalizationLm->constrainedGenerate(U(kMuhammad), models_->vowelMarks);
  Name name;
  TokenAndDictResult& empty = name.Add(kMuhammad, {});
  name.Add(kA, {"a/N", "b/F"});
  RerankNameTADRs(*models_, name.tokens, Unasked());
  ASSERT_EQ(empty.results.size(), 1u);
  const DictResult& r = empty.results[0];
  EXPECT_EQ(r.vocalized, vocalised);
  EXPECT_TRUE(r.gloss.empty());
  EXPECT_EQ(r.pos, U(u"Name"));
  EXPECT_EQ(r.source, U(u"Generated"));
  EXPECT_FALSE(r.article);
  EXPECT_EQ(name.Readings()[1], Strings({"a/N", "b/F"}));
}

TEST_F(RerankNgramReading, TheTranslatorsDecodingGivesWhatTheTranslatorDecodes) {
  // Two foreign first readings outvote a native one; the native token and
  // the token without readings get the real translator's HMM decoding,
  // capitalised, at their front.
  models_->FullyInitialize();
  const qd::kyt::TranslationPair pair(
      QD_Text_Domain(QD_ISO15924_Arab, QD_LANGUAGE_ARABIC, QD_XLIT_SCHEME_NATIVE),
      QD_Text_Domain(QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH, QD_XLIT_SCHEME_IC), nullptr, 0);
  const qd::kyt::internal::ARTranslator translator(pair);
  std::vector<std::pair<qd_ustring, double>> direct;
  ASSERT_TRUE(translator.getForeignTranslation(U(kMuhammad), direct, 0x10000));
  Name name;
  name.Add(kA, {"a/F"});
  name.Add(kB, {"b/F"});
  TokenAndDictResult& empty = name.Add(kMuhammad, {});
  RerankNameTADRs(*models_, name.tokens, qd::kyt::internal::TranslatorForeignTranslation());
  ASSERT_EQ(empty.results.size(), direct.size());
  for (size_t i = 0; i < direct.size(); ++i) {
    const DictResult& r = empty.results[direct.size() - 1 - i];
    EXPECT_EQ(r.vocalized, U(kMuhammad));
    EXPECT_EQ(r.pos, U(u"Foreign name"));
    qd_ustring lowered = r.gloss, expected = direct[i].first;
    for (auto* s : {&lowered, &expected})
      for (unsigned short& c : *s)
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned short>(c + 32);
    EXPECT_EQ(lowered, expected) << i;
  }
}

TEST(RerankNameTADRs, TheNgramReadingWithoutLoadedModelsIsAnError) {
  // Nothing has opened an environment in this test: the models are not
  // loaded, and a native preference that needs a made reading says so.
  auto* models = qd::kyt::internal::ARSingleton::GetTheSingleton();
  ASSERT_FALSE(models->isInitialized()) << "an earlier test left the models loaded";
  Name name;
  name.Add(kMuhammad, {});
  name.Add(kA, {"a/N"});
  EXPECT_THROW(RerankNameTADRs(*models, name.tokens, Unasked()),
               qd::kyt::TranslatorComputationException);
}

} // namespace
