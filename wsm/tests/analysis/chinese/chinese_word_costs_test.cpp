// Chinese word costs, adjacency and end-of-sentence modifiers, and the
// joining rules with the attributes of joined words.
#include "qd_chinese_language_support.h"
#include "qd_chinese_word_info.h"
#include "qd_chinese_morpheme.h"
#include "qd_chinese_segmentation_theory.h"
#include "support/zh_lattice_fixtures.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using qdwsmtest::U;

// Makes words directly, without a dictionary lookup, so each test can choose the part of speech,
// second word and cost class. The defaults, second word 0 and cost class 1, give an ordinary word
// a cost of 99000.
class ChineseWordCostsTest : public ::testing::Test {
 protected:
  // A word over its own copy of text (kept alive by the fixture).
  QD_ChineseMorpheme* Make(const std::u16string& text, uint32_t pos, uint32_t second = 0,
                           uint32_t cost = 1) {
    // The morpheme is made over the stored copy, not over the caller's string, which is often a
    // temporary.
    texts_.push_back(text);
    return support_.CreateMorpheme(U(texts_.back()), static_cast<unsigned>(text.size()), pos,
                                   second, cost, &allocator_);
  }
  // A word whose hit came from a user dictionary.
  QD_ChineseMorpheme* MakeUser(const std::u16string& text, uint32_t pos, bool favor) {
    // The plain word serves only as a source of a filled WordInfo; the word returned is a second
    // one, made from that info with the user flag set.
    QD_ChineseMorpheme* m = Make(text, pos);
    QD_Dictionary::WordInfo info = m->GetWordInfo();
    QD_ChineseWordInfo::SetUserDictionary(info, true);
    // A sense holds part of speech, second word, cost class and a last value that is 0 here. This
    // array lives only until the return, so SetOwnSense below has to give the word its own sense
    // before then.
    const uint32_t sense[4] = {pos, 0, 1, 0};
    info.value = sense;
    m = support_.CreateMorpheme(m->Word(), info, &allocator_);
    m->SetOwnSense(pos, 0, 1);
    m->SetOptionBits(favor ? 1 : 0);
    return m;
  }

  // A deque, because adding at its end leaves the earlier strings where they are. A vector could
  // move them as it grows, and words made earlier would point at freed or moved characters.
  std::deque<std::u16string> texts_;
  QD_WUX_InstanceOptions options_;
  // Built from options_, so it must be declared after it.
  QD_ChineseLanguageSupport support_{options_};
  QD_ChineseMorphemeAllocator allocator_{50};
};

// Only the four lowest bits of the cost class matter, and the lowest one set wins: 0x6 costs as
// 0x2, while 0x10 has none of them and costs as 0. Against the third column, the first is 500
// cheaper, the second 40000 dearer and the last 50000 dearer in each row.
TEST_F(ChineseWordCostsTest, EveryCellOfTheCostTable) {
  // Columns: exactly 0x100000; exactly 0x800 with second word 8; any other
  // word (0x800 with another second word among them); exactly 0x20000.
  struct Column {
    uint32_t pos, second;
  };
  // The part of speech is compared as a whole value, not bit by bit: 0x100000 | 0x1 falls into the
  // third column, not the first. The second word matters only beside 0x800.
  const std::vector<std::vector<Column>> columns = {
      {{0x100000, 0}, {0x100000, 8}},
      {{0x800, 8}},
      {{0x800, 1}, {0x800, 0}, {0x1, 8}, {0x100000 | 0x1, 0}, {0x20000 | 0x400, 0}, {0, 0}},
      {{0x20000, 0}, {0x20000, 8}},
  };
  struct Row {
    std::vector<uint32_t> costClasses; // the lowest bit decides
    uint32_t costs[4];
  };
  const Row rows[] = {
      {{0x1, 0x3, 0xF, 0x101}, {98500, 139000, 99000, 149000}},
      {{0x2, 0x6, 0xE}, {99000, 139500, 99500, 149500}},
      {{0x4, 0xC}, {100500, 141000, 101000, 151000}},
      {{0x8, 0x18}, {119500, 160000, 120000, 170000}},
      {{0, 0x10, 0x80000000}, {199500, 240000, 200000, 250000}},
  };
  for (const Row& row : rows) {
    for (const uint32_t costClass : row.costClasses) {
      for (size_t c = 0; c < columns.size(); ++c) {
        for (const Column& column : columns[c]) {
          EXPECT_EQ(Make(u"词", column.pos, column.second, costClass)->GetPrimaryCost(),
                    row.costs[c])
              << std::hex << "cost class " << costClass << " pos " << column.pos << " second "
              << column.second;
        }
      }
    }
  }
}

