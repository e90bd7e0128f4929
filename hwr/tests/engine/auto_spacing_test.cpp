// Automatic spacing with the engine's questions answered by the test (see
// auto_spacing_engine_test.cpp for the engine's own answers): which chunks
// are considered, the rules of the scores, the correction list over the
// statistics, the acceptance test and the particle split.
#include "engine/auto_spacing.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/spacing_bigram_table.h"
#include "engine/spacing_correction_list.h"
#include "spacing_bigram_writer.h"
#include "temp_dir.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::K;

// Answers chosen by the test: the words that read as one word, the nouns,
// and whether re-spacings stand.
struct StandIn {
  std::set<std::string> oneWords;
  std::set<std::string> nouns;
  bool accepts = true;
  std::vector<std::string> asked; // the texts given to the acceptance test

  SpacingChecks Checks() {
    SpacingChecks c;
    c.isOneWord = [this](const std::string& t) { return oneWords.count(t) != 0; };
    c.acceptsRespacing = [this](const std::string& t) {
      asked.push_back(t);
      return accepts;
    };
    c.splitsIntoKnownNouns = [this](const std::string& t) { return nouns.count(t) != 0; };
    c.isKnownNoun = [this](const std::string& t) { return nouns.count(t) != 0; };
    return c;
  }
};

// The correction list of the given lines, loaded.
void LoadList(qdtest::TempDir& dir, const std::string& lines) {
  const std::string path = dir.write("jov-asp.dic", "; list\n" + lines);
  ASSERT_EQ(LoadSpacingCorrectionList(path.c_str()), 0);
  SetSpacingCorrectionListLoaded(true);
}

std::string Space(const std::string& text, int n, StandIn& standIn, int capacity = 4096) {
  std::string out(static_cast<std::size_t>(capacity), 'x');
  AutoSpaceText(text.c_str(), out.data(), capacity, n, standIn.Checks());
  return out.c_str();
}

// n syllables, each different.
std::string Syllables(int n) {
  static const char* const kAll[] = {"가", "나", "다", "라", "마", "바", "사", "아",
                                     "자", "차", "카", "타", "파", "하", "거", "너"};
  std::string out;
  for (int i = 0; i < n; ++i) {
    out += K(kAll[i]);
  }
  return out;
}

TEST(AutoSpacing, OnlyChunksOfAtLeastTheSettingAreConsidered) {
  ResetSpacingBigramTable();
  qdtest::TempDir dir;
  // The list would space both chunks after their first syllable.
  LoadList(dir, Syllables(11) + " 2\n" + Syllables(12) + " 2\n");
  StandIn standIn;
  struct Case {
    int syllables;
    int n;
    bool respaced;
  };
  const Case cases[] = {{11, 12, false}, {12, 12, true}, {11, 9, true}, {12, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.syllables << " syllables, AutoSpacing " << c.n);
    const std::string chunk = Syllables(c.syllables);
    const std::string expected = c.respaced ? chunk.substr(0, 2) + " " + chunk.substr(2) : chunk;
    EXPECT_EQ(Space(chunk, c.n, standIn), expected);
  }
}

TEST(AutoSpacing, AChunkThatReadsAsOneWordIsNeverRespaced) {
  ResetSpacingBigramTable();
  qdtest::TempDir dir;
  const std::string chunk = Syllables(13);
  LoadList(dir, chunk + " 246\n");
  StandIn standIn;
  standIn.oneWords = {chunk};
  EXPECT_EQ(Space(chunk + " " + chunk, 12, standIn), chunk + " " + chunk);
  EXPECT_TRUE(standIn.asked.empty());
}

TEST(AutoSpacing, ChunksAreJoinedBySingleSpacesAndLimitedByTheCapacity) {
  ResetSpacingBigramTable();
  StandIn standIn;
  EXPECT_EQ(Space("  ab\t\tcd \r\n ef\n", 12, standIn), "ab cd ef");
  // A chunk goes in only while it leaves 10 bytes of the capacity.
  EXPECT_EQ(Space("abcde fghij klmno", 12, standIn, 19), "abcde");
  EXPECT_EQ(Space("abcde fghij klmno", 12, standIn, 22), "abcde fghij");
  EXPECT_EQ(Space("abcde fghij klmno", 12, standIn, 27), "abcde fghij klmno");
  // A chunk longer than the re-spacing buffer ends the output.
  EXPECT_EQ(Space("ab " + std::string(kMaxSpacingChunk + 1, 'x') + " cd", 12, standIn), "ab");
}

