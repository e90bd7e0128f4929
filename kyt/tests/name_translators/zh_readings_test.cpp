// Readings of Chinese name tokens: rank scores and their combination, the
// shaping of the analyzer's readings for each scheme (apostrophes, the IC
// u, tone numbers) and the expansion of polyphone alternatives.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "name_translators/zh_singleton.h"
#include "name_translators/zh_tokens.h"
#include "name_translators/zh_translator.h"
#include "zh_translator_fixtures.h"

namespace {

using qd::kyt::internal::chKYTToken;
using qd::kyt::internal::chReadingResult;
using qd::kyt::internal::chTokenReadingResult;
using qd::kyt::internal::crossProduct;
using qd::kyt::internal::scoreOrdered;
using qd::kyt::internal::ZHTranslator;
using zhtest::Domain;
using zhtest::U16;
using zhtest::Utf8;

std::vector<std::string> Texts(const std::vector<chTokenReadingResult>& list) {
  std::vector<std::string> out;
  for (const auto& entry : list) out.push_back(Utf8(entry.text));
  return out;
}

std::string Joined(const chReadingResult& variant) {
  std::string out;
  for (const chKYTToken& token : variant.tokens) {
    if (!out.empty()) out += " ";
    out += Utf8(token.text);
  }
  return out;
}

std::vector<std::string> Joined(const std::vector<chReadingResult>& variants) {
  std::vector<std::string> out;
  for (const auto& variant : variants) out.push_back(Joined(variant));
  return out;
}

// Of n entries the one at index i gets n - i parts of 1 + 2 + ... + n. For three entries the parts
// are 3, 2 and 1 of 6, hence 1/2, 1/3 and 1/6; a single entry gets the whole 1.
TEST(ZhReadingScores, RankScoresFallWithPositionAndSumToOne) {
  std::vector<chTokenReadingResult> three(3);
  scoreOrdered(three);
  EXPECT_DOUBLE_EQ(three[0].score, 1.0 / 2);
  EXPECT_DOUBLE_EQ(three[1].score, 1.0 / 3);
  EXPECT_DOUBLE_EQ(three[2].score, 1.0 / 6);
  std::vector<chReadingResult> one(1);
  scoreOrdered(one);
  EXPECT_DOUBLE_EQ(one[0].score, 1.0);
  std::vector<chReadingResult> none;
  scoreOrdered(none);
  EXPECT_TRUE(none.empty());
}

TEST(ZhReadingScores, CrossProductCombinesRanksAndCaps) {
  std::vector<chTokenReadingResult> acc;
  // An empty accumulator takes the first list over as it is. An empty list then leaves the
  // accumulator alone, so an item without readings does not wipe out what was gathered before it.
  crossProduct(acc, {{U16("x"), 1.0}}, 3);
  EXPECT_EQ(Texts(acc), (std::vector<std::string>{"x"}));
  crossProduct(acc, {}, 3);
  EXPECT_EQ(Texts(acc), (std::vector<std::string>{"x"}));

  std::vector<chTokenReadingResult> ab{{U16("a"), 0.6}, {U16("b"), 0.4}};
  // The four products are ac and ad at 0.6 * 0.5 = 0.3, bc and bd at 0.4 * 0.5 = 0.2. The left
  // entry changes slowest, and the cap of 3 drops bd. The scores are not scaled up again
  // afterwards, so they no longer sum to 1.
  crossProduct(ab, {{U16("c"), 0.5}, {U16("d"), 0.5}}, 3);
  EXPECT_EQ(Texts(ab), (std::vector<std::string>{"ac", "ad", "bc"}));
  EXPECT_DOUBLE_EQ(ab[0].score, 0.3);
  EXPECT_DOUBLE_EQ(ab[2].score, 0.2);

  // Token sequences are concatenated the same way.
  chReadingResult first, second;
  first.tokens.resize(1);
  first.tokens[0].text = U16("zhang");
  first.score = 0.5;
  second.tokens.resize(1);
  second.tokens[0].text = U16("wei");
  second.score = 0.5;
  std::vector<chReadingResult> variants{first};
  crossProduct(variants, {second}, 3);
  ASSERT_EQ(variants.size(), 1u);
  EXPECT_EQ(Joined(variants[0]), "zhang wei");
  EXPECT_DOUBLE_EQ(variants[0].score, 0.25);
}

TEST(ZhReadingShapes, TheLastSeparatorOfARunIsFound) {
  const struct {
    const char* reading;
    size_t start;
    size_t position;
  } rows[] = {{"zhong|guo", 0, 5},
              {"a||b", 0, 2},
              {"a|||b", 0, 3},
              {"a|b||c", 2, 4},
              {"abc", 0, qd_ustring::npos},
              {"a|b", 2, qd_ustring::npos},
              {"", 0, qd_ustring::npos},
              {"|", 0, 0},
              {"a|b|c", 2, 3}};
  // The search takes the first run of separators at or after start and returns the index of that
  // run's last one. In "a|b||c" from 2 the separator at 1 is already behind, so the run at 3 and 4
  // gives 4.
  for (const auto& row : rows)
    EXPECT_EQ(ZHTranslator::findWUXSyllable(U16(row.reading), row.start), row.position)
        << row.reading << " from " << row.start;
}

TEST(ZhReadingShapes, ApostrophesGoBeforeSyllablesThatBeginWithAnOpenVowel) {
  const struct {
    const char* reading;
    const char* shaped;
  } rows[] = {{"xi|an", "xi'an"},
              {"zhong|guo", "zhong|guo"},
              {"tian|an|men", "tian'an|men"},
              {"a", "a"},
              {"|a", "'a"},
              {"xi|\u3010an;e\u3011", "xi|\u3010'an;'e\u3011"},
              {"xi|\u3010chong;ou\u3011", "xi|\u3010chong;'ou\u3011"},
              {"xi||an", "xi|'an"}};
  // The separator before a, e or o is replaced, not added to; of a run just the last one goes, so
  // "xi||an" keeps one. Before a group the separator stays and the apostrophe goes inside, since
  // alternatives such as chong and ou need different forms.
  for (const auto& row : rows) {
    qd_ustring reading = U16(row.reading);
    ZHTranslator::addApostrophe(reading);
    EXPECT_EQ(Utf8(reading), row.shaped) << row.reading;
  }
  qd_ustring ic = U16("l\u00FC|n\u00FCe");
  ZHTranslator::updateICReading(ic);
  EXPECT_EQ(Utf8(ic), "lu|nue");
}

TEST(ZhReadingShapes, AlternativesExpandIntoCandidatesInOrder) {
  const struct {
    const char* reading;
    bool toned;
    std::vector<std::string> candidates;
  } rows[] = {
      {"\u3010chong;zhong\u3011|qing", false, {"chongqing", "zhongqing"}},
      {"zhong|guo", false, {"zhongguo"}},
      {"xi'an", false, {"xi'an"}},
      {"zhang|\u3010le;yue\u3011", false, {"zhangle", "zhangyue"}},
      {"\u3010a;b\u3011\u3010c;d\u3011", false, {"ac", "ad", "bc", "bd"}},
      // Repeated alternatives count once when not toned, each time when toned.
      {"\u3010chong;chong\u3011", false, {"chong"}},
      {"\u3010chong2;chong2\u3011", true, {"chong2", "chong2"}},
      {"x", false, {"x"}},
      {"a||b", false, {"a|b"}},
      // A group that holds a separator is not a group of alternatives.
      {"\u3010a|b;c\u3011", false, {"\u3010ab;c\u3011"}},
  };
  // Alternatives are tried in written order and the last group changes fastest. One separator goes
  // at each join, which is why "a||b" still shows one. With n = 3 the two groups of two give three
  // candidates instead of four.
  for (const auto& row : rows) {
    const auto candidates = ZHTranslator::expandReading(U16(row.reading), row.toned, 16);
    std::vector<std::string> texts = Texts(candidates);
    // Empty texts are taken out first, so these rows say nothing about whether expandReading also
    // returns empty candidates.
    texts.erase(std::remove(texts.begin(), texts.end(), std::string()), texts.end());
    EXPECT_EQ(texts, row.candidates) << row.reading;
  }
  // Capped at n.
  EXPECT_EQ(ZHTranslator::expandReading(U16("\u3010a;b\u3011\u3010c;d\u3011"), false, 3).size(),
            3u);
}

// One translator is made per scheme, which checks that each can be created as a ZHTranslator. The
// readings all come from the first, since Transliterate takes the scheme as an argument.
class ZhReadings : public zhtest::ZhRoot {
 protected:
  void SetUp() override {
    ZhRoot::SetUp();
    for (unsigned scheme : {300u, 3u, 301u, 302u}) {
      translators_.push_back(Create(Domain(500, 6, 1999), Domain(215, 6, scheme)));
      // The cast gives null both for a missing translator and for one of another class. A fatal
      // failure here keeps the test body from running, so the reference cast in zh() cannot meet a
      // wrong type.
      ASSERT_NE(dynamic_cast<ZHTranslator*>(translators_.back().get()), nullptr);
    }
  }
  void TearDown() override {
    translators_.clear();
    ZhRoot::TearDown();
  }
  const ZHTranslator& zh() const { return dynamic_cast<const ZHTranslator&>(*translators_[0]); }
  std::vector<std::string> Read(const std::vector<const char*>& words, unsigned scheme,
                                std::vector<uint32_t> types = {}) const {
    std::vector<chKYTToken> tokens;
    for (size_t i = 0; i < words.size(); ++i) {
      chKYTToken token;
      token.text = U16(words[i]);
      if (i < types.size()) token.fieldType = types[i];
      tokens.push_back(token);
    }
    std::vector<chReadingResult> out;
    // At most 16 variants are asked for. The closing false leaves a surname token to the
    // dictionary's reading; the surname test below passes true for the other way.
    zh().Transliterate(tokens, out, 16, scheme, false);
    return Joined(out);
  }

