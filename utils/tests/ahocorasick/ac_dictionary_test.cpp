// The Aho-Corasick dictionary against a naive search of every substring of
// random mixed-script texts, with each normalisation option; the quoted
// normalisation values; tags; and the space-skipping search.
#include "qd_ac_dictionary.h"
#include "qd_log.h"
#include "qd_xtransforms.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The pointer leads into the string's own storage, so it is valid only while the string lives and
// is not resized. It is not const because AddLexeme writes the normalised units back through it.
unsigned short* Units(std::u16string& s) { return reinterpret_cast<unsigned short*>(s.data()); }

QD_Char16Buf Buf(std::u16string& s) {
  return QD_Char16Buf(Units(s), static_cast<unsigned>(s.size()));
}

// The normalisation written out from its rules, for the naive search.
unsigned short Reference(unsigned short u, const AC_Options& o) {
  // Zero is returned before the control step, which would otherwise turn it into a space, as it is
  // below 0x20.
  if (u == 0) return 0;
  if (o.stripDiacritics) u = QD_UTIL::StripDiacritics16(u);
  if (o.foldWidth) u = QD_UTIL::ToGenericWidth16(u);
  // Most of the range moves up by 0x60, for example 0x3042 to 0x30A2. 0x3094, 0x3095 and 0x3097 to
  // 0x309C fall through unchanged, and the two iteration marks have targets of their own that do
  // not follow the offset.
  if (o.foldKana && u >= 0x3041 && u <= 0x309E) {
    if (u <= 0x3093 || u == 0x3096)
      u += 0x60;
    else if (u == 0x309D)
      u = 0x30F7;
    else if (u == 0x309E)
      u = 0x30F8;
  }
  if (o.foldCase) u = QD_UTIL::ToGenericCase16(u);
  if (o.mapControlsToSpace && u < 0x20) u = 0x20;
  return u;
}

// {start, length, match id}
using Hit = std::tuple<unsigned, unsigned, unsigned>;

// Runs one complete search and returns the hits in the order they were reported, since some tests
// compare that order as well. The skip flag is set before SearchInit so that it holds from the
// first unit.
std::vector<Hit> Search(const QD_AC_Dictionary& ac, std::u16string& text, bool skip = false) {
  AC_State state;
  state.skipSpaces = skip;
  ac.SearchInit(Buf(text), state);
  std::vector<Hit> hits;
  unsigned length, id, file, value;
  while (const unsigned short* at = ac.SearchPatterns(state, length, id, file, value)) {
    // The search returns a pointer into the text itself, so subtracting the start of the text
    // gives the index of the match.
    hits.emplace_back(static_cast<unsigned>(at - Units(text)), length, id);
    // Stops a search that would not end; the extra call after the loop then fails the test if
    // there are still matches to report.
    if (hits.size() > 100000) break;
  }
  EXPECT_EQ(ac.SearchPatterns(state, length, id, file, value), nullptr); // stays done
  return hits;
}

// Mixed scripts, with pairs that the options fold together.
const char16_t kAlphabet[] =
    u"abAB\u00e1\u00c1\u0430\u0410\u0439\u03b1\u0391"
    u"\uff41\uff21\u3042\u30a2\u309d\u30fd\u4e00 \u3000\t\u0001";

std::u16string RandomText(std::mt19937& rng, size_t n, size_t letters) {
  std::u16string s;
  for (size_t i = 0; i < n; ++i) s += kAlphabet[rng() % letters];
  return s;
}

