// The Cyrillic schemes' direct road for one token against the public
// translation it shortcuts: on random tokens of Russian letters, composed
// and decomposed, combining marks, letters of other scripts and the
// characters whose compatibility decomposition makes white space, both give
// the same text, confidence and unknown report, in all four schemes.
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qd_kyt_translator_result.h"
#include "translit/cyrillic_word_scheme.h"
#include "translit/translit_fixtures.h"

namespace {

using qd::kyt::internal::CyrillicWordScheme;
using qd::kyt::internal::RomanisedToken;
using translittest::Domain;
using translittest::ToUtf8;

// The units a random token is drawn from, by kind.
const std::vector<std::vector<unsigned short>>& Pools() {
  static const std::vector<std::vector<unsigned short>> pools = [] {
    std::vector<std::vector<unsigned short>> p(1);
    for (unsigned short u = 0x0410; u <= 0x044F; ++u) p[0].push_back(u);           // А to я
    p.push_back({0x0401, 0x0451, 0x0419, 0x0439});                                 // Ё ё Й й
    p.push_back({0x0306, 0x0308, 0x0301, 0x0300, 0x0327, 0x0304});                 // marks
    p.push_back({0x0406, 0x0456, 0x0407, 0x0457, 0x0404, 0x0454, 0x0490, 0x045E}); // і ї є ґ ў
    p.push_back({'a', 'Z', 'e', 'u', 0x00E9, 0x00FC, 0x00C4, 0x00DF});
    p.push_back({'0', '7', '-', '\'', '"', '.', '(', ')', ','});
    // Han, an Arabic letter and kasra, Greek, Hangul, a private-use unit.
    p.push_back({0x4E2D, 0x0628, 0x0650, 0x03A9, 0xAC00, 0xE000});
    // Compatibility forms: spacing diaeresis and acute (white space under
    // NFKD), a ligature, a circled digit, fullwidth letters, the ohm sign,
    // a superscript, the Roman numeral two.
    p.push_back({0x00A8, 0x00B4, 0x1FED, 0xFB01, 0x2460, 0xFF21, 0xFF41, 0x2126, 0x00B2, 0x2161});
    // Surrogates: both halves of a pair, and lone ones.
    p.push_back({0xD835, 0xDC00, 0xD800, 0xDFFF});
    return p;
  }();
  return pools;
}

// A token of one to nine units, most of them Russian letters.
qd_ustring RandomToken(std::mt19937& rng) {
  std::uniform_int_distribution<int> length(1, 9), kind(0, 99);
  qd_ustring token;
  for (int n = length(rng); n > 0; --n) {
    const int k = kind(rng);
    const size_t pool = k < 70 ? 0 : k < 78 ? 1 : static_cast<size_t>(2 + (k - 78) % 7);
    const auto& units = Pools()[pool];
    std::uniform_int_distribution<size_t> pick(0, units.size() - 1);
    token += units[pick(rng)];
  }
  return token;
}

std::string Hex(const qd_ustring& text) {
  std::string out;
  char buffer[8];
  for (unsigned short u : text) {
    std::snprintf(buffer, sizeof buffer, " %04X", u);
    out += buffer;
  }
  return out;
}

class CyrillicTokenRoad : public translittest::WithFactory {};

TEST_F(CyrillicTokenRoad, GivesWhatThePublicTranslationGives) {
  std::mt19937 rng(98);
  for (int scheme : {1, 3, 16, 101}) {
    SCOPED_TRACE("scheme " + std::to_string(scheme));
    const auto translator = Create(Domain(220, 41, 1999), Domain(215, 41, scheme));
    ASSERT_TRUE(translator);
    const auto* road = dynamic_cast<const CyrillicWordScheme*>(translator.get());
    ASSERT_NE(road, nullptr);
    int direct = 0, refused = 0;
    for (int i = 0; i < 4000; ++i) {
      const qd_ustring token = RandomToken(rng);
      const unsigned entityType = static_cast<unsigned>(i % 3);
      qd::kyt::TranslatorResult* raw = nullptr;
      ASSERT_EQ(translator->TranslateName(token.c_str(), entityType, 41, 1, &raw), 1u);
      const std::unique_ptr<qd::kyt::TranslatorResult> expected(raw);
      RomanisedToken got;
      got.text = {0xFFFF};
      if (!road->RomaniseToken(token, entityType, got)) {
        ++refused;
        EXPECT_EQ(got.text, qd_ustring(1, 0xFFFF)) << "a refusal sets nothing";
        continue;
      }
      ++direct;
      const std::string trace = ToUtf8(token) + " (" + Hex(token) + ")";
      EXPECT_EQ(got.text, qd_ustring(expected->GetTranslatedName()))
          << trace << " gives" << Hex(got.text);
      EXPECT_EQ(got.confidence, expected->GetOverallConfidence()) << trace;
      EXPECT_EQ(got.known, expected->GetNumIndices() == 0) << trace;
    }
    // The draw reaches both roads: compatibility forms that make white
    // space are refused, nearly all else goes direct.
    EXPECT_GT(refused, 20);
    EXPECT_GT(direct, 3000);
  }
}

// Tokens the shared path must take (white space or U+0000 in the token,
// white space or kasra after its preparation) are refused; tokens without
// a Cyrillic letter come back as they are, with confidence 0, as the
// public translation returns a name outside its script.
TEST_F(CyrillicTokenRoad, RefusesWhatNeedsTheSharedPath) {
  const auto translator = Create(Domain(220, 41, 1999), Domain(215, 41, 1));
  const auto* road = dynamic_cast<const CyrillicWordScheme*>(translator.get());
  ASSERT_NE(road, nullptr);
  const std::u16string refused[] = {u"Ив ан", u"Ив\u00A0ан", u"Ив\u3000ан", u"Иван\u00A8",
                                    u"Ива\u0650н"};
  for (const std::u16string& t : refused) {
    RomanisedToken out;
    EXPECT_FALSE(road->RomaniseToken(translittest::U(t), 0, out)) << Hex(translittest::U(t));
  }
  qd_ustring withNul = translittest::U(u"Ив");
  withNul += static_cast<unsigned short>(0);
  withNul += translittest::U(u"ан");
  RomanisedToken out;
  EXPECT_FALSE(road->RomaniseToken(withNul, 0, out));

  ASSERT_TRUE(road->RomaniseToken(translittest::U(u"Smith中"), 0, out));
  EXPECT_EQ(out.text, translittest::U(u"Smith中"));
  EXPECT_EQ(out.confidence, 0.0);
  EXPECT_TRUE(out.known);
}

} // namespace
