// The segmenter over the lattice fixture's small lexicon: the beam always
// tiles the run (also when small-kana unknowns fill it), the final passes
// make compound verbs and merge katakana runs, and a second pass over the
// same text takes every theory from the spare pool.
#include "ja_analyzer/yzt_segmenter.h"

#include "ja_analyzer/japanese_morpheme.h"
#include "ja_lattice_fixture.h"
#include "japanese_morpheme_maker.h"
#include "qd_token_allocator.h"
#include "qd_xma_result.h"
#include "qd_xma_result_allocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using qdtest::JaLattice;

// Runs texts through a segmenter over the fixture's lexicon and compares the chosen pieces with
// the input. The wrapper owns everything the segmenter works on; Run stores the text, segments it
// and copies the pieces into strings, while the morphemes themselves stay reachable through Last
// until the next Run. Tests check either that the joined pieces give the text back, or the exact
// pieces where a mode or final pass decides them. Several tests reset the shared allocator between
// runs, after the strings have been copied. Two tests build a segmenter by hand, to feed a theory
// straight into one pass and to get token results.
class Segmenter {
 public:
  // A null separator table is how IgnoreSeparators = false reaches the segmenter. The last two
  // arguments, the allocators for results and tokens, are null because Run asks for morphemes
  // alone.
  explicit Segmenter(const QD_YZT_InstanceOptions& options = {},
                     const std::vector<std::string>& users = {})
      : lattice_(users),
        options_(options),
        support_(options_),
        segmenter_(
            &support_, lattice_.Dictionary(),
            options_.IgnoreSeparators ? &QD_JapaneseLanguageSupport::m_yxr_Separators : nullptr,
            &allocator_, nullptr, nullptr) {}

  // The texts of the chosen morphemes; empty when the call fails.
  std::vector<std::u16string> Run(const std::u16string& text,
                                  int mode = QD_YZT_Segmenter::kSegment) {
    last_.clear();
    // The member keeps the units alive after the call, since Units() points into it. The next Run
    // overwrites it, so look at Last() before running another text.
    text_ = text;
    std::vector<std::u16string> out;
    if (!segmenter_.SegmentMorphemes(Units(), static_cast<unsigned>(text_.size()), mode, &options_,
                                     last_))
      return out;
    // The strings are copies, so they stay usable after the allocator is reset, unlike the
    // pointers in last_.
    for (const QD_JapaneseMorpheme* m : last_)
      out.emplace_back(reinterpret_cast<const char16_t*>(m->Word()), m->Length());
    return out;
  }
  const unsigned short* Units() const {
    return reinterpret_cast<const unsigned short*>(text_.data());
  }
  const std::vector<QD_JapaneseMorpheme*>& Last() const { return last_; }
  QD_YZT_Segmenter& Get() { return segmenter_; }
  QD_JapaneseMorphemeAllocator& Allocator() { return allocator_; }
  const QD_JapaneseLanguageSupport& Support() const { return support_; }

 private:
  // The order of these members matters: the segmenter is given pointers to support_, allocator_
  // and the lattice's dictionary, so they must be built before it and destroyed after it.
  JaLattice lattice_;
  QD_YZT_InstanceOptions options_;
  QD_JapaneseLanguageSupport support_;
  QD_JapaneseMorphemeAllocator allocator_{64};
  QD_YZT_Segmenter segmenter_;
  std::u16string text_;
  std::vector<QD_JapaneseMorpheme*> last_;
};

std::u16string Joined(const std::vector<std::u16string>& pieces) {
  std::u16string all;
  for (const auto& p : pieces) all += p;
  return all;
}

TEST(YztSegmenter, TilesTheRun) {
  Segmenter s;
  // U+20B9F lies outside the BMP and takes two units, so the last two texts put a surrogate pair
  // at the start and at the end of a run.
  for (const std::u16string text :
       {u"東京学校", u"京都府", u"三十本", u"テレビカメラが", u"書く", u"アイウテレビ", u"xyz東京",
        u"\U00020B9F学校", u"東\U00020B9F"}) {
    const auto pieces = s.Run(text);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(Joined(pieces), text);
    for (const auto& p : pieces) EXPECT_FALSE(p.empty());
  }
}

TEST(YztSegmenter, SurrogatePairIsNeverCut) {
  Segmenter s;
  // The units are high, low, high, low, then 東京. A cut inside a pair would show as a piece that
  // starts with a low surrogate or ends with a high one.
  const std::u16string text = u"\U00020B9F\U00020B9F東京";
  for (const auto& piece : s.Run(text)) {
    ASSERT_FALSE(piece.empty());
    EXPECT_FALSE(QD_JapaneseLanguageSupport::IsLowSurrogate(piece.front())) << "cut inside a pair";
    EXPECT_FALSE(QD_JapaneseLanguageSupport::IsHighSurrogate(piece.back())) << "cut inside a pair";
  }
}

