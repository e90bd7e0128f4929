// The Chinese analyzer over a small hand lexicon: how units group into runs
// and tokens, buffer ends, stop words, the caller's capacities, compounds,
// numeric forms, readings, option changes and the input trace.
#include "analysis/chinese/zh_analyzer.h"
#include "qd_chinese_morphological_analyzer.h"
#include "qd_log.h"
#include "support/zh_analyzer_fixtures.h"
#include "support/zh_fixtures.h"
#include "support/zh_lattice_fixtures.h"
#include "zh_reading_builder.h"
#include "zh_manpage_text.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using qdwsmtest::Analyze;
using qdwsmtest::ZhAnalyzerRig;
using qdwsmtest::ZhAnalyzerSetup;
using qdwsmtest::ZhToken;

// Runs short texts through the analyzer and compares the tokens, return codes and offsets with
// values worked out by hand. The lexicon and stop-word files are written once, on first use, and
// later calls get the same path. A test fills a setup, builds a rig from it and feeds buffers;
// Show turns the tokens into one string, so that a whole result is compared at once. Offsets count
// UTF-16 units and run on from one buffer of a document to the next.
const std::string& Lexicon() {
  static const std::string path = [] {
    std::vector<qdtest::ZhWord> words = {
        qdwsmtest::Word(u"中文", 0x1), qdwsmtest::Word(u"我", 0x10), qdwsmtest::Word(u"的", 0x100),
        qdwsmtest::Word(u"书", 0x1), qdwsmtest::Word(u"甲乙丙丁戊己庚辛壬癸子丑", 0x1)};
    // The last list gives the component lengths: 2+1+1 units make up the four of the word. The
    // compound test reads the same pattern back from the token.
    qdtest::ZhWord compound{u"研究生院", {{0x1, 0, 1, {2, 1, 1}}}};
    words.push_back(compound);
    return qdwsmtest::SystemLexicon("analyzer.r7", words);
  }();
  return path;
}

// The one stop word is also a lexicon word, so it still comes out as an ordinary token while stop
// words are kept.
const std::string& Stopwords() {
  static const std::string path = qdwsmtest::ScratchFile("analyzer_stop.txt", "的\n");
  return path;
}

// "type[start,end)text" for each token.
std::string Show(const std::vector<ZhToken>& tokens) {
  std::string out;
  for (const ZhToken& t : tokens) {
    if (!out.empty()) out += ' ';
    out +=
        std::to_string(t.type) + "[" + std::to_string(t.start) + "," + std::to_string(t.end) + ")";
    // Units outside printable ASCII appear as hex, so invisible characters and lone surrogates can
    // be told apart in a failure message. A space is printed as itself, which is why a one-space
    // token followed by another token shows two spaces.
    for (char16_t c : t.text) {
      char hex[8];
      if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
      } else {
        snprintf(hex, sizeof hex, "<%04X>", c);
        out += hex;
      }
    }
    // A return code other than 1 is shown after the text, so a cut token reads like "abc!-2" and
    // cannot pass for a whole one.
    if (t.rc != 1) out += "!" + std::to_string(t.rc);
  }
  return out;
}

