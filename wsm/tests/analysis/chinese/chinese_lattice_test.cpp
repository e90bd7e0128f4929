// The Chinese lattice on hand-made lexicons: which candidates the morpheme
// shoppe lists at each position (dictionary words, user words first, joined
// words, unknown tiles, the date check), dictionaries that report odd hits,
// and segmentation theories (content units, costs kept in 64 bits, copies).
#include "qd_chinese_dictionary.h"
#include "qd_chinese_morpheme_shoppe.h"
#include "qd_chinese_segmentation_theory.h"
#include "qd_chinese_word_info.h"
#include "support/zh_fixtures.h"
#include "support/zh_lattice_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using qdwsmtest::U;
using qdwsmtest::Word;
using qdwsmtest::ZhLattice;
using WordInfo = QD_Dictionary::WordInfo;

constexpr uint32_t kNum = 0x400;

// The hand lexicon: date units as jieba tags them (numeric), a few nouns,
// a word of two senses and one with components.
const std::string& HandLexicon() {
  static const std::string path = [] {
    std::vector<qdtest::ZhWord> words = {
        Word(u"年", kNum),     Word(u"月", kNum),     Word(u"日", kNum),
        Word(u"号", kNum),     Word(u"时", 0x1),      Word(u"年前", 0x8000000),
        Word(u"的", 0x100),    Word(u"中国", 0x1000), Word(u"中", 0x1),
        Word(u"国", 0x1),      Word(u"人", 0x1),      Word(u"十二", kNum),
        Word(u"三十一", kNum), Word(u"二十", kNum),   Word(u"春", 0x8000000),
    };
    qdtest::ZhWord research{u"研究", {}};
    research.senses.resize(2);
    research.senses[0].partOfSpeech = 0x2;
    research.senses[1].partOfSpeech = 0x1;
    words.push_back(research);
    qdtest::ZhWord student = Word(u"研究生", 0x1);
    student.senses[0].components = {2, 1};
    words.push_back(student);
    return qdwsmtest::SystemLexicon("zh_lex_hand.bin", words);
  }();
  return path;
}

// A text lexicon: its words are user words.
const std::string& UserLexicon() {
  static const std::string path = qdwsmtest::ScratchFile("zh_user.txt", "中国人\n研究\n");
  return path;
}

