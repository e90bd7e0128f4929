// The Japanese segmentation lattice over the fixture lexicon: separator
// runs and chained joins, the merge of one-unit katakana unknowns, the
// user-dictionary preferences, white-space-delimited words and the skip
// over numbers; then the invariants of every scan on random texts under
// every option combination.
#include "ja_lattice_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using qdtest::JaLattice;

QD_YZT_InstanceOptions Favoring(bool favor) {
  QD_YZT_InstanceOptions o;
  o.FavorUserDictionary = favor;
  return o;
}

std::vector<unsigned> Lengths(const std::vector<QD_JapaneseMorpheme*>& ms) {
  std::vector<unsigned> out;
  for (const auto* m : ms) out.push_back(m->Length());
  return out;
}

TEST(YztMorphemeShoppe, PlaceNameJoinsItsSuffixAcrossSpaces) {
  JaLattice lattice;
  QD_YZT_InstanceOptions options;
  options.SeparatePlaceNameFromSuffix = false;
  lattice.Scan(u"京都  府", options);
  // The spaces are one separator morpheme.
  ASSERT_EQ(lattice.At(2).size(), 1u);
  EXPECT_EQ(lattice.At(2)[0]->Length(), 2u);
  EXPECT_EQ(lattice.At(2)[0]->GetPOS(), 0u);
  EXPECT_TRUE(lattice.At(3).empty());
  // The place name over the spaces was invalid and is gone; joined with
  // the suffix it is a valid place name over the whole text.
  EXPECT_EQ(Lengths(lattice.At(0)), (std::vector<unsigned>{2, 5, 1}));
  const QD_JapaneseMorpheme* place = lattice.Find(0, 5, 0x2000);
  ASSERT_NE(place, nullptr);
  EXPECT_TRUE(place->HasPlaceSuffix());
  EXPECT_EQ(place->LengthNoSeparator(), 3u);
}

TEST(YztMorphemeShoppe, OneUnitKatakanaUnknownsMerge) {
  JaLattice lattice;
  lattice.Scan(u"アイウ", QD_YZT_InstanceOptions{});
  EXPECT_EQ(Lengths(lattice.At(1)), (std::vector<unsigned>{1}));
  EXPECT_EQ(Lengths(lattice.At(2)), (std::vector<unsigned>{1}));
  const QD_JapaneseMorpheme* run = lattice.Find(0, 3, 0x4000000);
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(run->IsKatakanaUnknown());
  // A copy of the lexicon's first unit, not the unknown-word step's run.
  EXPECT_EQ(run->GetDictionaryIndex(), 1);
  EXPECT_EQ(Lengths(lattice.At(0)), (std::vector<unsigned>{1, 3}));
}

TEST(YztMorphemeShoppe, UserDictionaryPreferences) {
  struct Case {
    const char* what;
    std::vector<std::string> users;
    std::u16string text;
    bool favor;
    unsigned position;
    std::vector<unsigned> lengths; // at position
  };
  const Case cases[] = {
      {"a user word over a dictionary word: the inner word goes (and the unknown too)",
       {"山田川\n"},
       u"山田川",
       true,
       1,
       {}},
      {"the user word itself stays", {"山田川\n"}, u"山田川", true, 0, {3}},
      {"without the option the inner word stays", {"山田川\n"}, u"山田川", false, 1, {2, 1}},
      {"a user word before a small hiragana is invalid", {"山田\n"}, u"山田っ", true, 0, {1}},
      {"without the option it stays", {"山田\n"}, u"山田っ", false, 0, {2, 1}},
  };
  for (const Case& c : cases) {
    JaLattice lattice(c.users);
    lattice.Scan(c.text, Favoring(c.favor));
    std::vector<unsigned> lengths = Lengths(lattice.At(c.position));
    EXPECT_EQ(lengths, c.lengths) << c.what;
  }
  // The invalid user word at 0 is replaced by unknown words covering it.
  JaLattice small({"山田\n"});
  small.Scan(u"山田っ", Favoring(true));
  for (const QD_JapaneseMorpheme* m : small.At(0)) EXPECT_FALSE(m->IsUserDictionaryMorpheme());
}