TEST(ChineseAnalyzer, RunsTokensAndBufferEnds) {
  struct Case {
    const char* what;
    std::vector<std::u16string> pieces;
    std::string tokens;
  };
  // White space inside a word counts in the offsets but is dropped from the text: 中, line break, 文
  // gives [0,3) with two units of text. The type tells how a token arose: 中文 is in the lexicon and
  // gets 2, while 中 alone is not and gets 4. When a run ends at white space, the blanks come out
  // as tokens of type 128, with line breaks apart from spaces.
  const Case cases[] = {
      {"one run", {u"中文"}, "2[0,2)<4E2D><6587>"},
      {"a space inside a run", {u"中 文"}, "2[0,3)<4E2D><6587>"},
      {"a line break inside a run", {u"中\n文"}, "2[0,3)<4E2D><6587>"},
      {"two line breaks inside a run", {u"中\n\n文"}, "2[0,4)<4E2D><6587>"},
      {"line break, space, line break end the run",
       {u"中\n \n文"},
       "4[0,1)<4E2D> 128[1,2)<000A> 128[2,3)  128[3,4)<000A> 4[4,5)<6587>"},
      {"spaces at the end of a buffer",
       {u"中文  ", u"中文"},
       "2[0,2)<4E2D><6587> 128[2,4)   2[4,6)<4E2D><6587>"},
      {"a run never crosses a buffer", {u"中", u"文"}, "4[0,1)<4E2D> 4[1,2)<6587>"},
      {"format character", {u"\uFEFF中文"}, "256[0,1)<FEFF> 2[1,3)<4E2D><6587>"},
      {"lone low surrogate", {u"\xDC00"}, "512[0,1)<DC00>"},
      {"a surrogate pair goes into the pen", {u"\xD800\xDC00"}, "4[0,2)<D800><DC00>"},
      {"a high surrogate ends the buffer", {u"\xD800", u"\xDC00"}, "512[0,1)<D800> 512[1,2)<DC00>"},
      {"punctuation and control",
       {u"中文，\x01"},
       "2[0,2)<4E2D><6587> 64[2,3)<FF0C> 256[3,4)<0001>"},
      {"a run of another script", {u"абв中文"}, "16[0,3)<0430><0431><0432> 2[3,5)<4E2D><6587>"},
      {"spaces then a pair stay in the run",
       {u"中 \xD800\xDC00"},
       "4[0,1)<4E2D> 128[1,2)  4[2,4)<D800><DC00>"},
  };
  for (const Case& c : cases) {
    // A new analyzer for each case, so that nothing queued or remembered from one case can affect
    // the next.
    ZhAnalyzerSetup setup;
    setup.dictionaries = {Lexicon()};
    ZhAnalyzerRig rig(setup);
    ASSERT_TRUE(rig.analyzer->IsValid());
    EXPECT_EQ(Show(Analyze(*rig.analyzer, c.pieces)), c.tokens) << c.what;
  }
}

// Words that end inside a number or script run, where the pseudo-dictionary
// takes the rest whole and no word starts: the run must still be covered to
// its end, never lose the units after such a word.
const std::string& RunEndLexicon() {
  static const std::string path = qdwsmtest::SystemLexicon(
      "analyzer_run_ends.r7",
      {qdwsmtest::Word(u"abc", 0x1), qdwsmtest::Word(u"ab", 0x1), qdwsmtest::Word(u"12", 0x1),
       qdwsmtest::Word(u"中文", 0x1), qdwsmtest::Word(u"a1", 0x1), qdwsmtest::Word(u"文b", 0x1)});
  return path;
}

