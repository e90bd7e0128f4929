// The Japanese translator's road: white-space and analyzer tokens, the
// iteration mark, the foreign road, names of Chinese and Korean origin,
// the retries of a long unknown run, middle dots, the person dictionary,
// separator punctuation, the bad pair, and languages of origin that stay
// with their tokens.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ja_translator_fixtures.h"
#include "name_translators/ja_translator.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translation_pair.h"
#include "zh_translator_fixtures.h"

namespace {

using qd::kyt::internal::JATranslator;
using zhtest::Domain;
using zhtest::U16;
using zhtest::Utf8;

class JaRoad : public jatest::JaRoot {
 protected:
  JATranslator& Make(int source, int language, int scheme, int targetScript = 215) {
    translator_ = Create(Domain(source, 24, 1999), Domain(targetScript, language, scheme));
    auto* ja = dynamic_cast<JATranslator*>(translator_.get());
    EXPECT_NE(ja, nullptr);
    return *ja;
  }
  std::unique_ptr<qd::kyt::Translator> translator_;
};

// Every span lies inside the translated name and each token's span holds
// its word.
void ExpectSpansCoverWords(const jatest::Translated& r, const std::vector<std::string>& words) {
  ASSERT_EQ(r.spans.size(), 2 * r.languages.size());
  ASSERT_EQ(r.languages.size(), words.size()) << r.name;
  const qd_ustring name = U16(r.name.c_str());
  for (size_t k = 0; k < words.size(); ++k) {
    ASSERT_LE(r.spans[2 * k], r.spans[2 * k + 1]);
    ASSERT_LE(r.spans[2 * k + 1], name.size());
    EXPECT_EQ(Utf8(name.substr(r.spans[2 * k], r.spans[2 * k + 1] - r.spans[2 * k])), words[k]);
  }
}

TEST_F(JaRoad, HiraganaWithASpaceGivesTwoRomanisedTokens) {
  Make(410, 11, 400);
  const auto results = jatest::TranslateAll(*translator_, U16("さとう たろう"));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].name, "Satou Tarou");
  EXPECT_EQ(results[0].improved, "さとう たろう");
  EXPECT_EQ(results[0].languages, (std::vector<unsigned>{24, 24}));
  ExpectSpansCoverWords(results[0], {"Satou", "Tarou"});
  Make(410, 11, 401);
  EXPECT_EQ(jatest::TranslateAll(*translator_, U16("しんじ ふじた"))[0].name, "Sinzi Huzita");
}

TEST_F(JaRoad, IterationMarkJoinsTheKanjiReadings) {
  JATranslator& ja = Make(500, 11, 400);
  const auto readings = ja.getYZTReading(U16("谷"));
  ASSERT_FALSE(readings.empty());
  ASSERT_GT(readings[0].score, 0.0);
  const auto results = jatest::TranslateAll(*translator_, U16("谷 々 太郎"), 0x10000, 24);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results[0].improved, "谷々 太郎");
  // Two tokens, not three: the mark is no token of its own.
  EXPECT_EQ(results[0].languages, (std::vector<unsigned>{24, 24}));
  const qd_ustring once = ja.getVeluReadings(readings[0].text, 1).text;
  const qd_ustring first = U16(results[0].name.c_str());
  EXPECT_GT(first.find(u' '), once.size()) << results[0].name;
}

TEST_F(JaRoad, KatakanaPersonsIntoEnglishTakeTheForeignRoad) {
  JATranslator& ja = Make(411, 11, 400);
  unsigned calls = ja.decoderCalls();
  auto results = jatest::TranslateAll(*translator_, U16("ジョン スミス"), 0x10000, 0);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results[0].name, "John Smith");
  EXPECT_EQ(results[0].languages, (std::vector<unsigned>{11, 11}));
  EXPECT_EQ(ja.decoderCalls() - calls, 2u);
  ExpectSpansCoverWords(results[0], {"John", "Smith"});

  translator_->SetOptions(391 | 0x1000);
  calls = ja.decoderCalls();
  results = jatest::TranslateAll(*translator_, U16("ジョン スミス"), 0x10000, 0);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results[0].name, "Jon Sumisu");
  EXPECT_EQ(results[0].languages, (std::vector<unsigned>{24, 24}));
  EXPECT_EQ(ja.decoderCalls(), calls);
}

TEST_F(JaRoad, HanNamesOfChineseOrKoreanOriginGoThroughTheirTranslators) {
  Make(500, 11, 400);
  struct Case {
    unsigned origin;
    QD_Text_Domain source, target;
  };
  const Case cases[] = {{6, Domain(500, 6, 1999), Domain(215, 6, 300)},
                        {26, Domain(500, 26, 1999), Domain(215, 11, 207)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.origin);
    const qd_ustring name = U16("朴瑞");
    auto other = Create(c.source, c.target);
    const auto expected = jatest::TranslateAll(*other, name, 0x10000, c.origin);
    const auto results = jatest::TranslateAll(*translator_, name, 0x10000, c.origin);
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(results.size(), expected.size());
    for (size_t i = 0; i < results.size(); ++i) {
      EXPECT_EQ(results[i].name, expected[i].name);
      EXPECT_EQ(results[i].improved, expected[i].improved);
      EXPECT_EQ(results[i].languages, std::vector<unsigned>{c.origin});
    }
  }
}

