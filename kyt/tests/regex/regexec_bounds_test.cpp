// Bounds of the search with back references: the memory stays linear in
// the pattern, and a budget of work set by the text's length ends the
// searches that would otherwise take time without bound, with REG_ESPACE,
// while small searches that backtrack a great deal are still answered.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "qd_regexec.h"
#include "reference_program.h"

#if !defined(__SANITIZE_ADDRESS__)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#define QD_CAPPED_ADDRESS_SPACE 1
#endif

namespace {

int Exec(const std::u16string& pattern, const std::u16string& text,
         std::vector<regmatch_t>* slots = nullptr) {
  regex_t re{};
  int rc = qd_regcomp(&re, reinterpret_cast<const unsigned short*>(pattern.data()), pattern.size(),
                      REG_ARE);
  if (rc != REG_OKAY) return 1000 + rc;
  std::vector<regmatch_t> own(re.re_nsub + 1);
  if (slots == nullptr) slots = &own;
  slots->resize(re.re_nsub + 1);
  rc = qd_regexec(&re, reinterpret_cast<const unsigned short*>(text.data()), text.size(), nullptr,
                  slots->size(), slots->data(), 0);
  qd_regfree(&re);
  return rc;
}

std::u16string Repeat(const std::u16string& piece, int n) {
  std::u16string out;
  for (int i = 0; i < n; i++) out += piece;
  return out;
}

} // namespace

// Searches whose backtracking grows as a power of the text: each ends,
// with its answer or with REG_ESPACE, never running on.
TEST(RegexecBounds, RunawayBacktrackingEndsWithItsAnswerOrESpace) {
  struct Case {
    std::u16string pattern;
    std::u16string text;
    int answer;  // the answer when the budget suffices
    int32_t end; // and the end of the match found
  } cases[] = {
      {u"((a+)\\2)+b", std::u16string(400, u'a'), REG_NOMATCH, -1},
      {u"((a+)\\2)+b", std::u16string(399, u'a') + u"b", REG_OKAY, 400},
      {u"((a*)\\2)*c", std::u16string(2000, u'a') + u"b", REG_NOMATCH, -1},
      {u"(a|aa)(\\1|b)*x", std::u16string(4000, u'a'), REG_NOMATCH, -1},
      {u"(a*)*\\1b", std::u16string(4000, u'a'), REG_NOMATCH, -1},
      {u"(a+)+\\1c", std::u16string(3000, u'a') + u"c", REG_OKAY, 3001},
  };
  for (const Case& c : cases) {
    std::vector<regmatch_t> slots;
    const int rc = Exec(c.pattern, c.text, &slots);
    const std::string where(c.pattern.begin(), c.pattern.end());
    EXPECT_TRUE(rc == c.answer || rc == REG_ESPACE) << where << ": " << rc;
    if (rc == REG_OKAY) {
      EXPECT_EQ(slots[0].rm_eo, c.end) << where;
    }
  }
}