std::vector<std::u16string> Sorted(std::vector<std::u16string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(ChineseLattice, UserWordsComeFirstAndEverySenseIsAWord) {
  ZhLattice lattice({HandLexicon(), UserLexicon()});
  lattice.Scan(u"中国人");
  const auto at0 = lattice.WordsAt(0);
  ASSERT_FALSE(at0.empty());
  EXPECT_EQ(at0[0], u"中国人");
  EXPECT_TRUE(lattice.shoppe.GetMorpheme(0, 0)->IsUserWord());
  EXPECT_EQ(Sorted(at0), (std::vector<std::u16string>{u"中", u"中国", u"中国人"}));
  EXPECT_EQ(lattice.WordsAt(1), std::vector<std::u16string>{u"国"});
  EXPECT_EQ(lattice.WordsAt(2), std::vector<std::u16string>{u"人"});

  lattice.Scan(u"研究生");
  const auto words = lattice.WordsAt(0);
  ASSERT_EQ(words.size(), 5u);
  EXPECT_EQ(words[0], u"研究");
  EXPECT_TRUE(lattice.shoppe.GetMorpheme(0, 0)->IsUserWord());
  EXPECT_EQ(std::count(words.begin(), words.end(), u"研究"), 3); // the user's, two senses
  // The tile 研 comes last: no one-unit word was there.
  EXPECT_EQ(words.back(), u"研");
  std::vector<uint32_t> senses;
  for (unsigned k = 1; k < 4; ++k) {
    const QD_ChineseMorpheme* m = lattice.shoppe.GetMorpheme(0, k);
    EXPECT_FALSE(m->IsUserWord());
    EXPECT_EQ(QD_ChineseWordInfo::DictionaryIndex(m->GetWordInfo()), -1);
    if (m->Length() == 2) senses.push_back(m->GetPartOfSpeech());
    if (m->Length() == 3) {
      ASSERT_NE(m->GetCompoundPattern(), nullptr);
      EXPECT_EQ(m->GetCompoundPattern()[0], 2);
    }
  }
  EXPECT_EQ(senses, (std::vector<uint32_t>{0x2, 0x1}));
  EXPECT_EQ(lattice.WordsAt(1), std::vector<std::u16string>{u"究"});
  EXPECT_EQ(lattice.WordsAt(2), std::vector<std::u16string>{u"生"});
}

TEST(ChineseLattice, NoDictionaryWordsInsideAtomicRunsAndSeparatorRuns) {
  ZhLattice lattice({HandLexicon()});
  const std::u16string text = u"abc   中\u3000\t国";
  lattice.Scan(text);
  EXPECT_EQ(lattice.WordsAt(0), std::vector<std::u16string>{u"abc"});
  EXPECT_TRUE(lattice.WordsAt(1).empty());
  EXPECT_TRUE(lattice.WordsAt(2).empty());
  EXPECT_EQ(lattice.WordsAt(3), std::vector<std::u16string>{u"   "});
  EXPECT_TRUE(lattice.shoppe.GetMorpheme(3, 0)->IsSeparatorWord());
  EXPECT_TRUE(lattice.WordsAt(4).empty());
  EXPECT_TRUE(lattice.WordsAt(5).empty());
  // The lexicon skips separators inside its words.
  EXPECT_EQ(lattice.WordsAt(6), (std::vector<std::u16string>{u"中", u"中\u3000\t国"}));
  // A separator run of several kinds is one separator word; inside it only
  // tiles start (the ideographic space and the tab differ in script, so
  // they are tiles of their own).
  EXPECT_EQ(lattice.WordsAt(7), (std::vector<std::u16string>{u"\u3000\t", u"\u3000"}));
  EXPECT_TRUE(lattice.shoppe.GetMorpheme(7, 0)->IsSeparatorWord());
  EXPECT_EQ(lattice.WordsAt(8), std::vector<std::u16string>{u"\t"});
  EXPECT_FALSE(lattice.shoppe.GetMorpheme(8, 0)->IsSeparatorWord());
  EXPECT_EQ(lattice.WordsAt(9), std::vector<std::u16string>{u"国"});
  EXPECT_EQ(lattice.shoppe.GetMorphemeCountAtPos(10), 0u);
  EXPECT_EQ(lattice.shoppe.GetMorpheme(10, 0), nullptr);
  EXPECT_EQ(lattice.shoppe.GetMorpheme(0, 1), nullptr);
}

TEST(ChineseLattice, JoinedWordsAppearAndVetoedWordsGo) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> present, absent; // at position 0
  };
  const Case cases[] = {
      {u"2008年", {u"2008", u"2008年"}, {}},
      {u"20081年", {u"20081"}, {u"20081年"}},
      {u"三十一日", {u"三十一", u"三十一日"}, {}},
      {u"十二月", {u"十二", u"十二月"}, {}},
      {u"13月", {u"13"}, {u"13月"}},
      {u"32日", {u"32"}, {u"32日"}},
      {u"23时", {u"23", u"23时"}, {}},
      {u"24时", {u"24"}, {u"24时"}},
      {u"3年", {u"3", u"3年"}, {}},
  };
  for (const Case& c : cases) {
    ZhLattice lattice({HandLexicon()});
    lattice.Scan(c.text);
    const auto words = lattice.WordsAt(0);
    for (const auto& w : c.present)
      EXPECT_NE(std::find(words.begin(), words.end(), w), words.end()) << w.size() << " units";
    for (const auto& w : c.absent)
      EXPECT_EQ(std::find(words.begin(), words.end(), w), words.end()) << w.size() << " units";
  }
  ZhLattice lattice({HandLexicon()});
  lattice.Scan(u"2008年");
  const QD_ChineseMorpheme* year = lattice.Find(0, u"2008年");
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(year->GetPartOfSpeech(), 0x8000000u);
  EXPECT_EQ(year->GetCostClass(), 1u);
  EXPECT_EQ(year->GetPrimaryCost(), 99000u);

  // 3 followed by 年前: 年前 is marked invalid and removed (and 3年, a lone
  // year of two units, goes in the date check); 3年 at the end stays.
  lattice.Scan(u"3年前");
  EXPECT_EQ(lattice.Find(1, u"年前"), nullptr);
  EXPECT_NE(lattice.Find(1, u"年"), nullptr);
  EXPECT_EQ(lattice.Find(0, u"3年"), nullptr);
  lattice.Scan(u"3年");
  EXPECT_NE(lattice.Find(0, u"3年"), nullptr);
  lattice.Scan(u"年前");
  EXPECT_NE(lattice.Find(0, u"年前"), nullptr);
}

