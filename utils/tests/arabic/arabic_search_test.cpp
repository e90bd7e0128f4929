// The orthography-tolerant Arabic search: literal and root mode by cases,
// against a plain reference search on real Arabic words, and the bounds of
// its reads.
#include "qd_arabic_orthographic_search.h"

#include "hunspell_words.h"

#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Arabic letters by name, so that cases read as words; adjacent literals
// concatenate.
#define HAMZA u"\u0621"
#define AHA u"\u0623" // alef with hamza above
#define WHA u"\u0624" // waw with hamza above
#define ALEF u"\u0627"
#define BEH u"\u0628"
#define TMARB u"\u0629" // teh marbuta
#define TEH u"\u062A"
#define DAL u"\u062F"
#define REH u"\u0631"
#define SEEN u"\u0633"
#define TATWEEL u"\u0640"
#define QAF u"\u0642"
#define KAF u"\u0643"
#define LAM u"\u0644"
#define MEEM u"\u0645"
#define NOON u"\u0646"
#define WAW u"\u0648"
#define YEH u"\u064A"
#define FATHA u"\u064E"
#define KASRA u"\u0650"
#define SHADDA u"\u0651"
#define FYEH u"\u06CC" // farsi yeh
#define SP u" "

using Units = std::vector<unsigned short>;

// The views come from literals, and a string_view leaves out the terminating zero, so the vector's
// size is the number of UTF-16 units that the search is told about.
Units U(std::u16string_view text) { return Units(text.begin(), text.end()); }

// The positions are half open: start is the first matched unit and end the one after the last. In
// the seven units MEEM ALEF BEH SP BEH ALEF BEH, the pattern BEH ALEF BEH gives 4 and 7.
struct Outcome {
  int rc;
  int start;
  int end;
};

// Runs the search on exact-size copies, so that the sanitizer build sees
// any read past a length.
Outcome Search(std::u16string_view text, std::u16string_view pattern, int flags, int index = 0,
               int start = 0) {
  // A literal has a zero after its last unit, so reading one unit too far in it would pass
  // unnoticed. The vector's own block on the heap has nothing valid there.
  const Units t = U(text);
  const Units p = U(pattern);
  // The first field is the version, which must be 1 for the call to be accepted. The value -7
  // can't be a position, so finding it afterwards shows that the search wrote nothing.
  arabic_search_result result{1, -7, -7};
  const int rc = QD_UTIL::Arabic_search(t.data(), static_cast<int>(t.size()), p.data(),
                                        static_cast<int>(p.size()), &result, index, start, flags);
  return {rc, result.start, result.end};
}

// This is the bit that the case names and comments below call 0x10000.
constexpr int kSkipMarks = ARABIC_SEARCH_SKIP_MARKS;
constexpr int kRoot = ARABIC_SEARCH_ROOT;

// The rows below fill this by position, so the order of the fields matters. The views own nothing;
// they stay valid because they refer to string literals, and a row built from a temporary string
// would dangle.
struct Case {
  const char* what;
  std::u16string_view text;
  std::u16string_view pattern;
  int flags;
  // Valid calls keep 0 <= index <= start <= length. Forward, candidates begin at start. Backward,
  // index is the limit by which a match must end.
  int index;
  int start;
  Outcome expected; // not found: {0, -7, -7}, the result untouched
};

constexpr Outcome kNone{0, -7, -7};

// The checks are EXPECT and not ASSERT, so a failing row doesn't hide the rows after it; the row's
// text says which one failed.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Outcome got = Search(c.text, c.pattern, c.flags, c.index, c.start);
    EXPECT_EQ(got.rc, c.expected.rc) << c.what;
    EXPECT_EQ(got.start, c.expected.start) << c.what;
    EXPECT_EQ(got.end, c.expected.end) << c.what;
  }
}