// An analyzer run scripted by the text: the text is "a" to "y", so that
// its first unit tells where a run starts. A run of 20 units or more from
// the start is one unknown token; a run from unit `tailAt` on (and, when
// `tailsAccept`, from any unit on) gives two tokens, its first three units
// and the rest; a head run of up to 19 units gives its first `tailAt`
// units and the rest, unless `headsFail`.
class ScriptedSegmenter : public JATranslator {
 public:
  using JATranslator::JATranslator;
  size_t tailAt = 0;
  bool tailsAccept = false;
  bool headsFail = false;
  mutable std::vector<std::pair<size_t, size_t>> runs; // (start, length)

  bool maybe_segment(std::vector<qd_ustring>& tokens, const unsigned short* text,
                     size_t length) const override {
    const size_t start = static_cast<size_t>(text[0] - u'a');
    runs.emplace_back(start, length);
    if (start == 0 && length >= 20) {
      tokens.assign(1, qd_ustring(text, length));
      return false;
    }
    if (start > 0) {
      if (start != tailAt && !tailsAccept) {
        tokens.assign(1, qd_ustring(text, length));
        return false;
      }
      tokens = {qd_ustring(text, 3), qd_ustring(text + 3, length - 3)};
      return true;
    }
    if (headsFail) return false;
    tokens = {qd_ustring(text, tailAt), qd_ustring(text + tailAt, length - tailAt)};
    return true;
  }
};

TEST_F(JaRoad, LongUnknownRunIsRetriedFromElevenSplitPoints) {
  qd_ustring name;
  for (char16_t c = u'a'; c <= u'y'; ++c) name.push_back(c);
  const qd::kyt::TranslationPair pair(Domain(500, 24, 1999), Domain(215, 11, 400), nullptr, 0);
  struct Case {
    size_t tailAt;
    bool tailsAccept, headsFail;
    size_t runs;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      // The tail from unit 5 on gives fghijklmnopqrstuvwxy as fgh + ijk...;
      // the head over 5 + 3 units gives abcde + fgh: abcde, fgh, ijk....
      {5, false, false, 1 + 4 + 2, {"abcde", "fgh", "ijklmnopqrstuvwxy"}},
      // No tail acceptable: the whole run's token, after 1 + 11 runs.
      {99, false, false, 1 + 11, {"abcdefghijklmnopqrstuvwxy"}},
      // Every tail acceptable, every head not: 1 + 2 x 11 runs.
      {1, true, true, 1 + 2 * 11, {"abcdefghijklmnopqrstuvwxy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.runs);
    ScriptedSegmenter ja(pair);
    ja.tailAt = c.tailAt;
    ja.tailsAccept = c.tailsAccept;
    ja.headsFail = c.headsFail;
    std::vector<std::string> tokens;
    for (const auto& t : ja.Segment(name)) tokens.push_back(Utf8(t));
    EXPECT_EQ(tokens, c.tokens);
    EXPECT_EQ(ja.runs.size(), c.runs);
    // Tails start at 1 to 11 in order; each head starts at 0.
    size_t next = 1;
    for (size_t k = 1; k < ja.runs.size(); ++k) {
      if (ja.runs[k].first == 0) continue;
      EXPECT_EQ(ja.runs[k].first, next++);
    }
    EXPECT_LE(next - 1, 11u);
  }
}

// The real analyzer cuts a long run of kanji it does not know into one
// token per kanji, which needs no retry.
TEST_F(JaRoad, UnknownKanjiRunComesOutInOneRun) {
  JATranslator& ja = Make(500, 11, 400);
  const unsigned before = ja.analyzerRuns();
  EXPECT_EQ(ja.Segment(U16("丂丄丅丆丌丏丒丗丠丣丮丱丳丵丷丼乀乁乂乄乆乊乑乕乛")).size(), 25u);
  EXPECT_EQ(ja.analyzerRuns() - before, 1u);
}

TEST_F(JaRoad, MiddleDotIsNoPartOfTheSegmentedName) {
  Make(411, 11, 400);
  const auto results = jatest::TranslateAll(*translator_, U16("ジョン・スミス"), 0x10000, 0);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results[0].improved.find("・"), std::string::npos) << results[0].improved;
  EXPECT_EQ(results[0].name, "John Smith");
}

TEST_F(JaRoad, PersonDictionaryGivesTheFirstResult) {
  Make(500, 11, 400);
  translator_->SetOptions(391 | 0x2000);
  const auto results = jatest::TranslateAll(*translator_, U16(jatest::kPersonName), 0x10000, 0);
  ASSERT_GE(results.size(), 2u);
  EXPECT_EQ(results[0].name, "Hanako Yamada");
  // The ranking normalises confidences; the dictionary's stays the best.
  EXPECT_GE(results[0].confidence, results[1].confidence);
  EXPECT_EQ(results[0].improved, Utf8(std::u16string(jatest::kPersonName)));
  translator_->SetOptions(391);
  for (const auto& r : jatest::TranslateAll(*translator_, U16(jatest::kPersonName), 0x10000, 0))
    EXPECT_NE(r.name, "Hanako Yamada");
}

TEST(JaRoadText, SeparatorPunctuationBecomesSingleSpaces) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"A|B、C", "A|B、C"}, // no space: unchanged
      {"A|B C", "A B C"},
      {"A (B), C. D", "A B C D"},
      {"山田　。太郎 ，花", "山田 太郎 花"}, // U+3000, U+3002, U+FF0C
      {" A ", " A "},                        // nothing trimmed
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8(qd::kyt::internal::normalizeJunkCharacters(U16(c.in))), c.out) << c.in;
}

