// qd_regexec on compiled patterns: the slots, the execution flags, the
// details record and the slot counts, where Tcl offers no comparison.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qd_regexec.h"

namespace {

// A compiled pattern released with the test.
class Compiled {
 public:
  explicit Compiled(const std::u16string& pattern, int cflags = REG_ARE) {
    static const unsigned short kEmpty = 0;
    const auto* p = reinterpret_cast<const unsigned short*>(pattern.data());
    rc_ = qd_regcomp(&re_, pattern.empty() ? &kEmpty : p, pattern.size(), cflags);
  }
  ~Compiled() { qd_regfree(&re_); }
  Compiled(const Compiled&) = delete;
  Compiled& operator=(const Compiled&) = delete;

  int rc() const { return rc_; }
  const regex_t* re() const { return &re_; }

  int Exec(const std::u16string& text, std::vector<regmatch_t>* slots, int eflags = 0,
           regdetail_t* details = nullptr) const {
    static const unsigned short kEmpty = 0;
    const auto* t = reinterpret_cast<const unsigned short*>(text.data());
    return qd_regexec(&re_, text.empty() ? &kEmpty : t, text.size(), details, slots->size(),
                      slots->empty() ? nullptr : slots->data(), eflags);
  }

 private:
  regex_t re_{};
  int rc_ = 0;
};

std::string Slots(const std::vector<regmatch_t>& slots) {
  std::string out;
  for (const regmatch_t& m : slots)
    out += "(" + std::to_string(m.rm_so) + "," + std::to_string(m.rm_eo) + ")";
  return out;
}

struct SlotCase {
  const char16_t* pattern;
  const char16_t* text;
  int cflags;
  int eflags;
  size_t nmatch;
  int result;
  const char* slots; // expected slots when the result is REG_OKAY
};

// Expected values follow from the matching rules: leftmost match, then
// longest (or shortest) by the root's preference, subexpressions by their
// own preferences, -1 for what took no part.
TEST(Regexec, FillsEverySlot) {
  const SlotCase cases[] = {
      {u"(a)(b)?", u"a", REG_ARE, 0, 4, REG_OKAY, "(0,1)(0,1)(-1,-1)(-1,-1)"},
      {u"(a+)\\1", u"aaaa", REG_ARE, 0, 2, REG_OKAY, "(0,4)(0,2)"},
      {u"(a+)\\1", u"aaaaa", REG_ARE, 0, 2, REG_OKAY, "(0,4)(0,2)"},
      {u"(a)|b\\1", u"b", REG_ARE, 0, 2, REG_NOMATCH, ""},
      // A quantified back reference repeats the text its group captured, zero
      // times included; whatever its minimum, it fails where its group took no
      // part, while a group around it may be repeated zero times.
      {u"(.)\\1*", u"ab", REG_ARE, 0, 2, REG_OKAY, "(0,1)(0,1)"},
      {u"^(.)\\1*$", u"ab", REG_ARE, 0, 2, REG_NOMATCH, ""},
      {u"^(.)\\1{0,}?$", u"aaa", REG_ARE, 0, 2, REG_OKAY, "(0,3)(0,1)"},
      {u"(a*)\\1*b", u"b", REG_ARE, 0, 2, REG_OKAY, "(0,1)(0,0)"},
      {u"(a)|b\\1*", u"b", REG_ARE, 0, 2, REG_NOMATCH, ""},
      {u"(a)|b\\1?", u"b", REG_ARE, 0, 2, REG_NOMATCH, ""},
      {u"(a)|b(?:\\1)*", u"b", REG_ARE, 0, 2, REG_OKAY, "(0,1)(-1,-1)"},
      {u"(a+?)(a*)", u"aaa", REG_ARE, 0, 3, REG_OKAY, "(0,1)(0,1)(1,1)"},
      {u"(a*)(a+?)", u"aaa", REG_ARE, 0, 3, REG_OKAY, "(0,3)(0,2)(2,3)"},
      {u"x(.*?)y", u"xaayby", REG_ARE, 0, 2, REG_OKAY, "(0,4)(1,3)"},
      {u"(\u0436+)\\1", u"\u0436\u0436\u0436", REG_ARE, 0, 2, REG_OKAY, "(0,2)(0,1)"},
      {u"(a)(?=b)", u"acab", REG_ARE, 0, 2, REG_OKAY, "(2,3)(2,3)"},
      {u"a(?!b)", u"abac", REG_ARE, 0, 1, REG_OKAY, "(2,3)"},
      {u"\\m\\w+\\M", u" \u0418\u0432\u0430\u043D ", REG_ARE, 0, 1, REG_OKAY, "(1,5)"},
      {u"a\\Yb", u"a b ab", REG_ARE, 0, 1, REG_OKAY, "(4,6)"},
      // The execution flags.
      {u"^a", u"a", REG_ARE, 0, 1, REG_OKAY, "(0,1)"},
      {u"^a", u"a", REG_ARE, REG_NOTBOL, 1, REG_NOMATCH, ""},
      {u"^a", u"a\na", REG_ARE | REG_NLANCHOR, REG_NOTBOL, 1, REG_OKAY, "(2,3)"},
      {u"a$", u"a", REG_ARE, REG_NOTEOL, 1, REG_NOMATCH, ""},
      {u"a$", u"a\na", REG_ARE | REG_NLANCHOR, REG_NOTEOL, 1, REG_OKAY, "(0,1)"},
      {u"(a+)(b+)", u"xaabbb", REG_ARE, REG_SMALL, 3, REG_OKAY, "(1,6)(1,3)(3,6)"},
      // Slot counts: none, fewer than the subexpressions, more.
      {u"(a)(b)", u"ab", REG_ARE, 0, 0, REG_OKAY, ""},
      {u"(a)(b)", u"ab", REG_ARE, 0, 2, REG_OKAY, "(0,2)(0,1)"},
      {u"(a)\\1(b)", u"aab", REG_ARE, 0, 2, REG_OKAY, "(0,3)(0,1)"},
      {u"(a)\\1(b)", u"aab", REG_ARE, 0, 5, REG_OKAY, "(0,3)(0,1)(2,3)(-1,-1)(-1,-1)"},
      {u"(a)(b)", u"ab", REG_ARE | REG_NOSUB, 0, 3, REG_OKAY, "(-7,-7)(-7,-7)(-7,-7)"},
      // An expression that can never match.
      {u"a^b", u"a^b", REG_ARE, 0, 1, REG_NOMATCH, ""},
      // The empty expression matches the empty string at the start.
      {u"", u"abc", REG_ARE, 0, 1, REG_OKAY, "(0,0)"},
  };
  for (const SlotCase& c : cases) {
    Compiled re(c.pattern, c.cflags);
    const std::string where = "case #" + std::to_string(&c - cases);
    ASSERT_EQ(re.rc(), REG_OKAY) << where;
    std::vector<regmatch_t> slots(c.nmatch, regmatch_t{-7, -7});
    const int got = re.Exec(c.text, &slots, c.eflags);
    ASSERT_EQ(got, c.result) << where;
    if (got == REG_OKAY) {
      EXPECT_EQ(Slots(slots), c.slots) << where;
    }
  }
}

// Only the first 16 of 20 subexpressions are asked for and written.
TEST(Regexec, SixteenSlotsOfTwentySubexpressions) {
  std::u16string pattern, text;
  for (int i = 0; i < 20; i++) {
    pattern += u"(.)";
    text += static_cast<char16_t>(u'a' + i);
  }
  for (const std::u16string& p : {pattern, pattern + u"\\20"}) {
    Compiled re(p);
    ASSERT_EQ(re.rc(), REG_OKAY);
    std::vector<regmatch_t> slots(17, regmatch_t{-7, -7});
    const std::u16string t = p == pattern ? text : text + u"t";
    ASSERT_EQ(qd_regexec(re.re(), reinterpret_cast<const unsigned short*>(t.data()), t.size(),
                         nullptr, 16, slots.data(), 0),
              REG_OKAY);
    for (int i = 1; i < 16; i++) {
      EXPECT_EQ(slots[i].rm_so, i - 1);
      EXPECT_EQ(slots[i].rm_eo, i);
    }
    EXPECT_EQ(slots[16].rm_so, -7); // beyond the slot count: untouched
  }
}

// The details record spans from the cold start to the end of the text.
TEST(Regexec, DetailsRecordTheColdStart) {
  struct Case {
    const char16_t* pattern;
    const char16_t* text;
    int result;
    int so, eo;
  } cases[] = {
      {u"ab", u"xxab", REG_OKAY, 2, 4},
      {u"ab", u"xxa", REG_NOMATCH, 2, 3},
      {u"(a)\\1", u"xaa", REG_OKAY, 1, 3},
  };
  for (const Case& c : cases) {
    Compiled re(c.pattern, REG_ARE | REG_WANTDETAILS);
    ASSERT_EQ(re.rc(), REG_OKAY);
    std::vector<regmatch_t> slots(1);
    EXPECT_EQ(re.Exec(c.text, &slots), REG_INVARG) << "details are required";
    regdetail_t details{{-7, -7}};
    ASSERT_EQ(re.Exec(c.text, &slots, 0, &details), c.result);
    EXPECT_EQ(details.rm_extend.rm_so, c.so);
    EXPECT_EQ(details.rm_extend.rm_eo, c.eo);
  }
}

// With back references the caller's slots are written only on a match.
TEST(Regexec, BackReferenceFailureLeavesTheSlots) {
  Compiled re(u"(a)\\1");
  ASSERT_EQ(re.rc(), REG_OKAY);
  std::vector<regmatch_t> slots(2, regmatch_t{-7, -7});
  EXPECT_EQ(re.Exec(u"ab", &slots), REG_NOMATCH);
  EXPECT_EQ(Slots(slots), "(-7,-7)(-7,-7)");
}

// Many back references and tree nodes take the memory from the heap.
TEST(Regexec, LargeBackReferenceExpressions) {
  std::u16string pattern, text;
  for (int i = 0; i < 30; i++) {
    pattern += u"(a|b)";
    text += (i % 3 == 0) ? u'b' : u'a';
  }
  pattern += u"\\30\\1";
  Compiled re(pattern);
  ASSERT_EQ(re.rc(), REG_OKAY);
  std::vector<regmatch_t> slots(31);
  ASSERT_EQ(re.Exec(u"x" + text + u"ab", &slots), REG_OKAY);
  EXPECT_EQ(slots[0].rm_so, 1);
  EXPECT_EQ(slots[0].rm_eo, 33);
  EXPECT_EQ(slots[30].rm_so, 30);
}

// A repeated group with a back reference splits its range without a stack
// frame per repetition, and without trying every split when none works:
// «\1|\1\1» can cut a run of n letters in Fibonacci(n) ways. (The failing
// texts are shorter: a concatenation finds each of its midpoints with a scan
// of its own.)
TEST(Regexec, RepeatedBackReferenceGroupsOnLongTexts) {
  auto pairs = [](int n) {
    std::u16string t = u"a";
    for (int i = 0; i < n; i++) t += u"ab";
    return t;
  };
  const std::u16string run = u"a" + std::u16string(10000, u'a');
  struct Case {
    const char16_t* pattern;
    std::u16string text;
    int result;
    const char* slots;
  } cases[] = {
      {u"(a)(?:\\1b)+", pairs(100000), REG_OKAY, "(0,200001)(0,1)"},
      {u"(a)(?:(\\1)b)+$", pairs(100000), REG_OKAY, "(0,200001)(0,1)(199999,200000)"},
      {u"(a)(?:(\\1)b)+?", pairs(100000), REG_OKAY, "(0,3)(0,1)(1,2)"},
      {u"^(a|b)(?:\\1b)+$", pairs(10000) + u"bb", REG_NOMATCH, ""},
      {u"^(a|b)(?:\\1|\\1\\1)+$", run, REG_OKAY, "(0,10001)(0,1)"},
      {u"^(a|b)(?:\\1|\\1\\1)+$", run + u"b", REG_NOMATCH, ""},
      {u"^(a|b)(?:\\1|\\1\\1){2,}$", run + u"b", REG_NOMATCH, ""},
  };
  for (const Case& c : cases) {
    Compiled re(c.pattern);
    const std::string where(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern));
    ASSERT_EQ(re.rc(), REG_OKAY) << where;
    std::vector<regmatch_t> slots(re.re()->re_nsub + 1);
    ASSERT_EQ(re.Exec(c.text, &slots), c.result) << where;
    if (c.result == REG_OKAY) {
      EXPECT_EQ(Slots(slots), c.slots) << where;
    }
  }
}

} // namespace
