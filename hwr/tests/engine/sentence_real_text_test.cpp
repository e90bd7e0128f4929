// The Korean Debian FAQ (debian-faq-ko) through the sentence driver, cut
// as the analyzer's front cuts text: runs of at most 20 Hangul syllables
// and digits, each converted to CP949 and analysed as one sentence with
// its output. Every word gets an analysis, and every first analysis of a
// noun with a particle joins back to its word.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis_output.h"
#include "engine/sentence_analysis.h"
#include "korean_faq_words.h"
#include "reference_program.h"
#include "verification_fixture.h"

namespace qd::hwr::engine {
namespace {

using faqtext::kFaqDir;
using faqtext::PageText;

constexpr int kRunUnits = 20;

// The runs of Hangul syllables and ASCII digits of a UTF-8 text, each at
// most kRunUnits characters (a longer run continues as the next one).
std::set<std::string> KoreanRuns(const std::string& utf8) {
  std::set<std::string> runs;
  std::string run;
  int units = 0;
  auto flush = [&] {
    if (units > 0) {
      runs.insert(run);
    }
    run.clear();
    units = 0;
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t bytes = 1;
    bool korean = lead >= '0' && lead <= '9';
    if (lead >= 0xE0 && lead < 0xF0 && i + 2 < utf8.size()) {
      bytes = 3;
      const unsigned point = (lead & 0x0Fu) << 12 |
                             (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6 |
                             (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
      korean = point >= 0xAC00 && point <= 0xD7A3;
    } else if (lead >= 0xC0 && lead < 0xE0) {
      bytes = 2;
    } else if (lead >= 0xF0) {
      bytes = 4;
    }
    if (!korean) {
      flush();
    } else {
      if (units == kRunUnits) {
        flush();
      }
      run += utf8.substr(i, bytes);
      ++units;
    }
    i += bytes;
  }
  flush();
  return runs;
}

// The word a noun + particle analysis spells: the stem, its suffix, the 이
// split off it (subtag 'O'), the particle; a pronoun whose vowel was
// restored before 가 or 게 (나가 for 내가) as it was written.
std::string Joined(const WordCandidate& c) {
  std::string stem = c.stem;
  const std::string josa = c.josa;
  const std::string ga = "\xB0\xA1", ge = "\xB0\xD4"; // 가, 게
  if (c.josaVariant == 1 || c.josaNormal == 1) {
    if (stem == "\xB3\xAA" && (josa == ga || josa == ge)) {
      stem = "\xB3\xBB"; // 나 -> 내
    } else if (stem == "\xB3\xCA" && (josa == ga || josa == ge)) {
      stem = "\xB3\xD7"; // 너 -> 네
    } else if (stem == "\xC0\xFA" && (josa == ga || josa == ge)) {
      stem = "\xC1\xA6"; // 저 -> 제
    }
  }
  return stem + (c.suffixCode != 0 ? NounSuffixTableEucKr[c.suffixCode % kNounSuffixRows] : "") +
         (c.subtag == 'O' ? "\xC0\xCC" : "") + josa;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    out.push_back(line);
  }
  return out;
}

TEST(SentenceRealText, KoreanFaqRunsAnalysedEndToEnd) {
  ASSERT_TRUE(std::filesystem::is_directory(kFaqDir))
      << "missing " << kFaqDir << ": install the Debian package 'debian-faq-ko'";
  std::string utf8;
  for (const auto& entry : std::filesystem::directory_iterator(kFaqDir)) {
    if (entry.path().extension() == ".html") {
      utf8 += PageText(entry.path()) + " ";
    }
  }
  const std::set<std::string> runs = KoreanRuns(utf8);
  ASSERT_GT(runs.size(), 3000u);
  std::string input;
  for (const std::string& run : runs) {
    input += run + "\n";
  }
  std::string cp949;
  ASSERT_TRUE(
      qdtest::RunReference({"iconv", "-f", "UTF-8", "-t", "CP949"}, "libc-bin", input, &cp949));
  const std::vector<std::string> texts = Lines(cp949);
  ASSERT_EQ(texts.size(), runs.size());

  verification::Dictionaries dictionaries;
  EngineOptions& options = dictionaries.options;
  options.NumeralConversion = 1;
  // The particles as they stand, so that stem and particle spell the word.
  options.JosaEomiVariant = 3;
  long words = 0;
  long analysed = 0;
  long joined = 0;
  const std::vector<std::string> shown(runs.begin(), runs.end());
  for (std::size_t t = 0; t < texts.size(); ++t) {
    const std::string& text = texts[t];
    SCOPED_TRACE(shown[t]);
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back(0);
    SentenceRecord sentence{};
    AnalysisOutput output{};
    AnalyzeSentence(buffer.data(), &sentence, &output, &options);
    ASSERT_GE(sentence.wordCount, 1);
    ASSERT_LE(sentence.wordCount, MaxSentenceWords);
    for (int w = 0; w < sentence.wordCount; ++w) {
      const WordRecord& word = sentence.words[w];
      ++words;
      analysed += word.WordStatus == kWordAnalysed ? 1 : 0;
      ASSERT_GE(word.selectedCount, 1) << "word " << w;
      ASSERT_GE(output.words[w].analysisCount, 1) << "word " << w;
      const WordCandidate& first = word.candidates[word.order[0]];
      if (first.pattern == kPatternNounJosa) {
        EXPECT_EQ(Joined(first), std::string(word.text)) << "word " << w;
        ++joined;
      }
    }
  }
  std::printf("Korean FAQ runs: %zu, words %ld, analysed ('S') %.1f%%, noun + particle %ld\n",
              texts.size(), words,
              100.0 * static_cast<double>(analysed) / static_cast<double>(words), joined);
}

} // namespace
} // namespace qd::hwr::engine
