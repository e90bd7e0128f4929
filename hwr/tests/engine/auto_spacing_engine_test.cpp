// Automatic spacing over the engine's own answers: the word analyzer keeps
// a word it knows whole, and real text of the Korean Debian FAQ, written
// without its spaces, is re-spaced with statistics trained on the other
// half of the FAQ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/auto_spacing.h"
#include "engine/engine_lifecycle.h"
#include "engine/spacing_bigram_table.h"
#include "engine_dictionary_dir.h"
#include "korean_faq_words.h"
#include "reference_program.h"
#include "spacing_bigram_trainer.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testdir::EngineDictionaryDir;
using testtext::K;

struct Engine {
  EngineOptions options{};
  explicit Engine(const EngineDictionaryDir& dir) {
    EngineOptionsDefaults(&options);
    options.AutoSpacing = 12;
    EXPECT_EQ(EngineInitialize(&options, nullptr, nullptr, dir.path().c_str(),
                               testdir::kUserDictionaryFile, nullptr, nullptr),
              0);
  }
  ~Engine() { EngineRelease(&options); }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
};

std::string Spaced(const std::string& text, int n,
                   const SpacingChecks& checks = EngineSpacingChecks()) {
  std::string out(4096, '\0');
  AutoSpaceText(text.c_str(), out.data(), static_cast<int>(out.size()), n, checks);
  return out.c_str();
}

TEST(AutoSpacingEngine, AWordTheAnalyzerKnowsStaysWholeWhereTheListWouldSplitIt) {
  ResetSpacingBigramTable();
  EngineDictionaryDir dir;
  // The list would put a space after the first syllable of both.
  const std::string known = K(testdir::kPreAnalysedWord); // 학교에서, pre-analysed
  const std::string unknown = K("퀭뭬퀭뭬");
  dir.dir.write("jov-asp.dic", "; list\n" + known + " 2\n" + unknown + " 2\n");
  Engine engine(dir);
  EXPECT_EQ(Spaced(known + " " + unknown, 2),
            known + " " + unknown.substr(0, 2) + " " + unknown.substr(2));
}

// The pages of the FAQ in file-name order, in EUC-KR (characters without
// an EUC-KR form dropped).
std::vector<std::string> FaqPagesEucKr() {
  std::vector<std::filesystem::path> pages;
  for (const auto& entry : std::filesystem::directory_iterator(faqtext::kFaqDir)) {
    if (entry.path().extension() == ".html") {
      pages.push_back(entry.path());
    }
  }
  std::sort(pages.begin(), pages.end());
  std::vector<std::string> out;
  for (const auto& page : pages) {
    std::string euc;
    EXPECT_TRUE(qdtest::RunReference({"iconv", "-c", "-f", "UTF-8", "-t", "EUC-KR"}, "libc-bin",
                                     faqtext::PageText(page), &euc));
    out.push_back(euc);
  }
  return out;
}

bool IsHangulWord(const std::string& word) {
  if (word.empty() || word.size() % 2 != 0) {
    return false;
  }
  for (std::size_t i = 0; i < word.size(); i += 2) {
    const auto lead = static_cast<unsigned char>(word[i]);
    const auto trail = static_cast<unsigned char>(word[i + 1]);
    if (lead < 0xB0 || lead > 0xC8 || trail < 0xA1 || trail > 0xFE) {
      return false;
    }
  }
  return true;
}

// A run of Hangul words written without its spaces, and where they were.
struct Sample {
  std::string joined;
  std::vector<std::size_t> spaces; // byte offsets in `joined`
};

// Runs of consecutive Hangul words of 12 to 40 syllables in all.
std::vector<Sample> Samples(const std::string& text) {
  std::vector<Sample> samples;
  std::vector<std::string> run;
  auto flush = [&] {
    std::size_t bytes = 0;
    for (const auto& w : run) {
      bytes += w.size();
    }
    if (run.size() >= 2 && bytes >= 24 && bytes <= 80) {
      Sample s;
      for (const auto& w : run) {
        if (!s.joined.empty()) {
          s.spaces.push_back(s.joined.size());
        }
        s.joined += w;
      }
      samples.push_back(s);
    }
    run.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    // A word ends at a blank; a line end counts as a blank, as in the
    // pages; any other character ends the run.
    std::size_t end = i;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) {
      ++end;
    }
    const std::string word = text.substr(i, end - i);
    if (IsHangulWord(word)) {
      run.push_back(word);
    } else if (!word.empty()) {
      flush();
    }
    i = end + 1;
  }
  flush();
  return samples;
}

