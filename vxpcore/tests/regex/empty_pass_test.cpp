// The optimiser's quick empty-arc pass against its general one. The pass's
// result decides which states survive and the order of every list, which
// everything after it builds on, so the quick pass must leave the very
// automaton the general settle loop leaves: same lists in the same order,
// same colour chains, same live chain, same recycled states, same counts.
// Random automata are checked right after the pass, and random patterns
// through the whole compiled program.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "qd_regex.h"
#include "qd_regex_program.h"
#include "regex/colormap.h"
#include "regex/nfa.h"
#include "regex/program_text.h"
#include "regex/test_compiler.h"

using namespace qd::vxpcore::internal;
using regex_test::TestCompiler;

namespace {

// Restores the quick pass when a check fails half-way.
struct QuickPass {
  explicit QuickPass(bool on) { quick_empty_pass(on); }
  ~QuickPass() { quick_empty_pass(true); }
  QuickPass(const QuickPass&) = delete;
  QuickPass& operator=(const QuickPass&) = delete;
};

constexpr int kColors = 5;

// One automaton, its states kept in the order they were made.
struct Graph : regex_test::TestAutomaton {
  std::vector<RegState*> states;

  Graph() : TestAutomaton(kColors) {
    for (RegState* s = nfa->states; s != nullptr; s = s->next) states.push_back(s);
  }

  int index(const RegState* s) const {
    for (size_t i = 0; i < states.size(); i++) {
      if (states[i] == s) return int(i);
    }
    return -1;
  }

