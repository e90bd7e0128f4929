// The regular-expression rewrite mechanism: reading the rules, parsing the
// templates, applying rules, and its errors, case by case.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_names/cleaner/regexp_mechanism.h"
#include "cleaner_test_support.h"
#include "qd_regex.h"

namespace {

using cleanertest::OneRule;
using cleanertest::S8;
using cleanertest::ThrownMessage;
using cleanertest::U8;
using QD_VORLIX::Regexp_Mechanism;

// Here the flag starts as false, so a case that expects true shows that Apply sets it.
struct Applied {
  std::string text;
  bool changed = false;
};

// The first group of the rules applied to the subject.
Applied ApplyFirst(const std::string& rules, const std::string& subject) {
  // The queue hands out a pointer to its mechanism, so the mechanism is declared first and
  // destroyed last.
  std::unique_ptr<Regexp_Mechanism> mechanism = Regexp_Mechanism::Create(rules);
  std::unique_ptr<QD_VORLIX::Queue> queue = mechanism->CreateQueue();
  EXPECT_FALSE(queue->Empty());
  Applied applied;
  applied.text = S8(queue->Apply(U8(subject), applied.changed));
  return applied;
}

TEST(RegexpMechanism, ReadsGroupsInDocumentOrderWithTheirPriorityAndConfidence) {
  // The root element may have any name, and an unknown element with nested text is skipped. The
  // groups vary in attribute order and in how they are closed, and those without rules still count
  // as groups.
  const std::string rules =
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<anything><note>ignored <b>text</b></note>\n"
      "<group priority=\"5\" confidence=\"certainty\"><exp><match>a</match><result>b</result>"
      "</exp></group>\n"
      "<group priority=\"-3\" confidence=\"high\"/>\n"
      "<group confidence=\"low\" priority=\"12\"></group>\n"
      "<group priority=\"0\" confidence=\"\"></group></anything>";
  std::unique_ptr<Regexp_Mechanism> mechanism = Regexp_Mechanism::Create(rules);
  EXPECT_EQ(mechanism->DescriptiveString(), "Regular expressions");
  EXPECT_FALSE(mechanism->OperatesOnWords());
  std::unique_ptr<QD_VORLIX::Queue> queue = mechanism->CreateQueue();
  EXPECT_EQ(queue->ParentMechanism(), mechanism.get());
  // Pairs of priority and confidence: certainty reads as 3, high as 2, low as 1, and an empty
  // confidence also as 1. The priorities 5, -3, 12, 0 are in neither rising nor falling order, so
  // a queue sorted by priority would fail.
  const std::vector<std::pair<int, int>> expected = {{5, 3}, {-3, 2}, {12, 1}, {0, 1}};
  for (const auto& [priority, confidence] : expected) {
    ASSERT_FALSE(queue->Empty());
    EXPECT_EQ(queue->TopPriority(), priority);
    EXPECT_EQ(static_cast<int>(queue->TopConfidence()), confidence);
    queue->Pop();
  }
  EXPECT_TRUE(queue->Empty());
  // Each queue starts again from the first group.
  EXPECT_EQ(mechanism->CreateQueue()->TopPriority(), 5);
}

TEST(RegexpMechanism, AppliesRulesAsTheirTextAndCapSay) {
  struct Case {
    std::string match, result, cap, subject, text;
    bool changed;
  };
  // An empty cap adds no attribute and means no limit, like the star. A cap of 2 turns xaxaxa into
  // xbxbxa, and a cap of 0 leaves both text and flag alone. A group that took no part in a match
  // inserts nothing: for ab with the template of group 2, the match of a yields nothing and that
  // of b yields b. Two backslashes in a template give one, and a single one at its end gives none.
  const std::vector<Case> cases = {
      {"a", "b", "", "aaaa", "bbbb", true},
      {"a", "b", " maxapplications=\"*\"", "aaaa", "bbbb", true},
      {"a", "b", " maxapplications=\"1\"", "aaaa", "baaa", true},
      {"a", "b", " maxapplications=\"2\"", "xaxaxa", "xbxbxa", true},
      {"a", "b", " maxapplications=\"0\"", "aaaa", "aaaa", false},
      {"z", "b", "", "aaaa", "aaaa", false},
      // White space inside match and result counts.
      {" a", "b ", "", "x a", "xb ", true},
      // Each search starts afresh where the last match ended, so the start
      // anchor matches there again.
      {"^a", "x", "", "aaba", "xxba", true},
      // An empty match at the start: the template before every character
      // and once at the end.
      {"^", "X", "", "ab", "XaXbX", true},
      {"(a)|(b)", "\\g<2>", "", "ab", "b", true},
      {"(a)(b)", "\\g<2>\\g<1>", "", "abab", "baba", true},
      {"a", "\\\\", "", "a", "\\", true},
      {"a", "c\\", "", "a", "c", true},
      // The vowel marks are allowed after every Arabic letter: alef lam
      // also matches alef fatha lam.
      {"\u0627\u0644", "", "", "\u0627\u064E\u0644\u0628", "\u0628", true},
      // A joined abd separated from the name after it.
      {"^(\u0639\u0628\u062F)(\u0627\u0644)", "\\g<1> \\g<2>", "",
       "\u0639\u0628\u062F\u0627\u0644\u0644\u0647", "\u0639\u0628\u062F \u0627\u0644\u0644\u0647",
       true},
      // Runs of tatweel dropped.
      {"(\u0640)+", "", "", "\u0645\u062D\u0640\u0640\u0645\u062F", "\u0645\u062D\u0645\u062F",
       true},
      // A final heh rewritten as teh marbuta.
      {"\u0647$", "\u0629", "", "\u0641\u0627\u0637\u0645\u0647", "\u0641\u0627\u0637\u0645\u0629",
       true},
  };
  for (const Case& c : cases) {
    // The cases share one loop, so the trace tells which rule and subject a failure belongs to.
    SCOPED_TRACE(c.match + " -> " + c.result + c.cap + " on " + c.subject);
    const Applied applied = ApplyFirst(OneRule(c.match, c.result, c.cap), c.subject);
    EXPECT_EQ(applied.text, c.text);
    EXPECT_EQ(applied.changed, c.changed);
  }
}

TEST(RegexpMechanism, GroupRunsItsRulesInOrderEachOnThePreviousOutput) {
  const std::string rules =
      "<r><group priority=\"1\" confidence=\"x\">"
      "<exp><match>a</match><result>b</result></exp>"
      "<exp><match>b</match><result>c</result></exp>"
      "<exp><match>q</match><result>z</result></exp></group></r>";
  // The first rule makes bb of ab, the second makes cc of that, and the third finds no q. Run in
  // the opposite order, the first two rules would give bc.
  EXPECT_EQ(ApplyFirst(rules, "ab").text, "cc");
  // The flag stays false only because none of the three rules finds a match.
  const Applied none = ApplyFirst(rules, "xyz");
  EXPECT_EQ(none.text, "xyz");
  EXPECT_FALSE(none.changed);
}

TEST(RegexpMechanism, HarakatizeMarksArabicLettersAndRepeatedS) {
  // The length is given explicitly: two brackets, five vowel marks and the star make 8 units.
  const qd_ustring marks(QD_VORLIX::HarakatRegexp, 8);
  EXPECT_EQ(S8(marks), "[\u0652\u064E\u064F\u0650\u0651]*");
  struct Case {
    std::string pattern;
    qd_ustring expected;
  };
  // The Arabic case tests both borders of the letter range: 0621 and 064A get the marks, while
  // their outer neighbours 0620 and 064B do not. A capital S gets them only when another capital S
  // stands right before it, so SSS has them after its second and third letter, and sS has none.
  const std::vector<Case> cases = {
      {"", U8("")},
      {"abc", U8("abc")},
      {"\u0621x\u064A\u064B\u0620",
       U8("\u0621") + marks + U8("x\u064A") + marks + U8("\u064B\u0620")},
      {"S", U8("S")},
      {"SSS", U8("SS") + marks + U8("S") + marks},
      {"sS", U8("sS")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(S8(QD_VORLIX::harakatize(U8(c.pattern))), S8(c.expected)) << c.pattern;
  }
}

// Gives the regex library's own text for a pattern that does not compile, so the expected messages
// below need not repeat its wording. It is meant for faulty patterns only, and one that compiles
// fails the check inside.
std::string RegcompError(const std::string& pattern) {
  regex_t re{};
  // The pattern is harakatized before compiling because the error text has to be the one for the
  // pattern in that form.
  const qd_ustring units = QD_VORLIX::harakatize(U8(pattern));
  const int code = qd_regcomp(&re, units.data(), units.size(), REG_EXTENDED | REG_AREFEATURES);
  EXPECT_NE(code, REG_OKAY);
  char text[1024];
  qd_regerror(code, &re, text, sizeof text);
  return text;
}

TEST(RegexpMechanism, MalformedRulesThrowTheirMessages) {
  const std::string malformed = "Malformed regular expression substitution string ";
  struct Case {
    std::string rules, message;
  };
  // Several template cases differ only in length. From the backslash on, the one with q12 has four
  // characters, fewer than the shortest complete reference, and is called unsupported; the one
  // with q123 has five and is told that the g part is missing. A letter in place of the group
  // number gets the same message as 0, and a reference to group 2 is too large for a pattern with
  // one group.
  const std::vector<Case> cases = {
      {"<r>\n<group priority=\"1\" confidence=\"x\">\n</r>",
       "XML error parsing regular expression configuration at line 3 column 2: mismatched tag"},
      {OneRule("(", ""), "Syntax error in regular expression '(': " + RegcompError("(")},
      {OneRule("a", "\\g<0>"), malformed + "\\g<0>; \\g<n>, n must be > 0."},
      {OneRule("a", "\\g<x>"), malformed + "\\g<x>; \\g<n>, n must be > 0."},
      {OneRule("(a)", "\\g<2>"),
       malformed + "\\g<2>; undefined \\g<n> references 2, which is too large."},
      {OneRule("a", "x\\q12"), malformed + "x\\q12; unsupported \\ sequence."},
      {OneRule("a", "\\q"), malformed + "\\q; unsupported \\ sequence."},
      {OneRule("a", "\\q123"), malformed + "\\q123; \\ not followed by g<ref>"},
      {OneRule("a", "\\gx12"), malformed + "\\gx12; \\g not followed by <ref>"},
      {OneRule("a", "\\g<>1"), malformed + "\\g<>1; empty \\g<ref>"},
      {OneRule("a", "\\g<12"), malformed + "\\g<12; \\g<ref> not terminated."},
      // Misplaced elements are refused with their line, and no mechanism is
      // made.
      {"<r>\n<exp><match>a</match></exp></r>",
       "Malformed regular expression configuration: \"exp\" outside a \"group\" at line 2"},
      {"<r><group confidence=\"high\"></group></r>",
       "Malformed regular expression configuration: \"group\" without \"priority\" at line 1"},
      {"<r>\n\n<group priority=\"1\"></group></r>",
       "Malformed regular expression configuration: \"group\" without \"confidence\" at line 3"},
      {"<r><group priority=\"1\" confidence=\"x\">\n<group priority=\"2\" confidence=\"x\">"
       "</group></group></r>",
       "Malformed regular expression configuration: \"group\" inside a \"group\" at line 2"},
      // The first error wins over a later XML error.
      {"<r><group priority=\"1\" confidence=\"x\"><exp><match>(</match></exp>",
       "Syntax error in regular expression '(': " + RegcompError("(")},
  };
  for (const Case& c : cases) {
    // The whole message is compared, so a change of wording, punctuation or line number in the
    // mechanism has to be made here too.
    EXPECT_EQ(ThrownMessage([&] { Regexp_Mechanism::Create(c.rules); }), c.message) << c.rules;
  }
}

TEST(RegexpMechanism, PatternOfTenGroupsThrowsWhenApplied) {
  // Create accepts the ten groups; the limit shows only when the rule is applied, so the exception
  // is expected from Apply.
  std::unique_ptr<Regexp_Mechanism> mechanism =
      Regexp_Mechanism::Create(OneRule("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "x"));
  std::unique_ptr<QD_VORLIX::Queue> queue = mechanism->CreateQueue();
  bool changed = true;
  EXPECT_EQ(ThrownMessage([&] { queue->Apply(U8("abcdefghij"), changed); }),
            "maxMatches (10) is too small, need 10");
  // Nine groups are fine.
  EXPECT_EQ(ApplyFirst(OneRule("(a)(b)(c)(d)(e)(f)(g)(h)(i)", "\\g<9>"), "abcdefghi").text, "i");
}

} // namespace
