// The Latin-to-Hangul popular-spelling translator: the token step over
// given decoder candidates, the joins of token candidates, and the whole
// path through the public factory over a small model of Korean syllables.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/registry.h"
#include "korean/hang_singleton.h"
#include "korean_data_writer.h"
#include "popular_spelling/cross_product.h"
#include "popular_spelling/latin_hangul_folk_translator.h"
#include "popular_spelling/popular_spelling_singletons.h"
#include "popular_spelling_fixtures.h"
#include "qd_kyt_exceptions.h"

namespace {

using pstest::U16;
using pstest::Utf8;
using qd::kyt::internal::HMMDecodeResult;
using qd::kyt::internal::korCrossProduct;
using qd::kyt::internal::TranslatorResult;

const QD_Text_Domain kHangul = pstest::Domain(286, 26, 1999);

// Splits each syllable into its letters, so 민준 becomes six code units instead of two, and copies
// them unit by unit into the library's string type.
qd_ustring U16Decomposed(const std::u16string& hangul) {
  const std::u16string d = qdtest::DecomposeHangul(hangul);
  return qd_ustring(d.begin(), d.end());
}

using Origins = pstest::MemoryDictionary;

// A copy of one result in plain values, which outlives the result objects that TokenResults frees
// on return.
struct TokenOut {
  std::string name;
  double confidence;
  std::vector<unsigned> languages; // as the result reports them
  // Start and end offsets of the part whose origin is unknown, empty when the dictionary knows the
  // candidate.
  std::vector<size_t> unknown;
};

std::vector<TokenOut> TokenResults(const std::vector<HMMDecodeResult>& candidates,
                                   const QD_Rook7Dictionary* origins, unsigned maximum,
                                   const std::string& token) {
  std::vector<std::unique_ptr<TranslatorResult>> results;
  qd::kyt::internal::KoreanTokenResults(candidates, origins, maximum, U16(token), results);
  std::vector<TokenOut> out;
  for (const auto& r : results) {
    TokenOut t{Utf8(r->TranslatedName()), r->GetOverallConfidence(), {}, {}};
    // The language array can be null, which leaves the list empty. Only its first entry is read,
    // as each case here deals with a single token.
    if (r->GetLanguageOfOrigin()) t.languages.push_back(r->GetLanguageOfOrigin()[0]);
    t.unknown.assign(r->GetUnknownIndices(), r->GetUnknownIndices() + r->GetNumIndices());
    out.push_back(t);
  }
  return out;
}

HMMDecodeResult Candidate(const std::string& text, double score) {
  HMMDecodeResult c;
  c.text = U16(text);
  c.score = score;
  return c;
}

// An entry marked native gives language 26, one marked foreign 11. A candidate that the dictionary
// lacks is still reported, with language 0 and its whole length as unknown: 짐 gives {0, 1}. Unlike
// the Chinese token step this one does not sort, so 존 with 0.3 stays ahead of 김 with 0.6.
TEST(LatinHangulFolkToken, CandidatesBecomeResults) {
  // All keys are composed syllables. That is why the candidate given as three separate letters
  // comes out as 김 but with language 0: the lookup happened before the composing.
  const Origins origins({{"김", "native"}, {"존", "foreign"}, {"서연", "native"}});
  struct Case {
    const char* what;
    std::vector<HMMDecodeResult> candidates;
    unsigned maximum;
    const char* token;
    // The lower bound of 0.1 applies to decoded candidates only. An echoed token has confidence
    // 0.0, which keeps it distinguishable from a poor decoding.
    std::vector<TokenOut> expected;
  } cases[] = {
      {"languages from the dictionary, the decoder's order kept",
       {Candidate("존", 0.3), Candidate("김", 0.6), Candidate("짐", 0.5)},
       5,
       "kim",
       {{"존", 0.3, {11}, {}}, {"김", 0.6, {26}, {}}, {"짐", 0.5, {0}, {0, 1}}}},
      {"a score below 0.1 is raised to it",
       {Candidate("김", 0.02)},
       5,
       "kim",
       {{"김", 0.1, {26}, {}}}},
      {"at most the maximum",
       {Candidate("김", 0.5), Candidate("존", 0.4)},
       1,
       "kim",
       {{"김", 0.5, {26}, {}}}},
      // Hyphens come out before the lookup; the text is composed after it,
      // so a decomposed candidate finds only a decomposed key.
      {"hyphens removed, the composed text reported",
       {Candidate("서-연", 0.7)},
       5,
       "seo-yeon",
       {{"서연", 0.7, {26}, {}}}},
      {"decomposed syllables are composed",
       {Candidate("\u1100\u1175\u11B7", 0.7)},
       5,
       "kim",
       {{"김", 0.7, {0}, {0, 1}}}},
      {"no candidate: the token, capitalised, confidence 0",
       {},
       5,
       "minjun",
       {{"Minjun", 0.0, {0}, {0, 6}}}},
      {"a maximum of 0 leaves only the echo",
       {Candidate("김", 0.5)},
       0,
       "kim",
       {{"Kim", 0.0, {0}, {0, 3}}}},
  };
  for (const Case& c : cases) {
    const std::vector<TokenOut> got = TokenResults(c.candidates, origins.get(), c.maximum, c.token);
    // Stops here on a mismatch, since the loop reads both lists at the same index.
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].name, c.expected[i].name) << c.what;
      EXPECT_DOUBLE_EQ(got[i].confidence, c.expected[i].confidence) << c.what;
      EXPECT_EQ(got[i].languages, c.expected[i].languages) << c.what;
      EXPECT_EQ(got[i].unknown, c.expected[i].unknown) << c.what;
    }
  }
}