TEST(ChineseAnalyzer, WordsEndingInsideARunLeaveNothingOut) {
  struct Case {
    std::u16string text;
    std::string tokens;
  };
  // In "12A" the word "12" ends at 2 and no word starts at A, yet the expected token covers all of
  // [0,3). In "文b1" the word 文b reaches into the Latin run, but the expected boundary stays at 1,
  // where the script changes.
  const Case cases[] = {
      {u"12A", "4[0,3)12A"},
      {u"文b1", "4[0,1)<6587> 16[1,3)b1"},
      {u" 12\u0220", "128[0,1)  4[1,4)12<0220>"},
      {u"a 1a", "16[0,1)a 128[1,2)  4[2,4)1a"},
      {u"abcA", "16[0,4)abcA"},
  };
  // One analyzer serves the fixed cases and the random rounds below; the offsets start again at 0
  // with each Analyze call.
  ZhAnalyzerSetup setup;
  setup.dictionaries = {RunEndLexicon()};
  ZhAnalyzerRig rig(setup);
  ASSERT_TRUE(rig.analyzer->IsValid());
  for (const Case& c : cases)
    EXPECT_EQ(Show(Analyze(*rig.analyzer, {c.text})), c.tokens) << qdtest::Utf8Of(c.text);

  // Random texts of the same pieces: the tokens tile each one.
  static const std::u16string kPieces[] = {u"a",  u"b",  u"c", u"A",  u"1",  u"2",
                                           u"中", u"文", u" ", u"\n", u"，", u"\u0220"};
  // The fixed seed makes a failure repeatable with the same standard library; the mapping of a
  // distribution may differ between libraries.
  std::mt19937 rng(72);
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1), size(1, 30);
  for (int round = 0; round < 2000; ++round) {
    std::u16string text;
    // Each piece is one unit, so a text has 1 to 30 units.
    for (size_t n = size(rng); n > 0; --n) text += kPieces[pick(rng)];
    // End of the previous token. Each start must equal it, which rules out gaps and overlaps, and
    // each token must be non-empty.
    uint32_t at = 0;
    for (const ZhToken& t : Analyze(*rig.analyzer, {text})) {
      ASSERT_EQ(t.start, at) << qdtest::Utf8Of(text);
      ASSERT_GT(t.end, t.start) << qdtest::Utf8Of(text);
      at = t.end;
    }
    // Catches units lost after the last token, which the loop cannot see.
    ASSERT_EQ(at, text.size()) << qdtest::Utf8Of(text);
  }
}

TEST(ChineseAnalyzer, StopWordsCapacitiesAndParseLength) {
  ZhAnalyzerSetup setup;
  setup.dictionaries = {Lexicon()};
  setup.stopwords = Stopwords();
  {
    // A stop-word list alone removes nothing; the option below has to be set as well.
    ZhAnalyzerRig rig(setup);
    auto tokens = Analyze(*rig.analyzer, {u"我的书"});
    EXPECT_EQ(Show(tokens), "2[0,1)<6211> 2[1,2)<7684> 2[2,3)<4E66>");
  }
  setup.options.IgnoreStopwords = true;
  {
    ZhAnalyzerRig rig(setup);
    // The dropped word leaves a gap: offsets jump from 1 to 2, so the remaining tokens still point
    // to their places in the text.
    EXPECT_EQ(Show(Analyze(*rig.analyzer, {u"我的书"})), "2[0,1)<6211> 2[2,3)<4E66>");
  }
  setup.options.IgnoreStopwords = false;
  {
    ZhAnalyzerRig rig(setup);
    // The last argument is the text capacity in units. Twelve fit exactly; with 11 the text is cut
    // and the code is -2, but the end offset stays 12; with 0 the text is empty and the offsets
    // are still right.
    EXPECT_EQ(Show(Analyze(*rig.analyzer, {u"abcdefghijkl"}, 12)), "16[0,12)abcdefghijkl");
    EXPECT_EQ(Show(Analyze(*rig.analyzer, {u"abcdefghijkl"}, 11)), "16[0,12)abcdefghijk!-2");
    EXPECT_EQ(Show(Analyze(*rig.analyzer, {u"abcdefghijkl"}, 0)), "16[0,12)!-2");
    // A cut never ends on a high surrogate.
    EXPECT_EQ(Show(Analyze(*rig.analyzer, {u"中\xD800\xDC00"}, 2)),
              "4[0,1)<4E2D> 4[1,3)<D800><DC00>");
  }
  // All twelve units are one lexicon word, so without a limit they come out as a single token.
  const std::u16string twelve = u"甲乙丙丁戊己庚辛壬癸子丑";
  {
    ZhAnalyzerRig rig(setup);
    EXPECT_EQ(Analyze(*rig.analyzer, {twelve}).size(), 1u);
  }
  // With a limit of 5 no token may cross a multiple of six units. The end is exclusive, hence the
  // minus one below: [0,6) gives 0 and 0 and passes, while [5,7) gives 0 and 1 and fails.
  setup.options.LimitParseLength = 5;
  {
    ZhAnalyzerRig rig(setup);
    const auto tokens = Analyze(*rig.analyzer, {twelve});
    ASSERT_GE(tokens.size(), 2u);
    for (const ZhToken& t : tokens) {
      EXPECT_LE(t.end - t.start, 6u);
      EXPECT_TRUE(t.start / 6 == (t.end - 1) / 6) << Show(tokens);
    }
  }
}