// A lone surrogate is a position of its own: the text after it is still
// segmented, and a real pair is still never cut.
TEST(YztSegmenter, LoneSurrogatesLoseNothing) {
  Segmenter s;
  // The cases cover a lone low or high surrogate between kanji, a low before a high (which is no
  // pair), a high at the very end, and lone lows on both sides of a real pair. The last literal is
  // written in two parts because a hex escape takes in every hex digit after it, so a joined 0
  // would become part of \xDF10.
  for (const std::u16string& text :
       {std::u16string(u"東\xDF10京学校"), std::u16string(u"東\xD800京"),
        std::u16string(u"\xDC00\xD800"), std::u16string(u"学校\xD800"),
        std::u16string(u"\xDC00\U00020B9F\xDC00京"),
        std::u16string(u"1,\xDF10"
                       u"0")}) {
    const auto pieces = s.Run(text);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(Joined(pieces), text);
    s.Allocator().Reset();
  }
}

// Small kana make unknown hiragana runs whose theories pruning keeps beyond
// the first nine, so the beam fills; the text must still be covered.
TEST(YztSegmenter, FullBeamStillCoversTheWholeRun) {
  Segmenter s;
  std::u16string text;
  // Sixty rounds of two kana give a run of 120 units.
  for (int i = 0; i < 60; ++i) text += u"かぁ";
  const auto pieces = s.Run(text);
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(Joined(pieces), text);
}

TEST(YztSegmenter, RandomTextsAreTiled) {
  Segmenter s;
  const std::u16string alphabet =
      u"東京学校府三十本書かきくけこテレビカメラがアイウぁゃっ・ 　aZ9\U00020B9F";
  // The fixed seed gives the same texts on each run, so a round number printed by a failure can be
  // reproduced.
  std::mt19937 rng(87);
  for (int round = 0; round < 300; ++round) {
    std::u16string text;
    const int n = 1 + static_cast<int>(rng() % 30);
    for (int i = 0; i < n; ++i) {
      // The index picks a code unit, not a character. Landing on either half of the pair appends
      // the whole pair, so the text holds no lone surrogate. The pair stands at the end of the
      // alphabet, so at - 1 is valid for its low half.
      const std::size_t at = rng() % alphabet.size();
      if (QD_JapaneseLanguageSupport::IsLowSurrogate(alphabet[at])) {
        text += alphabet.substr(at - 1, 2);
      } else if (QD_JapaneseLanguageSupport::IsHighSurrogate(alphabet[at])) {
        text += alphabet.substr(at, 2);
      } else {
        text += alphabet[at];
      }
    }
    const auto pieces = s.Run(text);
    // Run also returns nothing when the call fails, so the comparison is made just for texts that
    // gave pieces.
    if (!pieces.empty()) {
      EXPECT_EQ(Joined(pieces), text) << round;
    }
    s.Allocator().Reset();
  }
}

TEST(YztSegmenter, SubSegmentNeedsTwoMorphemes) {
  Segmenter s;
  const auto whole = s.Run(u"東京");
  // The default mode has to give one piece first; this shows that the split below comes from the
  // mode and not from the lexicon lacking 東京.
  ASSERT_EQ(whole.size(), 1u);
  const auto parts = s.Run(u"東京", QD_YZT_Segmenter::kSubSegment);
  ASSERT_GE(parts.size(), 2u);
  EXPECT_EQ(Joined(parts), u"東京");
}

TEST(YztSegmenter, KatakanaRunWithUnknownPieceBecomesOneUnknown) {
  Segmenter s;
  // テレビ is a known word, but ア beside it is not, so the whole katakana run collapses into one
  // unknown. Two known words in a row stay apart, and a middle dot between ア and テレビ prevents the
  // merge.
  const auto merged = s.Run(u"アテレビ");
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_TRUE(s.Last()[0]->IsKatakanaUnknown());
  const auto known = s.Run(u"テレビカメラ");
  EXPECT_EQ(known, (std::vector<std::u16string>{u"テレビ", u"カメラ"}));
  const auto dotted = s.Run(u"ア・テレビ");
  EXPECT_EQ(dotted, (std::vector<std::u16string>{u"ア", u"・", u"テレビ"}));
}

TEST(YztSegmenter, WhitespaceTokenizationKeepsOnlyWholeWords) {
  QD_YZT_InstanceOptions options;
  options.WhitespaceTokenization = true;
  options.IgnoreSeparators = false;
  Segmenter s(options);
  // With default options the same text splits into 東京 and 学校, as the results test below shows. It
  // holds no whitespace, so here the whole text is the one piece allowed.
  const auto pieces = s.Run(u"東京学校");
  if (!pieces.empty()) {
    EXPECT_EQ(pieces, (std::vector<std::u16string>{u"東京学校"}));
  }
}

