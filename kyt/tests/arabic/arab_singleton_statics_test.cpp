// The diacritisation service's static helpers.
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "arabic/arab_singleton.h"

namespace {

using qd::kyt::internal::ArabSingleton;

qd_ustring U(std::u16string_view text) { return qd_ustring(text.begin(), text.end()); }

std::vector<qd_ustring> Tokens(std::initializer_list<std::u16string_view> tokens) {
  std::vector<qd_ustring> out;
  for (auto t : tokens) out.push_back(U(t));
  return out;
}

TEST(ArabSingleton, NormalizeArabicCharsToFarsi) {
  EXPECT_EQ(
      ArabSingleton::normalizeArabicCharsToFarsi(U(u"\u0629\u0643\u0649\u064A\u0640\u0628 a")),
      U(u"\u0647\u06A9\u06CC\u06CC\u0628 a"));
  EXPECT_EQ(ArabSingleton::normalizeArabicCharsToFarsi(U(u"")), U(u""));
}

TEST(ArabSingleton, ContainEzafe) {
  const struct {
    std::vector<qd_ustring> tokens;
    bool ezafe;
  } cases[] = {
      {Tokens({u"\u0639\u0644\u06CC\u0650", u"\u0631\u0636\u0627"}), true},
      {Tokens({u"\u0639\u0644\u0650", u"\u0631\u0636\u0627"}), true},        // three units
      {Tokens({u"\u0639\u0650", u"\u0631\u0636\u0627"}), false},             // two units only
      {Tokens({u"\u0631\u0636\u0627", u"\u0639\u0644\u06CC\u0650"}), false}, // the last token
      {Tokens({}), false},
  };
  for (const auto& c : cases) EXPECT_EQ(ArabSingleton::containEzafe(c.tokens), c.ezafe);
}

TEST(ArabSingleton, RemoveTrailingVowelMarks) {
  // fatha U+064E, damma U+064F, kasra U+0650, shadda U+0651, tanween U+064B,
  // superscript alef U+0670.
  std::vector<qd_ustring> tokens = Tokens({
      u"\u0628\u064E\u064F",       // fatha and damma go
      u"\u0628\u064E\u0650",       // kasra on a token that is not the last stops the scan
      u"\u0628\u064E\u0651\u064F", // shadda is passed over and kept
      u"\u0628\u064E\u0670\u064B", // superscript alef and tanween kept, fatha behind them goes
      u"\u0628\u064Ex\u064E",      // another unit stops the scan
      u"\u0628\u0650\u064E\u0650", // the last token: kasra goes too
  });
  ArabSingleton::removeTrailingVowelMarksFromAllEntries(tokens);
  EXPECT_EQ(tokens, Tokens({u"\u0628", u"\u0628\u064E\u0650", u"\u0628\u0651",
                            u"\u0628\u0670\u064B", u"\u0628\u064Ex", u"\u0628"}));
}

} // namespace