  std::vector<std::unique_ptr<qd::kyt::Translator>> translators_;
};

TEST_F(ZhReadings, EachSchemeShapesTheAnalyzersReadings) {
  const struct {
    std::vector<const char*> words;
    unsigned scheme;
    std::vector<std::string> variants;
  } rows[] = {
      {{"西安"}, 300, {"xi'an"}},
      {{"中国"}, 300, {"zhongguo"}},
      {{"西安"}, 3, {"xian"}},
      {{"吕"}, 3, {"lu"}},
      {{"吕"}, 300, {"l\u00FC"}},
      {{"西安"}, 301, {"xi1an1"}},
      {{"毛泽东"}, 302, {"maotsetung"}},
      {{"西安"}, 302, {"hsi'an"}},
      // A Latin token read as itself before any reading stays as it is;
      // after one it is converted like any pinyin.
      {{"zhang", "西安"}, 302, {"zhang hsi'an"}},
      {{"西安", "zhang"}, 302, {"hsi'an chang"}},
      {{"张", "西安"}, 300, {"zhang xi'an"}},
  };
  // The whole list is compared, so each row must give exactly one variant. 西安 shows the shaping
  // side by side: an apostrophe in 300, none in 3, a digit after each syllable in 301. The failure
  // message prints words[0], so a row needs at least one word.
  for (const auto& row : rows) {
    EXPECT_EQ(Read(row.words, row.scheme), row.variants) << row.words[0] << " " << row.scheme;
  }
}

TEST_F(ZhReadings, PolyphonesGiveRankedVariantsAndToneDigitsOnlyWhereAsked) {
  const std::vector<const char*> words{"行", "张", "乐", "重庆", "毛泽东", "吕", "西安"};
  for (unsigned scheme : {300u, 3u, 301u}) {
    std::vector<chKYTToken> tokens;
    for (const char* word : words) {
      chKYTToken token;
      token.text = U16(word);
      tokens.push_back(token);
    }
    std::vector<chReadingResult> out;
    zh().Transliterate(tokens, out, 16, scheme, false);
    ASSERT_FALSE(out.empty()) << scheme;
    EXPECT_LE(out.size(), 16u);
    bool digits = false;
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].tokens.size(), words.size());
      if (i > 0) {
        // Equal neighbours pass, since different combinations can have the same product; only a
        // rise is an error.
        EXPECT_LE(out[i].score, out[i - 1].score);
      }
      // The flag gathers over all variants: in 300 and 3 a single digit anywhere fails, while 301
      // needs just one.
      for (const char c : Joined(out[i])) digits = digits || (c >= '0' && c <= '9');
    }
    EXPECT_EQ(digits, scheme == 301u) << scheme;
  }
  // The polyphone 行 has several candidates, ranked by position.
  const auto several = Read({"行"}, 301);
  ASSERT_GE(several.size(), 2u);
  EXPECT_EQ(several[0], "xing2");
}

TEST_F(ZhReadings, SurnameTokensTakeTheDictionarysReadingUnlessForced) {
  const qd_ustring word = U16("曾");
  // The lookup returns pairs of matched length and reading, shorter surnames first, so back() is
  // the longest match.
  const auto surnames = qd::kyt::internal::ZHSingleton::GetTheSingleton()->GetSurnameFromDict(word);
  ASSERT_FALSE(surnames.empty());
  chKYTToken token;
  token.text = word;
  token.fieldType = qd::kyt::internal::kZhFieldSurname;
  std::vector<chReadingResult> out;
  zh().Transliterate({token}, out, 16, 301, false);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].tokens[0].text, surnames.back().second);
  // The same vector is passed again uncleared, and the checks hold only if the second call
  // replaces the first result. The last check rests on the dictionary and the analyzer disagreeing
  // about 曾; a surname on which they agree would fail it.
  zh().Transliterate({token}, out, 16, 301, true);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(Joined(out[0]), Read({"曾"}, 301)[0]);
  EXPECT_NE(out[0].tokens[0].text, surnames.back().second);
}

} // namespace