// Where the output has its spaces, as offsets in the joined text.
std::vector<std::size_t> SpacesOf(const std::string& spaced) {
  std::vector<std::size_t> spaces;
  std::size_t at = 0;
  for (char c : spaced) {
    if (c == ' ') {
      if (at > 0 && (spaces.empty() || spaces.back() != at)) {
        spaces.push_back(at);
      }
    } else {
      ++at;
    }
  }
  return spaces;
}

TEST(AutoSpacingEngine, HeldOutFaqTextIsRespacedWithTrainedStatistics) {
  ASSERT_TRUE(std::filesystem::is_directory(faqtext::kFaqDir))
      << "missing " << faqtext::kFaqDir << ": install the Debian package 'debian-faq-ko'";
  const std::vector<std::string> pages = FaqPagesEucKr();
  ASSERT_GT(pages.size(), 10u);
  std::string training;
  std::string heldOut;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    (p % 2 == 0 ? training : heldOut) += pages[p] + "\n";
  }
  ResetSpacingBigramTable();
  EngineDictionaryDir dir;
  dir.dir.write("bigram.dic", qdtest::SpacingBigramImage(qdtest::TrainSpacingBigrams(training)));
  Engine engine(dir);
  ASSERT_GT(SpacingBigrams().records.size(), 3000u);

  const std::vector<Sample> samples = Samples(heldOut);
  ASSERT_GT(samples.size(), 100u);
  struct Score {
    long proposed = 0;
    long correct = 0;
    long expected = 0;
    double precision() const { return proposed > 0 ? static_cast<double>(correct) / proposed : 0; }
    double recall() const { return static_cast<double>(correct) / expected; }
    double f1() const {
      const double p = precision();
      const double r = recall();
      return p + r > 0 ? 2 * p * r / (p + r) : 0;
    }
  };
  auto score = [&](const SpacingChecks& checks) {
    Score sc;
    for (const Sample& sample : samples) {
      const std::vector<std::size_t> got = SpacesOf(Spaced(sample.joined, 12, checks));
      sc.proposed += static_cast<long>(got.size());
      sc.expected += static_cast<long>(sample.spaces.size());
      for (std::size_t offset : got) {
        sc.correct += std::count(sample.spaces.begin(), sample.spaces.end(), offset);
      }
    }
    return sc;
  };
  const Score full = score(EngineSpacingChecks());
  // The statistics and the rejoining alone: every re-spacing stands. The
  // acceptance test sees only the first two words of a re-spaced chunk (a
  // sentence holds two words) and needs among them a word the dictionaries
  // analyse with a particle, a copula or an ending, long enough; a bare
  // noun or an adverb never counts. So it puts back good re-spacings that
  // begin with two bare words (데비안 패키지, 시스템 설치), those whose
  // first two words the statistics got wrong, and a few whose first words
  // the test's hangul.dic lacks (아카이브, 커널).
  SpacingChecks statisticsOnly = EngineSpacingChecks();
  statisticsOnly.acceptsRespacing = [](const std::string&) { return true; };
  const Score statistics = score(statisticsOnly);
  for (const auto& [name, sc] : {std::pair<const char*, const Score&>{"full step", full},
                                 {"statistics alone", statistics}}) {
    std::printf(
        "%s, %zu held-out chunks: %ld spaces expected, %ld proposed, %ld right; "
        "precision %.3f, recall %.3f, F1 %.3f\n",
        name, samples.size(), sc.expected, sc.proposed, sc.correct, sc.precision(), sc.recall(),
        sc.f1());
  }
  EXPECT_GE(statistics.f1(), 0.7);
  EXPECT_GE(statistics.precision(), 0.9);
  // Whatever the acceptance test puts back, what stays is right.
  EXPECT_GE(full.precision(), 0.9);
  EXPECT_GE(full.f1(), 0.65);
}

} // namespace
} // namespace qd::hwr::engine
