// qd_regexec on a hand-laid record: the arguments and record fields it
// checks before matching, and a first match through both DFAs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "qd_regexec.h"
#include "regex/hand_record.h"

namespace regex_test {
namespace {

// The only «a» is at offset 2, so a match on the whole text spans 2 to 3, and the first two units
// alone hold none.
const std::u16string kText = u"xxa";

int Exec(const regex_t* re, const unsigned short* text, size_t len, regdetail_t* details,
         size_t nmatch, regmatch_t* m, int eflags) {
  return qd_regexec(re, text, len, details, nmatch, m, eflags);
}

// The view carries no length, so callers pass one separately. They may pass less than the whole
// text to cut it short.
const unsigned short* T() { return reinterpret_cast<const unsigned short*>(kText.data()); }

TEST(RegexecRecord, FindsTheMatchOfAHandLaidRecord) {
  // The record's answer must be the same under each of these flag sets.
  for (int eflags : {0, REG_SMALL, REG_NOTBOL | REG_NOTEOL}) {
    HandRecord r;
    // The 7s are neither a correct offset here nor the -1 of an unset slot, so a slot left
    // unwritten fails the checks below.
    regmatch_t m[3] = {{7, 7}, {7, 7}, {7, 7}};
    ASSERT_EQ(Exec(&r.re, T(), kText.size(), nullptr, 3, m, eflags), REG_OKAY);
    EXPECT_EQ(m[0].rm_so, 2);
    EXPECT_EQ(m[0].rm_eo, 3);
    // Slots beyond the subexpressions are unset.
    EXPECT_EQ(m[1].rm_so, -1);
    EXPECT_EQ(m[2].rm_eo, -1);
    // A length of 2 leaves only «xx», which has no match although the «a» follows in the same
    // buffer.
    EXPECT_EQ(Exec(&r.re, T(), 2, nullptr, 1, m, eflags), REG_NOMATCH);
  }
}

TEST(RegexecRecord, DetailsGiveTheColdStartAndTheTextEnd) {
  HandRecord r;
  // With this flag in the program a call must supply a details record. The first call below passes
  // null and is refused, the second passes one and matches.
  r.prog.cflags |= REG_WANTDETAILS;
  regdetail_t details{{-7, -7}};
  regmatch_t m[1];
  EXPECT_EQ(Exec(&r.re, T(), kText.size(), nullptr, 1, m, 0), REG_INVARG);
  ASSERT_EQ(Exec(&r.re, T(), kText.size(), &details, 1, m, 0), REG_OKAY);
  EXPECT_EQ(details.rm_extend.rm_so, 2);
  EXPECT_EQ(details.rm_extend.rm_eo, 3);
}

// Each case damages the record or the arguments in one way.
struct BadInput {
  const char* what;
  // An empty function leaves the record intact, for the cases where only an argument is bad.
  std::function<void(HandRecord&)> damage;
  int expected;
  bool null_re = false;
  bool null_text = false;
  // Units claimed for the text, whatever the buffer really holds. The 2^31 case still passes the
  // three-unit buffer, so it relies on being refused before the text is read that far.
  size_t length = 3;
  bool null_slots = false;
};

TEST(RegexecRecord, RefusesBadArgumentsAndRecords) {
  // Trailing members are given by position and the rest keep their defaults: «true» after the
  // result sets null_re, «false, true» sets null_text.
  const BadInput cases[] = {
      {"null record", nullptr, REG_INVARG, true},
      {"null text", nullptr, REG_INVARG, false, true},
      {"record not compiled", [](HandRecord& r) { r.re.re_sig = 0; }, REG_INVARG},
      {"other character width", [](HandRecord& r) { r.re.re_unitsize = 1; }, REG_MIXED},
      {"no program", [](HandRecord& r) { r.re.re_prog = nullptr; }, REG_INVARG},
      {"program not packaged", [](HandRecord& r) { r.prog.magic = 0; }, REG_INVARG},
      {"details required", [](HandRecord& r) { r.prog.cflags |= REG_WANTDETAILS; }, REG_INVARG},
      {"never matches", [](HandRecord& r) { r.prog.info |= REG_INFO_IMPOSSIBLE; }, REG_NOMATCH},
      {"text of 2^31 units", nullptr, REG_INVARG, false, false, size_t{1} << 31},
      {"slots missing", nullptr, REG_INVARG, false, false, 3, true},
      {"no tree", [](HandRecord& r) { r.prog.tree = nullptr; }, REG_ASSERT},
      {"empty search automaton", [](HandRecord& r) { r.prog.search.nstates = 0; }, REG_ASSERT},
      {"colour outside the automaton", [](HandRecord& r) { r.prog.cmap.max = 6; }, REG_ASSERT},
      {"arc to a missing state", [](HandRecord& r) { r.searcharcs[11].to = 9; }, REG_ASSERT},
      {"bad lookahead arc",
       [](HandRecord& r) {
         r.searcharcs[11].co = 8;
         r.prog.search.flags = 1;
       },
       REG_ASSERT},
      {"back references without a retry memory",
       [](HandRecord& r) {
         r.prog.info |= REG_INFO_BACKREF;
         r.prog.ntree = 0;
       },
       REG_ASSERT},
  };
  for (const BadInput& c : cases) {
    // A fresh record for each case keeps one case's damage out of the next.
    HandRecord r;
    // Calling an empty std::function throws, hence the test first.
    if (c.damage) c.damage(r);
    regmatch_t m[2];
    const int got = Exec(c.null_re ? nullptr : &r.re, c.null_text ? nullptr : T(), c.length,
                         nullptr, 1, c.null_slots ? nullptr : m, 0);
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST(RegexecRecord, DissectingAnUnknownOperatorIsAnInconsistency) {
  HandRecord r;
  r.root.op = '?';
  regmatch_t m[2];
  // One slot needs no dissection; two do.
  EXPECT_EQ(Exec(&r.re, T(), kText.size(), nullptr, 1, m, 0), REG_OKAY);
  EXPECT_EQ(Exec(&r.re, T(), kText.size(), nullptr, 2, m, 0), REG_ASSERT);
}

// An iteration node over the record's «a» automaton, dissected by hand: its
// fields are checked before use, and without back references (where the
// compiler never puts one) it is an inconsistency.
TEST(RegexecRecord, IterationNodesOfAHandLaidRecord) {
  // `backref` and `child` say whether the program is marked as having back references and whether
  // the node gets a child. In `max`, 256 is accepted as no upper limit, while 300 is refused.
  struct Case {
    const char* what;
    bool backref;
    bool child;
    short min, max;
    int expected;
  } cases[] = {
      {"one repetition", true, true, 1, 1, REG_OKAY},
      {"unbounded", true, true, 1, 256, REG_OKAY},
      {"two repetitions of one letter", true, true, 2, 2, REG_NOMATCH},
      {"no back references", false, true, 1, 1, REG_ASSERT},
      {"no child", true, false, 1, 1, REG_ASSERT},
      {"minimum above maximum", true, true, 3, 2, REG_ASSERT},
      {"no repetition allowed", true, true, 0, 0, REG_ASSERT},
      {"maximum out of range", true, true, 1, 300, REG_ASSERT},
      {"negative minimum", true, true, -1, 1, REG_ASSERT},
  };
  for (const Case& c : cases) {
    HandRecord r;
    // The copy must be taken before the root becomes an iteration. Taken later, the child would be
    // an iteration node too.
    subre child = r.root; // the same automaton, one repetition
    child.retry = 2;
    r.root.op = '*';
    r.root.left = c.child ? &child : nullptr;
    r.root.min = c.min;
    // With min and max of 2, the one-unit range 2 to 3 would have to hold two repetitions that
    // each need an «a», so the result is REG_NOMATCH.
    r.root.max = c.max;
    // Kept above the child's retry number, 2.
    r.prog.ntree = 3;
    if (c.backref) r.prog.info |= REG_INFO_BACKREF;
    // Two slots are asked for so that the tree is dissected even in the case without back
    // references. With one slot that case would never reach the iteration node.
    regmatch_t m[2] = {{-7, -7}, {-7, -7}};
    EXPECT_EQ(Exec(&r.re, T(), kText.size(), nullptr, 2, m, 0), c.expected) << c.what;
    if (c.expected == REG_OKAY) {
      EXPECT_EQ(m[0].rm_so, 2) << c.what;
      EXPECT_EQ(m[0].rm_eo, 3) << c.what;
    }
  }
}

} // namespace
} // namespace regex_test
