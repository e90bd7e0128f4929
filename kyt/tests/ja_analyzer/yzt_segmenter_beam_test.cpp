// The beam of the segmenter, step by step, over small lexicons made for
// each case: a position without morphemes, the near-tie choice, the
// preference for user words in the beam, whitespace tokenization and the
// removal of theories that end in the same word at different places.
#include "ja_analyzer/japanese_morpheme.h"
#include "ja_analyzer/yzt_segmenter.h"
#include "ja_lattice_fixture.h"
#include "ja_lexicon_writer.h"
#include "qd_dictionary_set.h"
#include "qd_japanese_dictionary.h"
#include "qd_japanese_language_support.h"
#include "qd_yzt_instance_options.h"
#include "temp_dir.h"
#include "zh_manpage_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The algorithmic dictionary, a lexicon of the maker and, when it has
// words, a binary lexicon of the caller's own (its hits are user hits).
class Lexicons {
 public:
  Lexicons(qdtest::JaLexiconWriter maker, qdtest::JaLexiconWriter own = {}) {
    int rc = 0;
    members_.push_back(
        QD_JapaneseDictionary::Create(QD_JapaneseDictionary::kAlgorithmicPath, false, rc));
    members_.push_back(
        QD_JapaneseDictionary::Create(maker.WriteFile(dir_, "maker_LE.dic").c_str(), false, rc));
    if (own.size() != 0) {
      own.SetCopyright(u"my own words");
      members_.push_back(
          QD_JapaneseDictionary::Create(own.WriteFile(dir_, "own_LE.dic").c_str(), false, rc));
    }
    for (QD_Dictionary* d : members_)
      if (d == nullptr) throw std::runtime_error("a lexicon did not open");
    set_ =
        std::make_unique<QD_DictionarySet>(members_.data(), static_cast<unsigned>(members_.size()));
    QD_JapaneseLanguageSupport::FillSeparators();
  }
  const QD_Dictionary* Get() const { return set_.get(); }

 private:
  qdtest::TempDir dir_;
  std::vector<QD_Dictionary*> members_;
  std::unique_ptr<QD_DictionarySet> set_;
};

struct Piece {
  std::u16string text;
  uint32_t pos;
  bool operator==(const Piece& o) const { return text == o.text && pos == o.pos; }
};

// The chosen morphemes of text. The language support is made from
// `support`, the beam reads `userData` (as the analyzer passes its options
// to both, they are normally the same).
std::vector<Piece> Segment(const QD_Dictionary* dictionary, const std::u16string& text,
                           const QD_YZT_InstanceOptions& support,
                           const QD_YZT_InstanceOptions& userData,
                           int mode = QD_YZT_Segmenter::kSegment) {
  const QD_JapaneseLanguageSupport language(support);
  QD_JapaneseMorphemeAllocator allocator(64);
  QD_YZT_Segmenter segmenter(
      &language, dictionary,
      support.IgnoreSeparators ? &QD_JapaneseLanguageSupport::m_yxr_Separators : nullptr,
      &allocator, nullptr, nullptr);
  QD_YZT_InstanceOptions data = userData;
  std::vector<QD_JapaneseMorpheme*> chosen;
  std::vector<Piece> out;
  if (!segmenter.SegmentMorphemes(reinterpret_cast<const unsigned short*>(text.data()),
                                  static_cast<unsigned>(text.size()), mode, &data, chosen))
    return out;
  for (const QD_JapaneseMorpheme* m : chosen)
    out.push_back(
        {std::u16string(reinterpret_cast<const char16_t*>(m->Word()), m->Length()), m->GetPOS()});
  return out;
}

std::vector<Piece> Segment(const QD_Dictionary* dictionary, const std::u16string& text,
                           const QD_YZT_InstanceOptions& options = {}) {
  return Segment(dictionary, text, options, options);
}

std::u16string Joined(const std::vector<Piece>& pieces) {
  std::u16string all;
  for (const Piece& p : pieces) all += p.text;
  return all;
}

// A lone low surrogate is a position at which the lattice holds nothing
// (the scan and the unknown words both leave surrogates out); the beam
// still steps over it with a one-unit unknown.
TEST(YztSegmenterBeam, PositionWithoutMorphemesGetsAOneUnitUnknown) {
  qdtest::JaLattice lattice;
  const std::u16string text = u"東京\xDF10学校";
  ASSERT_TRUE(lattice.Scan(text, {}).GetMorphemeCountAtPos(2) == 0);
  ASSERT_NE(lattice.Scan(text, {}).GetMorphemeCountAtPos(3), 0u);
  const auto pieces = Segment(lattice.Dictionary(), text);
  const std::vector<Piece> expected = {{u"東京", 0x400}, {u"\xDF10", 0x4000000}, {u"学校", 0x400}};
  EXPECT_EQ(pieces, expected);
}

// One word W of n units, in the maker's lexicon as a noun of FLAGS 0x10
// (primary cost 99500) and in the caller's own as a noun of another class
// with FLAGS 0x2 (a user word: 99999, but the higher frequency). As the
// whole text their normalized costs are 99500 / n and 99999 / n: 2 apart
// for n = 200, which the frequency tie-break decides for the user word; 3
// apart for n = 166, where the cheaper maker's word wins outright.
TEST(YztSegmenterBeam, NearTiesGoToTheTieBreak) {
  struct Case {
    std::size_t n;
    uint32_t chosenPos;
  };
  const Case cases[] = {{200, 0x800}, {166, 0x400}, {100, 0x400}};
  for (const Case& c : cases) {
    const std::u16string word(c.n, u'ゑ');
    qdtest::JaLexiconWriter maker, own;
    maker.AddWord(word, {{0x400, 0, 0, 0x10, {}}});
    own.AddWord(word, {{0x800, 0, 0, 0x2, {}}});
    const Lexicons lexicons(std::move(maker), std::move(own));
    const auto pieces = Segment(lexicons.Get(), word);
    ASSERT_EQ(pieces.size(), 1u) << c.n;
    EXPECT_EQ(pieces[0].pos, c.chosenPos) << c.n;
  }
}