// Whether alef forms agree depends on the length of the pattern: with two units or more ALEF finds
// AHA, but as a pattern of one unit it doesn't. The yeh forms agree even in a pattern of one unit.
// In the first row the BEH at 2 is followed by a space, so the search goes on to the BEH at 4.
TEST(ArabicSearch, LiteralLettersAlefAndYehForms) {
  RunCases({
      {"first candidate that agrees",
       MEEM ALEF BEH SP BEH ALEF BEH,
       BEH ALEF BEH,
       0,
       0,
       0,
       {1, 4, 7}},
      {"alef forms agree in a longer pattern", MEEM AHA BEH, ALEF BEH, 0, 0, 0, {1, 1, 3}},
      {"and the other way round", MEEM ALEF BEH, u"\u0625" BEH, 0, 0, 0, {1, 1, 3}},
      {"alef wasla is an alef form", u"\u0671" BEH, ALEF BEH, 0, 0, 0, {1, 0, 2}},
      {"madda is not an alef form", u"\u0622" BEH, ALEF BEH, 0, 0, 0, kNone},
      {"a lone alef finds only itself", AHA, ALEF, 0, 0, 0, kNone},
      {"a lone alef finds itself", MEEM ALEF, ALEF, 0, 0, 0, {1, 1, 2}},
      {"yeh finds farsi yeh", FYEH, YEH, 0, 0, 0, {1, 0, 1}},
      {"farsi yeh finds yeh", MEEM YEH, FYEH, 0, 0, 0, {1, 1, 2}},
      {"not found", MEEM ALEF BEH, BEH MEEM, 0, 0, 0, kNone},
      {"pattern longer than the text", BEH, BEH ALEF BEH, 0, 0, 0, kNone},
  });
}

// Tatweel in the text is passed over without any flag, while marks between letters need
// kSkipMarks. Marks after the last matched letter belong to the match in either case, so BEH ALEF
// BEH FATHA ends at 4 with flags 0. Skipped units may also lead the match: in MEEM FATHA BEH ALEF
// it starts on the FATHA at 1, not on the BEH at 2.
TEST(ArabicSearch, LiteralTatweelAndMarks) {
  RunCases({
      {"tatweel in the text is passed over",
       BEH TATWEEL ALEF BEH,
       BEH ALEF BEH,
       0,
       0,
       0,
       {1, 0, 4}},
      {"marks in the text need 0x10000", BEH FATHA ALEF BEH, BEH ALEF BEH, 0, 0, 0, kNone},
      {"marks in the text", BEH FATHA ALEF BEH, BEH ALEF BEH, kSkipMarks, 0, 0, {1, 0, 4}},
      {"marks in the pattern", BEH ALEF BEH, BEH FATHA ALEF BEH, kSkipMarks, 0, 0, {1, 0, 3}},
      {"marks in the pattern need 0x10000", BEH ALEF BEH, BEH FATHA ALEF BEH, 0, 0, 0, kNone},
      {"different marks on both sides",
       BEH KASRA SHADDA ALEF BEH,
       BEH FATHA ALEF BEH,
       kSkipMarks,
       0,
       0,
       {1, 0, 5}},
      {"trailing marks are taken in", BEH ALEF BEH FATHA SP, BEH ALEF BEH, 0, 0, 0, {1, 0, 4}},
      {"trailing tatweel is taken in",
       BEH ALEF BEH TATWEEL FATHA,
       BEH ALEF BEH,
       0,
       0,
       0,
       {1, 0, 5}},
      {"the text may end while marks of the pattern remain",
       BEH ALEF,
       BEH ALEF FATHA SHADDA,
       kSkipMarks,
       0,
       0,
       {1, 0, 2}},
      {"not without 0x10000", BEH ALEF, BEH ALEF FATHA, 0, 0, 0, kNone},
      {"nor backward", BEH ALEF, BEH ALEF FATHA, kSkipMarks | ARABIC_SEARCH_BACKWARD, 2, 2, kNone},
      {"a candidate on a mark", MEEM FATHA BEH ALEF, BEH ALEF, kSkipMarks, 0, 0, {1, 1, 4}},
  });
}

