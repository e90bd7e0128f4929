// Vocalised words written in MTS by the forward engine and read back by the
// hyphenated reverse scheme.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic/forward_transliteration.h"
#include "arabic/reverse_transliteration.h"
#include "letter_engine_util.h"

namespace {

using arabic_test::Units;
using arabic_test::Utf8;

std::u16string Forward(const std::u16string& arabic, int options) {
  const qd::kyt::internal::ForwardArabicTransliteration engine;
  std::vector<uint16_t> out(8 * arabic.size() + 8, 0);
  engine.Transliterate(Units(arabic), arabic.size(), out.data(), static_cast<int>(out.size()), 2,
                       nullptr, options);
  size_t n = 0;
  while (out[n] != 0) ++n;
  return std::u16string(out.begin(), out.begin() + static_cast<long>(n));
}

std::u16string Reverse(const std::u16string& latin, int flags) {
  const qd::kyt::internal::ReverseArabicTransliteration engine;
  std::vector<uint16_t> out(8 * latin.size() + 8, 0);
  engine.Transliterate(Units(latin), -1, out.data(), static_cast<int>(out.size()) - 1, 2, nullptr,
                       flags);
  size_t n = 0;
  while (out[n] != 0) ++n;
  return std::u16string(out.begin(), out.begin() + static_cast<long>(n));
}

bool SunLetter(char16_t u) {
  return (u >= 0x062A && u <= 0x062B) || (u >= 0x062F && u <= 0x0638) || u == 0x0644 || u == 0x0646;
}

// What the reverse scheme is expected to give back for a vocalised word. The
// article is written the hyphenated scheme's way: shadda on a sun letter,
// sukun on the lam before a moon letter; and a doubled letter with shadda.
std::u16string Expected(std::u16string word) {
  if (word.size() > 3 && word[0] == 0x0627 && word[1] == 0x0644) {
    if (word[2] == 0x0652) word.erase(2, 1);
    if (SunLetter(word[2]) && word[3] != 0x0651)
      word.insert(3, 1, u'\u0651');
    else if (!SunLetter(word[2]))
      word.insert(2, 1, u'\u0652');
  }
  // A letter, sukun and the same letter are read back as one doubled letter.
  for (size_t i = 2; i < word.size(); ++i)
    if (word[i - 1] == 0x0652 && word[i] == word[i - 2]) word.replace(i - 1, 2, u"\u0651");
  return word;
}

// The generated words that cannot come back as written: two vowel marks in
// a row (an artefact of the generator) and a doubled hamza, which MTS writes
// as two hamzas.
bool Comparable(const std::u16string& word) {
  for (size_t i = 1; i < word.size(); ++i) {
    const bool mark = word[i] >= 0x064B && word[i] <= 0x0650;
    const bool mark_before = word[i - 1] >= 0x064B && word[i - 1] <= 0x0650;
    if ((mark && mark_before) || (word[i] == 0x0651 && word[i - 1] == 0x0621)) return false;
  }
  return true;
}

TEST(ReverseRoundTrip, GeneratedVocalisedWordsComeBack) {
  int compared = 0;
  for (const std::u16string& word : arabic_test::PatternWords(7, 400)) {
    if (!Comparable(word)) continue;
    ++compared;
    const std::u16string latin = Forward(word, 0);
    std::u16string back = Reverse(latin, 0x6A9);
    // The final sukun the vocalised reading writes where the word had none,
    // and the wasla of an initial "l-" article.
    if (!back.empty() && back.back() == 0x0652 && word.back() != 0x0652) back.pop_back();
    if (!back.empty() && back[0] == 0x0671) back[0] = 0x0627;
    EXPECT_EQ(Utf8(back), Utf8(Expected(word))) << Utf8(latin);
  }
  EXPECT_GT(compared, 250);
}

} // namespace
