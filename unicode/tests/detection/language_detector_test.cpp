// N-gram weighing of decoded text: which patterns a level admits, where a
// match counts and what it adds; and the tie-break through the chooser,
// where level 0 consults no language detector and only the private-use
// penalty separates tied candidates.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "detection/detection_fixtures.h"
#include "unicode_lib_behavior.h"

using namespace detection_test;

namespace {

// Checks how tables of one- to three-character patterns weigh decoded text and how that weight
// settles ties between encodings. Small tables first pin down how many patterns a level admits,
// where the qualifiers let a match count and that matching leaves the table's own cursor and level
// alone. A chooser test then follows the weights from a language detector into the choice between
// two encodings. Last, random tables and texts are run through MatchGrams and through a plain
// nested loop, and both must give the same count and sum.
DetectNGramCharRange one(unsigned int c) { return {c, c}; }

// A weight of 1 per pattern makes the score equal the number of matches. Letters repeat after 26
// patterns, so a caller that relies on distinct ones must stay at or below that.
std::vector<DetectNGram> letters(int n) {
  std::vector<DetectNGram> grams;
  for (int i = 0; i < n; ++i)
    grams.emplace_back(one('a' + i % 26), static_cast<short>(1), DetectNGram::MatchAnywhere);
  return grams;
}

std::vector<unsigned int> code_points(const std::string& text) {
  std::vector<unsigned int> cps;
  // Going through unsigned char keeps a byte such as 0x81 at 0x81 where a signed char would turn
  // it into a huge code.
  for (unsigned char c : text) cps.push_back(c);
  return cps;
}

// Counts the calls it passes on to its patterns.
class CountingLanguage : public LanguageDetector {
 public:
  explicit CountingLanguage(const DetectNGramCollection& grams) : inner_(grams) {}
  // The score is passed on by reference, so what the inner detector adds reaches the caller
  // unchanged by the counting.
  int TieBreak(int& score, const unsigned int* chars, unsigned long count,
               unsigned char level) override {
    ++calls;
    return inner_.TieBreak(score, chars, count, level);
  }
  int calls = 0;

 private:
  NGramLanguageDetector inner_;
};

} // namespace

TEST(DetectNGramCollection, ALevelAdmitsAPrefixOfTheTable) {
  struct Case {
    int patterns;
    unsigned char level;
    // The level is a percentage of the table, rounded down and capped at the whole: 18 patterns at
    // level 4 give 0.72 and so none, at level 6 they give 1.08 and so one, and 24 at level 200
    // remain 24.
    unsigned long admitted;
  } cases[] = {{24, 50, 12}, {18, 4, 0}, {10, 50, 5}, {18, 50, 9}, {24, 100, 24},
               {24, 0, 0},   {18, 6, 1}, {10, 9, 0},  {10, 10, 1}, {24, 200, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.patterns << " patterns at level " << int(c.level));
    std::vector<DetectNGram> grams = letters(c.patterns);
    // The table hands out pointers into this vector, as the comparisons with &grams[i] show, so
    // the vector must not grow or go away while the table is in use.
    DetectNGramTable table(grams.data(), grams.size());
    // The count for a level passed in is checked before any level is set; the call without an
    // argument further down depends on SetTieBreakLevel.
    EXPECT_EQ(table.NumberOfGrams(c.level), c.admitted);
    // The collection's own walk yields exactly that prefix, in table order.
    table.SetTieBreakLevel(c.level);
    EXPECT_EQ(table.NumberOfGrams(), c.admitted);
    for (unsigned long i = 0; i < c.admitted; ++i) EXPECT_EQ(table.NextGram(), &grams[i]);
    // The walk ends with null at the level's limit, even when the table holds more patterns, as
    // with 24 patterns at level 50, where it stops after 12.
    EXPECT_EQ(table.NextGram(), nullptr);
    EXPECT_EQ(table.ResetGramIterator(), 0u);
    if (c.admitted > 0) {
      EXPECT_EQ(table.NextGram(), &grams[0]);
    }
    // A text that every pattern matches gains exactly the admitted weights.
    std::string text = "abcdefghijklmnopqrstuvwxyz";
    std::vector<unsigned int> cps = code_points(text);
    int score = 0;
    // No table here has more than 24 patterns, so each stands for its own letter and occurs once
    // in the alphabet; matches and score both equal the admitted count.
    unsigned long matches = table.MatchGrams(score, cps.data(), cps.size(), c.level);
    EXPECT_EQ(matches, c.admitted);
    EXPECT_EQ(score, static_cast<int>(c.admitted));
  }
}

