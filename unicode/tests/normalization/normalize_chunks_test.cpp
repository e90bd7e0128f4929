// The normalizer driven chunk by chunk as the transforms drive it: its offset
// points must give back, for every output position, exactly the offset the
// calls reported, whatever the chunks.
#include <gtest/gtest.h>

#include <random>

#include "normalization/normalize.h"
#include "normalization/normalization_fixtures.h"

using normalization_fixtures::Text;

namespace {

// Letters, marks in every order, Hangul, long and compatibility
// decompositions, class-0 code points that compose.
Text random_text(std::mt19937& rng, std::size_t length) {
  const unsigned pieces[] = {0x41,   0x61,   0xC1,   0x1E69, 0x301,   0x323,  0x316,  0x307,
                             0x344,  0xAC00, 0xD4DB, 0x1100, 0x1161,  0x11A8, 0x0DD9, 0x0DCF,
                             0x0DCA, 0xFDFA, 0xFB01, 0x0F73, 0x0F74,  0xFF76, 0xFF9E, 0x212B,
                             0x0958, 0x09C7, 0x09BE, 0x0334, 0x1D15E, 0x20};
  Text text;
  while (text.size() < length) text.push_back(pieces[rng() % (sizeof pieces / sizeof pieces[0])]);
  return text;
}

struct Result {
  Text output;
  std::vector<unsigned> offsets; // as the calls reported them
  unsigned consumed = 0;
};

// Feeds `text` in chunks of at most `chunk` code points, each cut before a
// code point where the normalizer allows it, as a transform does.
Result run(normalize& n, const Text& text, std::size_t chunk, std::mt19937& rng) {
  Result r;
  std::vector<unsigned> out(1024), offsets(1025);
  std::size_t at = 0;
  bool force = false; // a call that took nothing is repeated as the last
  while (at < text.size()) {
    std::size_t count = std::min<std::size_t>(text.size() - at, 1 + rng() % chunk);
    const bool last = force || at + count == text.size();
    if (!last && !force) {
      std::size_t p = count - 1;
      while (p >= 1 && !n.safe_to_break_before(text[at + p])) --p;
      if (p >= 1) count = p;
    }
    transform::args a;
    a.input = text.data() + at;
    a.input_count = static_cast<unsigned>(count);
    a.output = out.data();
    a.output_capacity = static_cast<unsigned>(out.size());
    a.offsets = offsets.data();
    a.input_base = r.consumed;
    a.output_base = static_cast<unsigned>(r.output.size());
    a.more_follows = !last;
    n.do_function(a);
    r.output.insert(r.output.end(), out.begin(), out.begin() + a.produced);
    r.offsets.insert(r.offsets.end(), offsets.begin(), offsets.begin() + a.produced);
    r.consumed += a.consumed;
    at += a.consumed;
    if (a.consumed == 0 && force) break;
    force = a.consumed == 0;
  }
  return r;
}

} // namespace

TEST(NormalizeChunks, OffsetPointsGiveBackEveryOffset) {
  std::mt19937 rng(7);
  for (int round = 0; round < 60; ++round) {
    const Text text = random_text(rng, 1 + rng() % 3000);
    normalize whole(normalize::canonical_decomposition);
    const Text decomposed = run(whole, text, 1u << 20, rng).output;
    const std::size_t chunk = 1 + rng() % 400;
    struct {
      normalize::normalization_form form;
      const Text& input;
    } cases[] = {{normalize::canonical_decomposition, text},
                 {normalize::compatibility_decomposition, text},
                 {normalize::composition, decomposed}};
    for (const auto& c : cases) {
      normalize n(c.form);
      const Result r = run(n, c.input, chunk, rng);
      ASSERT_EQ(r.consumed, c.input.size()) << "round " << round << " form " << c.form;
      for (unsigned p = 0; p < r.offsets.size(); ++p)
        ASSERT_EQ(n.getSrcPosAt(p), r.offsets[p])
            << "round " << round << " form " << c.form << " at " << p;
      EXPECT_EQ(n.getSrcPosAt(static_cast<unsigned>(r.output.size())), r.consumed);
      EXPECT_EQ(n.getSrcPosAt(static_cast<unsigned>(r.output.size()) + 1), 0u);
    }
  }
}
