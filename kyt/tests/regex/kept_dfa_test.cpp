// The DFAs a compiled expression keeps between qd_regexec calls: one record
// used for many texts in a row must answer every call exactly as a record
// compiled afresh for that call (whose DFAs start empty), slots and details
// included, also when the kept caches are full and replace their states,
// with every combination of the beginning/end-of-line flags, and when the
// previous call failed.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "qd_regexec.h"
#include "regex/executor.h"

namespace {

struct Outcome {
  int rc;
  std::vector<regmatch_t> slots;
  regmatch_t extend;
};

bool operator==(const Outcome& a, const Outcome& b) {
  if (a.rc != b.rc || a.extend.rm_so != b.extend.rm_so || a.extend.rm_eo != b.extend.rm_eo)
    return false;
  for (size_t i = 0; i < a.slots.size(); i++)
    if (a.slots[i].rm_so != b.slots[i].rm_so || a.slots[i].rm_eo != b.slots[i].rm_eo) return false;
  return true;
}

Outcome Match(const regex_t& re, const std::u16string& text, size_t nmatch, int eflags) {
  Outcome o{0, std::vector<regmatch_t>(nmatch, regmatch_t{-7, -7}), regmatch_t{-7, -7}};
  regdetail_t details{};
  o.rc = qd_regexec(&re, reinterpret_cast<const unsigned short*>(text.data()), text.size(),
                    &details, nmatch, nmatch > 0 ? o.slots.data() : nullptr, eflags);
  if (o.rc == REG_OKAY) o.extend = details.rm_extend;
  return o;
}

struct Compiled {
  regex_t re{};
  int rc;
  Compiled(const std::u16string& p, int cflags)
      : rc(qd_regcomp(&re, reinterpret_cast<const unsigned short*>(p.data()), p.size(), cflags)) {}
  ~Compiled() {
    if (rc == REG_OKAY) qd_regfree(&re);
  }
};

// Texts over a small alphabet (so that matches are frequent), some long
// enough to fill the caches of the larger automata.
std::vector<std::u16string> Texts() {
  std::mt19937 rng(62);
  const char16_t alphabet[] = u"abcxy \n\u0430\u0431";
  std::vector<std::u16string> out = {u"", u"a", u"\n", u"abcabc"};
  for (int i = 0; i < 120; i++) {
    std::u16string t;
    const int n = i % 10 == 0 ? 300 : static_cast<int>(rng() % 24);
    for (int k = 0; k < n; k++) t += alphabet[rng() % 10];
    out.push_back(t);
  }
  return out;
}

TEST(KeptDfa, ReusedRecordAnswersAsAFreshOne) {
  struct Case {
    const char16_t* pattern;
    int cflags;
  };
  const Case cases[] = {
      {u"a[bc]+", REG_ARE},
      {u"(a|b)(c|x)*y", REG_ARE},
      {u"^[abc]+ [xy]*$", REG_ARE | REG_NEWLINE},
      {u"\\m[a-c]\\w*\\M", REG_ARE},
      {u"(a|ab)(c|bcd)(d*)", REG_ARE},
      {u"[ab].{6}c", REG_ARE},                   // a DFA far larger than its cache
      {u"(?:a|b)*?c", REG_ARE},                  // shortest-preferring
      {u"a(?=b)", REG_ARE},                      // transitions that are never cached
      {u"\\m[a-c]\\w*(?= [xy])", REG_ARE},       // a lookahead's own kept DFA
      {u"(?=a(?!bx))\\w+|y(?![ab]*c)", REG_ARE}, // nested and negative lookaheads
      {u"[ab].{5}(?=[xy ])", REG_ARE},           // lookahead steps in an overflowing cache
      {u"(?:a|b(?=c)|x(?!y))+", REG_ARE},        // a lookahead on every other step
      {u"[\u0430\u0431]+(x|y)?", REG_ARE | REG_ICASE},
      {u"x*", REG_ARE},       // empty matches
      {u"(\\w)\\1", REG_ARE}, // back references
      {u"(a|b|ab)\\1*(c|x)", REG_ARE},
      {u"^(\\w+) \\1$", REG_ARE | REG_NEWLINE},
      {u"((a)|b)+?\\2", REG_ARE},
  };
  const std::vector<std::u16string> texts = Texts();
  const int eflagsets[] = {0, REG_NOTBOL, REG_NOTEOL, REG_NOTBOL | REG_NOTEOL};
  for (const Case& c : cases) {
    Compiled reused(c.pattern, c.cflags | REG_WANTDETAILS);
    ASSERT_EQ(reused.rc, REG_OKAY);
    for (size_t nmatch : {size_t{0}, size_t{1}, size_t{4}}) {
      for (size_t i = 0; i < texts.size(); i++) {
        const int eflags = eflagsets[i % 4];
        Compiled fresh(c.pattern, c.cflags | REG_WANTDETAILS);
        ASSERT_EQ(fresh.rc, REG_OKAY);
        const Outcome want = Match(fresh.re, texts[i], nmatch, eflags);
        const Outcome got = Match(reused.re, texts[i], nmatch, eflags);
        EXPECT_TRUE(got == want) << "pattern " << static_cast<const void*>(c.pattern) << " text "
                                 << i << " nmatch " << nmatch << ": rc " << got.rc << " want "
                                 << want.rc;
      }
    }
  }
}

// After a few calls the kept search DFA looks for the units that leave its
// idle set (one unit, or up to four ranges of units) with a vector search
// instead of stepping. Over long texts of several scripts in which those
// units are rare, cut at random places and matched with random room for
// slots, the reused record must still answer every call as a fresh one.
TEST(KeptDfa, SkipToTheIdleSetsExitsAnswersAsTheSteps) {
  // More than 256 colours: scans look colours up in the map, not in a table.
  std::u16string manycolours = u"(?:";
  for (char16_t c = 0x4E10; c < 0x4E10 + 2 * 260; c += 2) manycolours += c;
  manycolours += u")|[\u0621-\u064A]+";
  const char16_t* const patterns[] = {
      manycolours.c_str(),
      u"[\u0621-\u064A]+",                                  // one range
      u"[\u0410-\u042F\u0401][\u0430-\u044F]{3}",           // two
      u"[\u0621-\u064Axz\u4E00-\u4E80]+ ?y",                // four
      u"[ab\u0430\u0431\u0621q]c",                          // five: no skip
      u"\u0410\u043D[\u0430-\u044F]+",                      // one unit
      u"(?i)q[a-c]",                                        // two units
      u"^[\u0410-\u042F][\u0430-\u044F]+ \\w+$",            // line starts
      u"[\u0621-\u064A]",                                   // a small cache
      u"[\u0621-\u064A][^\u0621-\u064A]*[\u0621-\u064A]?x", // a class and its complement
  };
  // Mostly units that no pattern begins with, and now and then one that
  // several do, so that a skip crosses many 8-unit blocks and ends anywhere.
  const char16_t common[] = u"abcdefghijklmnop \n\u0430\u0431\u0432\u4E01\u4E90\u0660\u064B";
  const char16_t rare[] = u"xyzqQ\u0410\u0401\u043D\u0621\u0633\u064A\u4E00\u4E80\u042F";
  std::mt19937 rng(621);
  std::vector<std::u16string> texts;
  for (int i = 0; i < 60; i++) {
    std::u16string t;
    const int n = static_cast<int>(rng() % (i % 6 == 0 ? 700 : 90));
    const unsigned every = 2 + rng() % 40;
    for (int k = 0; k < n; k++)
      t += rng() % every == 0 ? rare[rng() % (std::size(rare) - 1)]
                              : common[rng() % (std::size(common) - 1)];
    texts.push_back(t);
  }
  const int eflagsets[] = {0, REG_NOTBOL, REG_NOTEOL, REG_NOTBOL | REG_NOTEOL};
  for (const char16_t* pattern : patterns) {
    for (int cflags : {REG_ARE, REG_ARE | REG_NEWLINE}) {
      Compiled reused(pattern, cflags | REG_WANTDETAILS);
      ASSERT_EQ(reused.rc, REG_OKAY);
      for (int round = 0; round < 3; round++) {
        for (size_t i = 0; i < texts.size(); i++) {
          const std::u16string& whole = texts[i];
          const size_t from = whole.empty() ? 0 : rng() % (whole.size() + 1);
          const size_t length = rng() % (whole.size() - from + 1);
          const std::u16string text = whole.substr(from, length);
          const size_t nmatch = rng() % 4;
          const int eflags = eflagsets[rng() % 4];
          Compiled fresh(pattern, cflags | REG_WANTDETAILS);
          ASSERT_EQ(fresh.rc, REG_OKAY);
          const Outcome want = Match(fresh.re, text, nmatch, eflags);
          const Outcome got = Match(reused.re, text, nmatch, eflags);
          EXPECT_TRUE(got == want) << "pattern " << static_cast<const void*>(pattern) << " text "
                                   << i << " from " << from << " length " << length << " nmatch "
                                   << nmatch << ": rc " << got.rc << " want " << want.rc;
        }
      }
    }
  }
}

// The search with back references spends a budget of work, and a kept
// cache makes it cheaper than a fresh one: the reused record must still end
// with REG_ESPACE exactly where a fresh one does, and answer exactly as it
// does just within the budget, whatever the calls before it left behind;
// the work it counts is the fresh record's, to the unit.
TEST(KeptDfa, ReusedRecordMeetsTheWorkBudgetAsAFreshOne) {
  const char16_t* const patterns[] = {u"((a+)\\2)+b", u"(a*)*\\1b", u"(a|aa)(\\1|b)*x"};
  std::vector<std::u16string> texts;
  for (int n : {0, 1, 5, 64, 150, 400, 2, 1000, 63, 9})
    for (const char16_t* tail : {u"", u"b", u"x", u"ab"})
      texts.push_back(std::u16string(static_cast<size_t>(n), u'a') + tail);
  for (const char16_t* pattern : patterns) {
    Compiled reused(pattern, REG_ARE);
    ASSERT_EQ(reused.rc, REG_OKAY);
    for (size_t i = 0; i < texts.size(); i++) {
      Compiled fresh(pattern, REG_ARE);
      ASSERT_EQ(fresh.rc, REG_OKAY);
      const Outcome want = Match(fresh.re, texts[i], 3, 0);
      const uint64_t wantwork = qd::kyt::internal::lastsearchwork();
      const Outcome got = Match(reused.re, texts[i], 3, 0);
      EXPECT_TRUE(got == want) << "pattern " << static_cast<const void*>(pattern) << " text " << i
                               << ": rc " << got.rc << " want " << want.rc;
      EXPECT_EQ(qd::kyt::internal::lastsearchwork(), wantwork)
          << "pattern " << static_cast<const void*>(pattern) << " text " << i;
    }
  }
}

} // namespace