// The row with a@ and A` guards the case folding: @ (0x40) and ` (0x60) differ by 0x20, just as A
// and a do, so folding by that bit alone would make them equal. With ARABIC_SEARCH_WHOLE_END the
// trailing marks are taken in before the end is judged: in MEEM BEH ALEF BEH FATHA the match runs
// to 5, which is the end of the text.
TEST(ArabicSearch, LiteralWhiteSpaceCaseAndEnds) {
  RunCases({
      {"a run in the text matches one space", BEH SP SP ALEF, BEH SP ALEF, 0, 0, 0, {1, 0, 4}},
      {"a run in the pattern matches one space", BEH SP ALEF, BEH SP SP ALEF, 0, 0, 0, {1, 0, 3}},
      {"tab and space", BEH u"\t" ALEF, BEH SP ALEF, 0, 0, 0, {1, 0, 3}},
      {"ideographic space", BEH u"\u3000" ALEF, BEH u"\n" ALEF, 0, 0, 0, {1, 0, 3}},
      {"white space is no tatweel", BEH SP ALEF, BEH ALEF, 0, 0, 0, kNone},
      {"case matters by default", u"Hello World", u"WORLD", 0, 0, 0, kNone},
      {"ASCII case with 0x2",
       u"Hello World",
       u"WORLD",
       ARABIC_SEARCH_IGNORE_CASE,
       0,
       0,
       {1, 6, 11}},
      {"only letters fold", u"a@", u"A`", ARABIC_SEARCH_IGNORE_CASE, 0, 0, kNone},
      {"0x80000: a letter follows", BEH ALEF BEH ALEF, BEH ALEF BEH, ARABIC_SEARCH_WHOLE_END, 0, 0,
       kNone},
      {"0x80000: white space follows",
       BEH ALEF BEH SP ALEF,
       BEH ALEF BEH,
       ARABIC_SEARCH_WHOLE_END,
       0,
       0,
       {1, 0, 3}},
      {"0x80000: the text ends",
       MEEM BEH ALEF BEH FATHA,
       BEH ALEF BEH,
       ARABIC_SEARCH_WHOLE_END,
       0,
       0,
       {1, 1, 5}},
      {"0x40000: the first candidate fails", MEEM BEH ALEF BEH, BEH ALEF BEH,
       ARABIC_SEARCH_ANCHORED, 0, 0, kNone},
      {"0x40000: the first candidate matches",
       BEH ALEF BEH MEEM,
       BEH ALEF BEH,
       ARABIC_SEARCH_ANCHORED,
       0,
       0,
       {1, 0, 3}},
      // An anchored search from a later start tries that start only.
      {"0x40000 from a start: found there",
       MEEM BEH ALEF BEH,
       BEH ALEF BEH,
       ARABIC_SEARCH_ANCHORED,
       0,
       1,
       {1, 1, 4}},
      {"0x40000 from a start: not later", MEEM MEEM BEH ALEF BEH, BEH ALEF BEH,
       ARABIC_SEARCH_ANCHORED, 0, 1, kNone},
      {"forward from a start", BEH ALEF SP BEH ALEF, BEH ALEF, 0, 0, 1, {1, 3, 5}},
  });
}

// The index bounds the end of a match and not its beginning. With index 4 the second BEH ALEF, at
// 3 to 5, would end too late, so the first one at 0 to 2 is reported.
TEST(ArabicSearch, LiteralBackward) {
  const std::u16string_view text = BEH ALEF SP BEH ALEF;
  RunCases({
      {"from the end", text, BEH ALEF, ARABIC_SEARCH_BACKWARD, 5, 5, {1, 3, 5}},
      {"from the middle", text, BEH ALEF, ARABIC_SEARCH_BACKWARD, 3, 5, {1, 0, 2}},
      {"a match must end by the index", text, BEH ALEF, ARABIC_SEARCH_BACKWARD, 4, 4, {1, 0, 2}},
      {"nothing before index 1", text, BEH ALEF, ARABIC_SEARCH_BACKWARD, 1, 1, kNone},
      {"marks up to the index",
       BEH ALEF FATHA BEH,
       BEH ALEF,
       ARABIC_SEARCH_BACKWARD | kSkipMarks,
       4,
       4,
       {1, 0, 3}},
  });
}