TEST(YztMorphemeShoppe, OfTwoEqualUserWordsTheFirstListedStays) {
  JaLattice lattice({"山田\n", "山田\n"});
  lattice.Scan(u"山田", Favoring(false));
  std::vector<int> users;
  for (const QD_JapaneseMorpheme* m : lattice.At(0))
    if (m->IsUserDictionaryMorpheme()) users.push_back(m->GetDictionaryIndex());
  ASSERT_EQ(users.size(), 2u);
  EXPECT_NE(users[0], users[1]);
  lattice.Scan(u"山田", Favoring(true));
  std::vector<int> kept;
  for (const QD_JapaneseMorpheme* m : lattice.At(0))
    if (m->IsUserDictionaryMorpheme()) kept.push_back(m->GetDictionaryIndex());
  EXPECT_EQ(kept, std::vector<int>{users[0]});
}

TEST(YztMorphemeShoppe, WhitespaceDelimitedWordAtEveryScannedPosition) {
  JaLattice lattice;
  QD_YZT_InstanceOptions options;
  options.WhitespaceTokenization = true;
  options.IgnoreSeparators = false;
  const std::u16string text = u"東京 学校";
  lattice.Scan(text, options);
  const unsigned expected[] = {2, 1, 0, 2, 1}; // 0: the separator
  for (unsigned p = 0; p < text.size(); ++p) {
    if (p == 2) continue;
    bool found = false;
    for (const QD_JapaneseMorpheme* m : lattice.At(p))
      found = found || (m->GetPOS() == 0x4000000 && m->GetSUBPOS() == 0x2000 && m->GetBaseFlag() &&
                        m->Length() == expected[p]);
    EXPECT_TRUE(found) << p;
  }
}

TEST(YztMorphemeShoppe, NumberFoundAsOneHitIsNotLookedUpInside) {
  JaLattice lattice;
  lattice.Scan(u"12345本", QD_YZT_InstanceOptions{});
  EXPECT_EQ(lattice.LookupPositions(), (std::vector<unsigned>{0, 5}));
  EXPECT_NE(lattice.Find(0, 5, lattice.At(0)[0]->GetPOS()), nullptr);
}

TEST(YztMorphemeShoppe, EmptyTextGivesNoLists) {
  JaLattice lattice;
  QD_YZT_MorphemeShoppe& shoppe = lattice.Scan(u"", QD_YZT_InstanceOptions{});
  EXPECT_EQ(shoppe.GetLength(), 0u);
  EXPECT_EQ(shoppe.GetMorphemeCountAtPos(0), 0u);
  EXPECT_EQ(shoppe.GetMorpheme(0, 0), nullptr);
  EXPECT_TRUE(lattice.Lookups().empty());
}

// The pieces random texts are made of: kanji, kana, Latin, digits,
// separators, a middle dot and a supplementary kanji.
const std::u16string kPieces[] = {
    u"京都", u"府",     u"東京",   u"学校",       u"書", u"く", u"か", u"三", u"十",
    u"本",   u"テレビ", u"カメラ", u"が",         u"ア", u"イ", u"ウ", u"ヲ", u"っ",
    u"ん",   u"あ",     u"山田",   u"川",         u"a",  u"Zq", u"12", u"３", u" ",
    u"　",   u"\t",     u"・",     u"\U00020BB7", u"!",  u"ｶﾞ", u"ー"};

std::u16string RandomText(std::mt19937& random) {
  std::u16string text;
  const int pieces = static_cast<int>(random() % 9);
  for (int i = 0; i < pieces; ++i) text += kPieces[random() % std::size(kPieces)];
  return text;
}