TEST(ChineseAnalyzer, CompoundsNumbersAndReadings) {
  ZhAnalyzerSetup setup;
  setup.dictionaries = {Lexicon()};
  setup.options.NormalizeResultToken = true;
  ZhAnalyzerRig rig(setup);
  QD_ChineseMorphologicalAnalyzer& a = *rig.analyzer;

  // A numeric token gets its value as dictionary form.
  const auto numbers = Analyze(a, {u"一万零五"});
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0].type, 8u);
  // 一万 is 10,000 and 零五 adds 5.
  EXPECT_TRUE(numbers[0].form == u"10005");

  // The pattern comes with the token.
  const auto compound = Analyze(a, {u"研究生院"});
  ASSERT_EQ(compound.size(), 1u);
  EXPECT_TRUE(compound[0].maybeCompound);
  EXPECT_EQ(compound[0].pattern, (std::vector<uint8_t>{2, 1, 1}));

  // The token is built by hand and points into this string and the pattern array, so both must
  // outlive its use, and a change to either shows in the next call.
  std::u16string text = u"研究生院";
  uint8_t pattern[3] = {2, 1, 1};
  QD_XMA_Result token;
  token.token.buffer = reinterpret_cast<unsigned short*>(text.data());
  token.token.length = 4;
  token.maybeCompound = true;
  token.compoundPattern = pattern;
  token.compoundPatternCount = 3;
  QD_CompoundComponent parts[3];
  auto part = [&](int i) {
    return std::u16string(reinterpret_cast<const char16_t*>(parts[i].text));
  };

  // In and out: the capacity of the array before the call, the number of components stored after
  // it. It has to be set again before each call.
  unsigned count = 3;
  EXPECT_EQ(a.DecomposeCompound(token, parts, count), 1);
  ASSERT_EQ(count, 3u);
  EXPECT_TRUE(part(0) == u"研究" && part(1) == u"生" && part(2) == u"院");
  // Too little room gives -2, but the components that fit are still delivered.
  count = 2;
  EXPECT_EQ(a.DecomposeCompound(token, parts, count), -2);
  EXPECT_EQ(count, 2u);
  count = 0;
  EXPECT_EQ(a.DecomposeCompound(token, parts, count), -2);
  EXPECT_EQ(count, 0u);
  // A null array is refused with -51, whatever the count says.
  count = 3;
  EXPECT_EQ(a.DecomposeCompound(token, nullptr, count), -51);
  // A token text shorter than its pattern (cut to the caller's capacity):
  // components stop at its end. The exact-size copy lets the sanitizer see
  // a read past it.
  std::unique_ptr<unsigned short[]> cut(new unsigned short[3]);
  std::copy(text.begin(), text.begin() + 3, cut.get());
  token.token.buffer = cut.get();
  token.token.length = 3;
  count = 3;
  // Lengths 2, 2 and 200 against three units: the first takes 研究, the second is clipped to the one
  // unit left, and the third finds nothing. Two components and -2 result.
  pattern[0] = 2;
  pattern[1] = 2;
  pattern[2] = 200;
  EXPECT_EQ(a.DecomposeCompound(token, parts, count), -2);
  ASSERT_EQ(count, 2u);
  EXPECT_TRUE(part(0) == u"研究" && part(1) == u"生");

  // A possible compound without a pattern is sub-segmented; unknown words
  // or one-unit words only give no split.
  struct Sub {
    std::u16string text;
    unsigned capacity;
    int rc;
    std::vector<std::u16string> parts;
  };
  // Capacity 0 gives -51 here, whereas the token with a pattern gave -2 above. A word that cannot
  // be split is no error: the code is 1 with no components.
  const Sub subs[] = {
      {u"中文书", 3, 1, {u"中文", u"书"}},
      {u"中文书", 1, -2, {u"中文"}},
      {u"中文书", 0, -51, {}},
      {u"中文甲", 3, 1, {}}, // 甲 is an unknown word
      {u"我书", 3, 1, {}},   // one unit each
      {u"中文", 3, 1, {}},   // a single word
  };
  for (const Sub& c : subs) {
    // The token needs a pointer to mutable units, so the constant case text is copied.
    std::u16string t = c.text;
    QD_XMA_Result open;
    open.token.buffer = reinterpret_cast<unsigned short*>(t.data());
    open.token.length = static_cast<unsigned>(t.size());
    open.maybeCompound = true;
    count = c.capacity;
    EXPECT_EQ(a.DecomposeCompound(open, parts, count), c.rc) << qdtest::Utf8Of(c.text);
    // Has to stop the test on a mismatch, since the loop below indexes the expected parts by
    // count.
    ASSERT_EQ(count, c.parts.size()) << qdtest::Utf8Of(c.text);
    for (unsigned i = 0; i < count; ++i) EXPECT_TRUE(part(i) == c.parts[i]) << i;
  }

  // Not a compound at all.
  QD_XMA_Result plain;
  // The capacity goes in as 3 and must come back as 0, to tell "nothing to split" from a split.
  count = 3;
  EXPECT_EQ(a.DecomposeCompound(plain, parts, count), 1);
  EXPECT_EQ(count, 0u);

  // No reading path: -1.
  QD_XMA_Result word;
  word.token.buffer = reinterpret_cast<unsigned short*>(text.data());
  word.token.length = 2;
  // Raw aligned storage for the array header and the readings behind it; size tells the callee how
  // many bytes it may fill.
  alignas(8) unsigned char block[512];
  auto* readings = reinterpret_cast<QD_Reading_Array*>(block);
  readings->size = sizeof block;
  readings->count = 1;
  EXPECT_EQ(a.GetReadingForToken(word, 2, 0, 0, u'?', readings), -1);
}