// With FavorUserDictionary in the language support, a theory that ends in
// a user word at a position drops every other theory there in mode 1. The
// lattice's own preference reads the user data instead; with it off the
// lattice keeps the maker's words, and only the beam's step decides.
TEST(YztSegmenterBeam, UserWordInTheBeamDropsTheOthersInModeOne) {
  qdtest::JaLattice lattice({"東\n"});
  QD_YZT_InstanceOptions favour;
  favour.FavorUserDictionary = true;
  const QD_YZT_InstanceOptions plain;
  const std::u16string text = u"東京学校";
  // The maker's two words are cheapest, unless the user word 東 ends a
  // theory at 0: then every theory not ending in it (東京 among them) goes.
  const std::vector<Piece> words = {{u"東京", 0x400}, {u"学校", 0x400}};
  EXPECT_EQ(Segment(lattice.Dictionary(), text, plain, plain), words);
  EXPECT_EQ(Segment(lattice.Dictionary(), text, favour, plain, QD_YZT_Segmenter::kSubSegment),
            words);
  const auto favoured = Segment(lattice.Dictionary(), text, favour, plain);
  ASSERT_FALSE(favoured.empty());
  EXPECT_EQ(favoured[0].text, u"東");
  EXPECT_EQ(Joined(favoured), text);
}

// With WhitespaceTokenization only theories whose first morpheme covers
// the whole text survive, and those that begin with a lone middle dot.
TEST(YztSegmenterBeam, WhitespaceTokenizationNeedsOneWordOrALeadingDot) {
  qdtest::JaLattice lattice;
  QD_YZT_InstanceOptions options;
  options.WhitespaceTokenization = true;
  options.IgnoreSeparators = false;
  struct Case {
    std::u16string text;
    bool segmented;
  };
  const Case cases[] = {
      {u"東京学校", true},
      {u"東京 学校", false},
      {u"・東京 学校", true},
      {u"東京・学校", true},
  };
  for (const Case& c : cases) {
    const auto pieces = Segment(lattice.Dictionary(), c.text, options);
    EXPECT_EQ(!pieces.empty(), c.segmented) << qdtest::Utf8Of(c.text);
    if (!pieces.empty()) {
      EXPECT_EQ(Joined(pieces), c.text);
    }
  }
  const auto dotted = Segment(lattice.Dictionary(), u"・東京 学校", options);
  ASSERT_FALSE(dotted.empty());
  EXPECT_EQ(dotted[0].text, u"・");
}

// Text 甲乙甲乙甲 with the words 甲乙 (frequent) and 甲乙甲. At position 2
// the theories [甲乙甲] and [甲乙][甲乙甲] both end in 甲乙甲, at different
// places; the second costs more per character so far and is removed,
// although it is the cheapest segmentation of the whole text.
TEST(YztSegmenterBeam, TheoriesEndingInTheSameWordAtDifferentPlacesKeepTheCheaper) {
  qdtest::JaLexiconWriter maker;
  maker.AddWord(u"甲乙", {{0x400, 0, 0, 0x2, {}}});
  maker.AddWord(u"甲乙甲", {{0x400, 0, 0, 0, {}}});
  const Lexicons lexicons(std::move(maker));
  const auto pieces = Segment(lexicons.Get(), u"甲乙甲乙甲");
  EXPECT_EQ(Joined(pieces), u"甲乙甲乙甲");
  const std::vector<Piece> cheapest = {{u"甲乙", 0x400}, {u"甲乙甲", 0x400}};
  EXPECT_NE(pieces, cheapest);
  // Either alone is kept: the text of the word itself.
  const std::vector<Piece> alone = {{u"甲乙甲", 0x400}};
  EXPECT_EQ(Segment(lexicons.Get(), u"甲乙甲"), alone);
}

// Sub-segmenting keeps only theories of two morphemes or more: the cheapest
// of them, even where one word is cheaper; nothing when no such theory
// reaches the end.
TEST(YztSegmenterBeam, SubSegmentingNeedsTwoMorphemesToTheEnd) {
  qdtest::JaLattice lattice;
  const QD_YZT_InstanceOptions options;
  const std::vector<Piece> whole = {{u"東京学校", 0x400}};
  qdtest::JaLexiconWriter maker;
  maker.AddWord(u"東京学校", {{0x400, 0, 0, 0x2, {}}});
  qdtest::JaLattice::AddFixtureWords(maker);
  const Lexicons lexicons(std::move(maker));
  EXPECT_EQ(Segment(lexicons.Get(), u"東京学校"), whole);
  const std::vector<Piece> parts = {{u"東京", 0x400}, {u"学校", 0x400}};
  EXPECT_EQ(Segment(lexicons.Get(), u"東京学校", options, options, QD_YZT_Segmenter::kSubSegment),
            parts);
  // One unit has no segmentation of two morphemes.
  EXPECT_TRUE(Segment(lattice.Dictionary(), u"東", options, options, QD_YZT_Segmenter::kSubSegment)
                  .empty());
}

} // namespace
