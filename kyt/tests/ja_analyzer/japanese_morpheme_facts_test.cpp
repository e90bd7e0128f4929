// The facts a morpheme keeps once worked out (its primary cost, its
// katakana test and its connection classes) against the same facts worked out afresh, for every
// morpheme of the lattices of real text (Debian's Japanese manual pages)
// and of random text over the lexicon built from IPADIC, and again after
// each change a lattice makes to a morpheme: invalidation, validation,
// other option bits, a copy, a join with a neighbour and the merge of a
// katakana unknown with the next one. The join classes, which let the
// lattice pass over pairs without asking, never pass over a pair that
// joins, and the connection classes never refuse a pair for which a
// connection table would be chosen.
#include "ipadic_segmenter.h"
#include "ja_analyzer/japanese_connection_rules.h"
#include "ja_analyzer/yzt_morpheme_shoppe.h"
#include "ja_manpage_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using JLS = QD_JapaneseLanguageSupport;

// The kept facts agree with fresh ones; asked twice, so that the second
// answer comes from what the first one kept.
void ExpectFactsAgree(const QD_JapaneseMorpheme* m, const char* after) {
  for (int ask = 0; ask < 2; ++ask) {
    ASSERT_EQ(m->GetPrimaryCost(), m->ComputePrimaryCost()) << after;
    ASSERT_EQ(m->IsKatakana(), m->ComputeIsKatakana()) << after;
    ASSERT_EQ(m->ConnectionClassesAsLeft(), qd::kyt::internal::ConnectionClassesAsLeft(*m))
        << after;
    ASSERT_EQ(m->ConnectionClassesAsRight(), qd::kyt::internal::ConnectionClassesAsRight(*m))
        << after;
  }
}

class JapaneseMorphemeFacts : public ::testing::Test {
 protected:
  // The connection classes never refuse a pair for which a table is chosen.
  void CheckConnectionClasses(const QD_JapaneseMorpheme* left, const QD_JapaneseMorpheme* right) {
    const bool could = (left->ConnectionClassesAsLeft() & right->ConnectionClassesAsRight()) != 0;
    const auto table = qd::kyt::internal::ChooseConnectionTable(*left, *right);
    if (table != qd::kyt::internal::ConnectionTable::kNone) {
      ASSERT_TRUE(could) << "table " << static_cast<int>(table);
      ++connected_;
    } else if (!could) {
      ++unconnected_;
    }
  }

  // The join classes never refuse a pair that Joinable takes.
  void CheckJoinClasses(const QD_JapaneseMorpheme* left, const QD_JapaneseMorpheme* right) {
    const bool could = (left->JoinClassesAsLeft() & right->JoinClassesAsRight()) != 0;
    int rule = 0, table = 0;
    if (left->Joinable(right, rule, table)) {
      ASSERT_TRUE(could) << "table " << table << ", rule " << rule;
      ++joinable_;
    } else if (!could) {
      ++passedOver_;
    }
  }

  static void SetUpTestSuite() {
    dictionaries_ = new qdtest::IpadicDictionaries(qdtest::ReadIpadic());
  }
  static void TearDownTestSuite() {
    delete dictionaries_;
    dictionaries_ = nullptr;
  }

  // Every morpheme of the lattice of each run, and each change made to it.
  // Returns the number of morphemes checked.
  std::size_t CheckLattices(const std::vector<std::u16string>& runs,
                            const QD_YZT_InstanceOptions& options) {
    const QD_JapaneseLanguageSupport support(options);
    QD_JapaneseMorphemeAllocator allocator(256);
    std::size_t checked = 0;
    for (const std::u16string& run : runs) {
      const auto* text = reinterpret_cast<const unsigned short*>(run.data());
      const auto n = static_cast<unsigned>(run.size());
      QD_YZT_MorphemeShoppe lattice(&support, dictionaries_->Get(), &allocator);
      lattice.Scan(
          text, n,
          options.IgnoreSeparators ? &QD_JapaneseLanguageSupport::m_yxr_Separators : nullptr,
          const_cast<QD_YZT_InstanceOptions*>(&options), false);
      for (unsigned p = 0; p < n; ++p) {
        for (unsigned i = 0; i < lattice.GetMorphemeCountAtPos(p); ++i) {
          QD_JapaneseMorpheme* m = lattice.GetMorpheme(p, i);
          ++checked;
          ExpectFactsAgree(m, "the scan");
          const bool invalid = m->IsInvalid();
          m->Invalidate();
          ExpectFactsAgree(m, "Invalidate");
          m->Validate();
          ExpectFactsAgree(m, "Validate");
          if (invalid) m->Invalidate();
          const uint32_t bits = m->GetOptionBits();
          m->SetOptionBits(bits ^ QD_JapaneseMorpheme::kFavorUserDictionary);
          ExpectFactsAgree(m, "SetOptionBits");
          m->SetOptionBits(bits);
          ExpectFactsAgree(m, "SetOptionBits back");
          ExpectFactsAgree(m->Copy(&allocator), "Copy");

          const unsigned q = p + m->Length();
          if (m->Length() == 0 || q >= n) continue;
          for (unsigned j = 0; j < lattice.GetMorphemeCountAtPos(q); ++j) {
            QD_JapaneseMorpheme* next = lattice.GetMorpheme(q, j);
            ExpectFactsAgree(next, "the scan");
            CheckJoinClasses(m, next);
            CheckConnectionClasses(m, next);
            // The beam pairs a word with the last one before a separator
            // too: a word one or two units further on.
            for (unsigned r = q + 1; r < n && r <= q + 2; ++r)
              for (unsigned k = 0; k < lattice.GetMorphemeCountAtPos(r); ++k)
                CheckConnectionClasses(m, lattice.GetMorpheme(r, k));
            int rule = 0, table = 0;
            if (m->Joinable(next, rule, table)) {
              QD_JapaneseMorpheme* joined = m->Copy(&allocator);
              ExpectFactsAgree(joined, "Copy");
              CheckJoinClasses(joined, next);
              joined->Join(next, rule, table, nullptr);
              ExpectFactsAgree(joined, "Join");
              const unsigned after = p + joined->Length();
              for (unsigned k = 0; after < n && k < lattice.GetMorphemeCountAtPos(after); ++k)
                CheckJoinClasses(joined, lattice.GetMorpheme(after, k));
            }
            if (m->IsKatakanaUnknown() && next->IsKatakanaUnknown()) {
              QD_JapaneseMorpheme* merged = m->Copy(&allocator);
              ExpectFactsAgree(merged, "Copy");
              merged->JoinSingleKatakanaChar(next);
              ExpectFactsAgree(merged, "JoinSingleKatakanaChar");
            }
          }
        }
      }
      if (HasFatalFailure()) break;
    }
    return checked;
  }