TEST(AutoSpacing, AnEntryAppliesAtEveryPlaceWhereItIsAPrefixOverlapsIncluded) {
  qdtest::TempDir dir;
  LoadList(dir, "abab 2\nxyz 1\nxy 1\n");
  struct Case {
    const char* text;
    const char* spaced;
  };
  const Case cases[] = {
      {"ababab", "ab ab ab"},      // at 0 and, overlapping, at 2
      {"abababab", "ab ab ab ab"}, // at 0, 2 and 4
      {"xyzabab", "x yzab ab"},    // two entries
      {"qqqqxyz", "qqqqx yz"},     // at length - 3
      {"qqqqqxy", "qqqqqxy"},      // a match must start below length - 2
      {"abxab", "abxab"},          // no entry is a prefix anywhere
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string chunk = c.text;
    const int result = RespaceChunkFromList(chunk);
    EXPECT_EQ(chunk, c.spaced);
    EXPECT_EQ(result, chunk == c.text ? 0 : -100);
  }
}

TEST(AutoSpacing, APositionOutsideItsEntryIsIgnored) {
  qdtest::TempDir dir;
  // '9' is offset 9 in an entry of 4 bytes; '/' is offset -1.
  LoadList(dir, "abcd 92/\n");
  std::string tags(8, 'F');
  EXPECT_TRUE(ApplySpacingCorrections("abcdefgh", tags));
  EXPECT_EQ(tags, "FFAFFFFF");
}

TEST(AutoSpacing, NothingIsCorrectedWithoutALoadedList) {
  qdtest::TempDir dir;
  LoadList(dir, "abab 2\n");
  SetSpacingCorrectionListLoaded(false);
  std::string chunk = "ababab";
  EXPECT_EQ(RespaceChunkFromList(chunk), 0);
  EXPECT_EQ(chunk, "ababab");
}