TEST(ACDictionary, FindsWhatANaiveSearchFinds) {
  // The terminating zero of the literal is not a letter, hence the - 1; the random texts and
  // patterns contain no zero unit.
  const size_t letters = sizeof kAlphabet / sizeof kAlphabet[0] - 1;
  // The fixed seed repeats the same rounds on each run of a build, so the traced round number is
  // enough to find a failure again.
  std::mt19937 rng(42);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    AC_Options o(rng() % 2, rng() % 2, rng() % 2, rng() % 2, rng() % 2);
    // Few letters make many overlapping and nested occurrences.
    const size_t used = round % 3 == 0 ? letters : 3 + rng() % 6;
    // Rounds 0, 3, 6 and so on draw from the whole alphabet, the others from its first 3 to 8
    // units. With 3 these are a, b and A, which case folding reduces to two letters.
    std::u16string text = RandomText(rng, 200, used);
    std::vector<std::u16string> patterns;
    const size_t count = 1 + rng() % 30;
    for (size_t i = 0; i < count; ++i) {
      if (rng() % 2) {
        // A piece of the text itself is sure to occur at least once. Near the end substr cuts it
        // short: from index 198 of 200 it has at most two units, but never none.
        const size_t at = rng() % text.size();
        patterns.push_back(text.substr(at, 1 + rng() % 6));
      } else {
        patterns.push_back(RandomText(rng, 1 + rng() % 4, used));
      }
    }
    QD_AC_Dictionary ac(o);
    std::vector<std::u16string> stored; // the normalised patterns, by match id - 1
    for (size_t i = 0; i < patterns.size(); ++i) {
      // AddLexeme normalises its buffer in place, so it gets a copy and patterns[i] keeps the raw
      // units from which the expected form is computed.
      std::u16string p = patterns[i];
      ASSERT_EQ(ac.AddLexeme(static_cast<unsigned>(i % 3), Buf(p), static_cast<unsigned>(i)), 1);
      std::u16string expected;
      for (char16_t c : patterns[i]) expected += Reference(c, o);
      ASSERT_EQ(p, expected) << "the pattern buffer holds the normalised units";
      stored.push_back(p);
    }
    ASSERT_EQ(ac.PrepTree(), 1);

    // A pattern added twice is reported under its newer id only.
    std::map<std::u16string, unsigned> newest;
    // Later ids overwrite earlier ones because i ascends. Patterns that differ only before
    // normalisation count as duplicates too: with case folding, ab and AB share one key.
    for (size_t i = 0; i < stored.size(); ++i) newest[stored[i]] = static_cast<unsigned>(i + 1);
    std::u16string normal;
    for (char16_t c : text) normal += Reference(c, o);
    // A multiset leaves the order of the hits open but keeps their number, so an occurrence
    // reported twice fails the comparison.
    std::multiset<Hit> expected;
    for (size_t start = 0; start < text.size(); ++start)
      for (const auto& [p, id] : newest)
        if (normal.compare(start, p.size(), p) == 0 && start + p.size() <= text.size())
          expected.emplace(static_cast<unsigned>(start), static_cast<unsigned>(p.size()), id);

    const std::vector<Hit> hits = Search(ac, text);
    EXPECT_EQ(std::multiset<Hit>(hits.begin(), hits.end()), expected);
    // Left to right by end position.
    for (size_t i = 1; i < hits.size(); ++i)
      EXPECT_LE(std::get<0>(hits[i - 1]) + std::get<1>(hits[i - 1]),
                std::get<0>(hits[i]) + std::get<1>(hits[i]));
  }
}

// In abce the search follows abcd as far as abc, and bc, which ends there, must still be reported.
// In abcx it reports c at index 2, then has to leave abc for its suffix bc to complete bcx at
// index 1.
TEST(ACDictionary, SuffixOfALongerPartialMatchIsFound) {
  struct Case {
    std::vector<std::u16string> patterns;
    std::u16string text;
    std::vector<Hit> hits;
  } cases[] = {
      {{u"abcd", u"bc"}, u"abce", {{1, 2, 2}}},
      {{u"abcd", u"bcx", u"c"}, u"abcx", {{2, 1, 3}, {1, 3, 2}}},
      {{u"he", u"she", u"his", u"hers"}, u"ushers", {{1, 3, 2}, {2, 2, 1}, {2, 4, 4}}},
      {{u"abc"}, u"xabcx", {{1, 3, 1}}},
      {{u"aa"}, u"aaaa", {{0, 2, 1}, {1, 2, 1}, {2, 2, 1}}},
  };
  for (Case& c : cases) {
    QD_AC_Dictionary ac(AC_Options{});
    // Each p is a copy that is gone before PrepTree runs, so the dictionary has to work without
    // the pattern buffers from then on.
    for (auto p : c.patterns) ac.AddLexeme(0, Buf(p), 0);
    ac.PrepTree();
    // The order counts here: matches come by end position, and those with the same end longest
    // first, as she before he in ushers.
    EXPECT_EQ(Search(ac, c.text), c.hits) << c.patterns.size();
  }
}

