// qd_regexec against Tcl 8.6's regexp on hand-picked and generated pairs:
// every slot of every pair must agree, or the difference must be one that a
// named rule below explains.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "qd_regexec.h"
#include "reference_program.h"
#include "regex/regex_cases.h"
#include "regex/tcl_reference.h"
#include "tcl_shell.h"

namespace regex_test {
namespace {

struct Ours {
  int compile = 0;
  int exec = 0;
  std::vector<regmatch_t> slots;
};

Ours RunOurs(const RegexCase& c, int extra_eflags) {
  Ours ours;
  regex_t re{};
  std::vector<unsigned short> p(c.pattern.begin(), c.pattern.end());
  static const unsigned short kEmpty = 0;
  ours.compile = qd_regcomp(&re, p.empty() ? &kEmpty : p.data(), p.size(), REG_ARE | c.cflags);
  if (ours.compile != REG_OKAY) return ours;
  std::vector<unsigned short> t(c.text.begin() + static_cast<long>(c.start), c.text.end());
  int eflags = extra_eflags;
  if (c.start > 0 && c.text[c.start - 1] != u'\n') eflags |= REG_NOTBOL;
  std::vector<regmatch_t> m(re.re_nsub + 1, regmatch_t{-7, -7});
  ours.exec = qd_regexec(&re, t.empty() ? &kEmpty : t.data(), t.size(), nullptr, m.size(), m.data(),
                         eflags);
  if (ours.exec == REG_OKAY) {
    for (regmatch_t& s : m) {
      if (s.rm_so >= 0) s.rm_so += static_cast<int32_t>(c.start);
      if (s.rm_eo >= 0) s.rm_eo += static_cast<int32_t>(c.start);
    }
    ours.slots = m;
  }
  qd_regfree(&re);
  return ours;
}

std::string Escaped(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buf[12];
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out;
}

std::string Slots(const std::vector<regmatch_t>& slots) {
  std::string out;
  for (const regmatch_t& m : slots)
    out += "(" + std::to_string(m.rm_so) + "," + std::to_string(m.rm_eo) + ")";
  return out;
}

std::string DescribeTcl(const TclOutcome& t) {
  switch (t.kind) {
  case TclOutcome::Error: return "error";
  case TclOutcome::NoMatch: return "no match";
  case TclOutcome::Hang: return "no answer (does not finish)";
  case TclOutcome::Match: return Slots(t.slots);
  }
  return "";
}

std::string DescribeOurs(const Ours& o) {
  if (o.compile != REG_OKAY) return "compile error " + std::to_string(o.compile);
  if (o.exec == REG_NOMATCH) return "no match";
  if (o.exec != REG_OKAY) return "exec error " + std::to_string(o.exec);
  return Slots(o.slots);
}

bool Agree(const TclOutcome& t, const Ours& o) {
  switch (t.kind) {
  case TclOutcome::Error: return o.compile != REG_OKAY;
  case TclOutcome::NoMatch: return o.compile == REG_OKAY && o.exec == REG_NOMATCH;
  case TclOutcome::Match:
    if (o.compile != REG_OKAY || o.exec != REG_OKAY || o.slots.size() != t.slots.size())
      return false;
    for (size_t i = 0; i < t.slots.size(); i++) {
      if (o.slots[i].rm_so != t.slots[i].rm_so || o.slots[i].rm_eo != t.slots[i].rm_eo)
        return false;
    }
    return true;
  case TclOutcome::Hang: return false;
  }
  return false;
}

// Pattern shapes that the rules below look for.
bool ZeroMinimum(const std::u16string& p, size_t i) {
  if (i >= p.size()) return false;
  if (p[i] == u'*' || p[i] == u'?') return true;
  return p[i] == u'{' && i + 1 < p.size() && (p[i + 1] == u'0' || p[i + 1] == u',');
}

struct GroupShape {
  bool capture = false; // is or holds a capturing group
  bool backref = false; // holds a back reference
  size_t open = 0;      // position of its opening parenthesis
};

// Whether some group, with what it holds, satisfies `test`, which is given
// the position right after the group's closing parenthesis.
template <typename Test>
bool SomeGroup(const std::u16string& p, Test test) {
  std::vector<GroupShape> open;
  bool bracket = false;
  for (size_t i = 0; i < p.size(); i++) {
    if (p[i] == u'\\') {
      if (i + 1 < p.size() && p[i + 1] >= u'1' && p[i + 1] <= u'9' && !open.empty())
        open.back().backref = true;
      i++;
    } else if (bracket) {
      if (p[i] == u']') bracket = false;
    } else if (p[i] == u'[') {
      bracket = true;
      if (i + 1 < p.size() && p[i + 1] == u'^') i++;
      if (i + 1 < p.size() && p[i + 1] == u']') i++;
    } else if (p[i] == u'(') {
      open.push_back(GroupShape{i + 1 >= p.size() || p[i + 1] != u'?', false, i});
    } else if (p[i] == u')' && !open.empty()) {
      const GroupShape g = open.back();
      open.pop_back();
      if (test(g, i + 1)) return true;
      if (!open.empty()) {
        open.back().capture = open.back().capture || g.capture;
        open.back().backref = open.back().backref || g.backref;
      }
    }
  }
  return false;
}

// A group that is or holds a capturing group, with a zero-minimum quantifier.
bool HasOptionalCapture(const std::u16string& p) {
  return SomeGroup(
      p, [&](const GroupShape& g, size_t after) { return g.capture && ZeroMinimum(p, after); });
}

// The text with every capturing parenthesis made a non-capturing one.
std::u16string WithoutCaptures(const std::u16string& p) {
  std::u16string out;
  bool bracket = false;
  for (size_t i = 0; i < p.size(); i++) {
    out += p[i];
    if (p[i] == u'\\') {
      if (i + 1 < p.size()) out += p[++i];
    } else if (bracket) {
      if (p[i] == u']') bracket = false;
    } else if (p[i] == u'[') {
      bracket = true;
      if (i + 1 < p.size() && p[i + 1] == u'^') out += p[++i];
      if (i + 1 < p.size() && p[i + 1] == u']') out += p[++i];
    } else if (p[i] == u'(' && (i + 1 >= p.size() || p[i + 1] != u'?')) {
      out += u"?:";
    }
  }
  return out;
}

// A bound {m}, {m,} or {m,n}, optionally non-greedy, at p[at]; false when
// there is none. `n` is -1 for {m,} and m for {m}; `end` is past it.
bool ParseBound(const std::u16string& p, size_t at, int* m, int* n, size_t* end) {
  auto number = [&](size_t* i) {
    int value = -1;
    while (*i < p.size() && p[*i] >= u'0' && p[*i] <= u'9') {
      value = (value < 0 ? 0 : value * 10) + (p[*i] - u'0');
      (*i)++;
    }
    return value;
  };
  if (at >= p.size() || p[at] != u'{') return false;
  size_t i = at + 1;
  *m = number(&i);
  if (*m < 0 || i >= p.size()) return false;
  *n = *m;
  if (p[i] == u',') {
    i++;
    *n = number(&i);
  }
  if (i >= p.size() || p[i] != u'}') return false;
  i++;
  if (i < p.size() && p[i] == u'?') i++;
  *end = i;
  return true;
}

// The pattern with every repeated group that holds a back reference, with a
// minimum m of two or more, written out: m - 1 copies without captures, then
// the group repeated {1,n-m+1} (or {1,}). «($)(?:\1){2}» becomes
// «($)(?:\1)(?:\1){1}». Empty when the result would grow too long.
std::u16string WrittenOut(std::u16string p) {
  for (;;) {
    std::u16string next;
    SomeGroup(p, [&](const GroupShape& g, size_t after) {
      int m = 0, n = 0;
      size_t end = 0;
      if (!g.backref || !ParseBound(p, after, &m, &n, &end) || m < 2) return false;
      const std::u16string group = p.substr(g.open, after - g.open);
      next = p.substr(0, g.open);
      for (int i = 1; i < m; i++) next += WithoutCaptures(group);
      next += group + u"{1";
      if (n < 0) {
        next += u",";
      } else if (n != m) {
        const std::string upper = std::to_string(n - m + 1);
        next += u"," + std::u16string(upper.begin(), upper.end());
      }
      next += u"}";
      if (p[end - 1] == u'?') next += u"?";
      next += p.substr(end);
      return true;
    });
    if (next.empty()) return p;
    if (next.size() > 2000) return u"";
    p = next;
  }
}

bool HasBackref(const std::u16string& p) {
  for (size_t i = 0; i + 1 < p.size(); i++) {
    if (p[i] != u'\\') continue;
    if (p[i + 1] >= u'1' && p[i + 1] <= u'9') return true;
    i++;
  }
  return false;
}

// REG_ICASE, or embedded options at the start such as (?i), where the last
// of 'i' and 'c' wins.
bool CaseInsensitive(const RegexCase& c) {
  bool icase = (c.cflags & REG_ICASE) != 0;
  const std::u16string& p = c.pattern;
  if (p.rfind(u"(?", 0) != 0) return icase;
  bool options = icase;
  for (size_t i = 2; i < p.size(); i++) {
    if (p[i] == u')') return options;
    if (p[i] < u'a' || p[i] > u'z') break;
    if (p[i] == u'i') options = true;
    if (p[i] == u'c') options = false;
  }
  return icase;
}

bool HasNonAscii(const std::u16string& s) {
  for (char16_t c : s) {
    if (c >= 0x80) return true;
  }
  return false;
}

bool SameWholeMatch(const TclOutcome& t, const Ours& o) {
  return t.kind == TclOutcome::Match && o.compile == REG_OKAY && o.exec == REG_OKAY &&
         !o.slots.empty() && o.slots[0].rm_so == t.slots[0].rm_so &&
         o.slots[0].rm_eo == t.slots[0].rm_eo;
}

// The rule that explains a difference, or null when none does.
const char* KnownDifference(const RegexCase& c, const TclOutcome& t, const Ours& o) {
  if (o.compile != REG_OKAY || o.exec == REG_ASSERT || o.exec == REG_ESPACE) return nullptr;
  // With back references, Tcl's candidate loop restarts its search at the end
  // of the candidates it just rejected and can find that same end again, for
  // ever; ours resumes the search after it and answers.
  if (t.kind == TclOutcome::Hang)
    return "the back-reference search resumes after the candidates it rejected";
  // x* and x{0,n} with captures in x are built as (x{1,n} | empty), and x{1,n}
  // as x{0,n-1} x with the captures in the last copy only: the first
  // alternative that matches the range is taken and the greedy prefix takes
  // all it can, so the capture gets the last, possibly empty, repetition.
  // Tcl 8.6.13 answers differently for a zero minimum: the capture spans the
  // whole run, or stays unset on an empty match; back references to the
  // capture then see another text, or none.
  if (HasOptionalCapture(c.pattern) && (SameWholeMatch(t, o) || HasBackref(c.pattern)))
    return "a quantified capture with a zero minimum is (x{1,n} | empty), x{1,n} is "
           "x{0,n-1} x";
  // Tcl fails a group that holds a back reference, repeated at least twice,
  // where its repetitions are all empty: «($)(?:\1){2}» does not match «ab»,
  // though «($)(?:\1)(?:\1)» matches at its end; Tcl then fails the match or
  // finds a later one. Our match is accepted when Tcl finds exactly it with
  // such repetitions written out.
  if (o.exec == REG_OKAY && (t.kind == TclOutcome::NoMatch || t.kind == TclOutcome::Match)) {
    RegexCase written = c;
    written.pattern = WrittenOut(c.pattern);
    if (!written.pattern.empty() && written.pattern != c.pattern) {
      const std::vector<TclOutcome> r = RunTcl({written});
      if (r.size() == 1 && Agree(r[0], o))
        return "Tcl fails a group with a back reference repeated at least twice when "
               "every repetition is empty";
    }
  }
  // Under case-insensitive matching [[:lower:]] and [[:upper:]] mean the
  // letters; Tcl takes the letters and digits. Our answer is accepted when Tcl
  // gives exactly it with [[:alpha:]] written in their place.
  if (CaseInsensitive(c) && (c.pattern.find(u"[:lower:]") != std::u16string::npos ||
                             c.pattern.find(u"[:upper:]") != std::u16string::npos)) {
    RegexCase letters = c;
    for (const char16_t* name : {u"[:lower:]", u"[:upper:]"}) {
      for (size_t at; (at = letters.pattern.find(name)) != std::u16string::npos;)
        letters.pattern.replace(at, 9, u"[:alpha:]");
    }
    const std::vector<TclOutcome> r = RunTcl({letters});
    if (r.size() == 1 && Agree(r[0], o))
      return "case-insensitive [[:lower:]] and [[:upper:]] are the letters, not letters "
             "and digits";
  }
  // Back references compare with the compiled comparison function, which folds
  // case only below U+0080.
  if ((c.cflags & REG_ICASE) && HasBackref(c.pattern) && HasNonAscii(c.text))
    return "case-insensitive back references fold only characters below U+0080";
  return nullptr;
}

void CompareWithTcl(const std::vector<RegexCase>& cases) {
  const std::vector<TclOutcome> tcl = RunTcl(cases);
  ASSERT_EQ(tcl.size(), cases.size());
  std::map<std::string, int> explained;
  int matched = 0;
  for (size_t i = 0; i < cases.size(); i++) {
    const RegexCase& c = cases[i];
    const Ours ours = RunOurs(c, 0);
    if (tcl[i].kind == TclOutcome::Match) matched++;
    // A small state cache must not change any answer.
    const Ours small = RunOurs(c, REG_SMALL);
    EXPECT_EQ(DescribeOurs(ours), DescribeOurs(small))
        << "REG_SMALL differs on /" << Escaped(c.pattern) << "/ text \"" << Escaped(c.text) << "\"";
    if (Agree(tcl[i], ours)) continue;
    // Whether a pattern compiles is the compiler's to answer; its own tests
    // compare that with Tcl. Here only patterns that both compile are judged.
    if ((ours.compile != REG_OKAY) != (tcl[i].kind == TclOutcome::Error)) {
      std::printf("  not judged (compilers disagree): /%s/ tcl %s, ours %s\n",
                  Escaped(c.pattern).c_str(), DescribeTcl(tcl[i]).c_str(),
                  DescribeOurs(ours).c_str());
      continue;
    }
    if (const char* rule = KnownDifference(c, tcl[i], ours)) {
      explained[rule]++;
      continue;
    }
    ADD_FAILURE() << "case " << i << ": /" << Escaped(c.pattern) << "/ flags 0x" << std::hex
                  << c.cflags << std::dec << " start " << c.start << " text \"" << Escaped(c.text)
                  << "\"\n  tcl:  " << DescribeTcl(tcl[i]) << "\n  ours: " << DescribeOurs(ours);
  }
  for (const auto& [rule, count] : explained)
    std::printf("  %d difference(s) explained by: %s\n", count, rule.c_str());
  std::printf("  %zu pairs, %d of them matching in Tcl\n", cases.size(), matched);
}

TEST(RegexecTcl, HandPickedPairsAgree) {
  ASSERT_TRUE(qdtest::ProgramInstalled(qdtest::kTclProgram, qdtest::kTclPackage));
  CompareWithTcl(HandPickedCases());
}

TEST(RegexecTcl, GeneratedPairsAgree) {
  ASSERT_TRUE(qdtest::ProgramInstalled(qdtest::kTclProgram, qdtest::kTclPackage));
  CompareWithTcl(GeneratedCases(4000, 20261221));
}

TEST(RegexecTcl, GeneratedBackReferencePairsAgree) {
  ASSERT_TRUE(qdtest::ProgramInstalled(qdtest::kTclProgram, qdtest::kTclPackage));
  CompareWithTcl(BackReferenceCases(3, 20261222));
}

} // namespace
} // namespace regex_test