// In root mode the match is the whole word with its prefixes and suffixes, not just the radicals:
// YEH KAF TEH BEH WAW NOON gives 0 to 6. A start or index inside a word cuts it there, and the
// rest is judged as a word of its own, so start 1 in MEEM KAF TEH BEH gives 1 to 4.
TEST(ArabicSearch, RootMode) {
  const std::u16string_view ktb = KAF TEH BEH;
  const std::u16string_view qwl = QAF WAW LAM;
  // The last two radicals are equal. The rows expect such a root to match one DAL with a SHADDA,
  // and not two DALs.
  const std::u16string_view mdd = MEEM DAL DAL;
  // The root holds the bare hamza, and the rows expect it to find the letter seated on alef or on
  // waw.
  const std::u16string_view shl = SEEN HAMZA LAM;
  RunCases({
      {"vowelled", KAF FATHA TEH FATHA BEH FATHA, ktb, kRoot, 0, 0, {1, 0, 6}},
      {"long vowel between radicals", KAF KASRA TEH ALEF BEH, ktb, kRoot, 0, 0, {1, 0, 5}},
      {"prefix meem", MEEM KAF TEH BEH, ktb, kRoot, 0, 0, {1, 0, 4}},
      {"article", ALEF LAM KAF TEH ALEF BEH, ktb, kRoot, 0, 0, {1, 0, 6}},
      {"teh marbuta after", MEEM KAF TEH BEH TMARB, ktb, kRoot, 0, 0, {1, 0, 5}},
      {"prefix and suffixes", YEH KAF TEH BEH WAW NOON, ktb, kRoot, 0, 0, {1, 0, 6}},
      {"radicals out of order", BEH KAF TEH, ktb, kRoot, 0, 0, kNone},
      {"reh may not precede the first radical", MEEM REH KAF TEH BEH, ktb, kRoot, 0, 0, kNone},
      {"dal may not follow the first radical", KAF DAL TEH BEH, ktb, kRoot, 0, 0, kNone},
      {"the second word", SEEN SP KAF TEH ALEF BEH, ktb, kRoot, 0, 0, {1, 2, 6}},
      {"weak second radical as alef", QAF ALEF LAM, qwl, kRoot, 0, 0, {1, 0, 3}},
      {"weak second radical dropped", QAF LAM, qwl, kRoot, 0, 0, {1, 0, 2}},
      {"weak second radical present", QAF WAW LAM, qwl, kRoot, 0, 0, {1, 0, 3}},
      {"weak second radical after a prefix", MEEM QAF ALEF LAM, qwl, kRoot, 0, 0, {1, 0, 4}},
      {"geminate with shadda", MEEM DAL SHADDA, mdd, kRoot, 0, 0, {1, 0, 3}},
      {"geminate written twice", MEEM DAL DAL, mdd, kRoot, 0, 0, kNone},
      {"hamza on alef", SEEN AHA LAM, shl, kRoot, 0, 0, {1, 0, 3}},
      {"hamza on waw", SEEN WHA ALEF LAM, shl, kRoot, 0, 0, {1, 0, 4}},
      // The root is read from the pattern: marks and later alefs dropped,
      // seated hamzas read as hamza.
      {"pattern with marks and alef",
       MEEM KAF TEH BEH,
       KAF FATHA ALEF TEH BEH,
       kRoot,
       0,
       0,
       {1, 0, 4}},
      {"pattern with a seated hamza", SEEN WHA ALEF LAM, SEEN AHA LAM, kRoot, 0, 0, {1, 0, 4}},
      {"a word cut at the start", MEEM KAF TEH BEH, ktb, kRoot, 0, 1, {1, 1, 4}},
      {"backward: the last word",
       KAF TEH BEH SP MEEM KAF TEH BEH,
       ktb,
       kRoot | ARABIC_SEARCH_BACKWARD,
       8,
       8,
       {1, 4, 8}},
      {"backward: a word cut at the index",
       KAF TEH BEH SP MEEM KAF TEH BEH,
       ktb,
       kRoot | ARABIC_SEARCH_BACKWARD,
       3,
       8,
       {1, 0, 3}},
      {"Latin is no word", u"ktb", ktb, kRoot, 0, 0, kNone},
  });
}