TEST(AutoSpacing, QuotationMarksAndPunctuationScoreByTheirRules) {
  ResetSpacingBigramTable(); // no statistics: only the rules score
  struct Boundary {
    std::string before; // the text up to the boundary
    double S;
  };
  struct Case {
    std::string chunk;
    std::vector<Boundary> boundaries;
  };
  const std::string ga = K("가"), na = K("나"), da = K("다"), ra = K("라");
  const Case cases[] = {
      // An opening mark: a space may go before it, none after it; none
      // before the closing one, a space after it.
      {ga + "\"" + na + da + "\"" + ra,
       {{ga, 1},
        {ga + "\"", -1},
        {ga + "\"" + na, 0},
        {ga + "\"" + na + da, -1},
        {ga + "\"" + na + da + "\"", 1}}},
      {ga + "'" + na + "'" + ra,
       {{ga, 1}, {ga + "'", -1}, {ga + "'" + na, -1}, {ga + "'" + na + "'", 1}}},
      // The two kinds keep their own state.
      {"'\"" + ga + "'", {{"'", -1}, {"'\"", -1}, {"'\"" + ga, -1}}},
      // After , . ! ? a space; after other marks nothing decided.
      {ga + "," + na + "." + da + "!" + ra + "?" + ga,
       {{ga, -1},
        {ga + ",", 1},
        {ga + "," + na, -1},
        {ga + "," + na + ".", 1},
        {ga + "," + na + "." + da, -1},
        {ga + "," + na + "." + da + "!", 1},
        {ga + "," + na + "." + da + "!" + ra, -1},
        {ga + "," + na + "." + da + "!" + ra + "?", 1}}},
      {ga + "-" + na + "a" + "(",
       {{ga, 1}, {ga + "-", 0}, {ga + "-" + na, 1}, {ga + "-" + na + "a", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunk);
    const std::vector<SpacingScore> scores = ScoreSpacingBoundaries(c.chunk);
    ASSERT_EQ(scores.size(), c.boundaries.size() + 1); // and the end
    for (std::size_t i = 0; i < c.boundaries.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(scores[i].offset, c.boundaries[i].before.size());
      EXPECT_EQ(scores[i].S, c.boundaries[i].S);
      EXPECT_EQ(scores[i].L, i == 0 ? 0.5 : 0.0);
      EXPECT_EQ(scores[i].R, 0.0);
    }
  }
}

TEST(AutoSpacing, AMarkBeforeASyllableAloneGivesASpace) {
  ResetSpacingBigramTable();
  for (const char* mark : {",", ".", "!", "?"}) {
    SCOPED_TRACE(mark);
    const std::string chunk = K("학교") + mark + K("가다");
    std::string tags(chunk.size(), 'F');
    TagSpacesByBigrams(chunk, tags);
    // 0.25 * 2 * S = 0.5 reaches 0.375: a space before 가 and nowhere else.
    EXPECT_EQ(tags, std::string(5, 'F') + "AF" + "FF");
    StandIn standIn;
    std::string spaced = chunk;
    EXPECT_EQ(RespaceChunk(spaced, standIn.Checks()), 1);
    EXPECT_EQ(spaced, K("학교") + mark + " " + K("가다"));
  }
}

TEST(AutoSpacing, TheStatisticsScoreEachBoundaryFromThreePairs) {
  ResetSpacingBigramTable();
  qdtest::TempDir dir;
  auto code = [](const std::string& s) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[0]) << 8 |
                                      static_cast<unsigned char>(s[1]));
  };
  const std::string a = K("가"), b = K("나"), c = K("다"), d = K("라");
  qdtest::SpacingBigramCounts counts;
  counts[{code(a), code(b)}] = {0, 1, 6, 3}; // after 6/4
  counts[{code(b), code(c)}] = {0, 3, 0, 1}; // between 3/4
  counts[{code(c), code(d)}] = {2, 0, 0, 4}; // before 2/4
  counts[{code(a), code(c)}] = {9, 0, 9, 0}; // no total: scores as not found
  ASSERT_EQ(
      LoadSpacingBigramTable(dir.write("bigram.dic", qdtest::SpacingBigramImage(counts)).c_str()),
      4);
  const std::vector<SpacingScore> scores = ScoreSpacingBoundaries(a + b + c + d);
  ASSERT_EQ(scores.size(), 4u);
  // a|b: S 1/4, L 0.5 (first), R = before(b, c) 0.
  EXPECT_DOUBLE_EQ(scores[0].S, 0.25);
  EXPECT_DOUBLE_EQ(scores[0].L, 0.5);
  EXPECT_DOUBLE_EQ(scores[0].R, 0.0);
  // b|c: S 3/4, L = after(a, b) 1.5, R = before(c, d) 0.5.
  EXPECT_DOUBLE_EQ(scores[1].S, 0.75);
  EXPECT_DOUBLE_EQ(scores[1].L, 1.5);
  EXPECT_DOUBLE_EQ(scores[1].R, 0.5);
  // c|d: S 0, L = after(b, c) 0, R: no pair after the end.
  EXPECT_DOUBLE_EQ(scores[2].S, 0.0);
  EXPECT_DOUBLE_EQ(scores[2].L, 0.0);
  // The end: L = after(c, d) 0.
  EXPECT_EQ(scores[3].offset, 0u);
  EXPECT_DOUBLE_EQ(scores[3].L, 0.0);
  std::string tags(8, 'F');
  TagSpacesByBigrams(a + b + c + d, tags);
  EXPECT_EQ(tags, "FFFFAFFF"); // (1.5 + 1.5 + 0.5) / 4 only at b|c
  const std::vector<SpacingScore> zero = ScoreSpacingBoundaries(a + c);
  EXPECT_DOUBLE_EQ(zero[0].S, 0.0);
  EXPECT_DOUBLE_EQ(zero[1].L, 0.0); // the end, from a pair without total
  // A chunk whose last pair is mostly followed by a space gets one before it.
  std::string ab(4, 'F');
  TagSpacesByBigrams(a + b, ab);
  EXPECT_EQ(ab[0], 'A');
}

