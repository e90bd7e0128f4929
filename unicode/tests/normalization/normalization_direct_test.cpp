// NormalizationTransform over a 16-bit text that lies whole in its source's
// window (a buffer or a string) reads it directly: it copies what is
// already in the form and normalizes the rest a piece at a time, handing
// over to the general path (the converter and the chunked normalizer) at
// surrogates and long combining sequences. The general path still reads
// every other source, so a source that gives the same text in one window
// without being a buffer is the reference: both must give the same text,
// the same offset at every output position, and the same offset maps
// window by window, for every prefix of random texts, every length of
// leading text (which moves pieces across the output buffer's edge) and
// readers that take any number of code points at a time.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "char_source.h"
#include "normalization/normalization_fixtures.h"
#include "normalization_transform.h"

using normalization_fixtures::Hex;
using normalization_fixtures::NormalizationTestLines;
using normalization_fixtures::TestLine;
using normalization_fixtures::Text;
using normalization_fixtures::WindowedSource;

namespace {

using Units = std::vector<unsigned short>;
using Form = NormalizationTransform::Form;
const Form kForms[] = {NormalizationTransform::NFD, NormalizationTransform::NFC,
                       NormalizationTransform::NFKD, NormalizationTransform::NFKC};

// Pieces of text, each one or more units: letters composed and decomposed,
// marks in and out of order, Hangul syllables and jamo (with U+11A7 and a
// compatibility vowel that decomposes to a joining vowel), compatibility
// forms, singletons, exclusions, Tibetan and Sinhala, long decompositions,
// a supplementary decomposition and both halves of a pair alone.
const Units kPieces[] = {
    {'a'},
    {'e'},
    {'z'},
    {' '},
    {','},
    {0x00E9},
    {0x00C5},
    {0x01D5},
    {0x1E69},
    {0x1E9B},
    {0x017F},
    {0x0344},
    {0x0301},
    {0x0300},
    {0x0323},
    {0x0316},
    {0x0308},
    {0x0327},
    {0x05B0},
    {0x064E},
    {0x0651},
    {0xAC00},
    {0xAC01},
    {0xD4DB},
    {0x1100},
    {0x1161},
    {0x11A8},
    {0x11A7},
    {0xFFA3},
    {0xFFC2},
    {0x3133},
    {0xFF76},
    {0xFF9E},
    {0x304B},
    {0x3099},
    {0x0F73},
    {0x0F40},
    {0x0DD9},
    {0x0DCF},
    {0x0DCA},
    {0x0DDD},
    {0x0B47},
    {0x0B3E},
    {0x212B},
    {0x2126},
    {0xF900},
    {0x0958},
    {0x0915},
    {0x093C},
    {0x0928},
    {0xFB01},
    {0x00BD},
    {0xFDFA},
    {0x4E00},
    {0x1F80},
    {0x0345},
    {0x0451},
    {0xD834, 0xDD5E},
    {0xD800},
    {0xDC00},
    {0x0061, 0x0301, 0x0301},
    {0x0065, 0x0323, 0x0302},
    {0x1100, 0xFFC2},
    {0x0928, 0x093C},
    {0x01C4},
    {0x1E0A, 0x0323},
};

// Mostly text already composed (the first six pieces), so that runs and
// pieces alternate: one piece in `odds` is any piece.
Units random_text(std::mt19937& rng, std::size_t pieces, unsigned odds) {
  Units text;
  for (std::size_t k = 0; k < pieces; ++k) {
    const Units& p = rng() % odds == 0 ? kPieces[rng() % (sizeof kPieces / sizeof kPieces[0])]
                                       : kPieces[rng() % 6];
    text.insert(text.end(), p.begin(), p.end());
  }
  return text;
}

// A long run of marks, longer than a piece the direct reading takes.
Units long_marks(std::size_t prefix) {
  Units text(prefix, 'x');
  text.push_back('a');
  for (int k = 0; k < 40; ++k) text.push_back(k % 2 == 0 ? 0x0301 : 0x0323);
  const Units tail = {0x00E9, 'b', 0xAC00, 0x11A8, 0x00C5};
  text.insert(text.end(), tail.begin(), tail.end());
  return text;
}

// Everything a transform gives, read `step` code points at a time (0: whole
// windows), with the map of every window and the offset of every position.
struct Reading {
  Text text;
  std::vector<std::vector<unsigned>> maps;
  std::vector<unsigned> offsets; // at 0 .. size + 1, after the end
  bool failed = false;
};

Reading read(NormalizationTransform& t, std::size_t step) {
  Reading r;
  try {
    const unsigned* b = nullptr;
    const unsigned* e = nullptr;
    const unsigned* left = nullptr; // where the last read stopped
    while (t.GetBuffer(b, e)) {
      // A map covers a window from its start: a new window's only.
      if (b != left) {
        unsigned* map = nullptr;
        unsigned count = 0;
        if (!t.GetOffsetMap(map, count) || count != static_cast<unsigned>(e - b) + 1)
          throw std::logic_error("no map of the window");
        r.maps.emplace_back(map, map + count);
      }
      const unsigned* upto = step == 0 || static_cast<std::size_t>(e - b) < step ? e : b + step;
      r.text.insert(r.text.end(), b, upto);
      t.DoneWith(upto);
      left = upto;
    }
  } catch (const std::exception&) {
    r.failed = true;
  }
  for (unsigned p = 0; p <= r.text.size() + 1; ++p) r.offsets.push_back(t.GetOffsetAt(p));
  return r;
}

// The direct reading of `text` (over a string and over a buffer) against
// the general path, read alike.
void expect_same(const Units& text, Form form, std::size_t step, const std::string& what) {
  SCOPED_TRACE(what + " form " + std::to_string(form) + " step " + std::to_string(step) + ": " +
               Hex(Units(text.begin(), text.begin() + std::min<std::size_t>(text.size(), 48))));
  WindowedSource<Char16Source> whole(text, {});
  NormalizationTransform general(whole, form, nullptr);
  const Reading g = read(general, step);
  StringChar16Source string(text.data(), text.data() + text.size());
  NormalizationTransform over_string(string, form, nullptr);
  const Reading s = read(over_string, step);
  ASSERT_EQ(Hex(s.text), Hex(g.text));
  ASSERT_EQ(s.failed, g.failed);
  ASSERT_EQ(s.offsets, g.offsets);
  // The windows may end elsewhere; their maps must join up to the same map.
  auto joined = [](const Reading& r) {
    std::vector<unsigned> all;
    for (const auto& m : r.maps) {
      if (!all.empty()) all.pop_back();
      all.insert(all.end(), m.begin(), m.end());
    }
    return all;
  };
  if (step == 0) {
    ASSERT_EQ(joined(s), joined(g));
  }
  BufferChar16Source buffer(text.data(), text.data() + text.size());
  NormalizationTransform over_buffer(buffer, form, nullptr);
  const Reading b = read(over_buffer, step);
  ASSERT_EQ(Hex(b.text), Hex(g.text));
  ASSERT_EQ(b.offsets, g.offsets);
}

} // namespace

