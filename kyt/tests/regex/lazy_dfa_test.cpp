// The lazy DFA driven directly: its state cache under its bound (automata
// whose deterministic form has far more states than the cache holds, over
// long texts) and the bounds of its two scans.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "qd_regexec.h"
#include "regex/executor.h"

namespace {

using namespace qd::kyt::internal;

// A compiled pattern and a working record over one text, as qd_regexec sets
// them up, so that single DFAs can be driven and inspected.
struct Harness {
  regex_t re{};
  std::u16string text;
  std::unique_ptr<RegExecutor> v = std::make_unique<RegExecutor>();

  Harness(const std::u16string& pattern, std::u16string t, int eflags) : text(std::move(t)) {
    EXPECT_EQ(qd_regcomp(&re, reinterpret_cast<const unsigned short*>(pattern.data()),
                         pattern.size(), REG_ARE),
              REG_OKAY);
    v->re = &re;
    v->g = re.re_prog;
    v->eflags = eflags;
    v->nmatch = 0;
    v->pmatch = nullptr;
    v->details = nullptr;
    v->start = reinterpret_cast<const chr*>(text.data());
    v->stop = v->start + text.size();
    v->err = 0;
    v->mem = nullptr;
    v->lacondepth = 0;
  }
  ~Harness() { qd_regfree(&re); }

  RegDfa* Dfa() { return newdfa(v.get(), &re.re_prog->tree->cnfa, &re.re_prog->cmap, nullptr); }
};

// Random a/b text; the pattern «(?:a|b)*a(?:a|b){11}» needs 2^12 DFA states.
std::u16string RandomAB(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::u16string t(n, u'a');
  for (char16_t& c : t) c = (rng() & 1) ? u'a' : u'b';
  return t;
}

const std::u16string kManyStates = u"(?:a|b)*a(?:a|b){11}";

TEST(DfaCache, ReplacesSetsOnLongTextsAndStaysCorrect) {
  const std::u16string text = RandomAB(200000, 7);
  // The longest match from 0 ends where the last 'a' with 11 characters
  // after it is followed; the shortest at the first such place.
  size_t longest_end = 0, shortest_end = 0;
  for (size_t e = 12; e <= text.size(); e++) {
    if (text[e - 12] == u'a') {
      longest_end = e;
      if (shortest_end == 0) shortest_end = e;
    }
  }
  ASSERT_GT(shortest_end, 0u);

  for (int eflags : {0, REG_SMALL}) {
    Harness h(kManyStates, text, eflags);
    RegDfa* d = h.Dfa();
    ASSERT_NE(d, nullptr);
    const int capacity = d->nssets;
    EXPECT_EQ(capacity, eflags == REG_SMALL ? 7 : 2 * d->nstates);

    const chr* end = longest(h.v.get(), d, h.v->start, h.v->stop, nullptr);
    ASSERT_EQ(h.v->err, 0);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(static_cast<size_t>(end - h.v->start), longest_end);
    EXPECT_EQ(d->nssused, capacity); // full, and never beyond
    EXPECT_GT(d->search, 0) << "sets were replaced";

    end = shortest(h.v.get(), d, h.v->start, h.v->start, h.v->stop, nullptr, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(static_cast<size_t>(end - h.v->start), shortest_end);
    EXPECT_EQ(d->nssused, capacity);
    freedfa(d);
  }
}

TEST(DfaCache, SearchOverALongTextGivesTheSameMatchWithASmallCache) {
  // A text where the match lies far in: only 'b's except one late 'a'.
  std::u16string text(300000, u'b');
  text[250000] = u'a';
  std::vector<regmatch_t> normal(1), small(1);
  regex_t re{};
  ASSERT_EQ(qd_regcomp(&re, reinterpret_cast<const unsigned short*>(kManyStates.data()),
                       kManyStates.size(), REG_ARE),
            REG_OKAY);
  const auto* t = reinterpret_cast<const unsigned short*>(text.data());
  ASSERT_EQ(qd_regexec(&re, t, text.size(), nullptr, 1, normal.data(), 0), REG_OKAY);
  ASSERT_EQ(qd_regexec(&re, t, text.size(), nullptr, 1, small.data(), REG_SMALL), REG_OKAY);
  qd_regfree(&re);
  EXPECT_EQ(normal[0].rm_so, 0);
  EXPECT_EQ(normal[0].rm_eo, 250012);
  EXPECT_EQ(small[0].rm_so, normal[0].rm_so);
  EXPECT_EQ(small[0].rm_eo, normal[0].rm_eo);
}

// An automaton with thousands of states and colours gets a cache within the
// byte limit instead of twice its states, and still matches.
TEST(DfaCache, LargeAutomataGetABoundedCache) {
  std::u16string literal;
  for (int i = 0; i < 3000; i++) literal += static_cast<char16_t>(0x4E00 + i);
  std::u16string text = u"\u0645\u062D\u0645\u062F " + literal + u" Li";
  Harness h(literal, text, 0);
  RegDfa* d = h.Dfa();
  ASSERT_NE(d, nullptr);
  EXPECT_GT(d->nstates, 3000);
  EXPECT_GT(d->ncolors, 3000);
  const size_t perset = sizeof(RegStateSet) + sizeof(uint32_t) * d->wordsper +
                        (sizeof(RegStateSet*) + sizeof(RegDfaArc)) * d->ncolors;
  EXPECT_LT(d->nssets, 2 * d->nstates);
  EXPECT_LE(static_cast<size_t>(d->nssets) * perset, size_t{32} << 20);
  const chr* end = longest(h.v.get(), d, h.v->start + 5, h.v->stop, nullptr);
  EXPECT_EQ(h.v->err, 0);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end - h.v->start, 5 + 3000);
  freedfa(d);

  std::vector<regmatch_t> m(1);
  ASSERT_EQ(qd_regexec(&h.re, reinterpret_cast<const unsigned short*>(text.data()), text.size(),
                       nullptr, 1, m.data(), 0),
            REG_OKAY);
  EXPECT_EQ(m[0].rm_so, 5);
  EXPECT_EQ(m[0].rm_eo, 3005);
}

// A search DFA whose cache is too small to pin its idle set (REG_SMALL's 7
// sets) may skip to the idle set's exits all the same, until that set is
// replaced: its skip must end there, and every scan must answer as the scans
// of a DFA that never skips, cold starts included.
TEST(DfaCache, ASkipInASmallCacheEndsWithItsIdleSet) {
  // 'x' begins a match. In runs of x, a and b the automaton goes through
  // more sets than the cache holds; runs of 'c' bring it back to the idle set.
  std::mt19937 rng(17);
  std::u16string text;
  while (text.size() < 20000) {
    const bool idle = rng() % 2 == 0;
    for (unsigned i = 0, n = 5 + rng() % 50; i < n; i++) text += idle ? u'c' : u"xab"[rng() % 3];
  }
  Harness h(u"x[ab]{3}", text, REG_SMALL);
  RegExecutor* v = h.v.get();
  RegDfa* skipping = newdfa(v, &h.re.re_prog->search, &h.re.re_prog->cmap, nullptr);
  RegDfa* stepping = newdfa(v, &h.re.re_prog->search, &h.re.re_prog->cmap, nullptr);
  ASSERT_NE(skipping, nullptr);
  ASSERT_NE(stepping, nullptr);
  ASSERT_EQ(skipping->nssets, 7);
  skipping->skip = 0; // as for a kept DFA past its first calls
  skipping->calls = 8;
  bool skipped = false, ended = false;
  int matches = 0;
  for (const chr* from = v->start; from < v->stop;) {
    const chr* cold = nullptr;
    const chr* stepcold = nullptr;
    const chr* end = shortest(v, skipping, from, from, v->stop, &cold, nullptr);
    if (skipping->skip == 1) skipped = true;
    if (skipped && skipping->skip == -1) ended = true;
    const chr* stepend = shortest(v, stepping, from, from, v->stop, &stepcold, nullptr);
    ASSERT_EQ(v->err, 0);
    ASSERT_EQ(end, stepend) << "from " << (from - v->start);
    ASSERT_EQ(cold, stepcold) << "from " << (from - v->start);
    if (end == nullptr) break;
    matches++;
    from = end + 1;
  }
  EXPECT_GT(matches, 100);
  EXPECT_TRUE(skipped);
  EXPECT_TRUE(ended) << "the idle set was never replaced";
  freedfa(skipping);
  freedfa(stepping);
}

} // namespace

