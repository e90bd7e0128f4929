// The segmenter on real Japanese text (Debian's Japanese manual pages and
// the Japanese edition of the Debian reference manual) over the lexicon
// built from IPADIC: every run is tiled by its tokens, a repeated run
// allocates nothing, and the word boundaries are compared with those of
// the mecab command over the same dictionary (precision, recall and F1 are
// printed with the commonest disagreements).
#include "debian_reference_text.h"
#include "ipadic_segmenter.h"
#include "ja_manpage_text.h"
#include "process_runner.h"
#include "zh_manpage_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using JLS = QD_JapaneseLanguageSupport;

bool HasJapanese(const std::u16string& run) {
  for (char16_t c : run)
    if (JLS::IsCJKIdeographicCharacter(c) || JLS::IsHiraganaCharacter(c) ||
        JLS::IsKatakanaCharacter(c))
      return true;
  return false;
}

bool AllSeparators(const std::u16string& s) {
  return std::all_of(s.begin(), s.end(), [](char16_t c) { return JLS::IsSeparator(c); });
}

class IpadicSegmentation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dictionaries_ = new qdtest::IpadicDictionaries(qdtest::ReadIpadic());
    const QD_YZT_InstanceOptions options;
    const QD_JapaneseLanguageSupport support(options);
    // A sample of the real text large enough to meet most of the lexicon's
    // classes, small enough for a test run: the first manual pages and the
    // first part of the reference manual.
    std::vector<std::u16string> texts = qdtest::JaManPageTexts(120);
    std::u16string reference = qdtest::DebianReferenceText("ja");
    reference.resize(std::min<std::size_t>(reference.size(), 150000));
    texts.push_back(std::move(reference));
    runs_ = new std::vector<std::u16string>;
    for (const std::u16string& t : texts)
      for (std::u16string& r : qdtest::SegmentableRuns(t, support))
        if (HasJapanese(r)) runs_->push_back(std::move(r));
  }
  static void TearDownTestSuite() {
    delete runs_;
    delete dictionaries_;
    runs_ = nullptr;
    dictionaries_ = nullptr;
  }

  static qdtest::IpadicDictionaries* dictionaries_;
  static std::vector<std::u16string>* runs_;
};

qdtest::IpadicDictionaries* IpadicSegmentation::dictionaries_ = nullptr;
std::vector<std::u16string>* IpadicSegmentation::runs_ = nullptr;

std::u16string Joined(const std::vector<qdtest::JaToken>& tokens) {
  std::u16string all;
  for (const auto& t : tokens) all += t.text;
  return all;
}

TEST_F(IpadicSegmentation, EveryRunOfRealTextIsTiled) {
  ASSERT_GT(dictionaries_->Words(), 100000u);
  ASSERT_GT(runs_->size(), 5000u);
  qdtest::IpadicSegmenter s(dictionaries_->Get());
  std::size_t segmented = 0;
  for (const std::u16string& run : *runs_) {
    const auto tokens = s.Run(run);
    if (tokens.empty()) continue;
    ++segmented;
    ASSERT_EQ(Joined(tokens), run) << qdtest::Utf8Of(run);
  }
  // Every run holds Japanese text the lexicon or the unknown words cover.
  EXPECT_EQ(segmented, runs_->size());
}

// Sub-segmenting a word of the real text tiles it. The beam keeps only
// theories of two morphemes or more, but the final passes after it may
// fold them back into one: the katakana pass a katakana word cut into
// unknown pieces (ファイル), the compound-verb pass a stem and its verb.
TEST_F(IpadicSegmentation, SubSegmentsOfRealWordsAreTiled) {
  qdtest::IpadicSegmenter s(dictionaries_->Get());
  std::size_t split = 0, folded = 0;
  for (std::size_t i = 0; i < runs_->size(); i += 7) {
    for (const qdtest::JaToken& t : s.Run((*runs_)[i])) {
      if (t.text.size() < 2) continue;
      const auto parts = s.Run(t.text, QD_YZT_Segmenter::kSubSegment);
      if (parts.empty()) continue;
      ASSERT_EQ(Joined(parts), t.text) << qdtest::Utf8Of(t.text);
      ++(parts.size() >= 2 ? split : folded);
    }
  }
  EXPECT_GT(split, 100u);
  EXPECT_GT(split, folded);
}

TEST_F(IpadicSegmentation, ARepeatedTextAllocatesNoTheoryAndNoRegion) {
  qdtest::IpadicSegmenter s(dictionaries_->Get());
  // The longest run of the sample, twice as warm-up.
  const std::u16string& run =
      *std::max_element(runs_->begin(), runs_->end(),
                        [](const auto& a, const auto& b) { return a.size() < b.size(); });
  s.Run(run);
  s.Run(run);
  const std::size_t theories = s.Get().TheoriesAllocated();
  const std::size_t regions = s.Allocator().RegionCount();
  s.Run(run);
  EXPECT_EQ(s.Get().TheoriesAllocated(), theories);
  EXPECT_EQ(s.Allocator().RegionCount(), regions);
}

