// One compiled expression matched by eight threads at once, as qd_regexec.h
// allows: with and without back references, with the small state cache,
// on texts long enough to replace cached states. Each thread's matches equal
// a serial run's; the last expression is long enough that the automata of
// its tree's nodes are built on their first use, which the threads share.
// Run under ThreadSanitizer by the CI.
#include "qd_regexec.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;

std::u16string Text() {
  std::u16string t;
  for (int i = 0; i < 300; ++i) t += i % 7 ? u"abba cab " : u"Mary had a lamb lamb. ";
  return t;
}

std::string Matches(const regex_t& re, const std::u16string& text, int eflags) {
  std::string out;
  const auto* units = reinterpret_cast<const unsigned short*>(text.data());
  for (size_t start = 0; start < text.size(); start += 97) {
    regmatch_t m[4];
    const int r = qd_regexec(&re, units + start, text.size() - start, nullptr, 4, m, eflags);
    out += std::to_string(r);
    if (r == REG_OKAY)
      for (const regmatch_t& s : m)
        out += "," + std::to_string(s.rm_so) + "-" + std::to_string(s.rm_eo);
    out += ";";
  }
  return out;
}

} // namespace

TEST(RegexecThreads, EightMatchersOfOneExpressionAgreeWithASerialRun) {
  const std::u16string text = Text();
  std::u16string chain;
  for (int i = 0; i < 25; ++i) chain += u"(?:(a|b)(b|a)|(c)(a)(b)|( ))";
  for (const std::u16string& pattern :
       {std::u16string(u"(l[a-z]+)b \\1"), std::u16string(u"(?:a|b)*a(?:a|b){5}"),
        std::u16string(u"(\\w+) \\1\\."), std::u16string(u"M\\w+ (h\\w+)"), chain}) {
    regex_t re{};
    ASSERT_EQ(qd_regcomp(&re, reinterpret_cast<const unsigned short*>(pattern.data()),
                         pattern.size(), REG_ARE),
              REG_OKAY);
    for (int eflags : {0, REG_SMALL}) {
      std::vector<std::string> seen(kThreads);
      std::atomic<int> waiting(kThreads);
      std::vector<std::thread> pool;
      for (int t = 0; t < kThreads; ++t)
        pool.emplace_back([&, t] {
          waiting.fetch_sub(1);
          while (waiting.load() > 0) std::this_thread::yield();
          seen[t] = Matches(re, text, eflags);
        });
      for (std::thread& thread : pool) thread.join();
      const std::string serial = Matches(re, text, eflags);
      for (int t = 0; t < kThreads; ++t) EXPECT_TRUE(seen[t] == serial) << "thread " << t;
    }
    qd_regfree(&re);
  }
}
