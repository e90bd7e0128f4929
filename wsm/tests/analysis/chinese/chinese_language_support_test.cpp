// The Chinese language support: the tiling of unknown text (with the
// surrogate at the end of the text), the words made by rule, the
// tie-break between theories, the separator test and the allocators.
#include "qd_chinese_language_support.h"
#include "qd_chinese_segmentation_theory.h"
#include "qd_chinese_word_info.h"
#include "qd_log.h"
#include "support/zh_lattice_fixtures.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using qdwsmtest::U;

// Short names for the support's four shared sense arrays, so that the table of cases can state
// which one a tile must point to.
enum Sense { kHanzi, kSame, kOther, kSeparatorRun };

// The tests compare the returned address, not the contents, so a tile must use the shared array
// itself and not a copy. The default branch serves kSeparatorRun.
const uint32_t* SenseOf(Sense s) {
  switch (s) {
  case kHanzi: return QD_ChineseLanguageSupport::kUnknownHanziSense;
  case kSame: return QD_ChineseLanguageSupport::kUnknownRunSameSense;
  case kOther: return QD_ChineseLanguageSupport::kUnknownRunOtherSense;
  default: return QD_ChineseLanguageSupport::kSeparatorRunSense;
  }
}

// Keeps the texts, the options, the support and the allocator alive for a whole test, because the
// morphemes point into the texts and come from the allocator.
class ChineseLanguageSupportTest : public ::testing::Test {
 protected:
  // Tiles a copy of the text and returns just the words made. The output has one slot more than
  // the room passed on, and that slot must still be null afterwards, which exposes a write past
  // the limit.
  std::vector<QD_ChineseMorpheme*> Tile(const std::u16string& text, unsigned room) {
    texts_.push_back(text);
    std::vector<QD_ChineseMorpheme*> out(room + 1, nullptr);
    unsigned count = room;
    support_.CreateUnknownMorphemes(U(texts_.back()), static_cast<unsigned>(text.size()),
                                    out.data(), count, &allocator_);
    EXPECT_EQ(out[room], nullptr) << "written past the room";
    out.resize(count);
    return out;
  }
  // A theory of words of the given lengths over a text of as many units.
  std::unique_ptr<QD_Chinese_SegmentationTheory> TheoryOf(const std::vector<unsigned>& lengths) {
    unsigned total = 0;
    for (unsigned n : lengths) total += n;
    // Every unit is the same character, since only the word lengths matter to the tie-break.
    texts_.push_back(std::u16string(total, u'字'));
    auto theory = std::make_unique<QD_Chinese_SegmentationTheory>(&support_);
    unsigned at = 0;
    for (unsigned n : lengths) {
      // Each word starts where the one before ended: lengths 2, 1, 1 give words at 0, 2 and 3. An
      // empty list gives a theory without words.
      theory->addSegment(support_.CreateMorpheme(U(texts_.back()) + at, n, 0x1, 0, 1, &allocator_),
                         true);
      at += n;
    }
    return theory;
  }

  // A deque, because push_back leaves its existing strings in place. A growing vector would move
  // them, and short strings keep their units inside the object, so the morphemes' pointers would
  // dangle.
  std::deque<std::u16string> texts_;
  // Must be declared before support_, whose initializer uses it.
  QD_WUX_InstanceOptions options_;
  QD_ChineseLanguageSupport support_{options_};
  QD_ChineseMorphemeAllocator allocator_{50};
};