// Spans [start, end) of a run's words, separators left out.
using Spans = std::set<std::pair<size_t, size_t>>;

TEST_F(IpadicSegmentation, WordBoundariesAgreeWithMecab) {
  ASSERT_TRUE(qdtest::ProgramOnPath("mecab")) << qdtest::MissingProgramMessage("mecab", "mecab");
  std::string input;
  for (const std::u16string& run : *runs_) input += qdtest::Utf8Of(run) + "\n";
  qdtest::ProcessOptions options;
  options.package = "mecab";
  const qdtest::ProcessResult r = qdtest::RunProcess({"mecab"}, input, options);
  ASSERT_TRUE(r.ok()) << r.failure;
  const std::vector<std::string> lines = qdtest::OutputLines(r.output);

  qdtest::IpadicSegmenter s(dictionaries_->Get());
  std::size_t line = 0, aligned = 0, ours = 0, theirs = 0, common = 0;
  std::map<std::pair<std::u16string, std::u16string>, int> disagreements;
  for (const std::u16string& run : *runs_) {
    // Mecab's surfaces up to EOS, placed in the run (it skips spaces).
    Spans reference;
    std::vector<std::pair<size_t, size_t>> referenceOrder;
    bool ok = true;
    size_t at = 0;
    for (; line < lines.size() && lines[line] != "EOS"; ++line) {
      const std::u16string surface = qdtest::Utf16Of(lines[line].substr(0, lines[line].find('\t')));
      while (at < run.size() && JLS::IsSeparator(run[at]) && !AllSeparators(surface)) ++at;
      if (!ok || run.compare(at, surface.size(), surface) != 0) {
        ok = false;
        continue;
      }
      if (!AllSeparators(surface)) {
        reference.insert({at, at + surface.size()});
        referenceOrder.push_back({at, at + surface.size()});
      }
      at += surface.size();
    }
    ++line; // EOS
    if (!ok) continue;
    ++aligned;

    Spans segmented;
    std::vector<std::pair<size_t, size_t>> segmentedOrder;
    size_t p = 0;
    for (const qdtest::JaToken& t : s.Run(run)) {
      if (!AllSeparators(t.text)) {
        segmented.insert({p, p + t.text.size()});
        segmentedOrder.push_back({p, p + t.text.size()});
      }
      p += t.text.size();
    }
    ours += segmented.size();
    theirs += reference.size();
    for (const auto& span : segmented) common += reference.count(span);

    // Each word of ours that mecab does not have, against mecab's words
    // over the same stretch.
    for (const auto& span : segmentedOrder) {
      if (reference.count(span) != 0) continue;
      size_t b = span.first, e = span.second;
      for (const auto& m : referenceOrder)
        if (m.first < e && m.second > b) {
          b = std::min(b, m.first);
          e = std::max(e, m.second);
        }
      std::u16string mine, theirsText;
      for (const auto& x : segmentedOrder)
        if (x.first >= b && x.second <= e) mine += run.substr(x.first, x.second - x.first) + u"|";
      for (const auto& m : referenceOrder)
        if (m.first >= b && m.second <= e)
          theirsText += run.substr(m.first, m.second - m.first) + u"|";
      ++disagreements[{mine, theirsText}];
    }
  }
  ASSERT_EQ(line, lines.size()) << "mecab's output does not end with the last run";
  ASSERT_GT(aligned, runs_->size() * 9 / 10);

  const double precision = static_cast<double>(common) / static_cast<double>(ours);
  const double recall = static_cast<double>(common) / static_cast<double>(theirs);
  const double f1 = 2 * precision * recall / (precision + recall);
  std::printf("runs %zu (aligned with mecab %zu), words: ours %zu, mecab %zu, common %zu\n",
              runs_->size(), aligned, ours, theirs, common);
  std::printf("precision %.4f recall %.4f F1 %.4f\n", precision, recall, f1);
  std::vector<std::pair<int, std::pair<std::u16string, std::u16string>>> top;
  for (const auto& [pair, n] : disagreements) top.push_back({n, pair});
  std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::printf("commonest disagreements (ours | mecab):\n");
  for (std::size_t i = 0; i < top.size() && i < 40; ++i)
    std::printf("%6d  %s  vs  %s\n", top[i].first, qdtest::Utf8Of(top[i].second.first).c_str(),
                qdtest::Utf8Of(top[i].second.second).c_str());
  EXPECT_GE(f1, 0.90);
}

} // namespace