TEST(NormalizationDirect, EveryPrefixOfRandomTextsAsTheGeneralPath) {
  std::mt19937 rng(7201);
  for (int round = 0; round < 80; ++round) {
    const Units text = random_text(rng, 4 + rng() % 40, round % 2 == 0 ? 3 : 24);
    for (Form form : kForms)
      for (std::size_t k = 0; k <= text.size(); ++k)
        expect_same(Units(text.begin(), text.begin() + k), form, 0,
                    "round " + std::to_string(round) + " prefix " + std::to_string(k));
  }
}

TEST(NormalizationDirect, LongTextsAcrossTheBufferEdgeAsTheGeneralPath) {
  std::mt19937 rng(7202);
  for (int round = 0; round < 6; ++round) {
    const Units tail = random_text(rng, 1500 + rng() % 2000, round % 2 == 0 ? 3 : 24);
    for (std::size_t lead = 0; lead < 24; ++lead) {
      Units text(lead * 3 + round, 'q');
      text.insert(text.end(), tail.begin(), tail.end());
      for (Form form : kForms)
        expect_same(text, form, 0,
                    "round " + std::to_string(round) + " lead " + std::to_string(lead));
    }
  }
}

TEST(NormalizationDirect, ReadersTakingAFewCodePointsAtATime) {
  std::mt19937 rng(7203);
  const Units text = random_text(rng, 3000, 3);
  for (std::size_t step : {1, 2, 3, 7, 100, 1023})
    for (Form form : kForms) expect_same(text, form, step, "random");
}

// Combining sequences longer than a piece, and supplementary code points,
// go to the general path from the last cut before them.
TEST(NormalizationDirect, HandsOverWhatItDoesNotTake) {
  for (std::size_t prefix : {0, 1, 5, 1000, 1022, 1023, 1024, 1030, 2100})
    for (Form form : kForms) expect_same(long_marks(prefix), form, 0, "long marks");
  Units pair(1021, 'x');
  const Units rest = {0x00E9, 0xD834, 0xDD5E, 0x0301, 'e', 0x0301, 0xDC00, 0x0301, 0xAC00};
  pair.insert(pair.end(), rest.begin(), rest.end());
  for (std::size_t k = 1015; k <= pair.size(); ++k)
    for (Form form : kForms) expect_same(Units(pair.begin(), pair.begin() + k), form, 0, "pair");
}

// Each line of Unicode's test file alone, as one name per call: the lines
// whose code points are all of Unicode 4.0 hold the file's invariants.
TEST(NormalizationDirect, EachLineOfTheTestFileAlone) {
  const int expected[4][5] = {{2, 2, 2, 4, 4}, {1, 1, 1, 3, 3}, {4, 4, 4, 4, 4}, {3, 3, 3, 3, 3}};
  std::size_t failures = 0;
  std::string first;
  for (const TestLine& line : NormalizationTestLines().kept) {
    for (Form form : kForms) {
      for (int column = 0; column < 5; ++column) {
        Units text;
        for (unsigned c : line.c[column]) {
          if (c >= 0x10000) {
            text.push_back(static_cast<unsigned short>(0xD7C0 + (c >> 10)));
            text.push_back(static_cast<unsigned short>(0xDC00 | (c & 0x3FF)));
          } else {
            text.push_back(static_cast<unsigned short>(c));
          }
        }
        BufferChar16Source source(text.data(), text.data() + text.size());
        NormalizationTransform t(source, form, nullptr);
        const Text out = normalization_fixtures::Drain(t).text;
        if (out != line.c[expected[form][column]] && failures++ == 0)
          first = "line " + std::to_string(line.line) + " form " + std::to_string(form) +
                  " column " + std::to_string(column) + ": " + Hex(out);
      }
    }
  }
  EXPECT_EQ(failures, 0u) << first;
}