// Match judges one whole word against a root and returns 1 or 0; it reports no positions. U+0670
// lies beyond U+0652 as U+06A9 does, but it is passed over as a mark, so the two rows have
// different results.
TEST(ArabicSearch, RootTest) {
  const Units ktb = U(KAF TEH BEH);
  const struct {
    std::u16string_view word;
    int expected;
  } cases[] = {
      {KAF TEH BEH, 1},
      {KAF TEH BEH u"\u0670", 1}, // superscript alef is a mark
      {KAF TEH BEH DAL, 0},       // dal may not follow the last radical
      {KAF TEH BEH u"\u06A9", 0}, // letters beyond U+0652 stand nowhere
      {ALEF LAM KAF TEH BEH, 1},  // article
      {ALEF FATHA LAM KAF TEH BEH, 1},
      {ALEF LAM, 0}, // an article with nothing after it is no article
  };
  // The words have no printable label, so a failure is reported by the row's number, counted from
  // zero.
  int row = 0;
  for (const auto& c : cases) {
    const Units w = U(c.word);
    EXPECT_EQ(QD_UTIL::Match(ktb.data(), 3, w.data(), static_cast<int>(w.size())), c.expected)
        << "row " << row;
    ++row;
  }
  // An empty word or an empty root is no match, and here it gives 0 rather than an error code.
  EXPECT_EQ(QD_UTIL::Match(ktb.data(), 3, nullptr, 0), 0);
  EXPECT_EQ(QD_UTIL::Match(ktb.data(), 0, ktb.data(), 3), 0);
}

// A rejected call returns -1, which differs from the 0 of a valid search that finds nothing. Each
// row breaks one condition and keeps the rest valid, so a failure points to the check concerned.
TEST(ArabicSearch, InvalidCallsLeaveTheResultUntouched) {
  const Units text = U(BEH ALEF BEH);
  const Units pattern = U(BEH ALEF);
  // The parentheses matter: this makes 21 units of BEH, whereas braces would make a vector of two
  // units.
  const Units longRoot(21, 0x0628);
  const int n = static_cast<int>(text.size());
  const struct {
    const char* what;
    int version;
    const unsigned short* text;
    int textLength;
    const unsigned short* pattern;
    int patternLength;
    int index;
    int start;
    int flags;
  } cases[] = {
      {"version 0", 0, text.data(), n, pattern.data(), 2, 0, 0, 0},
      {"version 2", 2, text.data(), n, pattern.data(), 2, 0, 0, 0},
      {"null text", 1, nullptr, n, pattern.data(), 2, 0, 0, 0},
      {"null pattern", 1, text.data(), n, nullptr, 2, 0, 0, 0},
      {"empty text", 1, text.data(), 0, pattern.data(), 2, 0, 0, 0},
      {"negative text length", 1, text.data(), -1, pattern.data(), 2, 0, 0, 0},
      {"empty pattern", 1, text.data(), n, pattern.data(), 0, 0, 0, 0},
      {"negative index", 1, text.data(), n, pattern.data(), 2, -1, 0, 0},
      {"index above start", 1, text.data(), n, pattern.data(), 2, 2, 1, 0},
      {"start beyond the text", 1, text.data(), n, pattern.data(), 2, 0, n + 1, 0},
      {"root of 21 units", 1, text.data(), n, longRoot.data(), 21, 0, 0, kRoot},
  };
  for (const auto& c : cases) {
    // The version travels in the result struct, so it is set from the row; the rejected call must
    // leave this field alone as well.
    arabic_search_result result{c.version, -7, -7};
    EXPECT_EQ(QD_UTIL::Arabic_search(c.text, c.textLength, c.pattern, c.patternLength, &result,
                                     c.index, c.start, c.flags),
              -1)
        << c.what;
    EXPECT_EQ(result.version, c.version) << c.what;
    EXPECT_EQ(result.start, -7) << c.what;
    EXPECT_EQ(result.end, -7) << c.what;
  }
  // This call stands outside the table because the loop passes the address of a real result for
  // every row.
  EXPECT_EQ(QD_UTIL::Arabic_search(text.data(), n, pattern.data(), 2, nullptr, 0, 0, 0), -1);
  // A root of 20 units is still valid, and a long literal pattern too.
  arabic_search_result result{1, -7, -7};
  // With the 21 units rejected in the table, this pins the limit for roots at exactly 20. The
  // return value is 0 because the call is valid but the text doesn't match.
  EXPECT_EQ(QD_UTIL::Arabic_search(text.data(), n, longRoot.data(), 20, &result, 0, 0, kRoot), 0);
  // The same 21 units pass here because the limit belongs to root mode. As a literal pattern they
  // are merely longer than the text, which gives 0.
  EXPECT_EQ(QD_UTIL::Arabic_search(text.data(), n, longRoot.data(), 21, &result, 0, 0, 0), 0);
  // start == length is valid: nothing is left to search.
  EXPECT_EQ(QD_UTIL::Arabic_search(text.data(), n, pattern.data(), 2, &result, 0, n, 0), 0);
  // The last three calls share this result, so the check shows that an unsuccessful valid search
  // doesn't write positions either.
  EXPECT_EQ(result.start, -7);
}

