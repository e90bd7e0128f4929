// The Japanese analyzer over real text (Debian's Japanese manual pages) with
// a lexicon built from IPADIC: fed in buffers of random sizes, the tokens
// tile the text exactly and their texts are the text's slices with the
// separators left out; away from the buffer boundaries they are the tokens
// of the text fed at once. Both IgnoreSeparators settings.
#include "ja_analyzer_fixture.h"
#include "ja_ipadic_lexicon.h"
#include "ja_lexicon_writer.h"
#include "ja_manpage_text.h"
#include "qd_japanese_language_support.h"
#include "qd_japanese_morphological_analyzer.h"
#include "qd_yzt_coordinator.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using JLS = QD_JapaneseLanguageSupport;

std::u16string WithoutSeparators(const std::u16string& slice) {
  std::u16string out;
  for (const char16_t c : slice)
    if (!JLS::IsSeparator(c) || JLS::IsMiddleDotCharacter(c)) out.push_back(c);
  return out.empty() ? slice : out;
}

class JaAnalyzerText : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new qdtest::TempDir;
    qdtest::JaLexiconWriter w;
    qdtest::AddIpadicWords(w, qdtest::ReadIpadic());
    lexicon_ = new std::string(w.WriteFile(*dir_, "ipadic_LE.dic"));
    text_ = new std::u16string;
    for (const std::u16string& page : qdtest::JaManPageTexts(40)) *text_ += page;
  }
  static void TearDownTestSuite() {
    delete text_;
    delete lexicon_;
    delete dir_;
  }

  static qdtest::TempDir* dir_;
  static std::string* lexicon_;
  static std::u16string* text_;
};

qdtest::TempDir* JaAnalyzerText::dir_ = nullptr;
std::string* JaAnalyzerText::lexicon_ = nullptr;
std::u16string* JaAnalyzerText::text_ = nullptr;

TEST_F(JaAnalyzerText, RandomBuffersTileTheTextAndAgreeAwayFromTheirEdges) {
  const std::u16string& text = *text_;
  ASSERT_GT(text.size(), 100000u);
  for (const bool ignore : {true, false}) {
    SCOPED_TRACE(ignore);
    QD_YZT_OptionSet set;
    set.SetDictionaryPath(lexicon_->c_str());
    set.m_InstanceOptions.IgnoreSeparators = ignore;
    QD_YZT_Coordinator coordinator(set);
    ASSERT_TRUE(coordinator.IsValid());
    QD_JapaneseMorphologicalAnalyzer analyzer(coordinator);

    const auto whole = qdtest::JaAnalyze(analyzer, text);
    std::set<std::tuple<uint32_t, uint32_t>> reference;
    for (const auto& t : whole) reference.insert({t.start, t.end});

    std::mt19937 random(ignore ? 7 : 8);
    std::uniform_int_distribution<std::size_t> size(1, 4096);
    std::vector<uint32_t> edges;
    uint32_t fed = 0;
    const auto tokens = qdtest::JaAnalyze(analyzer, text, [&] {
      const std::size_t n = size(random);
      fed += static_cast<uint32_t>(n);
      edges.push_back(fed);
      return n;
    });

    uint32_t at = 0;
    std::size_t far = 0, agree = 0;
    for (const auto& t : tokens) {
      ASSERT_EQ(t.start, at) << "a gap or an overlap";
      ASSERT_GT(t.end, t.start);
      at = t.end;
      // White space is handed over as it stands (with a middle dot the
      // segmenter may have joined to it).
      const std::u16string slice = text.substr(t.start, t.end - t.start);
      const bool space = (t.type & QD_XMA_RESULT_INTERSTUFF_WS) != 0;
      const std::u16string expected = space ? slice : WithoutSeparators(slice);
      if (t.code == -2)
        EXPECT_EQ(t.text, expected.substr(0, t.text.size())) << t.start;
      else
        EXPECT_EQ(t.text, expected) << t.start;
      // Far from every buffer edge the cut cannot have reached the token.
      // White space is left out: the analyzer merges the white-space tokens
      // that are queued together, so a run of spaces comes out in pieces
      // where a chunk of either feed ended.
      if (space) continue;
      bool near = false;
      for (uint32_t e : edges) near = near || (e + 200 > t.start && e < t.end + 200);
      if (near) continue;
      ++far;
      agree += reference.count({t.start, t.end});
    }
    EXPECT_EQ(at, text.size());
    ASSERT_GT(far, tokens.size() / 2);
    EXPECT_EQ(agree, far);
  }
}

} // namespace