// The favoured costs here follow 500 minus 5 for each unit: 20 units give 400, 99 give 5 and 100
// give 0. Without the preference the length plays no part and the cost is 10000, still far below
// the 98500 of the cheapest dictionary word in the table.
TEST_F(ChineseWordCostsTest, UserWordsCostLessTheLongerTheyAreWhenFavoured) {
  const std::u16string twenty(20, u'字'), ninetynine(99, u'字'), hundred(100, u'字');
  struct Case {
    const std::u16string* text;
    bool favor;
    unsigned cost;
  };
  const Case cases[] = {
      {&twenty, false, 10000}, {&twenty, true, 400},     {&ninetynine, true, 5},
      {&hundred, true, 0},     {&hundred, false, 10000},
  };
  for (const Case& c : cases) {
    // A text-lexicon word, by its part of speech alone or by the flag.
    QD_ChineseMorpheme* lexicon = Make(*c.text, 0x10000000);
    // Set by hand, so that one fixture support, built without the preference, serves both kinds of
    // case.
    lexicon->SetOptionBits(c.favor ? 1 : 0);
    EXPECT_EQ(lexicon->GetPrimaryCost(), c.cost) << c.text->size() << " favor " << c.favor;
    EXPECT_EQ(MakeUser(*c.text, 0x1, c.favor)->GetPrimaryCost(), c.cost)
        << c.text->size() << " favor " << c.favor;
  }
  // The option bits come from the language support for dictionary words.
  QD_WUX_InstanceOptions favour;
  favour.FavorUserDictionary = true;
  QD_ChineseLanguageSupport support(favour);
  EXPECT_EQ(support.GetOptionBits(), 1u);
  const uint32_t sense[4] = {0x10000000, 0, 1, 0};
  // Zeroed first, so the user flag is off and the word counts as a text-lexicon word by 0x10000000
  // in its sense alone.
  QD_Dictionary::WordInfo info{};
  info.length = 20;
  info.value = sense;
  EXPECT_EQ(support.CreateMorpheme(U(twenty), info, &allocator_)->GetPrimaryCost(), 400u);
  // The same info and text are used again, so the change from 400 to 10000 can come only from the
  // support's new option bits.
  support.SetOptionBits(options_);
  EXPECT_EQ(support.GetOptionBits(), 0u);
  EXPECT_EQ(support.CreateMorpheme(U(twenty), info, &allocator_)->GetPrimaryCost(), 10000u);
}