TEST(ChineseLattice, DateCheck) {
  struct Case {
    const char* what;
    std::u16string text;
    std::vector<std::pair<unsigned, std::u16string>> kept, removed;
  };
  const Case cases[] = {
      {"a four-digit year before a word that is no date word", u"1998年的", {{0, u"1998年"}}, {}},
      {"a two-digit year before such a word", u"98年的", {}, {{0, u"98年"}}},
      {"a one-digit year before such a word", u"3年的", {}, {{0, u"3年"}}},
      {"year and month", u"1998年5月", {{0, u"1998年"}, {5, u"5月"}}, {}},
      {"a date word at the very end", u"98年", {{0, u"98年"}}, {}},
      {"a lone month", u"5月的", {{0, u"5月"}}, {}},
      {"a lone day", u"31日的", {{0, u"31日"}}, {}},
      {"a lone day of four units", u"二十五日的", {{0, u"二十五日"}}, {}},
      {"三十一日", u"三十一日的", {{0, u"三十一日"}}, {}},
      {"a lone hour", u"3时的", {}, {{0, u"3时"}}},
      {"a chain of three", u"2008年5月3日的", {{0, u"2008年"}, {5, u"5月"}, {7, u"3日"}}, {}},
      {"a chain of two", u"5月3日的", {{0, u"5月"}, {2, u"3日"}}, {}},
  };
  // Numbers as the number automaton finds them (not atomic), so that the
  // positions inside a number get their own shorter numbers and dates.
  QD_WUX_InstanceOptions options;
  options.ConsistentLatinSegmentation = false;
  for (const Case& c : cases) {
    ZhLattice lattice({HandLexicon()}, options);
    lattice.Scan(c.text);
    for (const auto& [pos, w] : c.kept) EXPECT_NE(lattice.Find(pos, w), nullptr) << c.what;
    for (const auto& [pos, w] : c.removed) EXPECT_EQ(lattice.Find(pos, w), nullptr) << c.what;
  }
  // The walk steps over a date word it found: inside 1998年的 the words 98年
  // and 8年 are never examined and stay.
  ZhLattice lattice({HandLexicon()}, options);
  lattice.Scan(u"1998年的");
  EXPECT_NE(lattice.Find(2, u"98年"), nullptr);
  EXPECT_NE(lattice.Find(3, u"8年"), nullptr);
  // A lone one-unit date word goes, and the unknown tile takes its place,
  // so the position keeps a word.
  lattice.Scan(u"春的");
  ASSERT_EQ(lattice.WordsAt(0), std::vector<std::u16string>{u"春"});
  EXPECT_EQ(lattice.shoppe.GetMorpheme(0, 0)->GetPartOfSpeech(), 0x20000u);
  lattice.Scan(u"春");
  EXPECT_EQ(lattice.shoppe.GetMorpheme(0, 0)->GetPartOfSpeech(), 0x8000000u);
  // 5号 is no date word: nothing joins and nothing is examined.
  lattice.Scan(u"5号");
  EXPECT_EQ(lattice.Find(0, u"5号"), nullptr);
  EXPECT_NE(lattice.Find(1, u"号"), nullptr);
  EXPECT_NE(lattice.Find(0, u"5"), nullptr);
}