TEST(YztSegmenter, CompoundVerbPass) {
  qdtest::JaMorphemeMaker maker;
  QD_YZT_InstanceOptions options;
  QD_JapaneseLanguageSupport support(options);
  QD_JapaneseMorphemeAllocator allocator(16);
  // The pass is called directly on a ready theory, so no dictionary is needed.
  QD_YZT_Segmenter segmenter(&support, nullptr, nullptr, &allocator, nullptr, nullptr);
  const auto run =
      maker.MakeRun({{u"見", {0x80000, 0, 0, 0, {}}}, {u"書く", {0x40000, 0, 0x4, 0, {}}}});
  QD_YZT_SegmentationTheory in(&support), out(&support);
  for (QD_JapaneseMorpheme* m : run) in.addSegment(m, false);
  segmenter.ProcessCompoundVerb(run[0]->Word(), out, in);
  ASSERT_EQ(out.GetCount(), 1u);
  const QD_JapaneseMorpheme* verb = out.GetMorpheme(0);
  // 見 (1 unit) and 書く (2 units) become one morpheme of 3 units. Its POS and CONJUG are those of
  // the second verb, 0x40000 and 0x4, not the 0x80000 of the first.
  EXPECT_EQ(verb->Length(), 3u);
  EXPECT_EQ(verb->GetPOS(), 0x40000u);
  EXPECT_EQ(verb->GetCONJUG(), 0x4u);
  EXPECT_EQ(verb->GetFLAGS(), 4u);
  ASSERT_EQ(verb->GetPatternKind(), QD_Morpheme::PatternKind::kComponents);
  // The first byte is the number of parts and the lengths follow: {2, 1, 2} means two parts, of 1
  // and 2 units.
  const unsigned char* parts = verb->GetCompoundPattern();
  EXPECT_EQ(std::vector<int>(parts, parts + 3), (std::vector<int>{2, 1, 2}));

  // CONJUG 0x100000 (the irregular-verb table) is no compound partner.
  const auto table =
      maker.MakeRun({{u"見", {0x80000, 0, 0, 0, {}}}, {u"きた", {0x40000, 0, 0x100000, 0, {}}}});
  QD_YZT_SegmentationTheory in2(&support), out2(&support);
  for (QD_JapaneseMorpheme* m : table) in2.addSegment(m, false);
  segmenter.ProcessCompoundVerb(table[0]->Word(), out2, in2);
  // Both morphemes come through unjoined, against a count of 1 for the pair above.
  EXPECT_EQ(out2.GetCount(), 2u);
}

TEST(YztSegmenter, SecondPassTakesTheoriesFromThePool) {
  Segmenter s;
  const std::u16string text = u"東京学校のテレビカメラが三十本ぁぃぅ";
  s.Run(text);
  s.Allocator().Reset();
  // The baselines are taken after one full pass, when the pool and the allocator have already
  // grown to what this text needs. Two further passes must then add neither theories nor regions.
  const std::size_t theories = s.Get().TheoriesAllocated();
  const std::size_t regions = s.Allocator().RegionCount();
  s.Run(text);
  s.Allocator().Reset();
  s.Run(text);
  EXPECT_EQ(s.Get().TheoriesAllocated(), theories);
  EXPECT_EQ(s.Allocator().RegionCount(), regions);
}

} // namespace

namespace {

// Token results through the segmenter: they tile the run, and a joined
// five-row verb gets stem + its ending as its dictionary form.
TEST(YztSegmenterResults, ResultsTileAndCarryDictionaryForms) {
  qdtest::JaLattice lattice;
  QD_YZT_InstanceOptions options;
  QD_JapaneseLanguageSupport support(options);
  QD_JapaneseMorphemeAllocator allocator(64);
  QD_XMA_Result_Allocator results(16);
  QD_TokenAllocator tokens(16);
  QD_YZT_Segmenter segmenter(&support, lattice.Dictionary(),
                             &QD_JapaneseLanguageSupport::m_yxr_Separators, &allocator, &results,
                             &tokens);
  struct Case {
    std::u16string text;
    std::vector<std::u16string> tokens;
    std::vector<std::u16string> forms;
  };
  // 書き gets the stem 書 plus the ending く. An empty form stands for a token without a dictionary
  // form, as for both nouns.
  const Case cases[] = {
      {u"書き", {u"書き"}, {u"書く"}},
      {u"東京学校", {u"東京", u"学校"}, {u"", u""}},
  };
  for (const Case& c : cases) {
    std::vector<QD_XMA_Result*> out;
    ASSERT_TRUE(segmenter.SegmentThisText(reinterpret_cast<const unsigned short*>(c.text.data()),
                                          static_cast<unsigned>(c.text.size()), out, &options));
    std::vector<std::u16string> texts, forms;
    for (const QD_XMA_Result* r : out) {
      texts.emplace_back(reinterpret_cast<const char16_t*>(r->token.buffer), r->token.length);
      forms.emplace_back(r->HasDictionaryForm() ? std::u16string(reinterpret_cast<const char16_t*>(
                                                                     r->dictionaryForm.buffer),
                                                                 r->dictionaryForm.length)
                                                : u"");
    }
    EXPECT_EQ(texts, c.tokens);
    EXPECT_EQ(forms, c.forms);
    // Resetting is possible here because texts and forms already hold copies.
    allocator.Reset();
  }
  std::vector<QD_XMA_Result*> none;
  // A null text of length 0 is reported as a failure and leaves the result list empty.
  EXPECT_FALSE(segmenter.SegmentThisText(nullptr, 0, none, &options));
  EXPECT_TRUE(none.empty());
}

} // namespace
