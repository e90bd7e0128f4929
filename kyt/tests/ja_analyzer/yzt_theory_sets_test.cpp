// The segmenter's theory sets: the stable merge sort (checked against
// std::stable_sort), the compaction of the beam and the spare pool's rules
// of taking and returning, over random sequences checked against a plain
// model.
#include "ja_analyzer/yzt_theory_sets.h"
#include "japanese_morpheme_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using qdtest::JaMorphemeMaker;

class TheorySets : public ::testing::Test {
 protected:
  // A theory of normalized cost 30000 / units (an ending of する costs
  // 30000), or of no characters (all ones) for 0 units.
  std::unique_ptr<QD_YZT_SegmentationTheory> Theory(unsigned units) {
    auto t = std::make_unique<QD_YZT_SegmentationTheory>(&support_);
    if (units != 0)
      t->addSegment(maker_.Make(std::u16string(units, u'さ'), 0x20, 0x1000, 0x40000), false);
    return t;
  }

  std::vector<uint32_t> Costs(const std::vector<QD_YZT_SegmentationTheory*>& ts) {
    std::vector<uint32_t> out;
    for (const auto* t : ts) out.push_back(t->GetNormalizedCost());
    return out;
  }

  JaMorphemeMaker maker_;
  QD_JapaneseLanguageSupport support_{QD_YZT_InstanceOptions{}};
};

TEST_F(TheorySets, MergeSortIsStableAndPutsEmptyTheoriesLast) {
  // 5000, 3000, 5000, 1000, and an empty theory in front.
  std::vector<std::unique_ptr<QD_YZT_SegmentationTheory>> owned;
  for (unsigned units : {0u, 6u, 10u, 6u, 30u}) owned.push_back(Theory(units));
  std::vector<QD_YZT_SegmentationTheory*> source, destination;
  for (auto& t : owned) source.push_back(t.get());
  destination = source;
  x_mergeSort(source.data(), destination.data(), 0, 4);
  EXPECT_EQ(Costs(destination), (std::vector<uint32_t>{1000, 3000, 5000, 5000, 0xFFFFFFFF}));
  EXPECT_EQ(destination[2], owned[1].get()); // the earlier 5000 stays first
  EXPECT_EQ(destination[3], owned[3].get());
}

TEST_F(TheorySets, MergeSortMatchesStableSort) {
  std::mt19937 random(86);
  const unsigned palette[] = {0, 1, 2, 3, 5, 6, 6, 10};
  for (int round = 0; round < 2000; ++round) {
    const int n = 1 + static_cast<int>(random() % QD_YZT_TheoryManager::kCapacity);
    std::vector<std::unique_ptr<QD_YZT_SegmentationTheory>> owned;
    std::vector<QD_YZT_SegmentationTheory*> source;
    for (int i = 0; i < n; ++i) {
      owned.push_back(Theory(palette[random() % std::size(palette)]));
      source.push_back(owned.back().get());
    }
    std::vector<QD_YZT_SegmentationTheory*> expected = source;
    std::stable_sort(expected.begin(), expected.end(), [](auto* a, auto* b) {
      return a->GetNormalizedCost() < b->GetNormalizedCost();
    });
    std::vector<QD_YZT_SegmentationTheory*> destination = source;
    x_mergeSort(source.data(), destination.data(), 0, n - 1);
    ASSERT_EQ(destination, expected) << "n = " << n << ", round " << round;
  }
}

// The beam's own sort against the merge sort it replaced, on full and
// partly full beams with many equal costs, sorted again after costs change.
TEST_F(TheorySets, ManagerSortOrdersAsTheMergeSortDoes) {
  std::mt19937 random(8687);
  const unsigned palette[] = {0, 1, 2, 3, 5, 6, 6, 10, 15, 30};
  for (int round = 0; round < 3000; ++round) {
    const uint32_t n = 1 + random() % QD_YZT_TheoryManager::kCapacity;
    QD_YZT_TheoryManager beam;
    std::vector<QD_YZT_SegmentationTheory*> order;
    for (uint32_t i = 0; i < n; ++i) {
      auto t = Theory(palette[random() % std::size(palette)]);
      order.push_back(t.get());
      ASSERT_TRUE(beam.Append(t));
    }
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<QD_YZT_SegmentationTheory*> source = order, expected = order;
      x_mergeSort(source.data(), expected.data(), 0, static_cast<int>(n) - 1);
      beam.Sort();
      for (uint32_t i = 0; i < n; ++i) ASSERT_EQ(beam.Get(i), expected[i]) << round << " " << i;
      // New costs in place, as the end of a text brings: sorted again from
      // the order the beam now has.
      for (uint32_t i = 0; i < n; ++i) {
        order[i] = beam.Get(i);
        if (random() % 3 == 0)
          order[i]->addSegment(maker_.Make(u"さ", 0x20, 0x1000, 0x40000), false);
      }
      beam.MarkUnsorted();
    }
  }
}