TEST_F(ChineseLanguageSupportTest, TilingUnknownText) {
  struct Expected {
    std::u16string text;
    Sense sense;
  };
  struct Case {
    const char* what;
    std::u16string text;
    std::vector<Expected> tiles;
  };
  // The sense depends on more than the character: "!" at the end of the text gets kSame, while
  // "!!" in front of "?" gets kOther. Hanzi are never joined into a run, and a surrogate pair is
  // one word of two units.
  const Case cases[] = {
      {"the Part's mixed text",
       u"中文abc, !",
       {{u"中", kHanzi},
        {u"文", kHanzi},
        {u"abc", kOther},
        {u",", kSame},
        {u" ", kSeparatorRun},
        {u"!", kSame}}},
      {"a run stopped by other punctuation", u"!!?", {{u"!!", kOther}, {u"?", kSame}}},
      {"a run stopped by a letter", u"。。x", {{u"。。", kSame}, {u"x", kOther}}},
      {"symbols", u"$$%", {{u"$$", kOther}, {u"%", kSame}}},
      {"a surrogate pair is one hanzi word", u"\U00020000", {{u"\U00020000", kHanzi}}},
      {"whatever the pair encodes", u"\U000E0001a", {{u"\U000E0001", kHanzi}, {u"a", kOther}}},
      {"a high surrogate at the end takes one unit",
       u"a\xD840",
       {{u"a", kOther}, {u"\xD840", kHanzi}}},
      {"a high surrogate alone", u"\xD840", {{u"\xD840", kHanzi}}},
      {"a line feed ends a run",
       u"ab\ncd",
       {{u"ab", kOther}, {u"\n", kSeparatorRun}, {u"cd", kOther}}},
      // The tab is a control character, the two spaces share their script.
      {"separator runs of one script",
       u"\t \u3000中",
       {{u"\t", kSeparatorRun}, {u" \u3000", kSeparatorRun}, {u"中", kHanzi}}},
      {"the empty text", u"", {}},
  };
  for (const Case& c : cases) {
    // The room equals the number of units, the most words a text can give, so it never limits
    // these cases.
    const auto words = Tile(c.text, static_cast<unsigned>(c.text.size()));
    // Fatal, because the loop below indexes the expected tiles by the same i.
    ASSERT_EQ(words.size(), c.tiles.size()) << c.what;
    unsigned at = 0;
    for (size_t i = 0; i < words.size(); ++i) {
      const QD_ChineseMorpheme* w = words[i];
      EXPECT_EQ(qdwsmtest::TextOf(w), c.tiles[i].text) << c.what << ", word " << i;
      EXPECT_EQ(w->GetSense(), SenseOf(c.tiles[i].sense)) << c.what << ", word " << i;
      // at sums the lengths so far, so the words must follow each other without gap or overlap.
      // For a tab, two spaces and 中 they start at 0, 1 and 3.
      EXPECT_EQ(w->Word(), U(texts_.back()) + at) << c.what;
      // Even a tile with the separator sense is not a separator word here;
      // CreateSeparatorMorpheme, tested below, makes those.
      EXPECT_FALSE(w->IsSeparatorWord()) << c.what;
      EXPECT_FALSE(w->IsInvalid()) << c.what;
      const QD_Dictionary::WordInfo& info = w->GetWordInfo();
      EXPECT_TRUE(QD_ChineseWordInfo::IsAtomic(info));
      EXPECT_FALSE(QD_ChineseWordInfo::IsUserDictionary(info));
      EXPECT_EQ(QD_ChineseWordInfo::DictionaryIndex(info), -1);
      EXPECT_EQ(info.format, 2u);
      at += w->Length();
    }
  }
  // The room limits the words; room 1 gives the word at the start.
  const auto two = Tile(u"中文abc", 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(qdwsmtest::TextOf(two[1]), u"文");
  const auto one = Tile(u"abc中", 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(qdwsmtest::TextOf(one[0]), u"abc");
  EXPECT_TRUE(Tile(u"abc", 0).empty());
}

TEST_F(ChineseLanguageSupportTest, WordsMadeByRule) {
  // The name takes units 0 and 1, and the separator word takes the two spaces at units 3 and 4.
  const std::u16string text = u"欧阳明  ";
  QD_ChineseMorpheme* name = support_.CreateMorpheme(U(text), 2, 0x800, 0x20000000, 1, &allocator_);
  EXPECT_EQ(name->Length(), 2u);
  EXPECT_EQ(name->GetPartOfSpeech(), 0x800u);
  EXPECT_EQ(name->GetSecondWord(), 0x20000000u);
  EXPECT_EQ(name->GetCostClass(), 1u);
  // The sense consists of the three values passed in, followed by a 0 where dictionary records
  // hold their component count.
  EXPECT_EQ(std::vector<uint32_t>(name->GetSense(), name->GetSense() + 4),
            (std::vector<uint32_t>{0x800, 0x20000000, 1, 0}));
  EXPECT_TRUE(QD_ChineseWordInfo::IsAtomic(name->GetWordInfo()));
  EXPECT_EQ(name->GetOptionBits(), 0u);
  EXPECT_EQ(name->GetPatternKind(), QD_Morpheme::PatternKind::kNotGiven);

  QD_ChineseMorpheme* run = support_.CreateSeparatorMorpheme(U(text) + 3, 2, &allocator_);
  EXPECT_TRUE(run->IsSeparatorWord());
  EXPECT_EQ(run->GetSense(), QD_ChineseLanguageSupport::kSeparatorRunSense);
  EXPECT_EQ(run->GetPartOfSpeech(), 0x20000u);

  // A second support with the option set. The fixture's own support keeps the defaults, which is
  // why the name above has option bits 0 and the hit below has 1.
  QD_WUX_InstanceOptions favour;
  favour.FavorUserDictionary = true;
  const QD_ChineseLanguageSupport favouring(favour);
  // Two senses of four words each after the count, so record + 5 is the second one: 1 for the
  // count plus 4 for the first sense.
  const uint32_t record[] = {2, 0x1, 0, 2, 0, 0x2, 0, 4, 0};
  QD_Dictionary::WordInfo info{};
  info.length = 2;
  info.value = record + 5;
  QD_ChineseMorpheme* hit = favouring.CreateMorpheme(U(text), info, &allocator_);
  EXPECT_EQ(hit->GetOptionBits(), 1u);
  EXPECT_EQ(hit->GetPartOfSpeech(), 0x2u);
  EXPECT_EQ(hit->GetCostClass(), 4u);
  EXPECT_FALSE(hit->IsSeparatorWord());
  // The morpheme points into the record instead of copying it, so the record has to outlive the
  // morpheme.
  EXPECT_EQ(hit->GetSense(), record + 5);
}

TEST_F(ChineseLanguageSupportTest, TieBreak) {
  std::string logged;
  // The channel state outlives the test, and the handler below writes to a local string. It is
  // therefore saved here and restored at the end, before that string is gone.
  void* saved = QD_Log::SaveChannelState();
  QD_Log::NewChannel(QD_Log::kInfoChannel, &logged, [](void* context, int, const char* text) {
    *static_cast<std::string*>(context) += text;
  });
  QD_Log::UnmuteChannel(QD_Log::kInfoChannel);

  struct Case {
    const char* what;
    std::vector<std::vector<unsigned>> theories; // word lengths
    size_t chosen;
  };
  // A theory that alone has the fewest words wins, even against theories without one-unit words:
  // {1, 1} beats {3, 4, 5}. If several share the fewest, all theories are compared by their
  // one-unit words, longer ones included: {1, 1, 1}, {2, 1, 1} and {2, 2, 2, 1} have 3, 2 and 1 of
  // them, so the last wins. Equal counts go to the earlier theory.
  const Case cases[] = {
      {"3, 3 and 4 words: the 4-word theory has the fewest one-unit words",
       {{1, 1, 1}, {2, 1, 1}, {2, 2, 2, 1}},
       2},
      {"2, 3 and 3 words: the fewest words", {{1, 1}, {3, 4, 5}, {6, 6, 6}}, 0},
      {"4, 2, 3 words", {{2, 2, 2, 2}, {1, 1}, {3, 3, 3}}, 1},
      {"a theory without one-unit words is taken at once", {{1, 2, 2}, {2, 2, 2}, {3, 3, 3}}, 1},
      {"all examined, not only those with the fewest words", {{1, 2}, {1, 2}, {3, 3, 3}}, 2},
      {"the first of the fewest one-unit words", {{1, 1, 2}, {1, 2, 2}, {1, 2, 2}}, 1},
      {"theories without words", {{}, {}}, 0},
  };
  for (const Case& c : cases) {
    // Owns the theories while TieBreak sees only raw pointers to them.
    std::vector<std::unique_ptr<QD_Chinese_SegmentationTheory>> owned;
    std::vector<const QD_Chinese_SegmentationTheory*> theories;
    for (const auto& lengths : c.theories) {
      owned.push_back(TheoryOf(lengths));
      theories.push_back(owned.back().get());
    }
    // Cleared after the theories are built, so the text compared below comes from TieBreak alone.
    logged.clear();
    EXPECT_EQ(support_.TieBreak(theories.data(), static_cast<unsigned>(theories.size())),
              theories[c.chosen])
        << c.what;
    EXPECT_EQ(logged,
              "Attempting to tiebreak between " + std::to_string(theories.size()) + " choices.\n")
        << c.what;
  }
  // Theories longer than 65,535 words still have a fewest.
  {
    // Every word has two units, so counting one-unit words would tie at zero and favour the first
    // theory. Only the word counts, 70,001 against 70,000, can select the second.
    const auto longer = TheoryOf(std::vector<unsigned>(70001, 2));
    const auto shorter = TheoryOf(std::vector<unsigned>(70000, 2));
    const QD_Chinese_SegmentationTheory* both[] = {longer.get(), shorter.get()};
    EXPECT_EQ(support_.TieBreak(both, 2), shorter.get());
  }
  const auto only = TheoryOf({1});
  const QD_Chinese_SegmentationTheory* array[] = {only.get()};
  // With a count of 0 the first array element is still returned, so a caller that has an array
  // must have a valid element there. Without an array the result is null.
  EXPECT_EQ(support_.TieBreak(array, 0), only.get());
  EXPECT_EQ(support_.TieBreak(nullptr, 0), nullptr);
  QD_Log::RestoreChannelState(saved);
}

TEST_F(ChineseLanguageSupportTest, SeparatorsAndSurrogates) {
  for (const unsigned short c : {0x0009, 0x000A, 0x000D, 0x0020, 0x0085, 0x00A0, 0x2028, 0x3000})
    EXPECT_TRUE(QD_ChineseLanguageSupport::IsSeparator(c)) << std::hex << c;
  // Separators are narrower than the table's line breaks: U+000B has the line break class there,
  // yet it is no separator here. Neither are the middle dots.
  for (const unsigned short c : {0x00B7, 0x30FB, 0x000B, 0x000C, 0x2029, 0xFEFF, 0x0000, 0x1680})
    EXPECT_FALSE(QD_ChineseLanguageSupport::IsSeparator(c)) << std::hex << c;
  struct Case {
    unsigned short c;
    bool high, low;
  };
  // The units on both sides of each limit: high surrogates run from 0xD800 to 0xDBFF, low ones
  // from 0xDC00 to 0xDFFF.
  for (const Case& c :
       {Case{0xD7FF, false, false}, Case{0xD800, true, false}, Case{0xDBFF, true, false},
        Case{0xDC00, false, true}, Case{0xDFFF, false, true}, Case{0xE000, false, false}}) {
    EXPECT_EQ(QD_ChineseLanguageSupport::IsHighSurrogate(c.c), c.high) << std::hex << c.c;
    EXPECT_EQ(QD_ChineseLanguageSupport::IsLowSurrogate(c.c), c.low) << std::hex << c.c;
    EXPECT_EQ(QD_ChineseLanguageSupport::IsSurrogate(c.c), c.high || c.low) << std::hex << c.c;
  }
  EXPECT_FALSE(WUX_SetupLoggingChannels());
}

TEST_F(ChineseLanguageSupportTest, AllocatorsAreMadeAndDeletedThroughTheSupport) {
  QD_ChineseMorphemeAllocator* morphemes = support_.CreateMorphemeAllocator(50);
  ASSERT_NE(morphemes, nullptr);
  // The region is a little larger than the 50 asked for, so the requested number must not be taken
  // for the real size.
  EXPECT_EQ(morphemes->RegionSize(), 52u);
  QD_XMA_Result_Allocator* results = support_.CreateResultAllocator(100);
  ASSERT_NE(results, nullptr);
  // What is taken from the result and token allocators goes back before they are deleted.
  results->Recycle(results->Alloc());
  QD_TokenAllocator* tokens = support_.CreateTokenAllocator(100);
  ASSERT_NE(tokens, nullptr);
  tokens->Give(tokens->Take(10), 10);
  support_.DeleteTokenAllocator(tokens);
  support_.DeleteResultAllocator(results);
  support_.DeleteMorphemeAllocator(morphemes);
  // Deleting null is allowed for all three kinds, so callers need no check of their own.
  support_.DeleteTokenAllocator(nullptr);
  support_.DeleteResultAllocator(nullptr);
  support_.DeleteMorphemeAllocator(nullptr);
}

} // namespace
