// The constraint passes walk the chain of states instead of listing them
// first, switching to a list once a step frees a state ahead of the walk.
// Each random pattern (anchors, word constraints, look-arounds, quantified
// groups of them, alternations) is compiled both ways, and the two programs
// must be the same in every colour, automaton, tree node and lookahead.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "qd_regex.h"
#include "qd_regex_program.h"
#include "regex/program_text.h"
#include "regex/nfa_constraint_passes.h"

namespace {

// The compile's result and, when it succeeded, the whole program (the
// passes never touch colours, so the map's table is not hashed).
std::string compiled(const std::u16string& pattern, int flags, bool listed) {
  qd::vxpcore::internal::constraint_passes_listed() = listed;
  std::string out = regex_test::compiled_text(pattern, flags, false);
  qd::vxpcore::internal::constraint_passes_listed() = false;
  return out;
}

// Random patterns rich in zero-width tests, so that the passes move
// constraints across many states and free states ahead of their walk.
class ConstraintPatterns {
 public:
  explicit ConstraintPatterns(unsigned seed) : rng_(seed) {}

  std::u16string pattern() { return sequence(0); }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // An atom, and whether a quantifier may follow it (not after a
  // constraint outside a group).
  std::u16string atom(int depth, bool* quantifiable) {
    static const char16_t* const letters[] = {u"a",     u"b",    u"x",   u"\u0628",      u".",
                                              u"[a-c]", u"[^b]", u"\\w", u"[[:alpha:]]", u"(?:)"};
    static const char16_t* const constraints[] = {u"^",     u"$",      u"\\y",   u"\\m",
                                                  u"\\M",   u"\\A",    u"\\Z",   u"(?=a)",
                                                  u"(?!b)", u"(?<=a)", u"(?<!x)"};
    *quantifiable = true;
    if (depth < 3 && pick(4) == 0) return group(depth + 1);
    if (pick(2) == 0) return letters[pick(sizeof letters / sizeof letters[0])];
    *quantifiable = false;
    return constraints[pick(sizeof constraints / sizeof constraints[0])];
  }

  std::u16string sequence(int depth) {
    std::u16string s;
    for (int n = 1 + pick(5); n > 0; n--) {
      bool quantifiable = false;
      s += atom(depth, &quantifiable);
      static const char16_t* const quantifiers[] = {u"",  u"",  u"",      u"*",
                                                    u"+", u"?", u"{1,3}", u"*?"};
      if (quantifiable) s += quantifiers[pick(8)];
    }
    return s;
  }

  std::u16string group(int depth) {
    std::u16string g = pick(2) ? u"(" : u"(?:";
    for (int n = 1 + pick(4); n > 0; n--) {
      g += sequence(depth);
      if (n > 1) g += u"|";
    }
    return g + u")";
  }

  std::mt19937 rng_;
};

TEST(ConstraintPasses, WalkingTheChainCompilesAsListingTheStates) {
  const int kFlagSets[] = {REG_ARE, REG_ARE | REG_NEWLINE, REG_ARE | REG_ICASE, REG_EXTENDED};
  ConstraintPatterns patterns(20261227);
  int compiled_ok = 0;
  for (int i = 0; i < 1000; i++) {
    const std::u16string p = patterns.pattern();
    for (int flags : kFlagSets) {
      const std::string walked = compiled(p, flags, false);
      const std::string listed = compiled(p, flags, true);
      std::string shown;
      for (char16_t c : p)
        shown += c < 0x80 ? std::string(1, char(c)) : "\\u" + std::to_string(unsigned(c));
      ASSERT_EQ(walked, listed) << "pattern " << shown << " flags " << flags;
      if (walked.rfind("rc 0", 0) == 0) compiled_ok++;
    }
  }
  EXPECT_GT(compiled_ok, 1200);
}

} // namespace