// The rules are tried in order, and many rows pin that order by a pair that fits two of them.
// "Goes on" in a name means that a rule declines and the later ones still get their turn;
// "decides" means that it ends the search, even with 0.
TEST_F(ChineseWordCostsTest, AdjacencyModifiers) {
  struct Case {
    const char* rule;
    std::u16string left;
    uint32_t leftPos;
    std::u16string right;
    uint32_t rightPos;
    int modifier;
  };
  const uint32_t kDate = 0x8000000;
  // Date words earn the bonus only when the right unit is the next smaller one: 2008年 and 5月 do,
  // 2008年 and 3日 skip the month and do not. 5月 marked as both date and number stops 年代 from
  // getting its -50000, but the one-unit 年 with the same marks lets it through. Before 个 the
  // number rule comes first, so the same 5月 gives -5000.
  const Case cases[] = {
      {"number, measure word", u"三", 0x400, u"个", 0x200, -5000},
      {"four-unit number, measure word", u"2008", 0x400, u"个", 0x200, -5000},
      {"fullwidth digit goes on", u"５", 0x400, u"个", 0x200, 0},
      {"four-unit number before 年 goes on", u"2008", 0x400, u"年", 0x200, 0},
      {"four-unit number before 年 goes on to the date rule", u"2008", 0x400 | kDate, u"年",
       0x200 | kDate, 0},
      {"year, month", u"2008年", kDate, u"5月", kDate, -50000},
      {"month, day", u"5月", kDate, u"3日", kDate, -50000},
      {"hour, minute", u"3时", kDate, u"5分", kDate, -50000},
      {"minute, second", u"5分", kDate, u"3秒", kDate, -50000},
      {"year, day", u"2008年", kDate, u"3日", kDate, 0},
      {"month after month", u"5月", kDate, u"6月", kDate, 0},
      {"date, then no date word", u"5月", kDate, u"月", 0x1, 0},
      {"a numeric date word and a measure word", u"5月", kDate | 0x400, u"个", 0x200, -5000},
      {"a date word decides", u"5月", kDate | 0x400, u"年代", 0x100, 0},
      {"a one-unit date word goes on", u"年", kDate | 0x400, u"年代", 0x100, -50000},
      {"number, 年代", u"三", 0x400, u"年代", 0x100, -50000},
      {"number, 年度", u"三", 0x400, u"年度", 0x100, -50000},
      {"number, 年份", u"三", 0x400, u"年份", 0x100, 0},
      {"年代 needs 0x100", u"三", 0x400, u"年代", 0x1, 0},
      {"0x40000, 之", u"看", 0x40000, u"之", 0x1000, -50000},
      {"之 needs 0x1000", u"看", 0x40000, u"之", 0x1, 0},
      {"之, 0x40000", u"之", 0x1000, u"看", 0x40000, -50000},
      {"之之", u"之之", 0x1000, u"看", 0x40000, 0},
      {"更, 0x1", u"更", 0x2, u"好", 0x1, -90000},
      {"更 needs 0x2", u"更", 0x8, u"好", 0x1, 0},
      {"更更", u"更更", 0x2, u"好", 0x1, 0},
      {"the right word needs 0x1", u"更", 0x2, u"好", 0x4, 0},
      {"nothing", u"中", 0x1, u"国", 0x1, 0},
  };
  for (const Case& c : cases) {
    const QD_ChineseMorpheme* left = Make(c.left, c.leftPos);
    const QD_ChineseMorpheme* right = Make(c.right, c.rightPos);
    // Asked of the right word, with the left one as the argument; swapping them would test the
    // pairs backwards.
    EXPECT_EQ(right->CalculateAdjacencyModifier(left), c.modifier) << c.rule;
  }
}

// The word must be exactly 了 and have the bit 0x10; other bits beside it do no harm, so 0x10 | 0x1
// still gets the modifier.
TEST_F(ChineseWordCostsTest, EndOfSentenceModifier) {
  EXPECT_EQ(Make(u"了", 0x10)->EndOfSentenceModifier(), -50000);
  EXPECT_EQ(Make(u"了", 0x10 | 0x1)->EndOfSentenceModifier(), -50000);
  EXPECT_EQ(Make(u"了", 0x1)->EndOfSentenceModifier(), 0);
  EXPECT_EQ(Make(u"了了", 0x10)->EndOfSentenceModifier(), 0);

  // Applied only to theories of two words or more.
  QD_Chinese_SegmentationTheory one(&support_), two(&support_);
  QD_ChineseMorpheme* le = Make(u"了", 0x10);
  one.addSegment(le, true);
  // A lone 了 keeps its 99000 even after this call, since a theory of one word gets no end
  // modifier.
  one.ProcessEndOfTheory();
  EXPECT_EQ(one.GetTotalCost(), 99000u);
  two.addSegment(Make(u"走", 0x2), true);
  two.addSegment(le, true);
  // The modifier is not part of addSegment: the total is still 99000 + 99000 here and falls only
  // once ProcessEndOfTheory has run.
  EXPECT_EQ(two.GetTotalCost(), 198000u);
  two.ProcessEndOfTheory();
  EXPECT_EQ(two.GetTotalCost(), 148000u);
  // The average follows the lowered total: 148000 over two words.
  EXPECT_EQ(two.GetAverageCost(), 74000u);
}