TEST_F(TheorySets, ManagerCompactsAndSortsAgainstAModel) {
  std::mt19937 random(8686);
  for (int round = 0; round < 300; ++round) {
    QD_YZT_TheoryManager beam;
    std::vector<QD_YZT_SegmentationTheory*> model; // null for a hole
    for (int step = 0; step < 60; ++step) {
      switch (random() % 4) {
      case 0:
      case 1: {
        if (beam.HasHoles()) break;
        auto t = Theory(static_cast<unsigned>(random() % 4));
        QD_YZT_SegmentationTheory* raw = t.get();
        const bool room = model.size() < QD_YZT_TheoryManager::kCapacity;
        ASSERT_EQ(beam.Append(t), room);
        if (room)
          model.push_back(raw);
        else
          ASSERT_EQ(t.get(), raw); // refused: still the caller's
        ASSERT_TRUE(beam.IsUnsorted() || !room);
        break;
      }
      case 2:
        if (!model.empty()) {
          const uint32_t i = random() % model.size();
          beam.DeleteTheory(i);
          model[i] = nullptr;
          ASSERT_TRUE(beam.HasHoles());
        }
        break;
      default: {
        beam.Sort();
        model.erase(std::remove(model.begin(), model.end(), nullptr), model.end());
        std::stable_sort(model.begin(), model.end(), [](auto* a, auto* b) {
          return a->GetNormalizedCost() < b->GetNormalizedCost();
        });
        ASSERT_FALSE(beam.HasHoles());
        ASSERT_TRUE(model.empty() || !beam.IsUnsorted());
        break;
      }
      }
      ASSERT_EQ(beam.Count(), model.size());
      for (uint32_t i = 0; i < model.size(); ++i) ASSERT_EQ(beam.Get(i), model[i]);
    }
    beam.Compact();
  }
}

TEST_F(TheorySets, SparePoolTakesTheLowestAndReturnsToTheLowestHole) {
  std::mt19937 random(868);
  QD_YZT_SpareTheoryPool pool;
  std::vector<QD_YZT_SegmentationTheory*> model(QD_YZT_SpareTheoryPool::kCapacity, nullptr);
  std::vector<std::unique_ptr<QD_YZT_SegmentationTheory>> outside;
  for (int step = 0; step < 5000; ++step) {
    const bool take = outside.empty() || random() % 2 == 0;
    if (take) {
      auto lowest = std::find_if(model.begin(), model.end(), [](auto* t) { return t != nullptr; });
      auto t = pool.Take(&support_);
      ASSERT_NE(t, nullptr);
      ASSERT_EQ(t->GetLanguageSupport(), &support_);
      if (lowest != model.end()) {
        ASSERT_EQ(t.get(), *lowest);
        *lowest = nullptr;
        ASSERT_TRUE(pool.HasHoles());
      }
      outside.push_back(std::move(t));
      // Now and then a burst of new theories fills the pool past its size.
      if (random() % 50 == 0)
        for (int i = 0; i < 120; ++i) outside.push_back(Theory(1));
    } else {
      const std::size_t i = random() % outside.size();
      std::unique_ptr<QD_YZT_SegmentationTheory> t = std::move(outside[i]);
      outside.erase(outside.begin() + static_cast<std::ptrdiff_t>(i));
      auto hole = std::find(model.begin(), model.end(), nullptr);
      if (hole != model.end()) *hole = t.get();
      pool.Return(std::move(t)); // destroyed when the pool is full
    }
    const auto filled =
        std::count_if(model.begin(), model.end(), [](auto* t) { return t != nullptr; });
    ASSERT_EQ(pool.Count(), static_cast<uint32_t>(filled));
  }
}

} // namespace
