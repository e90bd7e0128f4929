// The Japanese analyzer's stream over a small lexicon: what the chunks, the
// pending runs and the one-unit tokens give, in order and with their
// offsets, and how the caller's room cuts a token.
#include "ja_analyzer_fixture.h"
#include "ja_lexicon_writer.h"
#include "qd_japanese_morphological_analyzer.h"
#include "qd_yzt_coordinator.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qdtest::JaAnalyze;
using qdtest::JaStreamToken;

// These tests run the analyzer over a four-word lexicon and a one-word stop list, written afresh
// to a temporary directory for each test. Make turns the two files into a coordinator and an
// analyzer. The tokens are then pulled either through JaAnalyze or by hand, with SetBuffer,
// NextToken until it stops returning 1, NoMoreData, and NextToken again. The return codes steer
// that loop: 1 is a token, -2 a token cut to the caller's room, 3 a call for more input, 2 the end
// and -1 an unusable analyzer.
class JaStream : public ::testing::Test {
 protected:
  void SetUp() override {
    qdtest::JaLexiconWriter w;
    w.AddWord(u"東京", {{0x2, 0, 0, 0, {}}});
    // The parts {2, 2} split the four units into 国立 and 大学; the test of the caller's room depends
    // on there being two of them.
    w.AddWord(u"国立大学", {{0x400, 0, 0, qdtest::kJaCompound, {2, 2}}});
    w.AddWord(u"山", {{0x2, 0, 0, 0, {}}});
    w.AddWord(u"の", {{0x2, 0, 0, 0, {}}});
    lexicon_ = w.WriteFile(dir_, "main_LE.dic");
    stopwords_ = dir_.write("stop.txt", "の\n");
  }

  // Each call replaces coordinator_ and so destroys the one before it. A test that calls Make
  // twice must be done with the first analyzer by then.
  std::unique_ptr<QD_JapaneseMorphologicalAnalyzer> Make(QD_YZT_InstanceOptions options = {}) {
    QD_YZT_OptionSet set;
    set.SetDictionaryPath(lexicon_.c_str());
    set.SetStopwordsPath(stopwords_.c_str());
    set.m_InstanceOptions = options;
    coordinator_ = std::make_unique<QD_YZT_Coordinator>(set);
    EXPECT_TRUE(coordinator_->IsValid());
    auto a = std::make_unique<QD_JapaneseMorphologicalAnalyzer>(*coordinator_);
    EXPECT_TRUE(a->IsValid());
    return a;
  }

  static std::vector<std::u16string> Texts(const std::vector<JaStreamToken>& tokens) {
    std::vector<std::u16string> out;
    for (const auto& t : tokens) out.push_back(t.text);
    return out;
  }

  // Every token starts where the one before it ended, from 0 to n.
  static void ExpectTiled(const std::vector<JaStreamToken>& tokens, uint32_t n) {
    uint32_t at = 0;
    for (const auto& t : tokens) {
      EXPECT_EQ(t.start, at);
      EXPECT_GT(t.end, t.start);
      at = t.end;
    }
    // Catches text lost at the tail, which the loop can't see. With no tokens at all, at stays 0
    // and only n = 0 passes.
    EXPECT_EQ(at, n);
  }

  qdtest::TempDir dir_;
  std::string lexicon_, stopwords_;
  std::unique_ptr<QD_YZT_Coordinator> coordinator_;
};

TEST_F(JaStream, KanjiPunctuationAndKanaInOrder) {
  auto a = Make();
  std::u16string text = u"東京、さくら";
  a->SetBuffer(QD_Char16Buf(reinterpret_cast<unsigned short*>(text.data()), 6));
  qdtest::JaCallerResult caller;
  std::vector<JaStreamToken> before;
  int code;
  // 東京 covers 0 to 2 and 、 covers 2 to 3. The kana from 3 on reach the end of the buffer and could
  // go on in the next one, so they are held back and the loop ends with 3.
  while ((code = a->NextToken(caller.result)) == 1) {
    before.push_back(caller.Token(code));
    caller.Reset();
  }
  EXPECT_EQ(code, 3);
  ASSERT_EQ(Texts(before), (std::vector<std::u16string>{u"東京", u"、"}));
  EXPECT_EQ(before[1].start, 2u);
  EXPECT_EQ(before[1].type, static_cast<uint32_t>(QD_XMA_RESULT_INTERSTUFF_PUNCT));
  // Tells the analyzer that nothing can extend the held run, which releases it.
  a->NoMoreData();
  std::u16string kana;
  caller.Reset();
  while ((code = a->NextToken(caller.result)) == 1) {
    EXPECT_GE(caller.result.start, 3u);
    // さくら is not in the lexicon, so the test joins whatever pieces come and checks only their sum.
    kana += caller.Token(code).text;
    caller.Reset();
  }
  EXPECT_EQ(code, 2);
  EXPECT_EQ(kana, u"さくら");
}