// Puts one unit at a time through AddLexeme and reads the result from the pattern buffer, so no
// tree is needed. Rows with equal values pin down what an option must leave alone: 0x0419 keeps
// its mark when diacritics are stripped.
TEST(ACDictionary, NormalisationValues) {
  struct Case {
    unsigned short in, out;
    // The flags are positional: controls to space, case, diacritics, width, kana.
    AC_Options o;
  } cases[] = {
      {0x00C0, 0x0041, {false, false, true, false, false}},
      {0x00E9, 0x0065, {false, false, true, false, false}},
      {0x1E00, 0x0041, {false, false, true, false, false}},
      {0xFB1D, 0x05D9, {false, false, true, false, false}},
      {0x0419, 0x0419, {false, false, true, false, false}},
      {0x3000, 0x0020, {false, false, false, true, false}},
      {0xFF01, 0x0021, {false, false, false, true, false}},
      {0xFF5E, 0x007E, {false, false, false, true, false}},
      {0xFF61, 0x3002, {false, false, false, true, false}},
      {0xFFE0, 0x00A2, {false, false, false, true, false}},
      {0xFFEE, 0x25CB, {false, false, false, true, false}},
      {0x3041, 0x30A1, {false, false, false, false, true}},
      {0x3093, 0x30F3, {false, false, false, false, true}},
      {0x3096, 0x30F6, {false, false, false, false, true}},
      {0x3094, 0x3094, {false, false, false, false, true}},
      {0x3095, 0x3095, {false, false, false, false, true}},
      {0x3099, 0x3099, {false, false, false, false, true}},
      {0x309D, 0x30F7, {false, false, false, false, true}},
      {0x309E, 0x30F8, {false, false, false, false, true}},
      {0x0041, 0x0061, {false, true, false, false, false}},
      {0x0391, 0x03B1, {false, true, false, false, false}},
      {0x0410, 0x0430, {false, true, false, false, false}},
      {0x10A0, 0x2D00, {false, true, false, false, false}},
      {0x1E00, 0x1E01, {false, true, false, false, false}},
      {0x1F08, 0x1F00, {false, true, false, false, false}},
      {0x2160, 0x2170, {false, true, false, false, false}},
      {0x24B6, 0x24D0, {false, true, false, false, false}},
      {0x2C00, 0x2C30, {false, true, false, false, false}},
      {0x2C80, 0x2C81, {false, true, false, false, false}},
      {0xFF21, 0xFF41, {false, true, false, false, false}},
      {0x0009, 0x0020, {true, false, false, false, false}},
      {0x0041, 0x0041, {false, false, false, false, false}},
      // Steps in order: the width step makes a capital that the case step folds.
      {0xFF21, 0x0061, {false, true, false, true, false}},
      {0x00C9, 0x0065, {false, true, true, false, false}},
  };
  for (const Case& c : cases) {
    QD_AC_Dictionary ac(c.o);
    std::u16string p(1, static_cast<char16_t>(c.in));
    ac.AddLexeme(0, Buf(p), 0);
    EXPECT_EQ(static_cast<unsigned>(p[0]), c.out) << std::hex << c.in;
  }
}

// Patterns and text must be folded alike. In the kana case the pattern is the side that changes,
// 0x3072 becoming 0x30D2, while in the Jose case it is the accented letter in the text.
TEST(ACDictionary, FoldedPatternsMatchTheirVariants) {
  struct Case {
    AC_Options o;
    std::u16string pattern, text;
  } cases[] = {
      {{false, true, false, false, false}, u"ABC", u"xabc"},
      {{false, false, false, true, false}, u"a b", u"a\u3000b"},
      {{false, false, false, false, true},
       u"\u3072\u3089\u304c\u306a",
       u"\u30d2\u30e9\u30ac\u30ca"},
      {{false, false, true, false, false}, u"Jose", u"Jos\u00e9"},
  };
  for (Case& c : cases) {
    QD_AC_Dictionary ac(c.o);
    std::u16string p = c.pattern;
    ac.AddLexeme(0, Buf(p), 0);
    ac.PrepTree();
    EXPECT_EQ(Search(ac, c.text).size(), 1u);
  }
  QD_AC_Dictionary ac(AC_Options(false, true, false, false, false));
  std::u16string p = u"ABC";
  ac.AddLexeme(0, Buf(p), 0);
  EXPECT_EQ(p, u"abc");
}

