// Every Hangul word of the Korean Debian FAQ (debian-faq-ko) through word
// analysis, verification, selection and output (word texts in CP949, as
// the splitter leaves them): the selection names only
// candidates the word has, each once, every selected cost is at least 1,
// and every analysis holds the morphemes its pattern requires, inside the
// records' room.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis_output.h"
#include "engine/candidate_selection.h"
#include "engine/hangul_word_run.h"
#include "korean_faq_words.h"
#include "reference_program.h"
#include "verification_fixture.h"

namespace qd::hwr::engine {
namespace {

using faqtext::HangulWords;
using faqtext::kFaqDir;
using faqtext::PageText;

// A final newline adds no empty entry, so "a\nb\n" gives two lines. The test relies on this when
// it compares the number of lines with the number of words.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    out.push_back(line);
  }
  return out;
}

// The tag letters an analysis of each pattern must show: the stem (whole,
// or split into runs, a predicate's last run tagged 't'), then the
// morphemes the pattern writes, optional ones marked.
const std::map<int, std::regex>& PatternTags() {
  // Built once, on the first call, so the regexes are not compiled again for each analysis.
  // Pattern 11, for instance, accepts Ve, Vfe and Nte, but not V alone, because its ending is
  // required.
  static const std::map<int, std::regex> tags = {
      {1, std::regex("^[NA]+s?$")},          {2, std::regex("^[NAB]+s?s?j$")},
      {3, std::regex("^[NAB]+s?[ct]f?e$")},  {4, std::regex("^[NAB]+s?[ct]f?ej$")},
      {6, std::regex("^[NAB]+s?j[ct]f?e$")}, {11, std::regex("^([NA]*t|V)f?e$")},
      {12, std::regex("^([NA]*t|V)f?ej$")},  {14, std::regex("^([NA]*t|V)eWf?e$")},
      {15, std::regex("^([NA]*t|V)eWej$")},  {21, std::regex("^[BDLN]s?$")},
      {31, std::regex("^NVf?ej?$")},         {35, std::regex("^[Qejq]$")},
  };
  return tags;
}

TEST(SelectionRealText, KoreanFaqWordsSelectedAndWritten) {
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
  // One word to a line lets two iconv runs convert the whole list, and line w of either result
  // belongs to the same word. The map has already dropped repeated words.
  for (const auto& entry : words) {
    input += entry.first + "\n";
  }
  std::string johab;
  std::string euckr;
  ASSERT_TRUE(
      qdtest::RunReference({"iconv", "-f", "UTF-8", "-t", "JOHAB"}, "libc-bin", input, &johab));
  ASSERT_TRUE(
      qdtest::RunReference({"iconv", "-f", "UTF-8", "-t", "CP949"}, "libc-bin", input, &euckr));
  const std::vector<std::string> engineWords = Lines(johab);
  const std::vector<std::string> inputWords = Lines(euckr);
  // The loop below pairs the two lists by index, so a line lost or added in either conversion has
  // to stop the test here.
  ASSERT_EQ(engineWords.size(), words.size());
  ASSERT_EQ(inputWords.size(), words.size());

  verification::Dictionaries dictionaries;
  EngineOptions options = dictionaries.options;
  options.ExpandNPXMandVJX = 1;
  options.DivideHangulAscii = 1;
  options.HangulCodeOutput = 0;
  long withAnalysis = 0;
  long selectedTotal = 0;
  long analysesTotal = 0;
  for (std::size_t w = 0; w < engineWords.size(); ++w) {
    // Names the current word in a failure message, which would otherwise not tell which of the
    // thousands of words failed.
    SCOPED_TRACE(verification::Utf8(engineWords[w]));
    // A new zeroed record for each word, so no candidates or selections are carried over from the
    // word before.
    SentenceRecord sentence{};
    sentence.wordCount = 1;
    WordRecord& word = sentence.words[0];
    // The record holds the word in CP949, while the analysis below reads the same word in Johab.
    std::strncpy(word.text, inputWords[w].c_str(), kWordTextBytes);
    AnalyseHangulWordRun(engineWords[w].c_str(), &word, &options);
    ResetSplitPool();
    SelectCandidates(&word, &options);

    ASSERT_LE(word.selectedCount, MaxWordCandidates);
    bool seen[MaxWordCandidates] = {};
    for (int k = 0; k < word.selectedCount; ++k) {
      const int index = word.order[k];
      // The index is checked before it is used on seen and on the candidates, and the assertion
      // leaves the test at once if it is out of range.
      ASSERT_LT(index, word.candidateCount);
      ASSERT_FALSE(seen[index]) << "selected twice: " << index;
      seen[index] = true;
      ASSERT_GE(word.candidates[index].cost, 1);
    }
    selectedTotal += word.selectedCount;

    AnalysisOutput output{};
    ConvertToOutput(&sentence, &output, &options);
    const WordOutput& out = output.words[0];
    ASSERT_LE(out.analysisCount, kMaxAnalyses);
    // A selection may go without output only if its first reading has pattern 21 or 35. The test
    // for selectedCount == 0 comes first so that order[0] is read only when something was
    // selected.
    ASSERT_TRUE(word.selectedCount == 0 || out.analysisCount > 0 ||
                word.candidates[word.order[0]].pattern == 21 ||
                word.candidates[word.order[0]].pattern == 35)
        << "nothing written for a selection";
    for (int r = 0; r < out.analysisCount; ++r) {
      const MorphAnalysis& a = out.analyses[r];
      ASSERT_GE(a.morphemeCount, 1);
      ASSERT_LE(a.morphemeCount, kMaxMorphemes);
      // The tags form a string with one letter for each morpheme, which is what lets the regexes
      // below judge the order of the morphemes.
      ASSERT_EQ(std::strlen(a.tags), a.morphemeCount);
      for (int m = 0; m < a.morphemeCount; ++m) {
        ASSERT_NE(a.morphemes[m], nullptr);
      }
      ASSERT_GE(a.cost, 1);
      // The copies per part of speech change only the first letter.
      std::string tags = a.tags;
      // M, P and U are turned back into N, and J and W into V, so that one rule serves the copies
      // too: Pj is matched as Nj, We as Ve. Pattern 21 is matched as it stands, because its rule
      // names the first letters itself.
      if (a.pattern != 21) {
        tags[0] = std::string("MPUJW").find(tags[0]) != std::string::npos
                      ? (std::string("MPU").find(tags[0]) != std::string::npos ? 'N' : 'V')
                      : tags[0];
      }
      const auto rule = PatternTags().find(a.pattern);
      // A pattern that the table does not list ends the test here, before rule->second is read
      // through the end iterator.
      ASSERT_NE(rule, PatternTags().end()) << "pattern " << int(a.pattern);
      EXPECT_TRUE(std::regex_match(tags, rule->second))
          << "pattern " << int(a.pattern) << " tags " << a.tags;
    }
    analysesTotal += out.analysisCount;
    if (out.analysisCount > 0) {
      ++withAnalysis;
    }
  }
  std::printf(
      "Korean FAQ words with an analysis: %ld of %zu; %ld selected readings, %ld "
      "analyses\n",
      withAnalysis, engineWords.size(), selectedTotal, analysesTotal);
  // More than nine tenths of the words must have an analysis, reckoned in whole numbers: of 3001
  // words 2701 are enough, as 27010 > 27009, and 2700 are not.
  EXPECT_GT(withAnalysis * 10, static_cast<long>(engineWords.size()) * 9);
}

} // namespace
} // namespace qd::hwr::engine