TEST(ChineseAnalyzer, ReadingsThroughTheCoordinator) {
  // The dictionary is given tone marks, and the reading comes back with tone digits: zhōng as
  // zhong1 and wén as wen2, separated by a space.
  qdtest::ZhReadings hand;
  hand.characters[u'中'] = {u"zhōng"};
  hand.characters[u'文'] = {u"wén"};
  hand.words[u"中文"] = {{u"zhōng", u"wén"}};
  ZhAnalyzerSetup setup;
  setup.dictionaries = {Lexicon()};
  setup.readings =
      qdwsmtest::ScratchFile("analyzer_readings.r7", qdtest::BuildZhReadingDictionary(hand));
  ZhAnalyzerRig rig(setup);
  std::u16string text = u"中文";
  QD_XMA_Result word;
  word.token.buffer = reinterpret_cast<unsigned short*>(text.data());
  word.token.length = 2;
  alignas(8) unsigned char block[512];
  auto* readings = reinterpret_cast<QD_Reading_Array*>(block);
  readings->size = sizeof block;
  readings->count = 1;
  ASSERT_EQ(rig.analyzer->GetReadingForToken(word, 2, 0x2, u' ', u'?', readings), 1);
  ASSERT_EQ(readings->count, 1u);
  EXPECT_TRUE(std::u16string(reinterpret_cast<const char16_t*>(readings->readings[0].text),
                             readings->readings[0].length) == u"zhong1 wen2");
}