// Builds one token's candidate for the joins. Language 0 stands for an untranslated token: it
// records no language at all and marks the whole name as unknown, as with Part("Nnn", 0, 0), whose
// unknown span is {0, 3}.
korCrossProduct Part(const std::string& name, double score, unsigned language) {
  korCrossProduct p;
  // The name is set first because the spans below are taken from its size.
  p.name = U16(name);
  p.score = score;
  if (language != 0) {
    p.languages = {language};
    p.languageSpans = {0, p.name.size()};
  } else {
    p.unknownSpans = {0, p.name.size()};
  }
  return p;
}

// The space is left out only between two Korean neighbours. The right side's spans move by the
// length of the left side, plus one where a space goes in: in "김 존" the span {0, 1} of 존 becomes
// {2, 3}.
TEST(LatinHangulFolkJoin, KoreanPartsJoinWithoutASpace) {
  struct Case {
    const char* what;
    std::vector<korCrossProduct> parts;
    std::string name;
    std::vector<unsigned> languages;
    std::vector<size_t> languageSpans;
    std::vector<size_t> unknownSpans;
  } cases[] = {
      {"Korean, Korean",
       {Part("김", 1, 26), Part("민준", 1, 26)},
       "김민준",
       {26, 26},
       {0, 1, 1, 3},
       {}},
      {"Korean, foreign",
       {Part("김", 1, 26), Part("존", 1, 11)},
       "김 존",
       {26, 11},
       {0, 1, 2, 3},
       {}},
      {"foreign, Korean",
       {Part("존", 1, 11), Part("김", 1, 26)},
       "존 김",
       {11, 26},
       {0, 1, 2, 3},
       {}},
      // The join looks at the last language recorded on the left: the
      // first token's, as the middle one has none.
      {"Korean, unknown, Korean",
       {Part("김", 1, 26), Part("Nnn", 0, 0), Part("민준", 1, 26)},
       "김 Nnn민준",
       {26, 26},
       {0, 1, 5, 7},
       {2, 5}},
  };
  for (const Case& c : cases) {
    korCrossProduct joined = c.parts[0];
    // Joins from left to right, as the rule depends on what the left side has collected. After "김
    // Nnn" (5 units) the last language is still 26, so 민준 follows without a space at 5 to 7.
    for (size_t i = 1; i < c.parts.size(); ++i) joined = joined + c.parts[i];
    EXPECT_EQ(Utf8(joined.name), c.name) << c.what;
    EXPECT_EQ(joined.languages, c.languages) << c.what;
    EXPECT_EQ(joined.languageSpans, c.languageSpans) << c.what;
    EXPECT_EQ(joined.unknownSpans, c.unknownSpans) << c.what;
  }
}