  static qdtest::IpadicDictionaries* dictionaries_;
  // Pairs that join, and pairs the join classes pass over.
  std::size_t joinable_ = 0;
  std::size_t passedOver_ = 0;
  // Pairs for which a table is chosen, and pairs the classes refuse.
  std::size_t connected_ = 0;
  std::size_t unconnected_ = 0;
};

qdtest::IpadicDictionaries* JapaneseMorphemeFacts::dictionaries_ = nullptr;

TEST_F(JapaneseMorphemeFacts, KeptFactsEqualFreshOnesOnRealText) {
  const QD_YZT_InstanceOptions plain;
  const QD_JapaneseLanguageSupport support(plain);
  std::vector<std::u16string> runs;
  for (const std::u16string& page : qdtest::JaManPageTexts(20))
    for (std::u16string& r : qdtest::SegmentableRuns(page, support)) runs.push_back(std::move(r));
  ASSERT_GT(runs.size(), 1000u);
  QD_YZT_InstanceOptions flipped;
  flipped.SeparateNumbersFromCounters = !flipped.SeparateNumbersFromCounters;
  flipped.FavorUserDictionary = !flipped.FavorUserDictionary;
  flipped.SeparatePlaceNameFromSuffix = !flipped.SeparatePlaceNameFromSuffix;
  flipped.IgnoreSeparators = !flipped.IgnoreSeparators;
  for (const QD_YZT_InstanceOptions& options : {plain, flipped}) {
    EXPECT_GT(CheckLattices(runs, options), 20000u);
    if (HasFatalFailure()) return;
  }
  // Enough joins to meet the groups, and most other pairs passed over.
  EXPECT_GT(joinable_, 2000u);
  EXPECT_GT(passedOver_, 10 * joinable_);
  EXPECT_GT(connected_, 20000u);
  EXPECT_GT(unconnected_, connected_);
}

TEST_F(JapaneseMorphemeFacts, KeptFactsEqualFreshOnesOnRandomText) {
  // Kana of every kind, small kana, prolonged sound marks, middle dots,
  // half-width katakana with voiced marks, ideographs, digits, Latin,
  // separators and surrogates, paired and lone.
  const std::u16string units =
      u"あいかがしてのにはをんっゃーアイカガキャッヴヵヶ・ｰ･ｶｷﾞﾊﾟ日本語会社東京都人間"
      u"々〆一二三４5６ABcd.,、。「」 　\t";
  std::mt19937 random(8801);
  std::vector<std::u16string> runs;
  for (int r = 0; r < 400; ++r) {
    std::u16string run;
    const std::size_t n = 1 + random() % 60;
    while (run.size() < n) {
      if (random() % 20 == 0) {
        run += static_cast<char16_t>(0xD840 + random() % 2);
        if (random() % 3 != 0) run += static_cast<char16_t>(0xDC00 + random() % 32);
      } else {
        run += units[random() % units.size()];
      }
    }
    runs.push_back(std::move(run));
  }
  QD_YZT_InstanceOptions separated;
  separated.IgnoreSeparators = !separated.IgnoreSeparators;
  for (const QD_YZT_InstanceOptions& options : {QD_YZT_InstanceOptions{}, separated}) {
    EXPECT_GT(CheckLattices(runs, options), 5000u);
    if (HasFatalFailure()) return;
  }
}

} // namespace
