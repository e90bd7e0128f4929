// The rewrite mechanism against Tcl's regsub: rules generated from the
// faker's Arabic names and from hunspell-ar's words (literal runs, groups,
// alternations, repeated groups; no anchors and nothing that matches the
// empty text, where the mechanism differs from regsub by design) applied to
// the names or words. The pattern is given to Tcl already harakatized, the
// template in Tcl's substitution syntax.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_names/cleaner/regexp_mechanism.h"
#include "cleaner_test_support.h"
#include "faker_names.h"
#include "hunspell_words.h"
#include "process_runner.h"
#include "reference_program.h"
#include "tcl_shell.h"

namespace {

using cleanertest::OneRule;
using cleanertest::S8;
using cleanertest::U8;

struct Rule {
  std::string match, result;
  bool once;
  // The names the rule was made from, which it surely matches.
  std::u16string from[2];
};

// Our template "\g<n>" is Tcl's "\n"; a literal "&" or backslash needs a
// backslash in Tcl.
std::string TclTemplate(const std::string& result) {
  std::string out;
  for (size_t i = 0; i < result.size(); ++i) {
    if (result.compare(i, 3, "\\g<") == 0) {
      out += "\\" + result.substr(i + 3, 1);
      i += 4;
    } else if (result.compare(i, 2, "\\\\") == 0) {
      out += "\\\\";
      ++i;
    } else if (result[i] == '&') {
      out += "\\&";
    } else {
      out += result[i];
    }
  }
  return out;
}

// Makes 300 rules from pieces of the texts, applies each to the two texts
// it came from and to eight others, and compares every output with Tcl's.
void ExpectRegsubAgrees(const std::vector<std::u16string>& names, unsigned seed) {
  std::mt19937 random(seed);
  const auto piece = [&](const std::u16string& name) {
    const size_t length = 1 + random() % std::min<size_t>(3, name.size());
    const size_t start = random() % (name.size() - length + 1);
    return S8(qd_ustring(name.begin() + static_cast<long>(start),
                         name.begin() + static_cast<long>(start + length)));
  };
  const std::vector<std::string> literals = {"\u0640", "&", "\\\\", "x", ""};
  std::vector<Rule> rules;
  for (int k = 0; k < 300; ++k) {
    const std::u16string& a = names[random() % names.size()];
    const std::u16string& b = names[random() % names.size()];
    const std::string p = piece(a);
    const std::string q = piece(b);
    const std::string literal = literals[random() % literals.size()];
    Rule rule;
    rule.once = random() % 4 == 0;
    switch (random() % 4) {
    case 0:
      rule.match = p;
      rule.result = literal;
      break;
    case 1:
      rule.match = "(" + p + ")(" + q + ")";
      rule.result = "\\g<2>" + literal + "\\g<1>";
      break;
    case 2:
      rule.match = "(" + p + ")|(" + q + ")";
      rule.result = "<\\g<2>" + literal + "\\g<1>>";
      break;
    default:
      rule.match = "(" + p + ")+";
      rule.result = literal + "\\g<1>";
      break;
    }
    rule.from[0] = a;
    rule.from[1] = b;
    rules.push_back(rule);
  }
  std::string input;
  std::vector<std::string> ours;
  size_t rewritten = 0;
  for (const Rule& rule : rules) {
    std::unique_ptr<QD_VORLIX::Regexp_Mechanism> mechanism = QD_VORLIX::Regexp_Mechanism::Create(
        OneRule(rule.match, rule.result, rule.once ? " maxapplications=\"1\"" : ""));
    const std::string tclPattern = S8(QD_VORLIX::harakatize(U8(rule.match)));
    for (int n = 0; n < 10; ++n) {
      const std::u16string& name = n < 2 ? rule.from[n] : names[random() % names.size()];
      const std::string subject = S8(qd_ustring(name.begin(), name.end()));
      bool changed = false;
      ours.push_back(S8(mechanism->CreateQueue()->Apply(U8(subject), changed)));
      rewritten += ours.back() != subject ? 1 : 0;
      input += tclPattern + "\t" + TclTemplate(rule.result) + "\t" + (rule.once ? "1" : "*") +
               "\t" + subject + "\n";
    }
  }
  const qdtest::ProcessResult run = qdtest::RunTclScript(
      "fconfigure stdin -encoding utf-8; fconfigure stdout -encoding utf-8\n"
      "while {[gets stdin line] >= 0} {\n"
      "  lassign [split $line \\t] p s cap subject\n"
      "  if {$cap eq {1}} { regsub -- $p $subject $s out } else { regsub -all -- $p $subject $s "
      "out }\n"
      "  puts $out\n"
      "}\n",
      {}, input);
  // The comparison means something only when many rules rewrite.
  EXPECT_GT(rewritten, ours.size() / 10);
  ASSERT_TRUE(qdtest::RanSuccessfully(run));
  const std::vector<std::string> tcl = qdtest::OutputLines(run.output);
  ASSERT_EQ(tcl.size(), ours.size());
  const std::vector<std::string> lines = qdtest::OutputLines(input);
  for (size_t i = 0; i < ours.size(); ++i) {
    EXPECT_EQ(ours[i], tcl[i]) << lines[i];
  }
}

TEST(RegexpMechanismTcl, AgreesWithRegsubOnFakerNames) {
  const std::vector<std::u16string> names = qdtest::FakerNames({"ar_AA", "ar_SA"});
  ASSERT_GT(names.size(), 20u);
  ExpectRegsubAgrees(names, 79);
}

// Words of the Arabic letters alone (the list also holds a few headings,
// Latin words and digits), 2,000 of them at random: longer and more varied
// than the names, with the article, clitics and final taa marbuta that the
// rules rewrite.
TEST(RegexpMechanismTcl, AgreesWithRegsubOnHunspellWords) {
  std::vector<std::u16string> words;
  for (const std::string& word : qdtest::ReadHunspellWords("ar", "hunspell-ar")) {
    const qd_ustring u = U8(word);
    if (!u.empty() && std::all_of(u.begin(), u.end(),
                                  [](unsigned short c) { return c >= 0x0621 && c <= 0x064A; }))
      words.emplace_back(u.begin(), u.end());
  }
  ASSERT_GT(words.size(), 100000u);
  std::mt19937 random(80);
  std::shuffle(words.begin(), words.end(), random);
  words.resize(2000);
  ExpectRegsubAgrees(words, 81);
}

} // namespace