// Joinable gives two answers that must be read together. The index names the row of joiner results
// to apply, 1 for dates and 4 for reduplication; -1 comes with every refusal but also with some
// joins that keep the attributes. -2 comes with true and marks a vetoed year expression, so the
// return value alone is not enough.
TEST_F(ChineseWordCostsTest, JoiningRules) {
  struct Case {
    std::u16string left;
    uint32_t leftPos;
    std::u16string right;
    uint32_t rightPos;
    bool joinable;
    int index;
  };
  const uint32_t kNum = 0x400;
  // Before 年 the length counts: four units pass even as abcd, three or five do not, and a single
  // unit must be a digit. Months run to 12 and days to 31, in ASCII, fullwidth or Chinese digits;
  // 一二 read digit by digit is 12 and passes, as 十二 does, but the mixed 十9 does not. Reduplication
  // compares only the first unit of the right word, so 看 joins 看见 but not 见看. A numeric pair needs
  // a longer right word: 3 joins 三十一 but not 二十.
  const Case cases[] = {
      // Numbers with date and time units.
      {u"2008", kNum, u"年", kNum, true, 1},
      {u"20081", kNum, u"年", kNum, false, -1},
      {u"abcd", kNum, u"年", 0x1, true, 1},
      {u"98", kNum, u"年", kNum, true, 1},
      {u"九八", kNum, u"年", kNum, true, 1},
      {u"998", kNum, u"年", kNum, false, -1},
      {u"3", kNum, u"年", kNum, true, 1},
      {u"a", kNum, u"年", kNum, false, -1},
      {u"12", kNum, u"月", kNum, true, 1},
      {u"十二", kNum, u"月", kNum, true, 1},
      {u"13", kNum, u"月", kNum, false, -1},
      {u"十三", kNum, u"月", kNum, false, -1},
      {u"０５", kNum, u"月", kNum, true, 1},
      {u"〇五", kNum, u"月", kNum, true, 1},
      {u"１〇", kNum, u"月", kNum, true, 1},
      {u"一二", kNum, u"月", kNum, true, 1},
      {u"九", kNum, u"月", kNum, true, 1},
      {u"23", kNum, u"月", kNum, false, -1},
      {u"32", kNum, u"日", kNum, false, -1},
      {u"三十一", kNum, u"日", kNum, true, 1},
      {u"31", kNum, u"日", kNum, true, 1},
      {u"30", kNum, u"日", kNum, true, 1},
      {u"三十", kNum, u"日", kNum, true, 1},
      {u"29", kNum, u"日", kNum, true, 1},
      {u"二十", kNum, u"日", kNum, true, 1},
      {u"二十九", kNum, u"日", kNum, true, 1},
      {u"十九", kNum, u"日", kNum, true, 1},
      {u"十9", kNum, u"日", kNum, false, -1},
      {u"三十二", kNum, u"日", kNum, false, -1},
      {u"42", kNum, u"日", kNum, false, -1},
      {u"24", kNum, u"时", 0x1, false, -1},
      {u"23", kNum, u"时", 0x1, true, 1},
      {u"20", kNum, u"时", 0x1, false, -1},
      {u"19", kNum, u"時", 0x1, true, 1},
      {u"二三", kNum, u"時", 0x1, true, 1},
      {u"7", kNum, u"时", 0x1, true, 1},
      {u"59", kNum, u"分", 0x2, true, 1},
      {u"60", kNum, u"秒", kNum, false, -1},
      {u"五九", kNum, u"秒", kNum, true, 1},
      {u"六十", kNum, u"分", 0x2, false, -1},
      // A number before a one-unit word joins only as a date.
      {u"3", kNum, u"万", kNum, false, -1},
      {u"3", kNum, u"号", kNum, false, -1},
      // Vetoed year expressions; other two-unit words after a number do not join.
      {u"3", kNum, u"年前", 0x8000000, true, -2},
      {u"3", kNum, u"年中", 0x1, true, -2},
      {u"3", kNum, u"年内", 0x1, true, -2},
      {u"3", kNum, u"年期", 0x1, true, -2},
      {u"3", kNum, u"年间", 0x1, true, -2},
      {u"3", kNum, u"多年", kNum, true, -2},
      {u"3", kNum, u"年代", 0x100, false, -1},
      {u"3", kNum, u"二十", kNum, false, -1},
      // Reduplication.
      {u"看", 0x40000, u"看看", 0x40000, true, 4},
      {u"看", 0x40000, u"看见", 0x40000, true, 4},
      {u"看", 0x40000, u"见看", 0x40000, false, -1},
      {u"看", 0x40000, u"看看", 0x1, false, -1},
      {u"看看", 0x40000, u"看看", 0x40000, false, -1},
      // Numeric pairs.
      {u"3", kNum, u"三十一", kNum, true, -1},
      {u"3", kNum, u"三十一", 0x1, false, -1},
      {u"一", kNum | 0x1, u"一二三", kNum | 0x1, true, -1},
      {u"中", 0x1, u"三十一", kNum, false, -1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const QD_ChineseMorpheme* left = Make(c.left, c.leftPos);
    const QD_ChineseMorpheme* right = Make(c.right, c.rightPos);
    // 99 is an index that no row expects, so the check also shows that Joinable sets the index
    // when it refuses.
    int index = 99;
    EXPECT_EQ(left->Joinable(right, index), c.joinable) << "case " << i;
    EXPECT_EQ(index, c.index) << "case " << i;
  }

  // Two separator words join; a separator before another word does not.
  QD_ChineseMorpheme* space =
      support_.CreateSeparatorMorpheme(U(texts_.emplace_back(u" ")), 1, &allocator_);
  QD_ChineseMorpheme* tab =
      support_.CreateSeparatorMorpheme(U(texts_.emplace_back(u"\t")), 1, &allocator_);
  int index = 99;
  // Separators join without a row of joiner results, hence the index -1.
  EXPECT_TRUE(space->Joinable(tab, index));
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(space->Joinable(Make(u"年", 0x400), index));

  // The numeric pair reads the right word's sense, not its attributes: a
  // numeric word turned into a date by ForceJoin still joins, a date word
  // made by Join does not.
  QD_ChineseMorpheme* three = Make(u"3", kNum);
  QD_ChineseMorpheme* forced = Make(u"三十一", kNum);
  // ForceJoin with index 1 changes the attributes to 0x8000000 but leaves the sense at 0x400, and
  // the sense is what the numeric pair looks at.
  forced->ForceJoin(Make(u"日", kNum), 1);
  EXPECT_EQ(forced->GetPartOfSpeech(), 0x8000000u);
  EXPECT_TRUE(three->Joinable(forced, index));
  EXPECT_EQ(index, -1);
  QD_ChineseMorpheme* joined = Make(u"三十一", kNum)->Copy(&allocator_);
  // The same index through Join also rewrites the sense to a date, so the pair rule no longer sees
  // a number.
  joined->Join(Make(u"日", kNum), 1);
  EXPECT_FALSE(three->Joinable(joined, index));
}

TEST_F(ChineseWordCostsTest, JoinedWordsTakeTheJoinerResults) {
  const std::u16string text = u"2008年";
  // Both words point into one string, the year at unit 4 right behind the number, as neighbours in
  // a real text do; the joined word can then be read back as 2008年.
  QD_ChineseMorpheme* number = support_.CreateMorpheme(U(text), 4, 0x400, 0, 4, &allocator_);
  QD_ChineseMorpheme* year = support_.CreateMorpheme(U(text) + 4, 1, 0x400, 0, 1, &allocator_);
  int index = -1;
  ASSERT_TRUE(number->Joinable(year, index));
  // Join changes the word it is called on, so it works on a copy and the number stays usable by
  // other theories.
  QD_ChineseMorpheme* date = number->Copy(&allocator_);
  date->Join(year, index);
  EXPECT_EQ(qdwsmtest::TextOf(date), u"2008年");
  EXPECT_EQ(date->GetPartOfSpeech(), 0x8000000u);
  EXPECT_EQ(date->GetSecondWord(), 0u);
  // The number had cost class 4, which alone would cost 101000; the date row replaces it with 1,
  // hence 99000 and not the sum of both words.
  EXPECT_EQ(date->GetCostClass(), 1u);
  EXPECT_EQ(date->GetPrimaryCost(), 99000u);
  EXPECT_EQ(std::vector<uint32_t>(date->GetSense(), date->GetSense() + 4),
            (std::vector<uint32_t>{0x8000000, 0, 1, 0}));
  // The original stays as it was.
  EXPECT_EQ(number->Length(), 4u);
  EXPECT_EQ(number->GetPartOfSpeech(), 0x400u);

  // Every row of the joiner results; -1 and unknown rows keep the
  // attributes; only Join with index 1 changes the sense.
  struct Row {
    int index;
    uint32_t pos, second, cost;
  };
  // The left word starts with 0x4, 7 and 8, values that none of the rows 0 to 8 produces, so an
  // attribute left unchanged by mistake shows up.
  const Row rows[] = {
      {0, 0x800, 1, 2},   {1, 0x8000000, 0, 1}, {2, 0x100, 0, 2}, {3, 0x800, 1, 1},
      {4, 0x40000, 0, 2}, {5, 0x100, 0, 2},     {6, 0x200, 0, 2}, {7, 0x2, 0, 2},
      {8, 0x400, 0, 2},   {-1, 0x4, 7, 8},      {9, 0x4, 7, 8},   {-2, 0x4, 7, 8},
  };
  for (const Row& row : rows) {
    for (const bool force : {false, true}) {
      QD_ChineseMorpheme* left = Make(u"左", 0x4, 7, 8);
      // Kept as a pointer: the check below asks whether the word still uses the same sense array,
      // not whether the values are equal.
      const uint32_t* sense = left->GetSense();
      const QD_ChineseMorpheme* right = Make(u"右右", 0x1);
      if (force)
        left->ForceJoin(right, row.index);
      else
        left->Join(right, row.index);
      // Only the length is checked, 1 + 2 units, because 左 and 右右 lie in separate strings and the
      // joined word has no continuous text to compare.
      EXPECT_EQ(left->Length(), 3u);
      EXPECT_EQ(left->GetPartOfSpeech(), row.pos) << "index " << row.index;
      EXPECT_EQ(left->GetSecondWord(), row.second) << "index " << row.index;
      EXPECT_EQ(left->GetCostClass(), row.cost) << "index " << row.index;
      const bool dateSense = !force && row.index == 1;
      // In all other cases the attributes may change while the sense stays, so the two can differ
      // after a join.
      EXPECT_EQ(left->GetSense() == sense, !dateSense) << "index " << row.index;
    }
  }
}

// The flag given to addSegment decides whether the word is checked against the one before it; the
// cost of the word itself is added either way.
TEST_F(ChineseWordCostsTest, GengLowersTheTotalOnlyWhileItStaysAboveZero) {
  // Dictionary words: 99000 + 99000 - 90000.
  QD_Chinese_SegmentationTheory theory(&support_);
  theory.addSegment(Make(u"更", 0x2), true);
  theory.addSegment(Make(u"好", 0x1), true);
  EXPECT_EQ(theory.GetTotalCost(), 108000u);
  // Without adjacency the modifier is not asked for.
  QD_Chinese_SegmentationTheory apart(&support_);
  apart.addSegment(Make(u"更", 0x2), false);
  apart.addSegment(Make(u"好", 0x1), false);
  EXPECT_EQ(apart.GetTotalCost(), 198000u);
  // Favoured user words cost 495 each: 990 - 90000 would not stay above 0.
  QD_Chinese_SegmentationTheory cheap(&support_);
  // A favoured one-unit user word costs 500 - 5 = 495. The modifier is dropped whole when it does
  // not fit, not cut down to bring the total to 0, so both the total and the average stay as if
  // there were no rule.
  cheap.addSegment(MakeUser(u"更", 0x2, true), true);
  cheap.addSegment(MakeUser(u"好", 0x1, true), true);
  EXPECT_EQ(cheap.GetTotalCost(), 990u);
  EXPECT_EQ(cheap.GetAverageCost(), 495u);
}

} // namespace