TEST_F(JaStream, WhiteSpaceAndSeparators) {
  QD_YZT_InstanceOptions off;
  off.IgnoreSeparators = false;
  {
    auto a = Make(off);
    const auto tokens = JaAnalyze(*a, u"ab cd  ef");
    ExpectTiled(tokens, 9);
    // The two spaces at 5 to 7 come out as one token, not two.
    ASSERT_EQ(Texts(tokens), (std::vector<std::u16string>{u"ab", u" ", u"cd", u"  ", u"ef"}));
    EXPECT_EQ(tokens[1].type, static_cast<uint32_t>(QD_XMA_RESULT_INTERSTUFF_WS));
    EXPECT_EQ(tokens[3].type, static_cast<uint32_t>(QD_XMA_RESULT_INTERSTUFF_WS));
  }
  {
    // The space stays in the run, so a lexicon word spelt with a space
    // inside is found whole, its text without the space.
    auto a = Make();
    const auto tokens = JaAnalyze(*a, u"ab 東 京");
    ExpectTiled(tokens, 6);
    // The offsets count the inner space and the text does not: the last token runs from 3 to 6 but
    // holds two units.
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens.back().text, u"東京");
    EXPECT_EQ(tokens.back().start, 3u);
  }
}

TEST_F(JaStream, RunsAreCutByLimitAndChunks) {
  QD_YZT_InstanceOptions limited;
  limited.LimitParseLength = 10;
  auto a = Make(limited);
  const std::u16string kanji25(25, u'漢');
  const auto tokens = JaAnalyze(*a, kanji25);
  ExpectTiled(tokens, 25);
  for (const auto& t : tokens) {
    // A token may end or start at 10 but not reach over it. With a limit of 10, the 25 units are
    // parsed as 0 to 10, 10 to 20 and 20 to 25.
    EXPECT_FALSE(t.start < 10 && t.end > 10) << t.start << ".." << t.end;
    EXPECT_FALSE(t.start < 20 && t.end > 20) << t.start << ".." << t.end;
  }

  // 250 kanji in one buffer: the chunks come only on NoMoreData, and the
  // offsets go on across them.
  auto b = Make();
  const std::u16string kanji250(250, u'漢');
  const auto all = JaAnalyze(*b, kanji250, [] { return std::size_t{250}; });
  ExpectTiled(all, 250);
}

TEST_F(JaStream, ASurrogatePairAtTheChunkBoundaryStaysOneCharacter) {
  const std::u16string pair = u"\U00020B9F";
  // The pair takes two UTF-16 units and starts at offset 99, 100 or 101. In the first case a cut
  // at offset 100 would fall between its halves.
  for (std::size_t before : {98u, 99u, 100u}) {
    SCOPED_TRACE(before);
    auto a = Make();
    const std::u16string text = std::u16string(before, u'あ') + u"、" + pair + u"、";
    const auto tokens = JaAnalyze(*a, text, [&] { return text.size(); });
    ExpectTiled(tokens, static_cast<uint32_t>(text.size()));
    const auto at = static_cast<uint32_t>(before + 1);
    bool whole = false;
    for (const auto& t : tokens) {
      // If a longer token swallowed the pair, no token would start at this offset and whole would
      // stay false.
      if (t.start == at) whole = t.end == at + 2 && t.text == pair;
      EXPECT_NE(t.type, static_cast<uint32_t>(QD_XMA_RESULT_INTERSTUFF_UNDEFINED)) << t.start;
    }
    EXPECT_TRUE(whole);
  }
}

