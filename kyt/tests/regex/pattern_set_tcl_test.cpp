// The compiled expressions of a pattern set are usable for matching: the
// expanded patterns of a pattern document match sample texts with
// qd_regexec exactly as Tcl's regexp does on the same expanded patterns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qd_regexec.h"
#include "qd_vxp_netypes.h"
#include "qd_vxp_regexps.h"
#include "regex/tcl_reference.h"
#include "reference_program.h"
#include "tcl_shell.h"

namespace {

using regex_test::RegexCase;
using regex_test::RunTcl;
using regex_test::TclOutcome;

// A ${NAME} stands for the text of the define with that name, so ${D}{1,2} becomes [0-9]{1,2};
// YEAR holds ${D} itself, so references nest. The defines use only (?:...) groups, which keeps the
// capture numbers of an expression those of its own parentheses: the e-mail expression has two.
const char kPatterns[] =
    "<regexps>"
    "<define name='D'>[0-9]</define>"
    "<define name='SEP' lang='en'>[-./]</define>"
    "<define name='YEAR'>(?:19|20)${D}{2}</define>"
    "<define name='WORD' lang='en'>[[:alpha:]]+</define>"
    "<regexp type='TEMPORAL:DATE' lang='en'>\\m${D}{1,2}${SEP}${D}{1,2}${SEP}${YEAR}\\M</regexp>"
    "<regexp type='IDENTIFIER:EMAIL' lang='en'>(${WORD})@(${WORD}(?:\\.${WORD})+)</regexp>"
    "<regexp type='IDENTIFIER:MONEY' lang='en'>\\$\\s*${D}+(?:[.,]${D}{2})?</regexp>"
    "<regexp type='IDENTIFIER:PERCENT' lang='en'>${D}+(?:\\.${D}+)? ?%</regexp>"
    "<regexp type='PERSON' lang='en'>(?i)\\m(mr|mrs|dr)\\.?\\s+([[:upper:]]${WORD})</regexp>"
    "</regexps>";

// Near misses stand beside real matches: 1/2/3 is no date, because YEAR wants 19 or 20 and two
// more digits, and the $ before a comma has no digits after it.
const char16_t* const kTexts[] = {
    u"Due 12/05/2021, paid $ 30.50 to Dr. Smith.",      u"write to mary@example.co.uk or MR brown",
    u"growth of 7.5 % after 1.1.1999 and 31-12-2099",   u"nothing here: 1/2/3, $, mrs. lowercase",
    u"\u00e9t\u00e9 12.12.2012 \u0660\u0661 mrs Jones",
};

TEST(RegexecTcl, PatternSetExpressions) {
  ASSERT_TRUE(qdtest::ProgramInstalled(qdtest::kTclProgram, qdtest::kTclPackage));
  // The instance is shared by the whole process, so it is initialised only if nothing before this
  // test has done so.
  if (!QD_CNET::GetInstance()->isInitialized()) QD_CNET::GetInstance()->initBuiltIn();
  QD_Regexps set;
  x_REGEXP_OptionsParser reader(&set);
  ASSERT_EQ(reader.InitializeFromBuffer(kPatterns, sizeof kPatterns - 1), 1);
  const auto english = static_cast<QD_LanguageID_enum>(11);
  ASSERT_TRUE(set.Compile(english));
  const QD_Regexps::PerLangRegexes* entry = set.Get(english);
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->regexes.size(), 5u);

  // The two vectors run in parallel: cases[i] was built from expressions[i]. The pointers belong
  // to the set, which must outlive the loop that uses them.
  std::vector<RegexCase> cases;
  std::vector<const QD_Regexp*> expressions;
  for (const auto& regexp : entry->regexes) {
    ASSERT_TRUE(regexp->compiled);
    for (const char16_t* text : kTexts) {
      RegexCase c;
      c.pattern.assign(regexp->pattern.begin(), regexp->pattern.end());
      c.text = text;
      cases.push_back(c);
      expressions.push_back(regexp.get());
    }
  }
  const std::vector<TclOutcome> tcl = RunTcl(cases);
  ASSERT_EQ(tcl.size(), cases.size());
  int matches = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const regex_t* re = expressions[i]->re;
    std::vector<regmatch_t> slots(re->re_nsub + 1);
    const std::u16string& text = cases[i].text;
    const int rc = qd_regexec(re, reinterpret_cast<const unsigned short*>(text.data()), text.size(),
                              nullptr, slots.size(), slots.data(), 0);
    const std::string label =
        "case " + std::to_string(i) + " pattern " + qd_ustrtostr(expressions[i]->pattern);
    ASSERT_NE(tcl[i].kind, TclOutcome::Error) << label;
    ASSERT_NE(tcl[i].kind, TclOutcome::Hang) << label;
    if (tcl[i].kind == TclOutcome::NoMatch) {
      EXPECT_EQ(rc, REG_NOMATCH) << label;
      continue;
    }
    ++matches;
    ASSERT_EQ(rc, REG_OKAY) << label;
    ASSERT_EQ(tcl[i].slots.size(), slots.size()) << label;
    for (size_t s = 0; s < slots.size(); ++s) {
      EXPECT_EQ(slots[s].rm_so, tcl[i].slots[s].rm_so) << label << " slot " << s;
      EXPECT_EQ(slots[s].rm_eo, tcl[i].slots[s].rm_eo) << label << " slot " << s;
    }
  }
  // Without this bound the test would also pass if both sides matched nothing.
  EXPECT_GE(matches, 8); // the samples exercise every expression
}

} // namespace