TEST(DetectNGramCollection, WhereMatchesCountAndWhatTheyAdd) {
  using G = DetectNGram;
  const DetectNGramCharRange a = one('a'), b = one('b'), x = one('x');
  struct Case {
    const char* what;
    std::vector<DetectNGram> grams;
    std::vector<unsigned int> text;
    unsigned long matches;
    // The sum is 5 plus weight times matches: "aba" with weight 4 fits "ababa" at positions 0 and
    // 2, giving 5 + 2 * 4 = 13.
    int score; // starting from 5
  } cases[] = {
      {"a one-character text is not weighed", {G(a, 3, G::MatchAnywhere)}, {'a'}, 0, 5},
      {"an empty text is not weighed", {G(a, 3, G::MatchAnywhere)}, {}, 0, 5},
      {"at the start only at position 0", {G(a, 3, G::MatchAtStart)}, code_points("aba"), 1, 8},
      {"at the start, not elsewhere", {G(a, 3, G::MatchAtStart)}, code_points("bab"), 0, 5},
      {"at the end when it ends on the last character",
       {G(a, b, 2, G::MatchAtEnd)},
       code_points("abab"),
       1,
       7},
      {"at the end, not elsewhere", {G(a, b, 2, G::MatchAtEnd)}, code_points("abba"), 0, 5},
      {"anywhere counts every occurrence",
       {G(a, b, 2, G::MatchAnywhere)},
       code_points("abab"),
       2,
       9},
      {"overlapping matches all count", {G(a, a, 1, G::MatchAnywhere)}, code_points("aaaa"), 3, 8},
      {"three characters", {G(a, b, a, 4, G::MatchAnywhere)}, code_points("ababa"), 2, 13},
      {"several patterns at one position",
       {G(a, 1, G::MatchAnywhere), G(a, b, 10, G::MatchAnywhere)},
       code_points("ab"),
       2,
       16},
      {"negative weights are sign-extended",
       {G(x, -32768, G::MatchAnywhere)},
       code_points("xx"),
       2,
       5 - 65536},
      {"a small negative weight", {G(x, x, -1, G::MatchAnywhere)}, code_points("xxx"), 2, 3},
      {"ranges are inclusive",
       {G({0x4E00, 0x9FFF}, 2, G::MatchAnywhere)},
       {0x4DFF, 0x4E00, 0x9FFF, 0xA000},
       2,
       9},
      {"ranges compare without sign",
       {G({0, 0x10FFFF}, 1, G::MatchAnywhere)},
       {0x80000000u, 0xFFFFFFFFu, 0x41},
       1,
       6},
      {"a pattern longer than the rest of the text is skipped",
       {G(a, b, a, 4, G::MatchAnywhere)},
       code_points("ab"),
       0,
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DetectNGramTable table(c.grams.data(), c.grams.size());
    // Starting from a value other than 0 tells adding to the score apart from overwriting it.
    int score = 5;
    // Level 100 admits the whole table, so a missing match can only come from the text, the ranges
    // or the qualifier.
    EXPECT_EQ(table.MatchGrams(score, c.text.data(), c.text.size(), 100), c.matches);
    EXPECT_EQ(score, c.score);
  }
}

// MatchGrams leaves the collection as it was, so threads may share it.
TEST(DetectNGramCollection, MatchingLeavesTheCollectionsOwnCursorAlone) {
  std::vector<DetectNGram> grams = letters(10);
  DetectNGramTable table(grams.data(), grams.size());
  // Level 50 sets the table's own limit to 5 of its 10 patterns, and the next call moves its
  // cursor past the first.
  table.SetTieBreakLevel(50);
  EXPECT_EQ(table.NextGram(), &grams[0]);
  std::vector<unsigned int> cps = code_points("abcdefghij");
  int score = 0;
  // The level given here applies to this call alone: all ten patterns match although the table is
  // set to five.
  EXPECT_EQ(table.MatchGrams(score, cps.data(), cps.size(), 100), 10u);
  EXPECT_EQ(table.NumberOfGrams(), 5u);
  // The cursor continues at the second pattern; had MatchGrams walked with it, the position would
  // be lost.
  EXPECT_EQ(table.NextGram(), &grams[1]);
  // SetTieBreakLevel returns the level it replaces, which shows that 50 was still in force.
  EXPECT_EQ(table.SetTieBreakLevel(100), 50);
}

// Tied candidates that decode the same bytes differently: alpha reads the
// high bytes as private-use characters, beta as CJK ideographs, which the
// language's one pattern weighs at -10 each.
TEST(LanguageDetector, TieBreakThroughTheChooser) {
  std::vector<DetectNGram> grams = {DetectNGram({0x4E00, 0x9FFF}, -10, DetectNGram::MatchAnywhere)};
  DetectNGramTable table(grams.data(), grams.size());
  // Two ASCII bytes that both candidates read alike, and two high bytes that each maps into its
  // own block.
  const std::string text = "ab\x81\x82";
  struct Case {
    const char* what;
    unsigned char level;
    bool withLanguage;
    int chosen; // 0 alpha, 1 beta
    // Alpha's two private-use characters cost it 2 in each case and lie outside the pattern's
    // range. Beta's two ideographs cost 2 * -10 = -20 when the language is consulted and nothing
    // otherwise, so the winner changes from alpha to beta.
    int alphaTie, betaTie;
    int languageCalls;
  } cases[] = {
      {"the language weighs the ideographs down", 100, true, 0, -2, -20, 2},
      {"level 0 consults no language detector", 0, true, 1, -2, 0, 0},
      {"without a language detector the private-use penalty decides", 100, false, 1, -2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script pua;
    pua.decodes = true;
    pua.highBase = 0xE000;
    // Copied from the other script so that the two differ in the base of the high bytes and in
    // nothing else.
    Script cjk = pua;
    cjk.highBase = 0x4E00;
    ScriptedEncoding alpha("alpha", pua), beta("beta", cjk);
    CountingLanguage language(table);
    TestAutoDetect detecting({&alpha, &beta}, c.withLanguage ? &language : nullptr);
    UnicodeLibBehavior behavior(false);
    behavior.SetAutoDetectTieBreakLevel(c.level);
    // No cuts: the candidates remain tied to the end of the input, where the tie-break is run.
    WindowedSource input(text, {});
    input.SetBehavior(&behavior);
    CountingAllocator allocator;
    std::unique_ptr<ToUnicodeSource> source(detecting.Source(input, allocator));
    EXPECT_EQ(source->ActualInputEncoding(), c.chosen == 0 ? &alpha : &beta);
    // Both hold the best score, so each is asked once, whatever the level.
    EXPECT_EQ(alpha.record.tieBreaks, 1);
    EXPECT_EQ(beta.record.tieBreaks, 1);
    // At level 0 the detector is still handed to the candidate; it is the call to it that is left
    // out, as the count of calls shows.
    EXPECT_EQ(alpha.record.languageDetector, c.withLanguage ? &language : nullptr);
    EXPECT_EQ(alpha.record.tieBreakScore, c.alphaTie);
    EXPECT_EQ(beta.record.tieBreakScore, c.betaTie);
    EXPECT_EQ(language.calls, c.languageCalls);
    std::vector<unsigned int> decoded = drain(*source);
    EXPECT_EQ(decoded.size(), text.size());
  }
}

// Long texts are matched through patterns compiled into intervals of code
// points; every sum and count must be what trying each pattern at each
// position gives. Random tables (all three qualifiers, one to three
// characters, empty and single-point ranges, ranges beyond the Basic
// Multilingual Plane and up to the last code) against random texts drawn
// from the ranges' edges, at several levels, the same table met twice.
TEST(DetectNGramCollection, LongTextsMatchAsEveryPatternTriedAtEveryPosition) {
  // A fixed seed makes a failure repeatable. The standard fixes this generator's sequence but not
  // the results of its distributions, which is why remainders are taken directly.
  std::mt19937 random(20261227);
  auto reference = [](const std::vector<DetectNGram>& grams, unsigned long admitted,
                      const std::vector<unsigned int>& text, int& score) {
    unsigned long matches = 0;
    for (unsigned long i = 0; i < text.size(); ++i)
      for (unsigned long g = 0; g < admitted; ++g) {
        const DetectNGram& gram = grams[g];
        // Comparing with what is left of the text keeps text[i + j] in bounds; i is below the
        // size, so the subtraction cannot wrap.
        if (gram.length > text.size() - i) continue;
        bool all = true;
        for (unsigned short j = 0; j < gram.length; ++j)
          all = all && text[i + j] >= gram.ranges[j].first && text[i + j] <= gram.ranges[j].last;
        if (!all) continue;
        // The qualifiers are tested after the characters: a start pattern counts at position 0, an
        // end pattern where its last character is the text's last.
        if (gram.qualifier == DetectNGram::MatchAtStart && i != 0) continue;
        if (gram.qualifier == DetectNGram::MatchAtEnd && i + gram.length != text.size()) continue;
        score += gram.weight;
        ++matches;
      }
    return matches;
  };
  for (int table = 0; table < 40; ++table) {
    // Codes that texts draw from whatever the patterns are, with both ends of the unsigned range
    // and both sides of the 0xFFFF boundary among them.
    std::vector<unsigned int> edges = {0, 0x7F, 0xFFFF, 0x10000, 0xFFFFFFFFu};
    auto range = [&]() -> DetectNGramCharRange {
      switch (random() % 6) {
      case 0: {
        unsigned int c = random() % 0x3000;
        return {c, c};
      }
      case 1: return {0x20000, 0xFFFFFFFFu};
      // First lies above last, so no code satisfies both bounds and a pattern using this range can
      // never match.
      case 2: return {0x500, 0x400}; // empty
      default: {
        // The remaining three of six draws give an ordinary range of 1 to 0x800 codes.
        unsigned int a = random() % 0x3000, b = a + random() % 0x800;
        return {a, b};
      }
      }
    };
    std::vector<DetectNGram> grams;
    int n = 1 + static_cast<int>(random() % 30);
    for (int g = 0; g < n; ++g) {
      auto q = static_cast<DetectNGram::DetectMatchQualifier>(random() % 3);
      // Weights run from -3 to 3. A weight of 0 adds a match without moving the score, and
      // opposite weights cancel, so the count and the sum are checked separately.
      auto w = static_cast<short>(static_cast<int>(random() % 7) - 3);
      // Three ranges are drawn even for shorter patterns; those left over still add their edges to
      // the texts.
      DetectNGramCharRange r[3] = {range(), range(), range()};
      switch (random() % 3) {
      case 0: grams.emplace_back(r[0], w, q); break;
      case 1: grams.emplace_back(r[0], r[1], w, q); break;
      default: grams.emplace_back(r[0], r[1], r[2], w, q); break;
      }
      for (const DetectNGramCharRange& e : r) {
        edges.push_back(e.first);
        edges.push_back(e.last);
        // One past the end and one before the start are the nearest codes that must not match.
        // Unsigned wrap-around is intended: the code after 0xFFFFFFFF is 0, and the one before 0
        // is 0xFFFFFFFF.
        edges.push_back(e.last + 1);
        edges.push_back(e.first - 1);
      }
    }
    DetectNGramTable collection(grams.data(), grams.size());
    for (int round = 0; round < 2; ++round)
      for (unsigned char level : {100, 50, 7}) {
        std::vector<unsigned int> text(64 + random() % 200);
        for (unsigned int& c : text) c = edges[random() % edges.size()];
        // Both sums start from the same nonzero value, so equal results mean equal additions.
        int expected = 11, got = 11;
        unsigned long expectedMatches =
            reference(grams, collection.NumberOfGrams(level), text, expected);
        EXPECT_EQ(collection.MatchGrams(got, text.data(), text.size(), level), expectedMatches)
            << "table " << table << " level " << int(level);
        EXPECT_EQ(got, expected) << "table " << table << " level " << int(level);
      }
    // Texts that begin and end with a pattern's characters, where the
    // patterns bound to an end count and random texts seldom reach.
    auto place = [&](const DetectNGram& gram, std::vector<unsigned int>& text, std::size_t at) {
      for (unsigned short j = 0; j < gram.length; ++j)
        if (gram.ranges[j].first <= gram.ranges[j].last)
          text[at + j] = random() % 2 ? gram.ranges[j].first : gram.ranges[j].last;
    };
    for (int round = 0; round < 6; ++round)
      for (unsigned char level : {100, 50}) {
        // With at least 64 codes and patterns of at most three, what is placed at the head cannot
        // overlap the tail.
        std::vector<unsigned int> text(64 + random() % 8);
        for (unsigned int& c : text) c = edges[random() % edges.size()];
        // Picked from the whole table, so at level 50 the pattern may lie beyond the admitted
        // prefix, and then neither side may count it.
        const DetectNGram& head = grams[random() % grams.size()];
        const DetectNGram& tail = grams[random() % grams.size()];
        place(head, text, 0);
        // Starting at the size less the pattern's length makes it end on the last character, as an
        // end pattern requires.
        place(tail, text, text.size() - tail.length);
        int expected = 11, got = 11;
        unsigned long expectedMatches =
            reference(grams, collection.NumberOfGrams(level), text, expected);
        EXPECT_EQ(collection.MatchGrams(got, text.data(), text.size(), level), expectedMatches)
            << "table " << table << " level " << int(level) << " at both ends";
        EXPECT_EQ(got, expected) << "table " << table << " level " << int(level) << " at both ends";
      }
  }
}