TEST_F(JaStream, StopWords) {
  {
    auto a = Make();
    const auto tokens = JaAnalyze(*a, u"東京の山");
    ASSERT_EQ(Texts(tokens), (std::vector<std::u16string>{u"東京", u"の", u"山"}));
    EXPECT_FALSE(tokens[0].stopword);
    EXPECT_TRUE(tokens[1].stopword);
  }
  QD_YZT_InstanceOptions ignore;
  ignore.IgnoreStopwords = true;
  auto a = Make(ignore);
  // The stop word is now dropped rather than flagged, so unit 2 belongs to no token and the tiling
  // check would not hold here.
  EXPECT_EQ(Texts(JaAnalyze(*a, u"東京の山")), (std::vector<std::u16string>{u"東京", u"山"}));
}

TEST_F(JaStream, TheCallersRoomCutsTextAndParts) {
  auto a = Make();
  {
    // The last argument is the room for parts. With room for one, the second part is lost and the
    // code turns from 1 to -2.
    const auto tokens = JaAnalyze(*a, u"国立大学", {}, 1);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].code, -2);
    EXPECT_EQ(tokens[0].parts, (std::vector<uint8_t>{2}));
  }
  {
    const auto tokens = JaAnalyze(*a, u"国立大学", {}, 2);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].code, 1);
    EXPECT_EQ(tokens[0].parts, (std::vector<uint8_t>{2, 2}));
    EXPECT_TRUE(tokens[0].compound);
  }
  // A text cut to the caller's room.
  std::u16string text = u"国立大学";
  // The same analyzer has already run two texts to their end; the end offset checked below shows
  // that counting starts again at 0.
  a->SetBuffer(QD_Char16Buf(reinterpret_cast<unsigned short*>(text.data()), 4));
  a->NoMoreData();
  qdtest::JaCallerResult caller;
  caller.result.token.length = 3;
  EXPECT_EQ(a->NextToken(caller.result), -2);
  EXPECT_EQ(caller.Token(-2).text, u"国立大");
  // The offset still covers the whole word, although only three of its four units fitted.
  EXPECT_EQ(caller.result.end, 4u);
}

TEST_F(JaStream, BeforeAnyBufferAndWithoutADictionary) {
  auto a = Make();
  qdtest::JaCallerResult caller;
  // Without a buffer the answer is a call for input, not the end and not an error.
  EXPECT_EQ(a->NextToken(caller.result), 3);

  QD_YZT_OptionSet none;
  QD_YZT_Coordinator invalid(none);
  QD_JapaneseMorphologicalAnalyzer b(invalid);
  EXPECT_FALSE(b.IsValid());
  std::u16string text = u"東京";
  // Feeding an invalid analyzer is allowed; the failure shows only in NextToken.
  b.SetBuffer(QD_Char16Buf(reinterpret_cast<unsigned short*>(text.data()), 2));
  b.NoMoreData();
  EXPECT_EQ(b.NextToken(caller.result), -1);
}

TEST_F(JaStream, SetOptionsDiscardsTheQueue) {
  auto a = Make();
  std::u16string text = u"東京、山";
  a->SetBuffer(QD_Char16Buf(reinterpret_cast<unsigned short*>(text.data()), 4));
  QD_YZT_InstanceOptions options;
  // Reading the options first means that only the one switch differs when they are set again.
  a->GetOptions(options);
  options.WhitespaceTokenization = true;
  a->SetOptions(options);
  QD_YZT_InstanceOptions read;
  a->GetOptions(read);
  EXPECT_TRUE(read.WhitespaceTokenization);
  // The switch was on by default and was not touched here: turning on WhitespaceTokenization turns
  // it off.
  EXPECT_FALSE(read.IgnoreSeparators);
  // The queued 東京 and 、 are gone with their storage; the analyzer goes
  // on with the rest.
  a->NoMoreData();
  qdtest::JaCallerResult caller;
  std::vector<std::u16string> rest;
  int code;
  while ((code = a->NextToken(caller.result)) == 1) {
    rest.push_back(caller.Token(code).text);
    caller.Reset();
  }
  EXPECT_EQ(code, 2);
  EXPECT_EQ(rest, (std::vector<std::u16string>{u"山"}));
}

} // namespace