TEST_F(JaRoad, TargetInTheSourceScriptInEnglishIsABadPair) {
  const JATranslator ja(
      qd::kyt::TranslationPair(Domain(500, 24, 1999), Domain(500, 11, 1999), nullptr, 0));
  std::vector<std::unique_ptr<qd::kyt::internal::TranslatorResult>> results;
  const qd_ustring name = U16("山田");
  try {
    ja.TranslateName(name.c_str(), 0, 0, 4, results);
    ADD_FAILURE() << "translated";
  } catch (const qd::kyt::TranslatorException& e) {
    EXPECT_STREQ(e.what(), "Bad domain pair for JA/KYT");
  }
}

// Kanji, katakana, a lone middle dot and a token without a reading: every
// language stays with its token's span. The katakana middle dot is read as
// kana (a space, so an empty span); the Latin middle dot U+00B7 has no
// Japanese reading and adds neither text nor a span, so it adds no
// language either (else Tarou's span would carry the dot's language).
TEST_F(JaRoad, LanguagesOfOriginStayWithTheirTokens) {
  struct Case {
    int source;
    const char* name;
    unsigned entityType;
    const char* translated;
    std::vector<unsigned> languages;
    std::vector<std::string> words; // the text of each span
  };
  const Case cases[] = {
      {413, "佐藤 ・ マリア", 0, "Satou Maria", {24, 24, 24}, {"Satou", "", "Maria"}},
      {413, "佐藤 ・ マリア", 0x10000, "Satou Maria", {24, 11, 11}, {"Satou", "", "Maria"}},
      {500, "佐藤 · 太郎", 0, "Satou Tarou", {24, 24}, {"Satou", "Tarou"}},
      {413, "佐藤 · 太郎", 0, "Satou Tarou", {24, 24}, {"Satou", "Tarou"}},
      {411, "ジョン・スミス", 0x10000, "John Smith", {11, 11, 11}, {"John", "", "Smith"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.source, 11, 400);
    const auto results = jatest::TranslateAll(*translator_, U16(c.name), c.entityType, 0);
    bool found = false;
    for (const auto& r : results) {
      // Every result: one language per span, each span inside the name.
      ASSERT_EQ(r.spans.size(), 2 * r.languages.size()) << r.name;
      for (size_t k = 0; k < r.spans.size(); k += 2) {
        EXPECT_LE(r.spans[k], r.spans[k + 1]);
        EXPECT_LE(r.spans[k + 1], U16(r.name.c_str()).size());
      }
      if (r.name != c.translated) continue;
      found = true;
      EXPECT_EQ(r.languages, c.languages);
      const qd_ustring name = U16(r.name.c_str());
      ASSERT_EQ(r.spans.size(), 2 * c.words.size());
      for (size_t k = 0; k < c.words.size(); ++k)
        EXPECT_EQ(Utf8(name.substr(r.spans[2 * k], r.spans[2 * k + 1] - r.spans[2 * k])),
                  c.words[k]);
    }
    EXPECT_TRUE(found) << c.translated;
  }
}

// A decoder hypothesis in decomposed form (the garbage model passes the
// decomposed katakana of ㌯ through as they stand): the spans are those of
// the composed translated name.
TEST_F(JaRoad, SpansAreMeasuredOnTheComposedName) {
  Make(501, 11, 400);
  const auto results = jatest::TranslateAll(*translator_, qd_ustring(1, 0x332F), 0x10000, 0);
  ASSERT_FALSE(results.empty());
  for (const auto& r : results) {
    EXPECT_EQ(r.name, "ピクル");
    EXPECT_EQ(r.spans, (std::vector<size_t>{0, 3}));
  }
}

} // namespace
