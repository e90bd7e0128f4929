// The Japanese morpheme allocator over the framework's region pool: region
// sizes, reuse of the slots after a reset, the steady state of a long
// analysis, and random runs of allocations, copies and resets (which the
// sanitizer build checks for leaks and stray accesses).
#include "japanese_morpheme_maker.h"

#include <gtest/gtest.h>

#include <new>
#include <random>
#include <string>
#include <vector>

namespace {

using qdtest::JaMorphemeMaker;
using qdtest::JaWord;
using Kind = QD_Morpheme::PatternKind;

// Lookup records kept alive for the allocators of a test.
class Records {
 public:
  QD_Dictionary::WordInfo Plain(const std::u16string& text) {
    return maker_.Info(JaWord{text, {0x400, 0, 0, 0, {}}});
  }
  QD_Dictionary::WordInfo WithParts(const std::u16string& text, std::vector<uint32_t> parts) {
    return maker_.Info(JaWord{text, {0x400, 0, 0, qdtest::kJaCompound, std::move(parts)}});
  }

 private:
  JaMorphemeMaker maker_;
};

const std::u16string kText = u"東京都に住む";
const unsigned short* Text() { return JaMorphemeMaker::Units(kText); }

TEST(JapaneseMorphemePool, RegionSizes) {
  struct Case {
    unsigned n;
    unsigned size;
  };
  const Case cases[] = {{0, 3}, {1, 3}, {2, 4}, {10, 12}, {0xFFFFFFFFu, 3}, {0xFFFFFFFEu, 3}};
  for (const Case& c : cases) {
    QD_JapaneseMorphemeAllocator allocator(c.n);
    EXPECT_EQ(allocator.RegionSize(), c.size) << c.n;
    EXPECT_EQ(allocator.RegionCount(), 1u) << c.n;
  }
  EXPECT_THROW(QD_JapaneseMorphemeAllocator(0x7FFFFFFEu), std::bad_array_new_length);

  Records records;
  QD_JapaneseMorphemeAllocator allocator(0);
  const QD_Dictionary::WordInfo info = records.Plain(u"東京");
  for (int i = 0; i < 3; ++i) allocator.Alloc(0, Text(), info);
  EXPECT_EQ(allocator.RegionCount(), 1u);
  allocator.Alloc(0, Text(), info);
  EXPECT_EQ(allocator.RegionCount(), 2u);
}

TEST(JapaneseMorphemePool, ResetReusesSlotsAndRegions) {
  Records records;
  QD_JapaneseMorphemeAllocator allocator(0);
  const QD_Dictionary::WordInfo parts = records.WithParts(u"東京都", {2, 1});
  const QD_Dictionary::WordInfo plain = records.Plain(u"東京都");
  std::vector<QD_JapaneseMorpheme*> first;
  for (int i = 0; i < 7; ++i) first.push_back(allocator.Alloc(0, Text(), parts));
  ASSERT_EQ(allocator.RegionCount(), 3u);
  ASSERT_EQ(first[0]->GetPatternKind(), Kind::kComponents);
  QD_JapaneseMorpheme* copy = first[0]->Copy(&allocator);
  ASSERT_EQ(copy->GetPatternKind(), Kind::kComponents);

  allocator.Reset();
  // The slots come back in the same order, over the regions already there;
  // a word whose record has no components has none, whatever was there.
  for (int i = 0; i < 9; ++i) {
    QD_JapaneseMorpheme* m = allocator.Alloc(0, Text(), plain);
    EXPECT_EQ(m, i < 7 ? first[i] : i == 7 ? copy : m) << i;
    EXPECT_EQ(m->GetPatternKind(), Kind::kNotGiven) << i;
    EXPECT_FALSE(m->compoundp()) << i;
    EXPECT_EQ(m->GetPOS(), 0x400u);
    EXPECT_EQ(allocator.RegionCount(), 3u) << i;
  }
  allocator.Alloc(0, Text(), plain);
  EXPECT_EQ(allocator.RegionCount(), 4u);

  // Fields a join or the language support set do not survive a reset.
  first[0]->SetOptionBits(0x1F);
  first[0]->Invalidate();
  allocator.Reset();
  QD_JapaneseMorpheme* again = allocator.Alloc(0, Text(), plain);
  ASSERT_EQ(again, first[0]);
  EXPECT_EQ(again->GetOptionBits(), 0u);
  EXPECT_FALSE(again->IsInvalid());
}

TEST(JapaneseMorphemePool, SteadyStateAddsNoRegion) {
  Records records;
  const QD_Dictionary::WordInfo parts = records.WithParts(u"東京都", {2, 1});
  const QD_Dictionary::WordInfo plain = records.Plain(u"東京");
  QD_JapaneseMorphemeAllocator allocator(4);
  // One scan: morphemes at every position, a copy of every third one for
  // the joins, and a reset before the next scan.
  auto scan = [&] {
    allocator.Reset();
    for (int i = 0; i < 40; ++i) {
      QD_JapaneseMorpheme* m = allocator.Alloc(0, Text(), i % 2 ? parts : plain);
      if (i % 3 == 0) m->Copy(&allocator);
    }
  };
  scan();
  const std::size_t regions = allocator.RegionCount();
  EXPECT_GT(regions, 1u);
  for (int i = 0; i < 2000; ++i) scan();
  EXPECT_EQ(allocator.RegionCount(), regions);
}

TEST(JapaneseMorphemePool, RandomAllocCopyReset) {
  Records records;
  std::vector<QD_Dictionary::WordInfo> infos = {
      records.Plain(u"東京"),
      records.WithParts(u"東京都", {2, 1}),
      records.WithParts(u"東京都に", {1, 1, 1, 1}),
      records.WithParts(u"東", {0}),
  };
  std::mt19937 random(85);
  for (int round = 0; round < 20; ++round) {
    QD_JapaneseMorphemeAllocator allocator(random() % 5);
    std::vector<QD_JapaneseMorpheme*> live;
    for (int step = 0; step < 500; ++step) {
      const unsigned what = random() % 10;
      if (what < 6 || live.empty()) {
        const QD_Dictionary::WordInfo& info = infos[random() % infos.size()];
        live.push_back(allocator.Alloc(0, Text(), info));
      } else if (what < 9) {
        const QD_JapaneseMorpheme* from = live[random() % live.size()];
        QD_JapaneseMorpheme* copy = from->Copy(&allocator);
        ASSERT_EQ(copy->GetPatternKind(), from->GetPatternKind());
        const unsigned char* a = from->GetCompoundPattern();
        const unsigned char* b = copy->GetCompoundPattern();
        if (a != nullptr) {
          ASSERT_NE(a, b);
          ASSERT_EQ(std::vector<unsigned char>(a, a + 1 + a[0]),
                    std::vector<unsigned char>(b, b + 1 + b[0]));
        }
        live.push_back(copy);
      } else {
        allocator.Reset();
        live.clear();
      }
    }
  }
}

} // namespace
