// The Japanese translator's reading candidates: joining, rank scoring and
// combining candidate lists, the iteration mark, the analyzer's readings,
// romaji of kana in both systems, and the decoder's spellings of foreign
// names.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ja_translator_fixtures.h"
#include "name_translators/ja_translator.h"
#include "name_translators/zh_tokens.h"
#include "zh_translator_fixtures.h"

namespace {

using qd::kyt::internal::jaReadingResult;
using qd::kyt::internal::JATranslator;
using zhtest::Domain;
using zhtest::U16;
using zhtest::Utf8;

std::vector<std::string> Texts(const std::vector<jaReadingResult>& list) {
  std::vector<std::string> out;
  for (const auto& r : list) out.push_back(Utf8(r.text));
  return out;
}

jaReadingResult R(const char* text, double score) { return jaReadingResult(U16(text), score); }

TEST(JaCandidates, JoiningSpacesTextsMultipliesScoresAndAppendsOneSpan) {
  const jaReadingResult joined = R("sato", 0.5) + R("taro", 0);
  EXPECT_EQ(Utf8(joined.text), "sato taro");
  EXPECT_EQ(joined.score, 0.5); // the product is 0: the sum instead
  EXPECT_EQ(joined.spans, (std::vector<uint64_t>{0, 4, 5, 9}));
  // Only a's spans and one span for all of b are kept.
  const jaReadingResult three = joined + (R("a", 0.5) + R("b", 0.5));
  EXPECT_EQ(Utf8(three.text), "sato taro a b");
  EXPECT_EQ(three.score, 0.125);
  EXPECT_EQ(three.spans, (std::vector<uint64_t>{0, 4, 5, 9, 10, 13}));
}

TEST(JaCandidates, RankScoringAndCombining) {
  std::vector<jaReadingResult> three = {R("a", 9), R("b", 9), R("c", 9)};
  qd::kyt::internal::scoreOrdered(three);
  EXPECT_DOUBLE_EQ(three[0].score, 0.5);
  EXPECT_DOUBLE_EQ(three[1].score, 1.0 / 3);
  EXPECT_DOUBLE_EQ(three[2].score, 1.0 / 6);
  std::vector<jaReadingResult> one = {R("a", 9)};
  qd::kyt::internal::scoreOrdered(one);
  EXPECT_EQ(one[0].score, 1.0);

  // Six joins of 2 x 3, the four best kept; equal scores stay in the
  // order made (i outer, j inner).
  std::vector<jaReadingResult> a = {R("x", 1), R("y", 0.5)};
  const std::vector<jaReadingResult> b = {R("p", 0.5), R("q", 1), R("r", 0.5)};
  qd::kyt::internal::crossProduct(a, b, 4);
  EXPECT_EQ(Texts(a), (std::vector<std::string>{"x q", "x p", "x r", "y q"}));
  EXPECT_EQ(a[0].score, 1.0);
  EXPECT_EQ(a[3].score, 0.5);
  // An empty side gives the other list.
  std::vector<jaReadingResult> none;
  qd::kyt::internal::crossProduct(none, b, 4);
  EXPECT_EQ(Texts(none), (std::vector<std::string>{"q", "p", "r"}));
}

TEST(JaCandidates, IterationMarkRepeatsTheReadingEnd) {
  struct Case {
    const char* token;
    std::vector<std::string> readings;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"時", {"とき"}, {"ときどき", "ときとき"}},
      {"佐", {"さ"}, {"さざ", "ささ"}},
      {"奥", {"おく"}, {"おくおく"}},           // a vowel takes no voicing mark
      {"はは", {"はは"}, {"ははば", "ははは"}}, // longer token: the last unit
      {"人", {"ひと", "にん"}, {"ひとびと", "ひとひと", "にんにん"}},
      {"?", {""}, {""}}, // an empty reading repeats nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    std::vector<jaReadingResult> list;
    for (const auto& r : c.readings) list.push_back(R(r.c_str(), 0.25));
    JATranslator::appendReduplicationMark(list, U16(c.token));
    EXPECT_EQ(Texts(list), c.expected);
    for (const auto& r : list) {
      EXPECT_EQ(r.score, 0.25);
      EXPECT_EQ(r.spans, (std::vector<uint64_t>{0, r.text.size()}));
    }
  }
}

