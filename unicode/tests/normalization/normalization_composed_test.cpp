// NFC and NFKC built over their source take a decomposition that leaves
// precomposed characters the composition would give back as they are; NFC
// over an explicit NFD transform (NFKC over NFKD) takes the full
// decomposition. Both must give the same text and the same offset for
// every output position, over 32-bit sources, 16-bit sources through the
// converter and the 16-bit transform, on random texts short and long
// (precomposed letters followed by marks, starters, Hangul syllables and
// trailing consonants, halfwidth forms, singletons, exclusions, marks of
// several classes in and out of order).
#include <gtest/gtest.h>

#include <random>

#include "char_source.h"
#include "normalization/normalization_fixtures.h"
#include "normalization_transform.h"

namespace {

using normalization_fixtures::Drain;
using normalization_fixtures::Hex;
using normalization_fixtures::Text;

Text random_text(std::mt19937& rng, std::size_t length) {
  static const unsigned pieces[] = {
      'a',     'e',     'o',     ' ',    ',',    0xE9,   0xC5,   0xF4,   0xFC,   0x01D6, 0x01D5,
      0x1E69,  0x1E9B,  0x017F,  0x0344, 0x0301, 0x0300, 0x0323, 0x0327, 0x0308, 0x0304, 0x0316,
      0x0334,  0x05B0,  0xAC00,  0xAC01, 0xD4DB, 0x1100, 0x1161, 0x11A8, 0x11A7, 0xFFC2, 0xFFA1,
      0xFF76,  0xFF9E,  0x304B,  0x3099, 0x0F73, 0x0F40, 0x0DD9, 0x0DDA, 0x0DDD, 0x0DCF, 0x0DCA,
      0x0B4B,  0x0B47,  0x0B3E,  0x212B, 0x2126, 0xF900, 0x0958, 0x0915, 0x093C, 0xFB01, 0x00BD,
      0x1D15E, 0x1D157, 0x1D165, 0x0451, 0x0439, 0x03AC, 0x1F80, 0x1FB3, 0x0345, 0xFFA3, 0x3133};
  Text text;
  while (text.size() < length) text.push_back(pieces[rng() % (sizeof pieces / sizeof pieces[0])]);
  return text;
}

std::vector<unsigned short> utf16(const Text& text) {
  std::vector<unsigned short> out;
  for (unsigned c : text) {
    if (c >= 0x10000) {
      out.push_back(static_cast<unsigned short>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<unsigned short>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<unsigned short>(c));
    }
  }
  return out;
}

TEST(NormalizationComposed, CompositionOverItsSourceAgreesWithCompositionOverADecomposition) {
  std::mt19937 rng(72);
  int rounds_with_text = 0;
  for (int round = 0; round < 400; ++round) {
    const std::size_t length = round % 10 == 0 ? 1000 + rng() % 3000 : rng() % 24;
    const Text text = random_text(rng, length);
    const std::vector<unsigned short> text16 = utf16(text);
    rounds_with_text += !text.empty();
    for (auto form : {NormalizationTransform::NFC, NormalizationTransform::NFKC}) {
      const auto decomposition = form == NormalizationTransform::NFC ? NormalizationTransform::NFD
                                                                     : NormalizationTransform::NFKD;
      SCOPED_TRACE("round " + std::to_string(round) + " form " + std::to_string(form) + ": " +
                   Hex(Text(text.begin(), text.begin() + std::min<std::size_t>(text.size(), 40))));
      {
        StringChar32Source s1(text.data(), text.data() + text.size());
        NormalizationTransform quick(s1, form, nullptr);
        StringChar32Source s2(text.data(), text.data() + text.size());
        NormalizationTransform inner(s2, decomposition, nullptr);
        NormalizationTransform general(inner, form, nullptr);
        auto q = Drain(quick);
        auto g = Drain(general);
        ASSERT_EQ(Hex(q.text), Hex(g.text));
        ASSERT_EQ(q.offsets, g.offsets);
        const unsigned total = static_cast<unsigned>(q.text.size());
        for (unsigned p = 0; p <= total + 1; ++p)
          ASSERT_EQ(quick.GetOffsetAt(p), general.GetOffsetAt(p)) << p;
      }
      {
        StringChar16Source s1(text16.data(), text16.data() + text16.size());
        NormalizationTransform quick(s1, form, nullptr);
        StringChar16Source s2(text16.data(), text16.data() + text16.size());
        NormalizationTransform inner(s2, decomposition, nullptr);
        NormalizationTransform general(inner, form, nullptr);
        auto q = Drain(quick);
        auto g = Drain(general);
        ASSERT_EQ(Hex(q.text), Hex(g.text));
        ASSERT_EQ(q.offsets, g.offsets);
      }
      {
        StringChar16Source s1(text16.data(), text16.data() + text16.size());
        NormalizationTransform16 quick(s1, static_cast<NormalizationTransform16::Form>(form),
                                       nullptr);
        StringChar16Source s2(text16.data(), text16.data() + text16.size());
        NormalizationTransform16 inner(
            s2, static_cast<NormalizationTransform16::Form>(decomposition), nullptr);
        NormalizationTransform16 general(inner, static_cast<NormalizationTransform16::Form>(form),
                                         nullptr);
        auto q = Drain(quick);
        auto g = Drain(general);
        ASSERT_EQ(Hex(q.text), Hex(g.text));
        ASSERT_EQ(q.offsets, g.offsets);
      }
    }
  }
  EXPECT_GT(rounds_with_text, 350);
}

} // namespace
