// The Japanese translator's direct romanisation against the converter
// pipeline it stands in for: the same text for every input, in Hepburn and
// in Kunrei.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "name_translators/ja_romaji.h"

namespace {

using qd::kyt::internal::jaRomaji;
using qd::kyt::internal::jaRomajiThroughPipeline;

std::string Hex(const qd_ustring& text) {
  std::string out;
  char buf[8];
  for (unsigned short u : text) {
    std::snprintf(buf, sizeof buf, "%04X ", u);
    out += buf;
  }
  return out;
}

// Every failing input is counted and the first few are shown.
void ExpectSame(const std::vector<qd_ustring>& inputs) {
  for (const bool hepburn : {true, false}) {
    int differ = 0;
    for (const qd_ustring& kana : inputs) {
      const qd_ustring direct = jaRomaji(kana, hepburn);
      const qd_ustring piped = jaRomajiThroughPipeline(kana, hepburn);
      if (direct != piped && ++differ <= 5)
        ADD_FAILURE() << (hepburn ? "Hepburn " : "Kunrei ") << Hex(kana) << ": " << Hex(direct)
                      << "vs " << Hex(piped);
    }
    EXPECT_EQ(differ, 0) << (hepburn ? "Hepburn" : "Kunrei") << " over " << inputs.size();
  }
}

TEST(JaRomaji, EveryBmpUnitAloneAsThePipeline) {
  std::vector<qd_ustring> inputs;
  for (unsigned u = 0x0001; u <= 0xFFFF; ++u)
    if (u < 0xD800 || u > 0xDFFF) inputs.push_back(qd_ustring(1, static_cast<unsigned short>(u)));
  ExpectSame(inputs);
}

TEST(JaRomaji, EveryPairOfKanaAsThePipeline) {
  // Small kana, the long mark, small tsu and n change their neighbours.
  std::vector<qd_ustring> inputs;
  for (unsigned a = 0x3041; a <= 0x30FF; ++a)
    for (unsigned b = 0x3041; b <= 0x30FF; ++b)
      inputs.push_back(qd_ustring{static_cast<unsigned short>(a), static_cast<unsigned short>(b)});
  ExpectSame(inputs);
}

TEST(JaRomaji, TriplesOfTheUnitsThatActOnNeighboursAsThePipeline) {
  const std::vector<unsigned short> units = {
      0x3063, 0x30C3, 0x3093, 0x30F3, 0x30FC, 0x3083, 0x30E3, 0x3041, 0x30A3, 0x30A5,
      0x30F6, 0x3042, 0x30A4, 0x30A6, 0x30F4, 0x3062, 0x3065, 0x304D, 0x30C1, 0x30D5,
      0x3099, 0x309A, 0x30FB, 0x0020, 0x0041, 0x4E00, 0x309D, 0x309E, 0x30FD, 0x3005};
  std::vector<qd_ustring> inputs;
  for (unsigned short a : units)
    for (unsigned short b : units)
      for (unsigned short c : units) inputs.push_back(qd_ustring{a, b, c});
  ExpectSame(inputs);
}

TEST(JaRomaji, NamesLongTextsAndTheTextsLeftToThePipeline) {
  const qd_ustring name = {0x3055, 0x3068, 0x3046, 0x0020, 0x305F, 0x308D, 0x3046};
  qd_ustring longText; // past the direct road's stack buffer
  for (int i = 0; i < 40; ++i) longText += name;
  const std::vector<qd_ustring> inputs = {
      {},
      name,
      longText,
      {0x304B, 0x3063},                  // a final small tsu writes nothing
      {0x30AB, 0x30FC, 0x30C8},          // the long mark
      {0x3057, 0xD800, 0x3083},          // a lone high surrogate
      {0x3057, 0xDC00},                  // a lone low surrogate
      {0x3042, 0xD840, 0xDC0B, 0x3044},  // a pair
      {0x3042, 0x0000, 0x3044},          // text ends at U+0000
      {0xFFFE, 0xFFFF, 0xFEFF, 0x3042}}; // noncharacters and the BOM
  ExpectSame(inputs);
  EXPECT_EQ(jaRomaji(name, true),
            (qd_ustring{'s', 'a', 't', 'o', 'u', ' ', 't', 'a', 'r', 'o', 'u'}));
}

} // namespace