TEST(ChineseAnalyzer, OptionChangesDiscardQueuedTokens) {
  ZhAnalyzerSetup setup;
  setup.dictionaries = {Lexicon()};
  ZhAnalyzerRig rig(setup);
  QD_ChineseMorphologicalAnalyzer& a = *rig.analyzer;
  std::u16string text = u"中文 研究生院，我的书";
  a.SetBuffer(QD_Char16Buf(reinterpret_cast<unsigned short*>(text.data()),
                           static_cast<unsigned>(text.size())));
  // Reads the current options first, so that just one field differs when they are set again.
  QD_WUX_InstanceOptions options;
  a.GetOptions(options);
  options.SpecialCaseSingleHanzi = true;
  a.SetOptions(options);
  QD_XMA_Result r;
  // The code is 3 at once, although eleven units were set before: none of their tokens is handed
  // out.
  EXPECT_EQ(a.NextToken(r), 3);
  QD_WUX_InstanceOptions back;
  a.GetOptions(back);
  EXPECT_TRUE(back.SpecialCaseSingleHanzi);
  // The document goes on at its offset with the new pools.
  std::vector<ZhToken> tokens;
  // The first text had 2+1+4+1+3 = 11 units. They still count although their tokens were
  // discarded, so this text starts at 11.
  text = u"我的书";
  a.SetBuffer(QD_Char16Buf(reinterpret_cast<unsigned short*>(text.data()), 3));
  qdwsmtest::Drain(a, tokens);
  EXPECT_EQ(Show(tokens), "2[11,12)<6211> 2[12,13)<7684> 2[13,14)<4E66>");
}

TEST(ChineseAnalyzer, InputTraceOnChannelFive) {
  std::vector<std::string> lines;
  auto sink = [](void* context, int, const char* text) {
    static_cast<std::vector<std::string>*>(context)->push_back(text);
  };
  // The channel state is global to the log, and the sink will write into a local vector. No fatal
  // assertion may stand between here and the restore, or the test would return with the channel
  // still pointing to a dead vector.
  void* saved = QD_Log::SaveChannelState();
  ZhAnalyzerSetup setup;
  setup.dictionaries = {Lexicon()};
  ZhAnalyzerRig rig(setup);
  Analyze(*rig.analyzer, {u"中 !"});
  EXPECT_TRUE(lines.empty());
  QD_Log::NewChannel(5, &lines, sink);
  QD_Log::UnmuteChannel(5);
  Analyze(*rig.analyzer, {u"中 !"});
  QD_Log::RestoreChannelState(saved);
  // Position 1 is read twice and position 2 three times. The scan looks past the space, finds that
  // U+0021 does not continue the run, emits 中 and goes back to 1; there it looks ahead once more
  // before it emits the space.
  const std::vector<std::string> expected = {
      "0\tFBO -1\tState 0\tChar U+4E2D\n",   "    ->holding pen\n",
      "1\tFBO -1\tState 1\tChar U+0020\n",   "2\tFBO 1\tState 2\tChar U+0021\n",
      "1\tFBO -1\tState 0\tChar U+0020\n",   "2\tFBO 1\tState 5\tChar U+0021\n",
      "    QD_XMA_RESULT_INTERSTUFF_WS\n",   "2\tFBO -1\tState 0\tChar U+0021\n",
      "    QD_XMA_RESULT_INTERSTUFF_PUNCT\n"};
  EXPECT_EQ(lines, expected);
}

TEST(ChineseAnalyzer, WithoutDictionariesIsInvalid) {
  QD_WUX_OptionSet set;
  QD_WUX_Coordinator coordinator(set);
  // Construction itself succeeds; the lack of dictionaries shows in IsValid and in the return
  // codes. The coordinator is declared first, so it outlives the analyzer.
  QD_ChineseMorphologicalAnalyzer a(coordinator);
  EXPECT_FALSE(a.IsValid());
  QD_XMA_Result r;
  QD_CompoundComponent parts[1];
  unsigned count = 1;
  // The same kind of empty token gives 1 on a valid analyzer, so -1 comes from the analyzer's
  // state and not from the token.
  EXPECT_EQ(a.DecomposeCompound(r, parts, count), -1);
}

} // namespace