TEST(JaCandidates, VoicingTestCoversTheUnvoicedRows) {
  std::string voiced;
  for (unsigned short u = 0x3041; u <= 0x3096; ++u)
    if (JATranslator::canAddVoicingDiacritic(qd_ustring(1, u))) voiced += Utf8(qd_ustring(1, u));
  EXPECT_EQ(voiced, "かきくけこさしすせそたちつてとはひふへほ");
  EXPECT_FALSE(JATranslator::canAddVoicingDiacritic(qd_ustring()));
}

class JaCandidatesWithData : public jatest::JaRoot {
 protected:
  JATranslator& Translator(int scheme) {
    translator_ = Create(Domain(413, 24, 1999), Domain(215, 11, scheme));
    auto* ja = dynamic_cast<JATranslator*>(translator_.get());
    EXPECT_NE(ja, nullptr);
    return *ja;
  }
  std::unique_ptr<qd::kyt::Translator> translator_;
};

TEST_F(JaCandidatesWithData, RomajiOfKanaByTheTargetScheme) {
  struct Case {
    const char* kana;
    const char* hepburn;
    const char* kunrei;
  };
  const Case cases[] = {
      {"しんじ", "shinji", "sinzi"},
      {"ジョン・スミス", "jon sumisu", "zyon sumisu"},     // middle dot: a space
      {"ジョン\u2022スミス", "jon sumisu", "zyon sumisu"}, // bullet: a space
      {"やま\u30A0だ", "yama-da", "yama-da"},              // double hyphen
      {"やま\uFF1Dだ", "yama-da", "yama-da"},              // fullwidth equals
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kana);
    const jaReadingResult hepburn = Translator(400).getVeluReadings(U16(c.kana), 0.5);
    EXPECT_EQ(Utf8(hepburn.text), c.hepburn);
    EXPECT_EQ(hepburn.score, 0.5);
    EXPECT_EQ(Utf8(Translator(401).getVeluReadings(U16(c.kana), 1).text), c.kunrei);
  }
}

TEST_F(JaCandidatesWithData, AnalyzerReadingsOfNameTokens) {
  JATranslator& ja = Translator(400);
  struct Case {
    std::u16string token;
    std::vector<std::string> readings;
    double score;
  };
  const Case cases[] = {
      {u"佐藤", {"さとう"}, 1},                           // IPADIC's reading
      {u"Bob", {"Bob"}, 1},                               // passed through character by character
      {u"鬱", {""}, 1},                                   // no reading: the unknown mark, dropped
      {jatest::kTwoSmallKeName, {"せきがはら\u30F6"}, 1}, // only the first small ke
      {u"・", {"・"}, 0},                                 // nothing at all: the token, score 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.token));
    const auto list = ja.getYZTReading(qd_ustring(c.token.begin(), c.token.end()));
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(Utf8(list[0].text), c.readings[0]);
    for (const auto& r : list) EXPECT_EQ(r.score, c.score);
  }
}

TEST_F(JaCandidatesWithData, ForeignNamesFromTheDecoder) {
  JATranslator& ja = Translator(400);
  const unsigned before = ja.decoderCalls();
  const auto dot = ja.getForeignTranslation(U16("・"), 4);
  ASSERT_EQ(dot.size(), 1u);
  EXPECT_EQ(Utf8(dot[0].text), " ");
  EXPECT_EQ(dot[0].score, 1.0);
  EXPECT_EQ(ja.decoderCalls(), before); // answered without decoding
  for (const auto& name : jatest::ForeignNames()) {
    const auto spellings = ja.getForeignTranslation(U16(name.katakana), 4);
    ASSERT_FALSE(spellings.empty());
    EXPECT_EQ(Utf8(spellings[0].text), name.english);
    EXPECT_EQ(spellings[0].spans, (std::vector<uint64_t>{0, spellings[0].text.size()}));
  }
  EXPECT_EQ(ja.decoderCalls(), before + jatest::ForeignNames().size());
}

} // namespace