// Every prefix of text and pattern, every flag combination and every valid
// index and start: the sanitizer build fails on any read past a length, and
// a match always lies within the text (before the index, backward).
TEST(ArabicSearch, ReadsOnlyWithinTheLengths) {
  // The texts mix marks, tatweel, runs of white space, the article and Latin letters, so that many
  // prefixes stop in the middle of something the search would read on through. The first two units
  // of the first text, for example, end on a FATHA.
  const std::u16string_view texts[] = {
      BEH FATHA ALEF TATWEEL BEH SP SP KAF TEH SHADDA,
      ALEF LAM KAF TEH ALEF BEH FATHA,
      u"ab" SP u"\t" ALEF BEH,
  };
  const std::u16string_view patterns[] = {
      BEH FATHA ALEF BEH SHADDA KASRA,
      KAF TEH BEH,
      u"A" SP SP ALEF,
  };
  const int flagBits[] = {ARABIC_SEARCH_BACKWARD, ARABIC_SEARCH_IGNORE_CASE, kSkipMarks, kRoot,
                          ARABIC_SEARCH_ANCHORED, ARABIC_SEARCH_WHOLE_END};
  for (std::u16string_view fullText : texts) {
    for (std::u16string_view fullPattern : patterns) {
      // Prefixes begin at one unit because an empty text or pattern is rejected with -1, which the
      // ASSERT_GE below would count as a failure.
      for (size_t tn = 1; tn <= fullText.size(); ++tn) {
        for (size_t pn = 1; pn <= fullPattern.size(); ++pn) {
          // A new vector is built for each prefix so that its block ends exactly at the given
          // length. Passing a shorter length with the full text would leave readable units behind
          // it and hide an overrun.
          const Units t(fullText.begin(), fullText.begin() + tn);
          const Units p(fullPattern.begin(), fullPattern.begin() + pn);
          // Six flags give 2^6 = 64 combinations, one bit of combo for each entry of flagBits.
          // Combo 5 has bits 0 and 2 set, which means backward with marks skipped. A new flag
          // needs both bounds raised.
          for (int combo = 0; combo < 64; ++combo) {
            int flags = 0;
            for (int b = 0; b < 6; ++b) {
              if (combo & (1 << b)) flags |= flagBits[b];
            }
            const int n = static_cast<int>(tn);
            for (int index = 0; index <= n; ++index) {
              // The start is tried at the two ends of its valid range, index and n, which keeps
              // the number of calls near 211,000.
              for (int start : {index, n}) {
                arabic_search_result result{1, -7, -7};
                const int rc = QD_UTIL::Arabic_search(t.data(), n, p.data(), static_cast<int>(pn),
                                                      &result, index, start, flags);
                // All calls here are valid, so -1 is as wrong as a bad position. ASSERT stops at
                // the first failure instead of reporting the same fault thousands of times.
                ASSERT_GE(rc, 0);
                if (rc == 1) {
                  const int limit = (flags & ARABIC_SEARCH_BACKWARD) ? index : n;
                  ASSERT_LE(0, result.start);
                  ASSERT_LE(result.start, result.end);
                  ASSERT_LE(result.end, limit);
                }
              }
            }
          }
        }
      }
    }
  }
}