TEST(YztMorphemeShoppe, InvariantsOnRandomTexts) {
  JaLattice lattice({"山田\n学校長\nテレビ局\t21\n"});
  std::mt19937 random(86);
  for (unsigned combination = 0; combination < 128; ++combination) {
    QD_YZT_InstanceOptions o;
    o.FavorUserDictionary = combination & 1;
    o.IgnoreSeparators = combination & 2;
    o.WhitespaceTokenization = combination & 4;
    o.SeparatePlaceNameFromSuffix = combination & 8;
    o.SeparateNumbersFromCounters = combination & 16;
    o.ForeignWhitespaceTokenization = combination & 32;
    o.SegmentNonJapanese = combination & 64;
    for (int round = 0; round < 12; ++round) {
      const std::u16string text = RandomText(random);
      SCOPED_TRACE(testing::Message() << "options " << combination << ", text of " << text.size()
                                      << " units, round " << round);
      QD_YZT_MorphemeShoppe& shoppe = lattice.Scan(text, o);
      const unsigned n = static_cast<unsigned>(text.size());
      std::vector<bool> covered(n, false);
      for (unsigned p = 0; p < n; ++p) {
        for (const QD_JapaneseMorpheme* m : lattice.At(p)) {
          ASSERT_EQ(m->Word(), lattice.Units() + p);
          ASSERT_GE(m->Length(), 1u);
          ASSERT_LE(p + m->Length(), n);
          ASSERT_FALSE(m->IsInvalid());
          for (unsigned u = p; u < p + m->Length(); ++u) covered[u] = true;
        }
      }
      if (o.FavorUserDictionary) {
        for (unsigned u = 0; u < n; ++u) ASSERT_TRUE(covered[u]) << u;
      }
      for (const auto& l : lattice.Lookups()) {
        ASSERT_LE(l.room, QD_YZT_MorphemeShoppe::kMaxHits);
        // Without the preferences nothing is removed from the front: the
        // user hits lead their position's list.
        if (o.FavorUserDictionary) continue;
        const unsigned p = static_cast<unsigned>(l.text - lattice.Units());
        ASSERT_GE(shoppe.GetMorphemeCountAtPos(p), l.userRecords);
        for (unsigned i = 0; i < l.userRecords; ++i)
          ASSERT_TRUE(shoppe.GetMorpheme(p, i)->IsUserDictionaryMorpheme()) << p;
      }
    }
  }
}

// What a lattice holds, position by position, up to a little past its end.
std::vector<std::string> Describe(const QD_YZT_MorphemeShoppe& shoppe, unsigned n) {
  std::vector<std::string> out;
  for (unsigned p = 0; p < n + 3; ++p) {
    std::string d = std::to_string(shoppe.GetMorphemeCountAtPos(p)) + ":";
    for (unsigned i = 0; i < shoppe.GetMorphemeCountAtPos(p); ++i) {
      const QD_JapaneseMorpheme* m = shoppe.GetMorpheme(p, i);
      d += " " + std::to_string(m->Length()) + "/" + std::to_string(m->GetPOS()) + "/" +
           std::to_string(m->GetSUBPOS()) + "/" + std::to_string(m->GetCONJUG()) + "/" +
           std::to_string(m->GetPrimaryCost());
    }
    out.push_back(d);
  }
  return out;
}

// A lattice over lists borrowed from the ones before it (as the segmenter
// lends them) holds what a lattice over lists of its own holds, for texts
// of every length one after another, past the kept length too; and the
// lists it gives back are empty.
TEST(YztMorphemeShoppe, BorrowedListsGiveTheSameLattice) {
  JaLattice lattice({"山田\n学校長\nテレビ局\t21\n"});
  std::mt19937 random(8802);
  QD_YZT_MorphemeShoppe::Lists spare;
  QD_JapaneseMorphemeAllocator own(64), borrowing(64);
  for (int round = 0; round < 300; ++round) {
    std::u16string text = RandomText(random);
    if (round % 50 == 49)
      while (text.size() <= QD_YZT_MorphemeShoppe::kKeptPositions + 10) text += RandomText(random);
    QD_YZT_InstanceOptions o;
    o.FavorUserDictionary = round & 1;
    o.IgnoreSeparators = round & 2;
    const QD_JapaneseLanguageSupport support(o);
    const auto* units = reinterpret_cast<const unsigned short*>(text.data());
    const auto n = static_cast<unsigned>(text.size());
    const QD_LookupOptions* filter =
        o.IgnoreSeparators ? &QD_JapaneseLanguageSupport::m_yxr_Separators : nullptr;
    std::vector<std::string> expected, got;
    {
      QD_YZT_MorphemeShoppe fresh(&support, lattice.Dictionary(), &own);
      fresh.Scan(units, n, filter, &o, false);
      expected = Describe(fresh, n);
    }
    {
      QD_YZT_MorphemeShoppe reused(&support, lattice.Dictionary(), &borrowing, &spare);
      reused.Scan(units, n, filter, &o, false);
      got = Describe(reused, n);
      // Scanned again within the same lattice, as a segmenter never does.
      reused.Scan(units, n, filter, &o, false);
      ASSERT_EQ(Describe(reused, n), got) << round;
    }
    ASSERT_EQ(got, expected) << "round " << round << ", " << n << " units";
    ASSERT_LE(spare.size(), std::max<std::size_t>(QD_YZT_MorphemeShoppe::kKeptPositions, n));
    for (const auto& list : spare) ASSERT_TRUE(list.empty());
  }
}

} // namespace
