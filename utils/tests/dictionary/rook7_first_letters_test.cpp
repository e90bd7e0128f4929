// A dictionary whose root is a large bisected node looks each first unit up
// in an index built at opening and lets the engine go on from there. Its
// records (all matches at every capacity, and the single longest match) and
// answers must be byte for byte those of the engine searching from the
// root, on random texts that start with letters the root has and has not,
// without and with an input filter.
#include "dictionary/qd_rook7_dictionary_impl.h"
#include "dictionary/rook7_fixture.h"
#include "dictionary/word_lists.h"
#include "rook7_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using dicttest::AlignedImage;
using qdtest::Rook7Writer;

struct Layout {
  const char* name;
  Rook7Writer::Nodes nodes;
  bool ranges;
  bool indexed; // known to be indexed (mixed layouts pick the root's family at random)
};

TEST(Rook7FirstLetters, SearchesLikeTheEngineFromTheRoot) {
  const Layout layouts[] = {
      {"compact", Rook7Writer::Nodes::kCompact, false, true},
      {"mixed", Rook7Writer::Nodes::kMixed, false, false},
      {"mixed with ranges", Rook7Writer::Nodes::kMixed, true, false},
  };
  const auto words = dicttest::RandomWords(72, 6000);
  std::vector<qdtest::Rook7Entry> entries;
  for (size_t i = 0; i < words.size(); ++i)
    entries.push_back({words[i], qdtest::Rook7Value32(static_cast<uint32_t>(i * 7 + 1))});
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    Rook7Writer::Options o;
    o.nodes = l.nodes;
    o.range_nodes = l.ranges;
    o.seed = 7;
    Rook7Writer writer(o);
    writer.AddEntryPoint("main", entries);
    const AlignedImage image(writer.Build());
    const QD_Rook7DictionaryImpl dictionary(image.data(), image.size(), 40, 4, "main");
    if (l.indexed) {
      EXPECT_TRUE(dictionary.IndexesFirstLetters());
    }

    // A filter that skips '-' (no word holds one).
    unsigned char dashes[0x10000 / 8] = {};
    dashes[u'-' >> 3] |= 1 << (u'-' & 7);
    std::mt19937 rng(89);
    for (int round = 0; round < 4000; ++round) {
      std::u16string text;
      if (round % 2) {
        // A word, cut or continued, so that matches are found.
        text = words[rng() % words.size()];
        text.resize(rng() % (text.size() + 1));
        while (rng() % 3) dicttest::AppendRandomUnit(rng, text);
      } else {
        text = dicttest::RandomText(rng, 12);
      }
      if (round % 97 == 0) text.insert(text.begin(), u'\uFFFF'); // padding's letter
      // Units the filter skips, at the start and inside.
      if (round % 5 == 0) text.insert(text.begin(), u'-');
      if (round % 7 == 0 && !text.empty()) text.insert(text.begin() + rng() % text.size(), u'-');
      const auto* units = reinterpret_cast<const unsigned short*>(text.data());
      const auto length = static_cast<uint32_t>(text.size());
      for (const unsigned char* filter : {static_cast<const unsigned char*>(nullptr),
                                          static_cast<const unsigned char*>(dashes)}) {
        for (uint32_t capacity : {0u, 1u, 2u, 5u, 16u}) {
          std::vector<unsigned char> fast(40 * 16 + 1, 0xAB), slow(fast);
          uint32_t fastCount = capacity, slowCount = capacity;
          const uint32_t a = dictionary.Search(units, length, filter, fast.data(), &fastCount);
          const uint32_t b =
              dictionary.SearchFromTheRoot(units, length, filter, slow.data(), &slowCount);
          ASSERT_EQ(a, b) << round;
          ASSERT_EQ(fastCount, slowCount) << round;
          ASSERT_TRUE(fast == slow) << round << " capacity " << capacity;
        }
        std::vector<unsigned char> fast(41, 0xAB), slow(fast);
        ASSERT_EQ(dictionary.Search(units, length, filter, fast.data(), nullptr),
                  dictionary.SearchFromTheRoot(units, length, filter, slow.data(), nullptr));
        ASSERT_TRUE(fast == slow) << round;
      }
    }
  }
}

} // namespace
