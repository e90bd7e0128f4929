// The decoder's hypothesis set and bounded queue, against standard
// containers under long random sequences of operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "hmm/dict_dec_data.h"
#include "hmm/hmm_pqueue.h"
#include "hmm/qd_hash_set.h"

namespace {

using qd::kyt::hmm::DecEqual;
using qd::kyt::hmm::DecHash;
using qd::kyt::hmm::DictDecData;
using qd::kyt::hmm::HashDecData;
using qd::kyt::hmm::HMMState;
// Entries are HashDecData wrappers that hold only a pointer, so each hypothesis must outlive the
// set. The tests declare the Pool before the Set for that reason: it is destroyed last.
typedef qd::kyt::util::QD_HashSet<HashDecData, DecHash, DecEqual> Set;
typedef qd::kyt::util::PQueue<DictDecData> Queue;

// Hypotheses keyed by (letters, state); the states live in one array.
struct Pool {
  Pool() {
    for (size_t i = 0; i < states.size(); ++i) states[i].number = i;
  }
  // The returned pointer stays valid while more hypotheses are made: growth of the vector moves
  // the unique_ptrs, not the objects they own. The state must be below 4, since the index is not
  // checked.
  DictDecData* make(const qd_ustring& text, size_t state, double score = 0) {
    all.push_back(std::make_unique<DictDecData>());
    all.back()->text = text;
    all.back()->state = &states[state];
    all.back()->score = score;
    return all.back().get();
  }
  // Never resized after construction, because every hypothesis keeps a pointer into this array.
  std::vector<HMMState> states = std::vector<HMMState>(4);
  std::vector<std::unique_ptr<DictDecData>> all;
};

// Writes the value in base 7, lowest digit first, after a leading '0': 0 gives "0", 5 gives "07",
// 8 gives "033". The last digit written is never zero ('2'), so different values give different
// texts.
qd_ustring Letters(uint32_t value) {
  qd_ustring text(1, '0');
  for (; value; value /= 7) text.push_back(static_cast<unsigned short>('2' + value % 7));
  return text;
}

// A multiset, so that an entry the iteration visits twice shows up as a difference; a plain set
// would hide it.
std::multiset<const DictDecData*> Visit(const Set& set) {
  std::multiset<const DictDecData*> seen;
  for (const HashDecData& e : set) seen.insert(e.data);
  return seen;
}

TEST(DecoderHashSet, EqualityIsLettersAndState) {
  Pool pool;
  Set set;
  DictDecData* a = pool.make(Letters(5), 1, 0.5);
  EXPECT_TRUE(set.insert({a}).second);
  EXPECT_FALSE(set.insert({pool.make(Letters(5), 1, 0.9)}).second); // scores do not count
  EXPECT_TRUE(set.insert({pool.make(Letters(5), 2)}).second);
  EXPECT_TRUE(set.insert({pool.make(Letters(6), 1)}).second);
  EXPECT_EQ(set.size(), 3u);
  // The probe is a new object, so getting back a shows that find returns the stored twin and that
  // the refused insertion did not replace it.
  EXPECT_EQ(set.find({pool.make(Letters(5), 1)})->data, a);
}

TEST(DecoderHashSet, GrowsAtThe193rdInsertion) {
  Pool pool;
  Set set;
  std::vector<DictDecData*> items;
  for (uint32_t i = 0; i < 400; ++i) {
    items.push_back(pool.make(Letters(i), i % 4));
    ASSERT_TRUE(set.insert({items.back()}).second);
    // The table doubles once more than three quarters of it is used: 192 of 256 still fits, the
    // 193rd entry brings 512 buckets, the 385th brings 1024.
    EXPECT_EQ(set.bucketCount(), i + 1 <= 192 ? 256u : i + 1 <= 384 ? 512u : 1024u) << i;
    // Just after the first growth, each hypothesis must still be found and be visited exactly
    // once.
    if (i == 192) {
      for (DictDecData* d : items) EXPECT_EQ(set.find({d})->data, d);
      EXPECT_EQ(Visit(set), std::multiset<const DictDecData*>(items.begin(), items.end()));
    }
  }
}

TEST(DecoderHashSet, ErasingHeadMovesIterationOn) {
  Pool pool;
  Set set;
  for (uint32_t i = 0; i < 50; ++i) set.insert({pool.make(Letters(i), 0)});
  std::vector<const DictDecData*> order;
  for (const HashDecData& e : set) order.push_back(e.data);
  ASSERT_EQ(order.size(), 50u);
  for (size_t i = 0; i < order.size(); ++i) {
    ASSERT_NE(set.begin(), set.end());
    // Erasing the head must bring up the next entry of the order recorded beforehand, so erasing
    // may not reorder what remains.
    EXPECT_EQ(set.begin()->data, order[i]);
    EXPECT_EQ(set.erase(HashDecData{const_cast<DictDecData*>(order[i])}), 1u);
  }
  EXPECT_TRUE(set.empty());
  EXPECT_EQ(set.begin(), set.end());
  EXPECT_EQ(set.erase({pool.make(Letters(1), 0)}), 0u);
}

TEST(DecoderHashSet, RandomOperationsMatchAStandardMap) {
  std::mt19937 rng(7);
  Pool pool;
  Set set;
  std::map<std::pair<qd_ustring, size_t>, DictDecData*> reference;
  for (int step = 0; step < 20000; ++step) {
    // Few distinct keys at first, so that erasing and refinding happen,
    // more later, so that the table grows several times.
    const uint32_t value = rng() % (step < 10000 ? 300 : 3000);
    const size_t state = rng() % 4;
    const auto key = std::make_pair(Letters(value), state);
    // A fresh object at every step, even for a known key, so that comparing pointers tells which
    // of two equal hypotheses the set holds.
    DictDecData* probe = pool.make(key.first, state);
    const auto known = reference.find(key);
    switch (rng() % 4) {
    case 0:
    case 1: { // insert
      const auto result = set.insert({probe});
      EXPECT_EQ(result.second, known == reference.end());
      // A refused insertion must hand back the entry already there, not the probe.
      EXPECT_EQ(result.first->data, known == reference.end() ? probe : known->second);
      if (result.second) reference[key] = probe;
      break;
    }
    case 2: { // find
      const auto found = set.find({probe});
      if (known == reference.end()) {
        EXPECT_EQ(found, set.end());
      } else {
        ASSERT_NE(found, set.end());
        EXPECT_EQ(found->data, known->second);
      }
      break;
    }
    case 3: { // erase, or replace: erase the twin and insert the newcomer
      const bool replace = rng() % 2;
      EXPECT_EQ(set.erase({probe}), known == reference.end() ? 0u : 1u);
      if (known != reference.end()) reference.erase(known);
      if (replace) {
        // Succeeds whether or not the key was known, since the erase above has removed any twin.
        EXPECT_TRUE(set.insert({probe}).second);
        reference[key] = probe;
      }
      break;
    }
    }
    ASSERT_EQ(set.size(), reference.size());
    if (step % 1000 == 999) {
      std::multiset<const DictDecData*> expected;
      for (const auto& r : reference) {
        expected.insert(r.second);
        EXPECT_EQ(set.find({r.second})->data, r.second);
      }
      EXPECT_EQ(Visit(set), expected);
    }
  }
  // Starting from 256 buckets, this takes three doublings, which proves that the wider range of
  // keys did make the table grow.
  EXPECT_GE(set.bucketCount(), 2048u);
}

// Checks the array form of a min-heap: the parent of entry i is at (i - 1) / 2, so entries 3 and 4
// both answer to entry 1. Equal scores may stand in either order. Each hypothesis must also know
// its own position.
void ExpectHeap(const Queue& q) {
  for (size_t i = 0; i < q.count(); ++i) {
    EXPECT_EQ(q.at(i)->heapIndex, i);
    if (i > 0) {
      EXPECT_LE(q.at((i - 1) / 2)->score, q.at(i)->score) << i;
    }
  }
}

TEST(DecoderQueue, SmallQueue) {
  Pool pool;
  Queue q(3);
  for (double s : {0.5, 0.2, 0.9}) q.push(pool.make(Letters(0), 0, s));
  EXPECT_TRUE(q.full());
  EXPECT_EQ(q.minimum()->score, 0.2);
  ExpectHeap(q);
  // Takes the place of 0.2, leaving 0.5, 0.7 and 0.9.
  q.replaceMinimum(pool.make(Letters(1), 0, 0.7));
  EXPECT_EQ(q.minimum()->score, 0.5);
  ExpectHeap(q);
  q.reset();
  EXPECT_FALSE(q.full());
  EXPECT_EQ(q.count(), 0u);
}

// The decoder's use: push until full, then replace the minimum when a
// better one comes, or replace a hypothesis where it stands by a better
// twin; compared with a multiset of scores.
TEST(DecoderQueue, RandomOperationsMatchAMultiset) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> unit(0, 1);
  for (size_t capacity : {1u, 2u, 3u, 17u, 200u}) {
    Pool pool;
    Queue q(capacity);
    std::multiset<double> reference;
    for (int step = 0; step < 5000; ++step) {
      // 700 steps exceed the largest capacity, 200, so every full round fills the queue and then
      // goes on replacing.
      if (step % 700 == 0) {
        q.reset();
        reference.clear();
      }
      // Multiples of 1/64 are exact in a double, so the scores can be compared for equality below.
      const double score = std::round(unit(rng) * 64) / 64; // ties happen
      DictDecData* h = pool.make(Letters(0), 0, score);
      if (!q.full()) {
        q.push(h);
        reference.insert(score);
      } else if (rng() % 2) {
        if (score > q.minimum()->score) {
          reference.erase(reference.begin());
          q.replaceMinimum(h);
          reference.insert(score);
        }
      } else {
        const size_t p = rng() % q.count();
        if (score > q.at(p)->score) {
          // Erases through an iterator to remove one copy; erasing by value would drop every tie.
          // The old score has to be read before replaceAt puts h in its place.
          reference.erase(reference.find(q.at(p)->score));
          q.replaceAt(p, h);
          reference.insert(score);
        }
      }
      ASSERT_EQ(q.count(), reference.size());
      EXPECT_EQ(q.full(), reference.size() == capacity);
      // There is a minimum to read at every step, because a reset is followed by a push in the
      // same step.
      EXPECT_EQ(q.minimum()->score, *reference.begin());
      ExpectHeap(q);
    }
  }
}

} // namespace
