// Random text through the three Japanese transforms: text rich in kana,
// romaji letters and numerals, and arbitrary code points (values above
// U+10FFFF and lone surrogates included). Whole or in windows of random
// size, each transform gives the same output, and what it leaves alone
// comes out unchanged. Run under the sanitizer build, this also checks
// that no output window overflows.
#include <gtest/gtest.h>

#include <random>

#include "transforms/japanese_fixtures.h"
#include "kana_to_romaji_transform.h"
#include "latin_number_transform.h"
#include "support/random_text.h"
#include "romaji_to_kana_transforms.h"
#include "transforms/romaji_tables.h"

using namespace japanese_fixtures;
using qd::unicode::internal::gHebonRomajiTable;

namespace {

const CharacterTest* const kAll = nullptr;

const unsigned int kNumerals[] = {0x3007, 0x4E00, 0x4E8C, 0x4E09, 0x56DB, 0x4E94,
                                  0x516D, 0x4E03, 0x516B, 0x4E5D, 0x5341, 0x767E,
                                  0x5343, 0x4E07, 0x5104, 0x5146, 0x4EAC};

bool IsNumeral(unsigned int c) {
  for (unsigned int n : kNumerals)
    if (c == n) return true;
  return false;
}

Text RandomJapanese(std::mt19937& rng, std::size_t length) {
  const char letters[] = "aiueokgsztdnhbpmyrwjcfvx'-";
  Text text;
  while (text.size() < length) {
    switch (rng() % 6) {
    case 0: text.push_back(0x3041 + rng() % 0x60); break; // hiragana block
    case 1: text.push_back(0x30A0 + rng() % 0x60); break; // katakana block
    case 2: text.push_back(kNumerals[rng() % std::size(kNumerals)]); break;
    case 3: {
      const char c = letters[rng() % (sizeof letters - 1)];
      text.push_back(static_cast<unsigned char>(rng() % 7 == 0 ? c & ~0x20 : c));
      break;
    }
    case 4: text.push_back(rng() % 8 == 0 ? 'y' : 'j'); break; // long runs of pending letters
    default: {
      std::mt19937 inner(rng());
      const Text other = random_text::Utf32(inner, 1);
      text.push_back(other[0]);
    }
    }
  }
  return text;
}

template <class T, class... Args>
Text InWindows(const Text& in, std::mt19937& rng, Args... args) {
  std::vector<std::size_t> cuts;
  for (std::size_t at = 1 + rng() % 40; at < in.size(); at += 1 + rng() % 1500) cuts.push_back(at);
  normalization_fixtures::WindowedSource<Char32Source> source(in, cuts);
  T transform(source, args...);
  return Drain(transform);
}

bool IsRomanisedKana(unsigned int c) {
  const unsigned int k = c >= 0x3041 && c <= 0x3096 ? c + 0x60 : c;
  return k >= 0x30A0 && k <= 0x30FF && gHebonRomajiTable[k - 0x30A0] != nullptr;
}

bool IsAsciiLetter(unsigned int c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

} // namespace

TEST(JapaneseRandomText, StaysCleanAndWindowsDoNotMatter) {
  std::mt19937 rng(2701);
  for (int round = 0; round < 60; ++round) {
    const Text text = RandomJapanese(rng, 1 + rng() % 5000);
    const AllBut test(text[rng() % text.size()]);
    const CharacterTest* const tests[] = {kAll, &test};
    for (const CharacterTest* t : tests) {
      for (bool hepburn : {true, false}) {
        const Text romaji = RunText<KanaToRomajiTransform>(text, false, t, hepburn);
        ASSERT_EQ(InWindows<KanaToRomajiTransform>(text, rng, t, hepburn), romaji) << round;
        if (t == kAll) {
          for (unsigned int c : romaji) ASSERT_FALSE(IsRomanisedKana(c)) << std::hex << c;
        }
      }
      const Text hiragana = RunText<RomajiToHiraganaTransform>(text, false, t);
      ASSERT_EQ(InWindows<RomajiToHiraganaTransform>(text, rng, t), hiragana) << round;
      const Text katakana = RunText<RomajiToKatakanaTransform>(text, false, t);
      ASSERT_EQ(InWindows<RomajiToKatakanaTransform>(text, rng, t), katakana) << round;
      const Text digits = RunText<ToLatinNumberTransform>(text, false, t);
      ASSERT_EQ(InWindows<ToLatinNumberTransform>(text, rng, t), digits) << round;
      if (t == kAll) {
        for (unsigned int c : digits) {
          ASSERT_FALSE(IsNumeral(c)) << std::hex << c;
          ASSERT_TRUE(c <= '9' || UnicodeCharacter::DecimalDigitValue(c) < 0) << std::hex << c;
        }
      }
    }
    // Text without letters is not touched by romaji to kana; text without
    // kana by kana to romaji; text without numerals or digits by the
    // numeral transform.
    Text noLetters, noKana, noNumbers;
    for (unsigned int c : text) {
      if (!IsAsciiLetter(c)) noLetters.push_back(c);
      const unsigned int k = c >= 0x3041 && c <= 0x3096 ? c + 0x60 : c;
      if (k < 0x30A0 || k > 0x30FF) noKana.push_back(c);
      if (!IsNumeral(c) && UnicodeCharacter::DecimalDigitValue(c) < 0) noNumbers.push_back(c);
    }
    ASSERT_EQ(RunText<RomajiToHiraganaTransform>(noLetters, false, kAll), noLetters);
    ASSERT_EQ(RunText<RomajiToKatakanaTransform>(noLetters, false, kAll), noLetters);
    ASSERT_EQ(RunText<KanaToRomajiTransform>(noKana, false, kAll, true), noKana);
    ASSERT_EQ(RunText<ToLatinNumberTransform>(noNumbers, false, kAll), noNumbers);
  }
}
