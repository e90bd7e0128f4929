// Basic and extended syntax against the C library's POSIX regcomp: every
// pattern of corpus.txt must be accepted or refused by both, and accepted
// ones must count the same capturing groups. The suite's side comes from
// the vxpcore_posix_results program, run as a child, because its regex
// header and the C library's <regex.h> cannot share a program. Error codes
// are not compared: the two number them differently.
#include <gtest/gtest.h>
#include <regex.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "reference_program.h"

namespace {

struct Entry {
  std::string line; // syntax letter, space, pattern
  bool extended;
  std::string pattern;
};

std::vector<Entry> read_corpus() {
  std::vector<Entry> corpus;
  std::ifstream in(QD_POSIX_CORPUS);
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 2 || line[0] == '#') continue;
    corpus.push_back({line, line[0] == 'E', line.substr(2)});
  }
  return corpus;
}

std::vector<std::string> suite_results() {
  const qdtest::ProcessResult run = qdtest::RunProcess({QD_POSIX_RESULTS, QD_POSIX_CORPUS});
  EXPECT_TRUE(qdtest::RanSuccessfully(run));
  return qdtest::OutputLines(run.output);
}

std::string posix_result(const Entry& e) {
  regex_t re;
  int err = regcomp(&re, e.pattern.c_str(), e.extended ? REG_EXTENDED : 0);
  if (err != 0) return "ERR";
  std::string out = "OK " + std::to_string(re.re_nsub);
  regfree(&re);
  return out;
}

// Where the two deliberately part, with the reason:
const std::map<std::string, std::string> kDifferences = {
    // The C library lets a quantifier follow a quantifier; here the second
    // one has nothing to repeat.
    {"E a**", "ERR"},
    // Bounds go up to 255 here (the C library allows 32767).
    {"E a{256}", "ERR"},
    // A lone '{' that opens no bound is literal here.
    {"E a{", "OK 0"},
    {"E a{x}", "OK 0"},
    // Collating elements may be named here by the portable character names;
    // the C library's C locale has no multi-character names.
    {"B [[.space.]]", "OK 0"},
    {"E [[.hyphen.]]", "OK 0"},
};

TEST(PosixRegcomp, BasicAndExtendedAgreeWithTheCLibrary) {
  std::vector<Entry> corpus = read_corpus();
  ASSERT_GT(corpus.size(), 100u);
  std::vector<std::string> ours = suite_results();
  ASSERT_EQ(ours.size(), corpus.size()) << "the results program did not run";
  for (size_t i = 0; i < corpus.size(); i++) {
    std::string mine = ours[i].rfind("ERR", 0) == 0 ? "ERR" : ours[i];
    auto known = kDifferences.find(corpus[i].line);
    if (known != kDifferences.end()) {
      EXPECT_EQ(mine, known->second) << "«" << corpus[i].line << "»";
      EXPECT_NE(posix_result(corpus[i]), known->second) << "«" << corpus[i].line << "» agrees now";
      continue;
    }
    EXPECT_EQ(mine, posix_result(corpus[i])) << "«" << corpus[i].line << "»";
  }
}

} // namespace