  // Everything the pass may change, as text.
  std::string render() const {
    std::string out;
    auto put = [&](const RegArc* a) {
      out += std::string(1, char(a->type)) + std::to_string(a->co) + ":" +
             std::to_string(index(a->from)) + ">" + std::to_string(index(a->to)) + " ";
    };
    for (size_t i = 0; i < states.size(); i++) {
      const RegState* s = states[i];
      out += "s" + std::to_string(i) + " no" + std::to_string(s->no) + " " +
             std::to_string(s->nouts) + "/" + std::to_string(s->nins) + " out:";
      for (const RegArc* a = s->outs; a != nullptr; a = a->outchain) put(a);
      out += "in:";
      for (const RegArc* a = s->ins; a != nullptr; a = a->inchain) put(a);
      out += "\n";
    }
    for (size_t co = 0; co <= cm->max; co++) {
      out += "c" + std::to_string(co) + ":";
      for (const RegArc* a = cm->cd[co].arcs; a != nullptr; a = a->colorchain) put(a);
      out += "\n";
    }
    out += "live:";
    for (const RegState* s = nfa->states; s != nullptr; s = s->next)
      out += " " + std::to_string(index(s));
    out += " last " + std::to_string(index(nfa->slast)) + " n" + std::to_string(nfa->nlive);
    out += "\nrecycled:";
    for (const RegState* s = nfa->free; s != nullptr; s = s->next)
      out += " " + std::to_string(index(s));
    out += "\narcs:";
    for (int k = 0; k < 128; k++) {
      if (nfa->arcs_of_kind[k] != 0)
        out += " " + std::to_string(k) + "=" + std::to_string(nfa->arcs_of_kind[k]);
    }
    out +=
        " loops=" + std::to_string(nfa->constraint_selfloops) + " err=" + std::to_string(t.v.err);
    size_t freearcs = 0;
    for (const RegArc* a = nfa->freearcs; a != nullptr; a = a->outchain) freearcs++;
    out += " freearcs=" + std::to_string(freearcs) + "\n";
    return out;
  }
};

// Builds the same random automaton in each twin: alternation-like fans of
// empty arcs into and out of states with one arc on the far side (the
// shapes the quick pass merges at once), chains of empties, self-loops,
// duplicates waiting to meet, pre/post/init/final as ends, and plain and
// constraint arcs of a few colours between them.
void build(std::mt19937& rng, Graph& g) {
  auto pick = [&](size_t n) { return size_t(rng() % n); };
  RegNfa* nfa = g.nfa;
  auto fresh = [&] {
    RegState* s = newstate(nfa);
    g.states.push_back(s);
    return s;
  };
  auto any = [&] { return g.states[pick(g.states.size())]; };
  static const int kinds[] = {ARC_PLAIN, ARC_PLAIN, ARC_PLAIN, ARC_BOL,
                              ARC_EOL,   ARC_AHEAD, ARC_BEHIND};
  auto real = [&](RegState* from, RegState* to) {
    int kind = kinds[pick(sizeof kinds / sizeof kinds[0])];
    RegColor co =
        static_cast<RegColor>(kind == ARC_BOL || kind == ARC_EOL ? pick(2) : pick(kColors));
    newarc(nfa, kind, co, from, to);
  };
  newarc(nfa, ARC_EMPTY, 0, nfa->init, nfa->final);
  for (int round = int(pick(6)); round >= 0; round--) {
    RegState* lp = pick(3) == 0 ? nfa->init : fresh();
    RegState* rp = pick(3) == 0 ? nfa->final : fresh();
    if (lp != nfa->init) newarc(nfa, ARC_EMPTY, 0, any(), lp);
    if (rp != nfa->final) newarc(nfa, ARC_EMPTY, 0, rp, any());
    for (int b = 1 + int(pick(8)); b > 0; b--) {
      RegState* left = fresh();
      RegState* right = fresh();
      newarc(nfa, ARC_EMPTY, 0, lp, left);
      newarc(nfa, ARC_EMPTY, 0, right, rp);
      RegState* at = left;
      for (int n = int(pick(4)); n > 0; n--) {
        RegState* s = fresh();
        real(at, s);
        if (pick(4) == 0) real(at, s); // a parallel arc
        at = s;
      }
      if (pick(3) == 0) {
        newarc(nfa, ARC_EMPTY, 0, at, right);
      } else {
        real(at, right);
      }
    }
  }
  // Odd arcs anywhere: self-loops, back arcs, twins of arcs already there.
  for (int n = int(pick(12)); n > 0; n--) {
    RegState* x = any();
    RegState* y = pick(4) == 0 ? x : any();
    if (y == nfa->pre || x == nfa->post) continue;
    if (pick(2) == 0)
      newarc(nfa, ARC_EMPTY, 0, x, y);
    else
      real(x, y);
  }
}

TEST(EmptyPass, QuickPassLeavesTheAutomatonTheGeneralPassLeaves) {
  int merged = 0;
  for (unsigned seed = 1; seed <= 1500; seed++) {
    Graph quick;
    Graph general;
    std::mt19937 r1(seed);
    std::mt19937 r2(seed);
    build(r1, quick);
    build(r2, general);
    ASSERT_EQ(quick.render(), general.render()) << "seed " << seed;
    const int before = arcs_of(quick.nfa, ARC_EMPTY);
    // Now and then a budget that runs out on the way, leaving the rest to
    // the closure.
    const long budget = seed % 4 == 0 ? long(seed / 4 % 40) : -1;
    {
      QuickPass on(true);
      fixempties(quick.nfa, budget);
    }
    {
      QuickPass off(false);
      fixempties(general.nfa, budget);
    }
    merged += before - arcs_of(quick.nfa, ARC_EMPTY);
    ASSERT_EQ(quick.render(), general.render()) << "seed " << seed;
    ASSERT_EQ(arcs_of(quick.nfa, ARC_EMPTY), 0) << "seed " << seed;
  }
  EXPECT_GT(merged, 10000); // the fans were built and removed
}

// The compile's result and, when it succeeded, its whole program but the
// colour map's table (the pass never touches colours).
std::string compiled(const std::u16string& pattern, int flags, bool quick) {
  QuickPass pass(quick);
  return regex_test::compiled_text(pattern, flags, false);
}

// Random patterns: alternations at the top and nested, groups with and
// without capture, quantifiers of every form (nests of quantified empty
// groups among them, which run the step budget out), anchors, word
// boundaries, lookaheads, back references, brackets and letters of three
// scripts.
class Patterns {
 public:
  explicit Patterns(unsigned seed) : rng_(seed) {}