TEST(AutoSpacing, ProposedWordsThatReadAsOneAreJoinedAgain) {
  // Proposed words p|q|r|s: p+q reads as one word, q+r does not, r+s does.
  const std::string chunk = "ppqqrrss";
  StandIn standIn;
  standIn.oneWords = {"ppqq", "rrss"};
  std::string tags = "FFAFAFAF";
  JoinProposedWords(chunk, tags, standIn.Checks());
  EXPECT_EQ(tags, "FFFFAFFF");
  // A space before the second byte is no proposed boundary to join.
  std::string early = "FAFFFFFF";
  JoinProposedWords(chunk, early, standIn.Checks());
  EXPECT_EQ(early, "FAFFFFFF");
}

TEST(AutoSpacing, ARejectedRespacingIsPutBackAndTheParticleSplitMayFollow) {
  ResetSpacingBigramTable();
  const std::string noun = K("학교");
  // 25 bytes: re-spaced by the statistics (a space after the comma).
  const std::string chunk = noun + K("의") + "," + Syllables(9);
  ASSERT_EQ(chunk.size(), 25u);
  struct Case {
    bool accepts;
    std::string expected;
  };
  const Case cases[] = {
      {true, noun + K("의") + ", " + Syllables(9)},
      // Put back, then split after 의, which follows a known noun.
      {false, noun + K("의") + " ," + Syllables(9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accepts);
    StandIn standIn;
    standIn.accepts = c.accepts;
    standIn.nouns = {noun};
    EXPECT_EQ(Space(chunk, 12, standIn), c.expected);
    EXPECT_EQ(standIn.asked, std::vector<std::string>{noun + K("의") + ", " + Syllables(9)});
  }
}

TEST(AutoSpacing, TheParticleSplitNeedsAKnownNounBeforeItAndStopsAtTheFirst) {
  const std::string hakgyo = K("학교"), ui = K("의"), wa = K("와"), gwa = K("과"), han = K("한"),
                    mit = K("및");
  struct Case {
    std::string chunk;
    std::string expected;
  };
  const Case cases[] = {
      {hakgyo + ui + hakgyo + wa, hakgyo + ui + " " + hakgyo + wa},
      {hakgyo + gwa + K("사과"), hakgyo + gwa + " " + K("사과")},
      {hakgyo + han + K("사과"), hakgyo + han + " " + K("사과")},
      {K("사과") + wa + hakgyo, K("사과") + wa + hakgyo}, // 사과 is no noun here
      {K("사과") + mit + hakgyo, K("사과") + " " + mit + " " + hakgyo},
      {ui + hakgyo + ui, ui + hakgyo + ui},               // only from the second character,
      {hakgyo + K("사과") + ui, hakgyo + K("사과") + ui}, // and below length - 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunk);
    StandIn standIn;
    standIn.nouns = {hakgyo};
    std::string chunk = c.chunk;
    const bool split = SplitAfterParticle(chunk, standIn.Checks());
    EXPECT_EQ(split, c.expected != c.chunk);
    EXPECT_EQ(chunk, c.expected);
  }
}

TEST(AutoSpacing, TheParticleSplitLooksOnlyAtTheFirst22BytesOfALongChunk) {
  StandIn standIn;
  const std::string noun = Syllables(10); // 20 bytes
  standIn.nouns = {noun, noun + K("가")};
  struct Case {
    std::string chunk;
    bool split;
  };
  const Case cases[] = {
      {noun + K("의") + Syllables(2), true},            // 의 at 20, length 26
      {noun + K("가") + K("의") + Syllables(2), false}, // 의 at 22
  };
  for (const Case& c : cases) {
    std::string chunk = c.chunk;
    EXPECT_EQ(SplitAfterParticle(chunk, standIn.Checks()), c.split);
  }
}

TEST(AutoSpacing, InsertedSpacesStopAtTheBufferWithoutCuttingACharacter) {
  // A chunk of the longest length; with one space 가 would end one byte
  // past the buffer.
  const std::string chunk = std::string(kMaxSpacingChunk - 2, 'a') + K("가");
  std::string tags(chunk.size(), 'F');
  tags[1] = 'A';
  std::string out;
  EXPECT_EQ(InsertTaggedSpaces(chunk, tags, out), 1);
  EXPECT_EQ(out, "a " + std::string(kMaxSpacingChunk - 3, 'a'));
  EXPECT_EQ(out.substr(0, 3), "a a");
}

} // namespace
} // namespace qd::hwr::engine
