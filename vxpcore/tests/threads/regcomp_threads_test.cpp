// qd_regcomp from eight threads at once, over patterns that reach the
// compiler's lazily built tables (character classes, case maps, names):
// each thread's outcome equals a serial run's. Run under ThreadSanitizer by
// the CI.
#include "qd_regex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;

const char16_t* const kPatterns[] = {
    u"[[:alpha:]]+\\d*",
    u"(?i)straße|ΣΊΣΥΦΟΣ",
    u"[[.hyphen.][=e=]]x",
    u"\\w+@\\w+\\.(com|org)",
    u"((a|b)*c){2,5}\\2",
    u"[\\u4e00-\\u9fff]{1,4}(?=x)",
    u"(?x) a b # comment\n c",
    u"***=a.b",
    u"[[:upper:][:digit:]]{3}",
    u"(",
    u"a{3,2}",
    u"[z-a]",
    u"\\m\\M\\y\\Y",
    u"(?:x|y)*?z",
};

// Compiles the patterns in order and joins code, subexpression count and message into one string,
// so rejected patterns are compared as strictly as accepted ones.
std::string Outcome(int flags) {
  std::string out;
  for (const char16_t* p : kPatterns) {
    const std::u16string pattern(p);
    // Zeroed so that re_nsub reads as 0 below if a failed compile leaves it unset.
    regex_t re{};
    const int code = qd_regcomp(&re, reinterpret_cast<const unsigned short*>(pattern.data()),
                                pattern.size(), flags);
    char message[96];
    qd_regerror(code, &re, message, sizeof message);
    out += std::to_string(code) + ":" + std::to_string(re.re_nsub) + ":" + message + ";";
    qd_regfree(&re);
  }
  return out;
}

} // namespace

TEST(RegcompThreads, EightCompilersAtOnceAgreeWithASerialRun) {
  for (int flags : {REG_ARE, REG_ARE | REG_ICASE, REG_EXTENDED}) {
    // Sized before the threads start: each thread appends only to its own element, and no
    // reallocation moves the strings meanwhile.
    std::vector<std::string> seen(kThreads);
    std::atomic<int> waiting(kThreads);
    std::vector<std::thread> pool;
    for (int t = 0; t < kThreads; ++t)
      pool.emplace_back([&, t] {
        // A start gate: the count falls from 8 to 0, and no thread compiles until the last one has
        // arrived, so the compilations overlap.
        waiting.fetch_sub(1);
        while (waiting.load() > 0) std::this_thread::yield();
        for (int round = 0; round < 5; ++round) seen[t] += Outcome(flags);
      });
    for (std::thread& thread : pool) thread.join();
    // The serial run follows the join, so in the first flags pass the threads, not this run, are
    // the first in this test to reach the lazily built tables.
    std::string serial;
    for (int round = 0; round < 5; ++round) serial += Outcome(flags);
    for (int t = 0; t < kThreads; ++t)
      EXPECT_EQ(seen[t], serial) << "flags " << flags << " thread " << t;
  }
}
