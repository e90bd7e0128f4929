// Every Hangul word of the Korean Debian FAQ (debian-faq-ko) through the
// Hangul route over the generated dictionaries: the candidate limit and
// every text field terminated inside its capacity, and the share of words
// a dictionary confirms (status 'S'), printed, over distinct words and
// over the running text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/hangul_word_run.h"
#include "korean_faq_words.h"
#include "reference_program.h"
#include "verification_fixture.h"

namespace qd::hwr::engine {
namespace {

using faqtext::HangulWords;
using faqtext::kFaqDir;
using faqtext::PageText;

bool Terminated(const char* field, std::size_t capacity) {
  return std::memchr(field, 0, capacity) != nullptr;
}

TEST(HangulRouteRealText, KoreanFaqWordsConfirmedByTheDictionaries) {
  ASSERT_TRUE(std::filesystem::is_directory(kFaqDir))
      << "missing " << kFaqDir << ": install the Debian package 'debian-faq-ko'";
  std::string utf8;
  for (const auto& entry : std::filesystem::directory_iterator(kFaqDir)) {
    if (entry.path().extension() == ".html") {
      utf8 += PageText(entry.path()) + " ";
    }
  }
  const std::map<std::string, int> words = HangulWords(utf8);
  ASSERT_GT(words.size(), 3000u);
  std::string input;
  std::vector<int> counts;
  for (const auto& [word, count] : words) {
    input += word + "\n";
    counts.push_back(count);
  }
  std::string johab;
  ASSERT_TRUE(
      qdtest::RunReference({"iconv", "-f", "UTF-8", "-t", "JOHAB"}, "libc-bin", input, &johab));
  std::vector<std::string> engineWords;
  std::istringstream lines(johab);
  for (std::string line; std::getline(lines, line);) {
    engineWords.push_back(line);
  }
  ASSERT_EQ(engineWords.size(), words.size());

  verification::Dictionaries dictionaries;
  long distinct = 0;
  long running = 0;
  long runningTotal = 0;
  for (std::size_t w = 0; w < engineWords.size(); ++w) {
    WordRecord record{};
    EngineOptions options{};
    std::strncpy(record.text, engineWords[w].c_str(), kWordTextBytes);
    const int status = AnalyseHangulWordRun(record.text, &record, &options);
    ASSERT_TRUE(status == 'S' || status == 'F' || status == 'W') << engineWords[w];
    ASSERT_GE(record.candidateCount, 0);
    ASSERT_LE(record.candidateCount, MaxWordCandidates);
    ASSERT_TRUE(Terminated(options.statusText, sizeof options.statusText));
    for (int c = 0; c < record.candidateCount; ++c) {
      const WordCandidate& candidate = record.candidates[c];
      ASSERT_TRUE(Terminated(candidate.stem, sizeof candidate.stem));
      ASSERT_TRUE(Terminated(candidate.josa, sizeof candidate.josa));
      ASSERT_TRUE(Terminated(candidate.eomi, sizeof candidate.eomi));
      ASSERT_TRUE(Terminated(candidate.auxiliary, sizeof candidate.auxiliary));
      ASSERT_LE(candidate.category, 100);
    }
    runningTotal += counts[w];
    if (status == 'S') {
      ++distinct;
      running += counts[w];
    }
  }
  std::printf(
      "Korean FAQ words confirmed: %ld of %zu distinct (%.1f%%), %ld of %ld in the text "
      "(%.1f%%)\n",
      distinct, engineWords.size(), 100.0 * distinct / engineWords.size(), running, runningTotal,
      100.0 * running / runningTotal);
  // A measurement, not a goal; a share this low would mean the
  // verification had stopped confirming ordinary words.
  EXPECT_GT(distinct * 2, static_cast<long>(engineWords.size()));
}

} // namespace
} // namespace qd::hwr::engine