// Small searches that backtrack a great deal are answered, and answered as
// Python's `re` answers them: the same match and first group. (On these
// texts the leftmost match has one end only, so the two engines' rules for
// choosing among ends cannot differ.)
TEST(RegexecPython, SmallBacktrackingSearchesAreAnswered) {
  struct Case {
    std::u16string pattern;
    std::u16string text;
  } cases[] = {
      {u"(a+)\\1b", std::u16string(199, u'a') + u"b"},
      {u"((a+)\\2)+b", std::u16string(29, u'a') + u"b"},
      {u"(a+)\\1\\1b", std::u16string(299, u'a') + u"b"},
      {u"(\\w+)\\1c", Repeat(u"ab", 152) + u"c"},
      {u"(\\w+)\\1c", std::u16string(304, u'a') + u"c"},
  };
  // One case a line: the pattern, a tab, the text; the answer is the match's
  // and the first group's spans, or "none".
  std::string input;
  for (const Case& c : cases)
    input += std::string(c.pattern.begin(), c.pattern.end()) + "\t" +
             std::string(c.text.begin(), c.text.end()) + "\n";
  const std::string program =
      "import re, sys\n"
      "for line in sys.stdin:\n"
      "    p, t = line.rstrip('\\n').split('\\t')\n"
      "    m = re.search(p, t)\n"
      "    print('none' if m is None else '%d %d %d %d' % (m.start(), m.end(), m.start(1), "
      "m.end(1)))\n";
  std::string output;
  ASSERT_TRUE(qdtest::RunReference({"python3", "-c", program}, "python3", input, &output));
  std::istringstream answers(output);
  for (const Case& c : cases) {
    const std::string where(c.pattern.begin(), c.pattern.end());
    std::string line;
    ASSERT_TRUE(std::getline(answers, line)) << where;
    std::vector<regmatch_t> slots;
    const int rc = Exec(c.pattern, c.text, &slots);
    ASSERT_EQ(rc, line == "none" ? REG_NOMATCH : REG_OKAY) << where << " on " << c.text.size();
    if (rc != REG_OKAY) continue;
    std::ostringstream ours;
    ours << slots[0].rm_so << ' ' << slots[0].rm_eo << ' ' << slots[1].rm_so << ' '
         << slots[1].rm_eo;
    EXPECT_EQ(ours.str(), line) << where << " on " << c.text.size();
  }
}

// A runaway on a long pattern gives up: «(a)\1» written 2,000 times on
// 4,000 units (which does match) spends its budget in the dissection's
// scans of ever longer automata, and ends with REG_ESPACE (the benchmark
// bench_regex_backrefs shows how soon); 500 of them on 1,000 units are
// answered (DeepTreesMatchInMemoryLinearInThePattern below).
TEST(RegexecBounds, LongChainOfPairsGivesUp) {
  EXPECT_EQ(Exec(Repeat(u"(a)\\1", 2000), std::u16string(4000, u'a')), REG_ESPACE);
}

// Within the budget the answers stay as they were (the comparisons with
// Tcl cover the short texts; these are long ones with a known answer).
TEST(RegexecBounds, LongSearchesWithinTheBudgetKeepTheirAnswers) {
  std::vector<regmatch_t> slots;
  ASSERT_EQ(Exec(u"((a+)\\2)+b", std::u16string(64, u'a') + u"b", &slots), REG_OKAY);
  EXPECT_EQ(slots[0].rm_so, 0);
  EXPECT_EQ(slots[0].rm_eo, 65);
  ASSERT_EQ(Exec(u"(a)\\1" + Repeat(u"(a)\\1", 50), std::u16string(102, u'a'), &slots), REG_OKAY);
  EXPECT_EQ(slots[0].rm_eo, 102);
}

#if defined(QD_CAPPED_ADDRESS_SPACE)
// «(a)\1» written 500 times: the dissection keeps no automaton per level of
// the tree (it kept two, several gigabytes in all), so it matches in a child
// process whose address space is capped at 512 MB above what it uses. (The
// sanitizers reserve address space of their own: AddressSanitizer's build
// leaves the case out, ThreadSanitizer's skips it.)
TEST(RegexecBounds, DeepTreesMatchInMemoryLinearInThePattern) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer reserves address space of its own: no cap can be set";
#endif
  const std::u16string pattern = Repeat(u"(a)\\1", 500);
  const std::u16string text = std::u16string(1000, u'a');
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit limit;
    limit.rlim_cur = limit.rlim_max =
        rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(512) << 20);
    setrlimit(RLIMIT_AS, &limit);
    std::vector<regmatch_t> slots;
    const int rc = Exec(pattern, text, &slots);
    _exit(rc == REG_OKAY && slots[0].rm_eo == 1000 ? 0 : 10 + rc);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the child crashed";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 + the result code";
}
#endif
