// The theory lists with their slot bound against the same lists looking at
// all ten slots: random sequences of every operation (appending, recycling,
// taking, releasing, compacting, sorting, clearing), applied to both; after
// each step both must hold the same theories in the same slots.
#include "analysis/chinese/zh_theory_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

using qd::wsm::internal::ZhTheoryManager;
using Theory = ZhTheoryManager::Theory;

TEST(ZhTheoryManager, BoundedSlotsAsAllSlots) {
  std::mt19937 rng(72);
  ZhTheoryManager fast, general;
  general.SetShortcuts(false);
  // Theories are made in pairs, one for each list; ids tell the pairs.
  std::map<const QD_Chinese_SegmentationTheory*, int> ids;
  int next = 0;
  auto make = [&](std::vector<Theory>& pair) {
    for (int k = 0; k < 2; ++k) {
      pair.push_back(std::make_unique<QD_Chinese_SegmentationTheory>(nullptr));
      ids[pair.back().get()] = next;
    }
    ++next;
  };
  auto id = [&](const QD_Chinese_SegmentationTheory* t) { return t ? ids.at(t) : -1; };
  for (int step = 0; step < 200000; ++step) {
    const unsigned op = rng() % 8, slot = rng() % 11;
    switch (op) {
    case 0:
    case 1: {
      std::vector<Theory> pair;
      make(pair);
      if (op == 0) {
        fast.Append(std::move(pair[0]));
        general.Append(std::move(pair[1]));
      } else {
        fast.Recycle(std::move(pair[0]));
        general.Recycle(std::move(pair[1]));
      }
      break;
    }
    case 2: {
      const Theory a = fast.Take(), b = general.Take();
      ASSERT_EQ(id(a.get()), id(b.get())) << "step " << step;
      break;
    }
    case 3:
    case 4: {
      const Theory a = fast.Release(slot), b = general.Release(slot);
      ASSERT_EQ(id(a.get()), id(b.get())) << "step " << step;
      break;
    }
    case 5:
      fast.Compact();
      general.Compact();
      break;
    case 6:
      fast.Sort();
      general.Sort();
      break;
    default:
      if (rng() % 8 == 0) {
        fast.Clear();
        general.Clear();
      } else if (slot < ZhTheoryManager::kCapacity) {
        fast.Delete(slot);
        general.Delete(slot);
      }
      break;
    }
    ASSERT_EQ(fast.Count(), general.Count()) << "step " << step;
    ASSERT_EQ(fast.Full(), general.Full()) << "step " << step;
    ASSERT_EQ(fast.Unsorted(), general.Unsorted()) << "step " << step;
    for (unsigned i = 0; i < ZhTheoryManager::kCapacity; ++i)
      ASSERT_EQ(id(fast.At(i)), id(general.At(i))) << "step " << step << ", slot " << i;
  }
}

} // namespace
