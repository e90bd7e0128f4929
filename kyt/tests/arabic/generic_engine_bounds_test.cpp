// The buffer contract of the FBIS and BGN engines, as properties over real
// words (the Arabic hunspell list), vocalised pattern words and random text
// of the Arabic block; and the BGN letters against ICU's Arabic-Latin/BGN.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include "letter_engine_util.h"
#include "qd_kyt_arabic_transliterate.h"

namespace {

using arabic_test::CheckBounds;
using arabic_test::Units;
using arabic_test::Utf8;

constexpr int kFbisOptions = 0x4480;
constexpr int kBgnOptions = 0x2080;

std::vector<std::u16string> SampleWords() {
  std::vector<std::u16string> words = arabic_test::HunspellWords(97);
  EXPECT_GT(words.size(), 1000u) << "the Arabic word list /usr/share/hunspell/ar.dic is missing "
                                    "(install the Debian package hunspell-ar)";
  for (auto& w : arabic_test::PatternWords(36, 1500)) words.push_back(w);
  for (unsigned seed = 0; seed < 300; ++seed)
    words.push_back(arabic_test::RandomArabicText(seed, 1 + seed % 40));
  return words;
}

TEST(GenericEngineBounds, CountingShortBuffersAndTerminators) {
  const auto words = SampleWords();
  for (const auto& word : words) {
    for (ARTRANS_SCHEME scheme : {ARTRANS_SCHEME_FBIS, ARTRANS_SCHEME_BGN}) {
      for (int options :
           {scheme == ARTRANS_SCHEME_FBIS ? kFbisOptions : kBgnOptions, 0x800, 0x01002000}) {
        const std::string fault = CheckBounds([&](uint16_t* out, int capacity) -> long {
          return ARTRANSGenericTransliterate(Units(word), out, capacity, scheme, options);
        });
        ASSERT_EQ(fault, "") << Utf8(word) << " scheme " << scheme << " options " << options;
      }
    }
  }
}

TEST(GenericEngineBounds, NegativeCapacityWritesNothing) {
  const std::u16string word = u"\u0643\u062A\u0628";
  uint16_t out[4] = {9, 9, 9, 9};
  EXPECT_EQ(ARTRANSGenericTransliterate(Units(word), out, -5, ARTRANS_SCHEME_FBIS, 0), 3);
  EXPECT_EQ(out[0], 9);
}

// Each consonant with fatha through the BGN engine against ICU's
// Arabic-Latin/BGN. Where the BGN engine's table writes another letter,
// the deviation is listed.
TEST(GenericEngineReference, BgnLettersAgainstIcu) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> icu(
      icu::Transliterator::createInstance("Arabic-Latin/BGN", UTRANS_FORWARD, status));
  ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  struct Deviation {
    char16_t letter;
    const char* engine; // the engine's table row, then the fatha
    const char* why;
  };
  const Deviation deviations[] = {
      {u'\u0621', "'a", "hamza is written as an apostrophe; ICU writes nothing at a word start"},
      {u'\u0639', "`a", "ain is the backquote U+0060 in the letter table; ICU writes U+2018"},
      {u'\u064A', "ya", "yeh is y; ICU leaves a yeh that carries fatha untransliterated"},
  };
  int compared = 0;
  for (char16_t letter = u'\u0621'; letter <= u'\u064A'; ++letter) {
    if (letter == u'\u0622' || letter == u'\u0623' || letter == u'\u0624' || letter == u'\u0625' ||
        letter == u'\u0626' || letter == u'\u0627' || letter == u'\u0629' ||
        (letter >= u'\u063B' && letter <= u'\u0640') || letter == u'\u0649')
      continue; // hamza seats, alef, teh marbuta, unused and tatweel, alef maksura: not consonants
    const std::u16string word = {letter, u'\u064E'};
    uint16_t out[16];
    const int n =
        ARTRANSGenericTransliterate(Units(word), out, 16, ARTRANS_SCHEME_BGN, kBgnOptions);
    ASSERT_GT(n, 0);
    const std::string ours = Utf8(std::u16string(out, out + n));
    icu::UnicodeString text(reinterpret_cast<const UChar*>(word.data()),
                            static_cast<int32_t>(word.size()));
    icu->transliterate(text);
    const std::string theirs = Utf8(std::u16string(
        reinterpret_cast<const char16_t*>(text.getBuffer()), static_cast<size_t>(text.length())));
    const Deviation* deviation = nullptr;
    for (const auto& d : deviations)
      if (d.letter == letter) deviation = &d;
    if (deviation != nullptr) {
      EXPECT_EQ(ours, deviation->engine) << deviation->why;
      EXPECT_NE(ours, theirs) << "listed as a deviation but ICU agrees: " << deviation->why;
    } else {
      EXPECT_EQ(ours, theirs) << "U+" << std::hex << static_cast<int>(letter);
      ++compared;
    }
  }
  EXPECT_EQ(compared, 25);
}

