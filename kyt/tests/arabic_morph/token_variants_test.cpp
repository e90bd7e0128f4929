// The concrete analyzer's normalisation and the spelling variants of a
// token.
#include <gtest/gtest.h>

#include "arabic_morph/tarn_morph_analyzer.h"
#include "arabic_morph_fixtures.h"

namespace {

using namespace arabic_morph_test;

// Writes the units as hexadecimal numbers, so that marks and joiners, which are hard to see in
// print, can be told apart in a failure message.
std::string Trace(const std::u16string& s) {
  std::string out;
  // Four digits, a space and the closing null take six bytes, so a 16-bit unit fits.
  char buffer[8];
  for (char16_t u : s) {
    std::snprintf(buffer, sizeof buffer, "%04X ", static_cast<unsigned>(u));
    out += buffer;
  }
  return out;
}

// Normalising and varying need no dictionary here, so the bundle and the table are null. Tests
// that look words up cannot use this analyzer.
const tarn::MorphAnalyzer& Analyzer() {
  static const tarn::MorphAnalyzer analyzer(nullptr, nullptr, 0, true, true, true, true);
  return analyzer;
}

TEST(TarnNormalizeToken, ConcreteSpelling) {
  // Farsi yeh depends on its place: at the end 0639 0644 06CC gives 0639 0644 0649, but before
  // another letter 06CC 0627 gives 064A 0627. Alef wasla is kept unless the flag asks for plain
  // alef.
  const struct {
    std::u16string text;
    bool wasla_to_alef;
    std::u16string normalised;
  } cases[] = {
      {u"\u0643\u062A\u0627\u0628\u064B", false, u"\u0643\u062A\u0627\u0628"},
      {u"\u0647\u0670\u0630\u0627", false, u"\u0647\u0630\u0627"},
      {u"\u0645\u06CC\u200C\u0647\u0627", false, u"\u0645\u064A\u0647\u0627"},
      {u"\u06A9\u062A\u0627\u0628", false, u"\u0643\u062A\u0627\u0628"},
      {u"\u06BE\u0645\u06C1", false, u"\u0647\u0645\u0647"},
      {u"\u0639\u0644\u06CC", false, u"\u0639\u0644\u0649"},
      {u"\u06CC\u0627", false, u"\u064A\u0627"},
      {u"\u0671\u0644\u0642\u0645\u0631", false, u"\u0671\u0644\u0642\u0645\u0631"},
      {u"\u0671\u0644\u0642\u0645\u0631", true, u"\u0627\u0644\u0642\u0645\u0631"},
      // The base's mappings come first: hamza composed, marks dropped.
      {u"\u0627\u0654\u062D\u0645\u064E\u062F", false, u"\u0623\u062D\u0645\u062F"},
      {u"\u06CC\u0654", false, u"\u0626"},
      {u"", false, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Trace(c.text));
    // The output starts with a character of its own, which has to survive: the normalised text is
    // appended, even when it is empty.
    qd_ustring out = Q(u">");
    Analyzer().NormalizeToken(P(c.text), static_cast<int>(c.text.size()), out, false,
                              c.wasla_to_alef);
    EXPECT_EQ(U(out), u">" + c.normalised);
  }
}

TEST(TarnTokenVariants, Passes) {
  const std::u16string shay = u"\u0634\u064A\u0621"; // shay' with yeh and hamza
  const std::u16string fatima = u"\u0641\u0627\u0637\u0645\u0629";
  // The first variant is the normalised token, and each later pass adds to the list. For 0671 0648
  // 0621 0647 the wasla pass makes two spellings, waw with hamza makes four and final heh makes
  // eight. The order matters, because a limit cuts the list off at that point. Maksura is kept
  // before hamza but is already yeh before another letter, which leaves the latter nothing to
  // vary.
  const struct {
    const char* what;
    std::u16string token;
    // The limit includes the normalised token, so a limit of 1 leaves no room for another
    // spelling.
    unsigned max_variants;
    // Even when set, the normalised token is still delivered, here without its fatha.
    bool no_variants;
    std::vector<std::u16string> variants;
  } cases[] = {
      {"no variants asked for", shay + u"\u064E", 20, true, {shay}},
      {"yeh and hamza: hamza on yeh", shay, 20, false, {shay, u"\u0634\u0626"}},
      {"maksura and hamza: hamza on yeh, then yeh",
       u"\u0634\u0649\u0621",
       20,
       false,
       {u"\u0634\u0649\u0621", u"\u0634\u0626", shay}},
      {"teh marbuta alone: heh", fatima, 20, false, {fatima, u"\u0641\u0627\u0637\u0645\u0647"}},
      {"teh marbuta, one variant at most", fatima, 1, false, {fatima}},
      {"final maksura: yeh",
       u"\u0645\u0648\u0633\u0649",
       20,
       false,
       {u"\u0645\u0648\u0633\u0649", u"\u0645\u0648\u0633\u064A"}},
      {"inner maksura is yeh already, nothing to vary",
       u"\u0639\u0649\u0633",
       20,
       false,
       {u"\u0639\u064A\u0633"}},
      {"alef wasla: alef",
       u"\u0671\u0628\u0646",
       20,
       false,
       {u"\u0671\u0628\u0646", u"\u0627\u0628\u0646"}},
      {"waw and hamza: hamza on waw",
       u"\u0633\u0648\u0621",
       20,
       false,
       {u"\u0633\u0648\u0621", u"\u0633\u0624"}},
      {"final heh: teh marbuta",
       u"\u0637\u0644\u062D\u0647",
       20,
       false,
       {u"\u0637\u0644\u062D\u0647", u"\u0637\u0644\u062D\u0629"}},
      {"final hamza on yeh: yeh and hamza",
       u"\u0645\u0628\u0627\u062F\u0626",
       20,
       false,
       {u"\u0645\u0628\u0627\u062F\u0626", u"\u0645\u0628\u0627\u062F\u064A\u0621"}},
      {"final yeh: maksura",
       u"\u0639\u0644\u064A",
       20,
       false,
       {u"\u0639\u0644\u064A", u"\u0639\u0644\u0649"}},
      {"final alef: hamza after it",
       u"\u062F\u0639\u0627",
       20,
       false,
       {u"\u062F\u0639\u0627", u"\u062F\u0639\u0627\u0621"}},
      {"two units are too short for the endings", u"\u0639\u064A", 20, false, {u"\u0639\u064A"}},
      {"wasla, then waw and hamza, then heh: each pass over all before it",
       u"\u0671\u0648\u0621\u0647",
       20,
       false,
       {u"\u0671\u0648\u0621\u0647", u"\u0627\u0648\u0621\u0647", u"\u0671\u0624\u0647",
        u"\u0627\u0624\u0647", u"\u0671\u0648\u0621\u0629", u"\u0627\u0648\u0621\u0629",
        u"\u0671\u0624\u0629", u"\u0627\u0624\u0629"}},
      {"the same, stopped at three",
       u"\u0671\u0648\u0621\u0647",
       3,
       false,
       {u"\u0671\u0648\u0621\u0647", u"\u0627\u0648\u0621\u0647", u"\u0671\u0624\u0647"}},
      {"nothing left after normalising", u"\u064E\u0652", 20, false, {u""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The entry already in the list must stay first and untouched. It is neither varied nor
    // counted: with a limit of 1 the list still grows by one, to two entries.
    std::vector<qd_ustring> variants = {Q(u"earlier")};
    Analyzer().GenerateTokenVariants(P(c.token), static_cast<unsigned>(c.token.size()),
                                     c.max_variants, variants, c.no_variants);
    // The size has to hold before the loop below, which reads one place further on to step over
    // the earlier entry.
    ASSERT_EQ(variants.size(), c.variants.size() + 1);
    EXPECT_EQ(U(variants[0]), u"earlier");
    for (size_t i = 0; i < c.variants.size(); ++i)
      EXPECT_EQ(U(variants[i + 1]), c.variants[i]) << "variant " << i;
  }
}

} // namespace
