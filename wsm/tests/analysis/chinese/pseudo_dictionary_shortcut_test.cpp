// The pseudo-dictionary's shortcut for ideographs against its general
// path: every UTF-16 unit as the first of a text, followed by ideographs,
// digits, Latin letters, punctuation or nothing, under every combination
// of the switches the rules read (and no options at all); the hit, or its
// absence, must be the same field by field.
#include "analysis/chinese/algorithmic_pdict.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qd::wsm::internal::x_AlgorithmicPDict;
using WordInfo = QD_Dictionary::WordInfo;

std::string Describe(bool found, const WordInfo& hit) {
  if (!found) return "no hit";
  return "length " + std::to_string(hit.length) + " entry " + std::to_string(hit.entryIndex) +
         " value " + std::to_string(reinterpret_cast<std::uintptr_t>(hit.value)) + " format " +
         std::to_string(hit.format) + " user " + std::to_string(hit.userWord) + " set " +
         std::to_string(hit.setIndex);
}

TEST(PseudoDictionaryShortcut, EveryFirstUnitAsTheGeneralPath) {
  const std::u16string tails[] = {u"", u"国家", u"123", u"abc", u"，。", u"十五", u" 7"};
  unsigned failures = 0, shortcut = 0;
  for (unsigned switches = 0; switches < 17 && failures < 10; ++switches) {
    QD_WUX_InstanceOptions o;
    o.ConsistentLatinSegmentation = (switches & 1) != 0;
    o.WhitespaceIsNumberSeparator = (switches & 2) != 0;
    o.ForeignWhitespaceTokenization = (switches & 4) != 0;
    o.BreakAtIntraWordPunctuation = (switches & 8) != 0;
    const QD_WUX_InstanceOptions* options = switches == 16 ? nullptr : &o;
    for (unsigned u = 0; u <= 0xFFFF && failures < 10; ++u) {
      for (const std::u16string& tail : tails) {
        const std::u16string text = static_cast<char16_t>(u) + tail;
        const auto* units = reinterpret_cast<const unsigned short*>(text.data());
        const unsigned length = static_cast<unsigned>(text.size());
        WordInfo a{}, b{};
        const bool fa = x_AlgorithmicPDict::InternalFind(units, length, options, a);
        const bool fb = x_AlgorithmicPDict::GeneralFind(units, length, options, b);
        shortcut += u >= 0x4E00 && u <= 0x9FFF && !fa;
        if (Describe(fa, a) != Describe(fb, b) && ++failures <= 10)
          ADD_FAILURE() << "U+" << std::hex << u << std::dec << " with switches " << switches
                        << ": " << Describe(fa, a) << " against " << Describe(fb, b);
      }
    }
  }
  EXPECT_EQ(failures, 0u);
  // Ideographs without a hit, nearly all of them through the shortcut.
  EXPECT_GT(shortcut, 17u * 7u * 20000u);
}

} // namespace