TEST(GenericEngineThreads, SameResultsOnManyThreads) {
  const auto words = arabic_test::PatternWords(7, 400);
  auto run_all = [&](std::vector<std::u16string>& results) {
    for (const auto& w : words)
      for (ARTRANS_SCHEME scheme : {ARTRANS_SCHEME_FBIS, ARTRANS_SCHEME_BGN}) {
        uint16_t out[256];
        const int n = ARTRANSGenericTransliterate(
            Units(w), out, 256, scheme, scheme == ARTRANS_SCHEME_FBIS ? kFbisOptions : kBgnOptions);
        results.emplace_back(out, out + std::min(n, 255));
      }
  };
  std::vector<std::u16string> expected;
  run_all(expected);
  std::vector<std::vector<std::u16string>> got(8);
  std::vector<std::thread> threads;
  for (auto& g : got) threads.emplace_back([&run_all, &g] { run_all(g); });
  for (auto& t : threads) t.join();
  for (const auto& g : got) EXPECT_EQ(g, expected);
}

} // namespace

namespace {

std::u16string GenericOut(const std::u16string& word, ARTRANS_SCHEME scheme) {
  uint16_t out[512];
  const int n = ARTRANSGenericTransliterate(
      Units(word), out, 512, scheme, scheme == ARTRANS_SCHEME_FBIS ? kFbisOptions : kBgnOptions);
  return std::u16string(out, out + std::max(0, std::min(n, 511)));
}

// The sun letters of Arabic grammar, which take over the article's l.
bool IsSunLetter(char16_t c) {
  static const std::u16string sun =
      u"\u062A\u062B\u062F\u0630\u0631\u0632\u0633\u0634\u0635"
      u"\u0636\u0637\u0638\u0644\u0646";
  return sun.find(c) != std::u16string::npos;
}

// Over the word list: a word al- + rest reads as the article followed by the
// rest read alone. FBIS keeps "al-"; BGN writes "Al " before a moon letter
// and, before a sun letter, the letter in place of the l and a blank.
TEST(GenericEngineWords, ArticleOverTheWordList) {
  int sun = 0, moon = 0;
  for (const auto& word : arabic_test::HunspellWords(1)) {
    if (word.size() < 4 || word[0] != u'\u0627' || word[1] != u'\u0644') continue;
    const std::u16string rest = word.substr(2);
    const char16_t first = rest[0];
    if (first < u'\u0628' || first > u'\u064A' || first == u'\u0644' || first == u'\u0627')
      continue;
    if (rest[1] >= u'\u064B' && rest[1] <= u'\u0653') continue; // a marked first letter
    if (rest == u"\u0630\u064A" || rest == u"\u062A\u064A" || rest == u"\u0630\u064A\u0646")
      continue; // the relative pronouns
    EXPECT_EQ(Utf8(GenericOut(word, ARTRANS_SCHEME_FBIS)),
              "al-" + Utf8(GenericOut(rest, ARTRANS_SCHEME_FBIS)))
        << Utf8(word);
    const std::u16string bgn_rest = GenericOut(rest, ARTRANS_SCHEME_BGN);
    if (IsSunLetter(first)) {
      const std::u16string row = GenericOut(std::u16string(1, first), ARTRANS_SCHEME_BGN);
      EXPECT_EQ(Utf8(GenericOut(word, ARTRANS_SCHEME_BGN)), "A" + Utf8(row) + " " + Utf8(bgn_rest))
          << Utf8(word);
      ++sun;
    } else {
      EXPECT_EQ(Utf8(GenericOut(word, ARTRANS_SCHEME_BGN)), "Al " + Utf8(bgn_rest)) << Utf8(word);
      ++moon;
    }
  }
  EXPECT_GT(sun, 150) << moon;
  EXPECT_GT(moon, 150) << sun;
}

// Vocalised pattern words over every root letter: a shadda (doubling) is one
// letter in FBIS for the five digraph letters and two otherwise; BGN always
// writes two.
TEST(GenericEngineWords, ShaddaOverEveryLetter) {
  const std::u16string digraphs = u"\u062B\u062E\u0630\u0634\u063A";
  for (char16_t c = u'\u0628'; c <= u'\u064A'; ++c) {
    if ((c >= u'\u063B' && c <= u'\u0640') || c == u'\u0629' || c == u'\u0649' || c == u'\u0648' ||
        c == u'\u064A')
      continue;
    const std::u16string letter(1, c);
    // ka + C + shadda + fatha + b: kaCCab.
    const std::u16string word = u"\u0643\u064E" + letter + u"\u0651\u064E\u0628";
    for (ARTRANS_SCHEME scheme : {ARTRANS_SCHEME_FBIS, ARTRANS_SCHEME_BGN}) {
      const std::string row = Utf8(GenericOut(letter, scheme));
      const bool once = scheme == ARTRANS_SCHEME_FBIS && digraphs.find(c) != std::u16string::npos;
      const std::string expected = "ka" + row + (once ? "" : row) + "ab";
      EXPECT_EQ(Utf8(GenericOut(word, scheme)), expected) << row << " scheme " << scheme;
    }
  }
}

} // namespace