// The reference: fold the yeh forms (and the alef forms, for patterns of
// two units or more), drop tatweel (and, with 0x10000, the marks) on both
// sides, then search plainly.
class FoldedText {
 public:
  // Both members grow in step, so that folded unit k came from text position origin_[k]. BEH
  // TATWEEL ALEF folds to two units with the origins 0 and 2, and then the length 3.
  FoldedText(const std::u16string& text, bool dropMarks, bool foldAlef) {
    for (size_t i = 0; i < text.size(); ++i) {
      char16_t u = text[i];
      // Tatweel is dropped whatever dropMarks says, as the search passes over it in the text
      // without a flag.
      if (u == 0x0640 || (dropMarks && IsMark(u))) continue;
      if (u == 0x06CC) u = 0x064A;
      // U+0622, alef with madda, is left out on purpose: the search doesn't treat it as an alef
      // form, and folding it here would make the reference find more.
      if (foldAlef && (u == 0x0623 || u == 0x0625 || u == 0x0671)) u = 0x0627;
      folded_ += u;
      origin_.push_back(static_cast<int>(i));
    }
    // The extra entry lets Origin be asked for the end of a match that reaches the end of the
    // text.
    origin_.push_back(static_cast<int>(text.size()));
  }
  const std::u16string& folded() const { return folded_; }
  // The position may equal the folded length but not exceed it; there is no check. Asked for the
  // end of a match, this gives the place of the next kept unit, so dropped units after the last
  // letter count as part of the match, as they do in the search.
  int Origin(size_t folded_position) const { return origin_[folded_position]; }

  // Tatweel counts as a mark here, which the comparison at the end of the random test relies on.
  static bool IsMark(char16_t u) {
    return u == 0x0640 || (u >= 0x064B && u <= 0x0653) || u == 0x0670;
  }

 private:
  std::u16string folded_;
  std::vector<int> origin_; // the text position of each folded unit, then the length
};

std::u16string FromUtf8(const std::string& word) {
  const icu::UnicodeString s = icu::UnicodeString::fromUTF8(word);
  // The buffer of a UnicodeString need not end in a zero, so the length is passed; the units are
  // copied before s is destroyed.
  return std::u16string(s.getBuffer(), static_cast<size_t>(s.length()));
}

// Words of plain Arabic letters (no marks, no tatweel), two units or more.
std::vector<std::u16string> ArabicWords() {
  std::vector<std::u16string> words;
  size_t seen = 0;
  for (const std::string& word : qdtest::ReadHunspellWords("ar", "hunspell-ar")) {
    // The counter advances for each word read, before the filter below, so the sample is the words
    // 0, 61, 122 and so on, less those that aren't plain.
    if (seen++ % 61 != 0) continue; // a spread sample of the list
    std::u16string u = FromUtf8(word);
    bool plain = u.size() >= 2;
    // The range ends just before the first vowel mark, U+064B, and tatweel is the one unit inside
    // it that must be shut out. Words with Latin letters, hyphens or spaces fail as well.
    for (char16_t c : u) plain = plain && c >= 0x0621 && c <= 0x064A && c != 0x0640;
    if (plain) words.push_back(u);
  }
  return words;
}