// A dictionary whose hits a test chooses.
class FakeDictionary : public QD_Dictionary {
 public:
  using Hits = std::function<unsigned(const unsigned short* text, unsigned length, WordInfo* info)>;
  explicit FakeDictionary(Hits hits) : hits_(std::move(hits)) {}
  bool FindExact(const unsigned short*, unsigned, void*, WordInfo*, unsigned&,
                 const QD_LookupOptions*) const override {
    return false;
  }
  bool FindLongest(const unsigned short*, unsigned, void*, WordInfo*, unsigned&,
                   const QD_LookupOptions*) const override {
    return false;
  }
  bool FindAllMatches(const unsigned short* text, unsigned length, void*, WordInfo* info,
                      unsigned& count, const QD_LookupOptions*) const override {
    const unsigned n = std::min(count, hits_(text, length, info));
    if (n == 0) return false;
    count = n;
    return true;
  }

 private:
  Hits hits_;
};

WordInfo Hit(unsigned length, bool atomic) {
  WordInfo info{};
  info.length = length;
  info.value = g_NumericSynthWordInfo;
  info.format = 2;
  QD_ChineseWordInfo::SetAtomic(info, atomic);
  return info;
}

TEST(ChineseLattice, OddHitsNeitherStallTheScanNorLeaveTheText) {
  struct Case {
    const char* what;
    std::function<unsigned(const unsigned short*, unsigned, WordInfo*)> hits;
    // Candidates at each position of "abcd": a position without words gets
    // an unknown word (the rest of the text, one Latin run), and the tiling
    // adds "abcd" at 0 unless it is there.
    std::vector<unsigned> counts;
  };
  const Case cases[] = {
      {"a single atomic hit of length 0 (no word; the scan moves on by one)",
       [](const unsigned short*, unsigned, WordInfo* info) {
         info[0] = Hit(0, true);
         return 1u;
       },
       {1, 1, 1, 1}},
      {"hits past the end of the text are dropped",
       [](const unsigned short*, unsigned length, WordInfo* info) {
         info[0] = Hit(length + 1, true);
         return 1u;
       },
       {1, 1, 1, 1}},
      {"an atomic hit of two units is stepped over",
       [](const unsigned short*, unsigned length, WordInfo* info) {
         info[0] = Hit(std::min(length, 2u), true);
         return 1u;
       },
       {2, 0, 1, 0}},
      {"two atomic hits: every position is looked up",
       [](const unsigned short*, unsigned length, WordInfo* info) {
         info[0] = Hit(1, true);
         info[1] = Hit(std::min(length, 2u), true);
         return 2u;
       },
       {3, 2, 2, 2}},
      {"a hit without a value record",
       [](const unsigned short*, unsigned, WordInfo* info) {
         info[0] = Hit(1, false);
         info[0].value = nullptr;
         return 1u;
       },
       {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    FakeDictionary dictionary(c.hits);
    ZhLattice lattice(&dictionary, QD_WUX_InstanceOptions());
    lattice.Scan(u"abcd");
    for (unsigned pos = 0; pos < 4; ++pos) {
      EXPECT_EQ(lattice.shoppe.GetMorphemeCountAtPos(pos), c.counts[pos])
          << c.what << ", position " << pos;
      for (unsigned k = 0; k < lattice.shoppe.GetMorphemeCountAtPos(pos); ++k) {
        const QD_ChineseMorpheme* m = lattice.shoppe.GetMorpheme(pos, k);
        EXPECT_GE(m->Length(), 1u) << c.what;
        EXPECT_LE(pos + m->Length(), 4u) << c.what;
      }
    }
  }
}

TEST(ChineseLattice, SurrogatesStartNoWordButAsPairs) {
  ZhLattice lattice({HandLexicon()});
  // A pair, a lone low surrogate, and a high surrogate that ends the text:
  // the last is a word of one unit, not of two.
  lattice.Scan(u"\U00020000中\xDC00国\xD840");
  EXPECT_EQ(lattice.WordsAt(0), std::vector<std::u16string>{u"\U00020000"});
  EXPECT_TRUE(lattice.WordsAt(1).empty());
  EXPECT_EQ(lattice.WordsAt(2), std::vector<std::u16string>{u"中"});
  EXPECT_TRUE(lattice.WordsAt(3).empty());
  EXPECT_EQ(lattice.WordsAt(4), std::vector<std::u16string>{u"国"});
  EXPECT_EQ(lattice.WordsAt(5), std::vector<std::u16string>{u"\xD840"});
  EXPECT_EQ(lattice.shoppe.GetMorpheme(5, 0)->GetSense(),
            QD_ChineseLanguageSupport::kUnknownHanziSense);
}

TEST(ChineseLattice, ScansStartAfreshAndANullTextScansNothing) {
  ZhLattice lattice({HandLexicon()});
  lattice.Scan(u"中国人");
  EXPECT_EQ(lattice.shoppe.GetLength(), 3u);
  lattice.Scan(u"人");
  EXPECT_EQ(lattice.shoppe.GetLength(), 1u);
  EXPECT_EQ(lattice.WordsAt(0), std::vector<std::u16string>{u"人"});
  EXPECT_EQ(lattice.shoppe.GetMorphemeCountAtPos(1), 0u);
  EXPECT_FALSE(lattice.shoppe.AlreadyExists(1, 1));
  lattice.shoppe.Scan(nullptr, 5, nullptr);
  EXPECT_EQ(lattice.shoppe.GetLength(), 0u);
  lattice.Scan(u"");
  EXPECT_EQ(lattice.shoppe.GetLength(), 0u);
}

class ChineseTheoryTest : public ::testing::Test {
 protected:
  QD_ChineseMorpheme* Make(const std::u16string& text, uint32_t pos, uint32_t cost = 1) {
    texts_.push_back(text);
    return support_.CreateMorpheme(U(texts_.back()), static_cast<unsigned>(text.size()), pos, 0,
                                   cost, &allocator_);
  }

  std::deque<std::u16string> texts_;
  QD_WUX_InstanceOptions options_;
  QD_ChineseLanguageSupport support_{options_};
  QD_ChineseMorphemeAllocator allocator_{50};
};

TEST_F(ChineseTheoryTest, ContentUnitsAndTheAverage) {
  QD_Chinese_SegmentationTheory theory(&support_);
  EXPECT_EQ(theory.GetAverageCost(), 0xFFFFFFFFu);
  EXPECT_TRUE(theory.isSegmentEnding(0));
  EXPECT_FALSE(theory.isDead(0));
  const std::u16string spaces = u" \t\u3000";
  theory.addSegment(support_.CreateSeparatorMorpheme(U(spaces), 3, &allocator_), true);
  theory.addSegment(support_.CreateSeparatorMorpheme(U(spaces), 1, &allocator_), true);
  // Separators only: no units, no cost, the average sorts last.
  EXPECT_EQ(theory.GetWordCount(), 2u);
  EXPECT_EQ(theory.GetEnd(), 4u);
  EXPECT_EQ(theory.GetContentUnits(), 0u);
  EXPECT_EQ(theory.GetTotalCost(), 0u);
  EXPECT_EQ(theory.GetAverageCost(), 0xFFFFFFFFu);
  theory.ProcessEndOfTheory();
  EXPECT_EQ(theory.GetAverageCost(), 0xFFFFFFFFu);
  EXPECT_TRUE(theory.isDead(5));
  EXPECT_TRUE(theory.isSegmentEnding(4));

  // An unknown word of spaces (no separator word) costs but counts no unit;
  // spaces and line breaks inside a word do not count.
  theory.addSegment(Make(u"  ", 0x20000, 0), true);
  EXPECT_EQ(theory.GetContentUnits(), 0u);
  EXPECT_EQ(theory.GetTotalCost(), 250000u);
  EXPECT_EQ(theory.GetAverageCost(), 0xFFFFFFFFu);
  theory.addSegment(Make(u"中 \r\n国", 0x1), true);
  EXPECT_EQ(theory.GetContentUnits(), 2u);
  EXPECT_EQ(theory.GetTotalCost(), 349000u);
  EXPECT_EQ(theory.GetAverageCost(), 174500u);
  EXPECT_EQ(theory.GetEnd(), 11u);

  theory.Reset();
  EXPECT_EQ(theory.GetWordCount(), 0u);
  EXPECT_EQ(theory.GetEnd(), 0u);
  EXPECT_EQ(theory.GetTotalCost(), 0u);
  EXPECT_EQ(theory.GetAverageCost(), 0xFFFFFFFFu);
  EXPECT_EQ(theory.GetCapacity(), 64u);
  EXPECT_EQ(theory.GetLastWord(), nullptr);
}

TEST_F(ChineseTheoryTest, CopiesShareTheWordsAndKeepTheCapacity) {
  QD_Chinese_SegmentationTheory big(&support_);
  QD_ChineseMorpheme* word = Make(u"人", 0x1);
  for (int i = 0; i < 65; ++i) big.addSegment(word, true);
  EXPECT_EQ(big.GetCapacity(), 128u);

  const QD_Chinese_SegmentationTheory copy(big);
  EXPECT_EQ(copy.GetCapacity(), 128u);
  EXPECT_EQ(copy.GetWordCount(), 65u);
  EXPECT_EQ(copy.GetWord(64), word);
  EXPECT_EQ(copy.GetTotalCost(), big.GetTotalCost());
  EXPECT_EQ(copy.GetEnd(), 65u);

  QD_Chinese_SegmentationTheory small(&support_);
  small.addSegment(Make(u"中", 0x1), true);
  small = big;
  EXPECT_EQ(small.GetCapacity(), 128u);
  EXPECT_EQ(small.GetWordCount(), 65u);
  EXPECT_EQ(small.GetAverageCost(), big.GetAverageCost());

  QD_Chinese_SegmentationTheory one(&support_);
  QD_ChineseMorpheme* zhong = Make(u"中", 0x1);
  one.addSegment(zhong, true);
  big = one;
  EXPECT_EQ(big.GetCapacity(), 128u);
  EXPECT_EQ(big.GetWordCount(), 1u);
  EXPECT_EQ(big.GetLastWord(), zhong);
  EXPECT_EQ(big.GetWord(1), nullptr);
  big.addSegment(word, true);
  EXPECT_EQ(one.GetWordCount(), 1u); // the copy's array is its own
}

TEST_F(ChineseTheoryTest, TotalsOfFiftyThousandWordsMatchA64BitSum) {
  // 更 then 好, 25,000 times: each pair costs 200000 + 200000 - 90000, so the
  // total passes 2^31 after some 14,000 words and 2^32 after some 28,000.
  QD_ChineseMorpheme* geng = Make(u"更", 0x2, 0);
  QD_ChineseMorpheme* hao = Make(u"好", 0x1, 0);
  QD_Chinese_SegmentationTheory theory(&support_);
  int64_t reference = 0;
  const QD_ChineseMorpheme* previous = nullptr;
  for (int i = 0; i < 50000; ++i) {
    const QD_ChineseMorpheme* word = i % 2 == 0 ? geng : hao;
    theory.addSegment(word, true);
    reference += word->GetPrimaryCost();
    if (previous != nullptr && reference + word->CalculateAdjacencyModifier(previous) > 0)
      reference += word->CalculateAdjacencyModifier(previous);
    previous = word;
  }
  EXPECT_EQ(reference, 7750000000LL);
  EXPECT_EQ(theory.GetTotalCost(), static_cast<uint64_t>(reference));
  EXPECT_EQ(theory.GetContentUnits(), 50000u);
  EXPECT_EQ(theory.GetAverageCost(), 155000u);
  EXPECT_EQ(theory.GetWordCount(), 50000u);
  EXPECT_EQ(theory.GetCapacity(), 65536u);
  // An average beyond 32 bits ranks as no average.
  QD_Chinese_SegmentationTheory costly(&support_);
  for (int i = 0; i < 20000; ++i) costly.addSegment(Make(u"  ", 0x20000, 0), false);
  costly.addSegment(Make(u"中", 0x20000, 0), false);
  EXPECT_EQ(costly.GetContentUnits(), 1u);
  EXPECT_EQ(costly.GetTotalCost(), 20001ULL * 250000);
  EXPECT_EQ(costly.GetAverageCost(), 0xFFFFFFFFu);
}

} // namespace