// Each call multiplies the list so far by the next token's candidates and keeps the best three.
// Four of the nine products are 0.25 but only two places remain after 0.5, so the order among
// equals decides which survive: 나라 and 다라 drop out.
TEST(LatinHangulFolkJoin, CrossProductKeepsTheBestInFirstTokenOrder) {
  using qd::kyt::internal::crossProduct;
  using qd::kyt::internal::moreLikely;
  // Products: a1 .5 .25 .25 / a2 .25 .125 .125 / a3 .25 .125 .125.
  const std::vector<korCrossProduct> first = {Part("가", 1.0, 26), Part("나", 0.5, 26),
                                              Part("다", 0.5, 26)};
  const std::vector<korCrossProduct> second = {Part("라", 0.5, 26), Part("마", 0.25, 26),
                                               Part("바", 0.25, 26)};
  std::vector<korCrossProduct> list;
  // On an empty list the call takes over the candidates as they are, so the first token needs no
  // special treatment.
  crossProduct(list, first, 3, moreLikely());
  ASSERT_EQ(list.size(), 3u);
  crossProduct(list, second, 3, moreLikely());
  std::vector<std::string> names;
  for (const korCrossProduct& c : list) names.push_back(Utf8(c.name));
  // Of the equal products 0.25, the first token's first candidate comes
  // first, then its second-token order.
  EXPECT_EQ(names, (std::vector<std::string>{"가라", "가마", "가바"}));
  // The scores are products: 1.0 * 0.5 for the first and 1.0 * 0.25 for the last.
  EXPECT_DOUBLE_EQ(list[0].score, 0.5);
  EXPECT_DOUBLE_EQ(list[2].score, 0.25);
  // An empty next list keeps the list; an untranslated token (score 0)
  // makes every product 0.
  crossProduct(list, {}, 3, moreLikely());
  EXPECT_EQ(list.size(), 3u);
  crossProduct(list, {Part("Nnn", 0.0, 0)}, 3, moreLikely());
  // Exact comparison is right here, because a product with 0 is exactly 0.
  for (const korCrossProduct& c : list) EXPECT_EQ(c.score, 0.0);
}

// A model of a few Korean syllables with their common spellings, and an
// origin dictionary that marks the names native and 존 foreign.
class LatinHangulFolk : public pstest::WithRoot {
 protected:
  void SetUp() override {
    pstest::WithRoot::SetUp();
    // 김 and 이 each have two spellings, the second with the value 0.5, so different Latin tokens
    // can lead to the same syllable.
    pstest::WriteFolkModel(
        root(), "latn_kor",
        pstest::SpellingModel({{"김", "kim"},
                               {"김", "gim", 0.5},
                               {"이", "lee"},
                               {"이", "yi", 0.5},
                               {"박", "park"},
                               {"민", "min"},
                               {"준", "jun"},
                               {"서", "seo"},
                               {"연", "yeon"},
                               {"존", "john"}},
                              {{"김"}, {"이"}, {"박"}, {"민", "준"}, {"서", "연"}, {"존"}}));
    // The lookup uses a token's whole text, so 민준 and 서연 need keys of their own; entries for their
    // single syllables would not be found.
    pstest::WriteTextDictionary(root(), pstest::kKoreanOriginFile,
                                {{"김", "native"},
                                 {"이", "native"},
                                 {"박", "native"},
                                 {"민준", "native"},
                                 {"서연", "native"},
                                 {"존", "foreign"}});
  }
};

// Runs the join rules again from real spellings. "Min-jun" is a single token, so it yields one
// language with the span {0, 2}, while "Kim Minjun" yields two.
TEST_F(LatinHangulFolk, NamesThroughThePublicFactory) {
  struct Case {
    const char* name;
    // Only the first result is compared; how many others follow is left open.
    const char* best;
    std::vector<unsigned> languages;
    std::vector<size_t> languageSpans;
    std::vector<size_t> unknownSpans;
  } cases[] = {
      {"Kim", "김", {26}, {0, 1}, {}},
      {"Min-jun", "민준", {26}, {0, 2}, {}},
      {"Kim Minjun", "김민준", {26, 26}, {0, 1, 1, 3}, {}},
      {"Park Seo-yeon", "박서연", {26, 26}, {0, 1, 1, 3}, {}},
      {"Lee John", "이 존", {26, 11}, {0, 1, 2, 3}, {}},
      {"Kim Nnn Minjun", "김 Nnn민준", {26, 26}, {0, 1, 5, 7}, {2, 5}},
      {"Nnn", "Nnn", {}, {}, {0, 3}},
  };
  for (int language : {26, 11}) {
    auto translator = Create(pstest::Domain(215, language, 1997), kHangul);
    ASSERT_NE(translator, nullptr);
    for (const Case& c : cases) {
      const std::vector<pstest::Result> results = pstest::Translate(*translator, c.name, 5);
      ASSERT_FALSE(results.empty()) << c.name;
      EXPECT_EQ(results[0].name, c.best) << c.name;
      EXPECT_EQ(results[0].languages, c.languages) << c.name;
      EXPECT_EQ(results[0].languageSpans, c.languageSpans) << c.name;
      EXPECT_EQ(results[0].unknownSpans, c.unknownSpans) << c.name;
      // No improved name is expected in this direction, whereas the Han translator returns spaced
      // pinyin.
      EXPECT_TRUE(results[0].improved.empty()) << c.name;
      // A token without candidates makes the whole name's confidence 0.
      const bool untranslated = !c.unknownSpans.empty();
      // Compares two truth values, so it checks both directions: confidence 0 with an unknown
      // token, and a nonzero one without.
      EXPECT_EQ(results[0].confidence == 0.0, untranslated) << c.name;
    }
  }
}