// The word spelt with random alef and yeh forms, tatweel and, when asked,
// vowel marks.
std::u16string Vary(const std::u16string& word, bool marks, bool tatweel, std::mt19937& rng) {
  // These are the forms that the search takes as equal. Adding U+0622 would produce spellings that
  // it rightly doesn't find.
  static const char16_t kAlefs[] = {0x0627, 0x0623, 0x0625, 0x0671};
  static const char16_t kMarks[] = {0x064B, 0x064C, 0x064D, 0x064E, 0x064F,
                                    0x0650, 0x0651, 0x0652, 0x0653, 0x0670};
  std::u16string out;
  for (char16_t c : word) {
    if (c == 0x0627 || c == 0x0623 || c == 0x0625) c = kAlefs[rng() % 4];
    if (c == 0x064A && rng() % 2 == 0) c = 0x06CC;
    out += c;
    // A letter gets at most one tatweel and then at most one mark. When a flag is off, no random
    // number is drawn for it, so changing the flags changes the sequence that follows.
    if (tatweel && rng() % 5 == 0) out += u'\u0640';
    if (marks && rng() % 3 == 0) out += kMarks[rng() % 10];
  }
  return out;
}

TEST(ArabicSearch, AgreesWithAPlainSearchOnArabicWords) {
  const std::vector<std::u16string> words = ArabicWords();
  // This stops the test if the word list is missing or too short; an empty list would also make
  // the modulo below a division by zero.
  ASSERT_GT(words.size(), 1000u);
  // The seed is fixed, and the standard defines the sequence of mt19937, so a failing trial number
  // can be reproduced.
  std::mt19937 rng(20261227);
  int found = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    const bool marks = trial % 2 == 1;
    const int flags = marks ? kSkipMarks : 0;
    const std::u16string& word = words[rng() % words.size()];
    // Tatweel stands in the pattern only where marks are skipped too:
    // without 0x10000 a tatweel of the pattern is a letter to match.
    const std::u16string pattern = Vary(word, marks, marks, rng);
    std::u16string text;
    const int before = static_cast<int>(rng() % 6);
    const int after = static_cast<int>(rng() % 3);
    // The chosen word has zero to five words before it and zero to two after it, each separated by
    // one space. It is spelt anew in the text, so its forms usually differ from those of the
    // pattern.
    for (int k = 0; k < before + 1 + after; ++k) {
      if (!text.empty()) text += u' ';
      text += Vary(k == before ? word : words[rng() % words.size()], marks, true, rng);
    }

    // The text must be folded by the pattern's length and not its own, because that length decides
    // whether alef forms agree.
    const FoldedText t(text, marks, pattern.size() > 1);
    const FoldedText p(pattern, marks, pattern.size() > 1);
    // The random words before the chosen one may contain it too, so the expected place is the
    // first hit of the reference and not the place where the word was put.
    const size_t at = t.folded().find(p.folded());
    ASSERT_NE(at, std::u16string::npos);
    const Outcome got = Search(text, pattern, flags);
    ASSERT_EQ(got.rc, 1) << "trial " << trial;
    // The search may begin on a dropped unit before the reference's first.
    int start = got.start;
    // If a tatweel at 4 stands before the first matched letter at 5, the search may report 4 where
    // the reference says 5. Stepping over the dropped units makes the two comparable.
    while (start < static_cast<int>(text.size()) && FoldedText::IsMark(text[start]) &&
           (marks || text[start] == 0x0640)) {
      ++start;
    }
    EXPECT_EQ(start, t.Origin(at)) << "trial " << trial;
    // For BEH ALEF BEH TATWEEL and a space the origins are 0, 1, 2, 4, 5, so a match of three
    // folded units ends at 4, with the tatweel inside.
    EXPECT_EQ(got.end, t.Origin(at + p.folded().size())) << "trial " << trial;
    ++found;
  }
  EXPECT_EQ(found, 4000);
}

} // namespace
