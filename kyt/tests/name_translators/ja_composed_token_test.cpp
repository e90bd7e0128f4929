// The Japanese translator's token normalisation without the tables against
// the full compatibility composition it stands in for.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/base_translator.h"
#include "name_translators/ja_translator.h"

namespace {

using qd::kyt::internal::BaseTranslator;
using qd::kyt::internal::composedToken;

qd_ustring General(const qd_ustring& token) {
  return BaseTranslator::compose(BaseTranslator::decomposeKD(token));
}

std::string Hex(const qd_ustring& text) {
  std::string out;
  char buf[8];
  for (unsigned short u : text) {
    std::snprintf(buf, sizeof buf, "%04X ", u);
    out += buf;
  }
  return out;
}

void ExpectSame(const std::vector<qd_ustring>& tokens) {
  int differ = 0;
  for (const qd_ustring& token : tokens) {
    const qd_ustring quick = composedToken(token);
    const qd_ustring full = General(token);
    if (quick != full && ++differ <= 5)
      ADD_FAILURE() << Hex(token) << ": " << Hex(quick) << "vs " << Hex(full);
  }
  EXPECT_EQ(differ, 0) << "over " << tokens.size();
}

TEST(JaComposedToken, EveryUnitOfTheKanaAndIdeographBlocksAloneAsTheFullComposition) {
  std::vector<qd_ustring> tokens;
  for (unsigned u = 0x3000; u <= 0x30FF; ++u) tokens.push_back(qd_ustring(1, u));
  for (unsigned u = 0x3400; u <= 0x9FFF; ++u) tokens.push_back(qd_ustring(1, u));
  for (unsigned u = 0xF900; u <= 0xFAFF; ++u) tokens.push_back(qd_ustring(1, u)); // variants
  for (unsigned u = 0xFF61; u <= 0xFF9F; ++u) tokens.push_back(qd_ustring(1, u)); // halfwidth
  ExpectSame(tokens);
}

TEST(JaComposedToken, EveryPairOfKanaAndMarksAsTheFullComposition) {
  // The combining voicing marks and the halfwidth ones compose with the
  // kana before them.
  std::vector<unsigned short> units;
  for (unsigned u = 0x3041; u <= 0x30FF; ++u) units.push_back(static_cast<unsigned short>(u));
  for (unsigned short u : {0x3005, 0x4E00, 0x85E4, 0x0041, 0x0301, 0xFF9E, 0xFF9F, 0xFA11})
    units.push_back(u);
  std::vector<qd_ustring> tokens;
  for (unsigned short a : units)
    for (unsigned short b : units) tokens.push_back(qd_ustring{a, b});
  ExpectSame(tokens);
}

TEST(JaComposedToken, NamesAndTextsLeftToTheFullComposition) {
  ExpectSame({{},
              {0x4F50, 0x85E4},           // 佐藤
              {0x8C37, 0x3005},           // 谷々
              {0x30B8, 0x30E7, 0x30F3},   // ジョン
              {0x304B, 0x3099, 0x3044},   // か + combining voicing mark
              {0x30AB, 0xFF9E},           // カ + halfwidth voicing mark
              {0xFF76, 0xFF9E, 0xFF72},   // halfwidth katakana
              {0x4F50, 0x0000, 0x85E4},   // text ends at U+0000
              {0x3300},                   // a squared word
              {0xD840, 0xDC0B, 0x4E00}}); // an astral ideograph
}

} // namespace