TEST_F(LatinHangulFolk, DecodedTokensScoreAtLeastATenth) {
  auto translator = Create(pstest::Domain(215, 26, 1997), kHangul);
  // The language work itself: the public path normalises the confidences.
  auto* korean =
      dynamic_cast<qd::kyt::internal::TranslatorLatnFolkToHangKorNative*>(translator.get());
  ASSERT_NE(korean, nullptr);
  for (const char* token : {"kim", "gim", "yi", "minjun"}) {
    std::vector<std::unique_ptr<TranslatorResult>> results;
    korean->TranslateNameToken(U16(token), 0, 5, results);
    ASSERT_FALSE(results.empty()) << token;
    // The bound is inclusive, since a score raised to the minimum is exactly 0.1.
    for (const auto& r : results) EXPECT_GE(r->GetOverallConfidence(), 0.1) << token;
  }
}

// Takes away one file at a time and checks that the failed creation leaves no trace: the singleton
// unloaded, the reference count as before, and a later creation possible.
TEST_F(LatinHangulFolk, AMissingModelOrDictionaryCreatesNoTranslator) {
  auto* registry = qd::kyt::internal::Singleton::GetTheSingleton();
  // Taken after SetUp has opened its environment, so the fixture's own reference is part of the
  // baseline.
  const int references = registry->GetReferenceCount();
  const std::string model = root() + "/vxpnc/data/kyt/ref/latn_kor/qd_latn_kor_model.txt";
  const std::string origins = root() + pstest::kKoreanOriginFile;
  for (const std::string& missing : {model, origins}) {
    const std::string kept = missing + ".kept";
    // Renamed instead of deleted, so that the same file can be put back after the check.
    std::filesystem::rename(missing, kept);
    std::string message;
    try {
      Create(pstest::Domain(215, 26, 1997), kHangul);
      ADD_FAILURE() << "created without " << missing;
    } catch (const qd::kyt::QD_KYT_FileNotFoundException& e) {
      message = e.message;
    }
    // The loader's message names the model; the dictionary's is its path.
    if (missing == model) {
      EXPECT_NE(message.find(model), std::string::npos) << message;
    } else {
      EXPECT_EQ(message, origins);
    }
    // With the dictionary missing, the model has already been read by the time of the failure, and
    // it must not count as loaded.
    EXPECT_FALSE(qd::kyt::internal::LatnKorSingleton::GetTheSingleton()->isLoaded());
    // The partly built translator gave its environment reference back.
    EXPECT_EQ(registry->GetReferenceCount(), references);
    // Needed before the next round: the model is read first, so without it the round for the
    // dictionary would fail on the wrong file. The checks above do not abort the test, so this
    // line is still reached when one of them fails.
    std::filesystem::rename(kept, missing);
  }
  // With both files back, creation works again, so a failure is not remembered.
  EXPECT_NE(Create(pstest::Domain(215, 26, 1997), kHangul), nullptr);
}

// The origin dictionary is also the file that the Hangul-to-Latin
// translators read (keys decomposed there): one text-valued file serves
// both.
TEST_F(LatinHangulFolk, TheOriginFileServesTheHangulNameDictionariesToo) {
  qdtest::WriteKoreanSurnames(root());
  // Replaces the file from SetUp. 민준 is listed twice, composed for the lookup of decoded
  // candidates and decomposed for the Hangul side; 서연 is left out in both forms.
  pstest::WriteTextDictionary(
      root(), pstest::kKoreanOriginFile,
      {{"김", "native"}, {"민준", "native"}, {Utf8(U16Decomposed(u"민준")), "native"}});
  auto* names = qd::kyt::internal::HangSingleton::GetTheSingleton();
  names->FullyInitialize();
  // This lookup asks with the letters separated, so it is the third entry that answers.
  EXPECT_TRUE(names->isTokenFromDict(U16Decomposed(u"민준")));
  EXPECT_FALSE(names->isTokenFromDict(U16Decomposed(u"서연")));
  auto translator = Create(pstest::Domain(215, 26, 1997), kHangul);
  // Shows that the added decomposed key does not disturb the composed lookup. With no result, at()
  // throws and fails the test instead of reading past the end.
  EXPECT_EQ(pstest::Translate(*translator, "Kim Minjun", 1).at(0).name, "김민준");
}

} // namespace