  std::u16string pattern() {
    std::u16string p = pick(3) == 0 ? u"^" : u"";
    p += pick(2) ? branches(0, 1 + pick(30)) : sequence(0);
    if (pick(3) == 0) p += u"$";
    return p;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  std::u16string word() {
    static const char16_t* const ranges[] = {u"ac", u"az", u"\u0621\u064a", u"\u0430\u0433"};
    const char16_t* r = ranges[pick(4)];
    std::u16string w;
    for (int n = 1 + pick(6); n > 0; n--) w += static_cast<char16_t>(r[0] + pick(r[1] - r[0] + 1));
    return w;
  }

  std::u16string atom(int depth) {
    static const char16_t* const atoms[] = {u"a",     u"b",           u"\u0628", u".",   u"[a-c]",
                                            u"[^b]",  u"[[:alpha:]]", u"^",      u"$",   u"(?:)",
                                            u"()",    u"\\y",         u"\\m",    u"\\M", u"\\1",
                                            u"(?=a)", u"(?!b)",       u"\\d",    u"\\w"};
    if (depth < 3 && pick(4) == 0) return group(depth + 1);
    return atoms[pick(sizeof atoms / sizeof atoms[0])];
  }

  std::u16string sequence(int depth) {
    std::u16string s;
    for (int n = pick(6); n > 0; n--) {
      if (pick(3) == 0) {
        s += word();
        continue;
      }
      s += atom(depth);
      static const char16_t* const quantifiers[] = {u"",  u"",      u"",    u"*",  u"+",
                                                    u"?", u"{0,2}", u"{2}", u"*?", u"{1,}"};
      s += quantifiers[pick(sizeof quantifiers / sizeof quantifiers[0])];
    }
    return s;
  }

  std::u16string branches(int depth, int n) {
    std::u16string s;
    for (int i = 0; i < n; i++) {
      s += i ? u"|" : u"";
      s += pick(2) ? word() : sequence(depth);
    }
    return s;
  }

  std::u16string group(int depth) {
    static const char16_t* const open[] = {u"(?:", u"(?:", u"("};
    static const char16_t* const after[] = {u"", u"", u"*", u"+", u"?", u"{0,3}"};
    return open[pick(3)] + branches(depth, 1 + pick(depth == 0 ? 12 : 4)) + u")" +
           after[pick(sizeof after / sizeof after[0])];
  }

  std::mt19937 rng_;
};

std::string printable(const std::u16string& p) {
  std::string out;
  for (char16_t c : p) {
    if (c < 0x80)
      out += static_cast<char>(c);
    else
      out += "\\u" + std::to_string(unsigned(c));
  }
  return out;
}

void expect_same(const std::u16string& pattern) {
  for (int flags : {REG_ARE, REG_EXTENDED, REG_ARE | REG_ICASE, REG_ARE | REG_NOSUB}) {
    ASSERT_EQ(compiled(pattern, flags, true), compiled(pattern, flags, false))
        << "flags " << flags << ", pattern " << printable(pattern);
  }
}

TEST(EmptyPass, PatternsCompileAsWithTheGeneralPass) {
  const char16_t* const fixed[] = {
      u"bin|ibn",
      u"^(?:bin|ibn)$",
      u"a|a|b",
      u"(?:a|a|bc)+x",
      u"x(?:a|)y",
      u"(?:a*|b)c",
      u"(?:\u0635|\u0635|\u0625\u063a)+",
      u"((((a*)*)*)*)*",
      u"(?:(?:)*)*(?:()+)*x",
      u"(a|b)\\1(?=c|d)",
      u"(a*)(?:(?:(\\1?))+){2,}\\1",
      u"(b?)(?:(?:\\1b*){0,2}){2,}",
      u"(?:(?:a?)+){2,}",
      u"^(?:(?:bbaa|b|[a-c](?:x[ab](?:)+[[:alpha:]]a|c)*)+)$",
  };
  for (const char16_t* p : fixed) expect_same(p);
  Patterns gen(62);
  for (int i = 0; i < 300; i++) expect_same(gen.pattern());
  std::mt19937 rng(1);
  std::u16string words = u"^(?:";
  for (int i = 0; i < 300; i++) {
    if (i) words += u'|';
    for (int n = 4 + int(rng() % 6); n > 0; n--) words += static_cast<char16_t>(u'a' + rng() % 26);
  }
  expect_same(words + u")$");
}

} // namespace
