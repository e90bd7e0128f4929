// Every Hangul word of the Korean Debian FAQ (debian-faq-ko) through the
// Hangul word analysis: the candidate limit, text fields terminated inside
// their capacity, and only valid combination codes in them. Where
// hunspell's Korean stemmer gives a dictionary form in 다, some predicate
// candidate's stem + 다 should equal it; the agreement and the commonest
// misses are printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/hangul_word_analysis.h"
#include "engine/sentence_record.h"
#include "korean_faq_words.h"
#include "reference_program.h"

namespace qd::hwr::engine {
namespace {

using faqtext::HangulWords;
using faqtext::kFaqDir;
using faqtext::PageText;

// A code whose initial, vowel and final fields are each a Johab value.
bool IsValidCombinationCode(unsigned code) {
  const unsigned initial = (code >> 10) & 0x1F;
  const unsigned vowel = (code >> 5) & 0x1F;
  const unsigned final = code & 0x1F;
  const bool vowelOk = (vowel >= 2 && vowel <= 7) || (vowel >= 10 && vowel <= 15) ||
                       (vowel >= 18 && vowel <= 23) || (vowel >= 26 && vowel <= 29);
  return (code & 0x8000) != 0 && initial >= 1 && initial <= 20 && vowelOk && final >= 1 &&
         final <= 29 && final != 18;
}

// Terminated inside its capacity, holding whole valid codes only (a stem
// of 40 bytes or more is stored cut, with "..." behind it).
testing::AssertionResult FieldOk(const char* field, std::size_t capacity) {
  const void* end = std::memchr(field, 0, capacity);
  if (end == nullptr) {
    return testing::AssertionFailure() << "not terminated";
  }
  std::size_t length = static_cast<const char*>(end) - field;
  if (length >= 3 && std::memcmp(field + length - 3, "...", 3) == 0) {
    length -= 3;
  }
  if (length % 2 != 0) {
    return testing::AssertionFailure() << "odd length " << length;
  }
  for (std::size_t at = 0; at < length; at += 2) {
    const unsigned code =
        static_cast<unsigned char>(field[at]) << 8 | static_cast<unsigned char>(field[at + 1]);
    if (!IsValidCombinationCode(code)) {
      return testing::AssertionFailure() << "code " << std::hex << code;
    }
  }
  return testing::AssertionSuccess();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    lines.push_back(line);
  }
  return lines;
}

TEST(HangulWordRealText, KoreanFaqWordsKeepTheInvariantsAndMeetHunspellStems) {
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
  std::vector<std::string> list;
  std::string input;
  for (const auto& [word, count] : words) {
    list.push_back(word);
    input += word + "\n";
  }
  std::string johab;
  ASSERT_TRUE(
      qdtest::RunReference({"iconv", "-f", "UTF-8", "-t", "JOHAB"}, "libc-bin", input, &johab));
  const std::vector<std::string> engineWords = Lines(johab);
  ASSERT_EQ(engineWords.size(), list.size());

  // The predicate stems of each word, + 다, as UTF-8.
  std::string stemInput;
  std::vector<int> stemCounts;
  for (std::size_t w = 0; w < list.size(); ++w) {
    WordRecord record{};
    EngineOptions options{};
    std::strncpy(record.text, engineWords[w].c_str(), kWordTextBytes);
    const int result = AnalyseHangulWord(engineWords[w].c_str(), &record, &options);
    ASSERT_TRUE(result >= 0 && result <= 2) << list[w];
    ASSERT_GE(record.candidateCount, 0) << list[w];
    ASSERT_LE(record.candidateCount, MaxWordCandidates) << list[w];
    int stems = 0;
    for (int c = 0; c < record.candidateCount; ++c) {
      const WordCandidate& candidate = record.candidates[c];
      EXPECT_TRUE(FieldOk(candidate.stem, sizeof candidate.stem)) << list[w];
      EXPECT_TRUE(FieldOk(candidate.josa, sizeof candidate.josa)) << list[w];
      EXPECT_TRUE(FieldOk(candidate.eomi, sizeof candidate.eomi)) << list[w];
      if (candidate.tag == 'V') {
        stemInput += std::string(candidate.stem) + "\n";
        ++stems;
      }
    }
    stemCounts.push_back(stems);
  }
  std::string stemUtf8;
  ASSERT_TRUE(qdtest::RunReference({"iconv", "-f", "JOHAB", "-t", "UTF-8"}, "libc-bin", stemInput,
                                   &stemUtf8));
  const std::vector<std::string> stemLines = Lines(stemUtf8);
  std::vector<std::set<std::string>> forms(list.size());
  std::size_t at = 0;
  for (std::size_t w = 0; w < list.size(); ++w) {
    for (int s = 0; s < stemCounts[w] && at < stemLines.size(); ++s, ++at) {
      forms[w].insert(stemLines[at] + "다");
    }
  }

  // hunspell's dictionary forms in 다 that differ from the word itself; it
  // needs a UTF-8 locale to write its stems, which a bare machine lacks.
  std::string stemmed;
  ASSERT_TRUE(
      qdtest::RunReference({"env", "LC_ALL=C.UTF-8", "hunspell", "-d", "ko", "-s", "-i", "UTF-8"},
                           "hunspell", input, &stemmed));
  std::map<std::string, std::set<std::string>> hunspell;
  for (const std::string& line : Lines(stemmed)) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) {
      continue;
    }
    const std::string word = line.substr(0, space);
    const std::string stem = line.substr(space + 1);
    if (stem != word && stem.size() >= 3 && stem.compare(stem.size() - 3, 3, "다") == 0) {
      hunspell[word].insert(stem);
    }
  }
  int compared = 0;
  int agreed = 0;
  std::vector<std::pair<int, std::string>> misses;
  for (std::size_t w = 0; w < list.size(); ++w) {
    const auto found = hunspell.find(list[w]);
    if (found == hunspell.end()) {
      continue;
    }
    ++compared;
    const bool hit = std::any_of(found->second.begin(), found->second.end(),
                                 [&](const std::string& stem) { return forms[w].count(stem); });
    if (hit) {
      ++agreed;
    } else {
      misses.emplace_back(-words.at(list[w]), list[w] + " -> " + *found->second.begin());
    }
  }
  std::sort(misses.begin(), misses.end());
  std::ostringstream report;
  report << "hunspell dictionary forms in 다: " << agreed << " of " << compared
         << " met by a predicate candidate";
  for (std::size_t m = 0; m < misses.size() && m < 20; ++m) {
    report << "\n  " << -misses[m].first << "x " << misses[m].second;
  }
  std::printf("%s\n", report.str().c_str());
  ASSERT_GT(compared, 500);
  // The split gives stems; the dictionary has not been consulted, so a
  // miss means a reading the rules never proposed.
  EXPECT_GT(agreed * 100, compared * 85) << report.str();
}

} // namespace
} // namespace qd::hwr::engine