TEST(ACDictionary, SearchOutputsAndEnd) {
  QD_AC_Dictionary ac(AC_Options{});
  std::u16string p = u"abc";
  EXPECT_EQ(ac.AddLexeme(4, Buf(p), 77), 1);
  // A null buffer with a nonzero length is refused with -51, and the dictionary stays usable.
  EXPECT_EQ(ac.AddLexeme(0, QD_Char16Buf(nullptr, 3), 0), -51);
  EXPECT_EQ(ac.PrepTree(), 1);
  std::u16string text = u"xabcx";
  AC_State state;
  ac.SearchInit(Buf(text), state);
  unsigned length = 0, id = 0, file = 0, value = 0;
  // The result points at the start of the match in the caller's text, not at its end. The 4 and 77
  // given to AddLexeme come back as file and value.
  EXPECT_EQ(ac.SearchPatterns(state, length, id, file, value), Units(text) + 1);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(id, 1u);
  EXPECT_EQ(file, 4u);
  EXPECT_EQ(value, 77u);
  EXPECT_EQ(ac.SearchPatterns(state, length, id, file, value), nullptr);
  EXPECT_EQ(state.done, 1u);
  // An empty text and an empty dictionary find nothing.
  std::u16string empty;
  EXPECT_TRUE(Search(ac, empty).empty());
  QD_AC_Dictionary none(AC_Options{});
  std::u16string blank;
  none.AddLexeme(0, Buf(blank), 0); // an empty pattern marks the root only
  none.PrepTree();
  EXPECT_TRUE(Search(none, text).empty());
}

TEST(ACDictionary, SpaceSkippingCoversRunsOfSpaces) {
  QD_AC_Dictionary ac(AC_Options(false, false, false, true, false));
  std::u16string p = u"new york";
  ac.AddLexeme(0, Buf(p), 0);
  ac.PrepTree();
  std::u16string text = u"in new \u3000 york";
  // The match covers indexes 3 to 12. Its length of 10 is measured in the text, so it exceeds the
  // 8 units of the pattern by the two extra spaces; the width option makes U+3000 count as one of
  // them.
  EXPECT_EQ(Search(ac, text, true), (std::vector<Hit>{{3, 10, 1}}));
  EXPECT_TRUE(Search(ac, text, false).empty());
}

TEST(ACDictionary, Tags) {
  QD_AC_Dictionary ac(AC_Options{});
  std::u16string person = u"PERSON", place = u"PLACE";
  QD_Char16Buf tag;
  EXPECT_EQ(ac.GetNETag(0, tag), -100);
  ac.AddIndex2NE(0, Buf(person));
  ac.AddIndex2NE(0, Buf(place)); // the first tag stays
  ac.AddIndex2NE(1, Buf(place));
  ASSERT_EQ(ac.GetNETag(0, tag), 1);
  // The tag comes back as the very buffer that was added, not as a copy, so the strings behind the
  // tags must outlive their use through the dictionary.
  EXPECT_EQ(tag.buffer, Units(person));
  EXPECT_EQ(tag.length, 6u);
  ASSERT_EQ(ac.GetNETag(1, tag), 1);
  EXPECT_EQ(tag.buffer, Units(place));
  EXPECT_EQ(ac.GetNETag(2, tag), -100);
}

TEST(ACDictionary, DumpWritesToTheInfoChannel) {
  std::vector<std::string> lines;
  void* saved = QD_Log::SaveChannelState();
  // The lambda captures nothing, so it can serve as a plain function pointer; the vector reaches
  // it through the context argument.
  QD_Log::NewChannel(QD_Log::kInfoChannel, &lines, [](void* context, int, const char* text) {
    static_cast<std::vector<std::string>*>(context)->push_back(text);
  });
  QD_Log::UnmuteChannel(QD_Log::kInfoChannel);
  QD_AC_Dictionary ac(AC_Options{});
  std::u16string tag = u"PERSON", p = u"\u00e9t";
  ac.AddIndex2NE(0, Buf(tag));
  ac.AddLexeme(0, Buf(p), 9);
  ac.PrepTree();
  ac.DumpDictionary();
  // Restored before the checks: a failing ASSERT leaves the function at once, and the channel
  // would be left with a pointer to the local vector.
  QD_Log::RestoreChannelState(saved);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "=== DumpTree ===\n");
  EXPECT_EQ(lines[1], "FileId=0 gazetteer name=PERSON\n");
  // Len counts UTF-16 units, two for this pattern, and the 9 is the value passed to AddLexeme.
  EXPECT_EQ(lines[2], "Node[0] Len=2 FileId=0 FileNameId 9\n");
  EXPECT_EQ(lines[3], ">>> Level 0\n");
  // Letters are dumped as UTF-8, so U+00E9 shows up as the two bytes C3 A9. The line may stand
  // anywhere in the output.
  bool letter = false;
  for (const auto& l : lines) letter |= l == "char=\xc3\xa9 ";
  EXPECT_TRUE(letter);
}

} // namespace