namespace {

// The scans' bounds: `longest` returns an empty match where nothing extends
// it, `shortest` skips ends before its minimum and stops at its maximum.
TEST(DfaScan, BoundsOfTheScans) {
  struct Case {
    const char16_t* pattern;
    const char16_t* text;
    bool shortest_scan;
    int start, min, max; // max doubles as longest's stop
    int expected;        // -1: no match
  } cases[] = {
      {u"a*", u"baa", false, 0, 0, 3, 0},       {u"a*", u"aab", false, 0, 0, 3, 2},
      {u"a*", u"aaaa", false, 0, 0, 3, 3},      {u"a*", u"aaaa", true, 0, 0, 4, 0},
      {u"a*", u"aaaa", true, 0, 2, 4, 2},       {u"a*", u"aab", true, 0, 3, 3, -1},
      {u"ab|abcd", u"abcde", true, 0, 3, 5, 4}, {u"ab|abcd", u"abcde", false, 0, 0, 3, 2},
      {u"a$", u"a", false, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    Harness h(c.pattern, c.text, 0);
    RegDfa* d = h.Dfa();
    ASSERT_NE(d, nullptr);
    const chr* s = h.v->start;
    const chr* end = c.shortest_scan ? shortest(h.v.get(), d, s + c.start, s + c.min, s + c.max,
                                                nullptr, nullptr)
                                     : longest(h.v.get(), d, s + c.start, s + c.max, nullptr);
    EXPECT_EQ(end == nullptr ? -1 : static_cast<int>(end - s), c.expected)
        << "case #" << (&c - cases);
    freedfa(d);
  }
}

} // namespace
