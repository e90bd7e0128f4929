// The Japanese transforms against independent references: kakasi (package
// kakasi) for kana to romaji in both systems, and ICU's Katakana-Latin and
// Latin-Hiragana transliterators (Hepburn only). Each comparison runs over
// a few thousand generated words made of the syllables on which the
// systems agree; the syllables on which they differ are listed in tables
// of their own, with both answers.
#include <gtest/gtest.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>
#include <random>

#include "transforms/japanese_fixtures.h"
#include "kana_to_romaji_transform.h"
#include "reference_program.h"
#include "romaji_to_kana_transforms.h"
#include "transforms/romaji_tables.h"

using namespace japanese_fixtures;
using qd::unicode::internal::gHebonRomajiTable;

namespace {

const CharacterTest* const kAll = nullptr;

// The syllables of the generated words, in katakana: the plain ones and
// the contracted ones (キャ). Left out: ヂ ヅ ヰ ヱ ヲ ヴ, the small vowels,
// the long mark, ン before a vowel, y, n, b, p or m, and ッ other than
// before k, s, t (タ テ ト) and p, each of which some reference writes
// otherwise; the tables below show how.
std::vector<Text> Syllables() {
  std::vector<Text> s;
  for (unsigned int c = 0x30A2; c <= 0x30ED; ++c) {
    const char* r = gHebonRomajiTable[c - 0x30A0];
    if (r == nullptr || c == 0x30C2 || c == 0x30C5) continue;
    if (c == 0x30A1 || c == 0x30A3 || c == 0x30A5 || c == 0x30A7 || c == 0x30A9) continue;
    s.push_back({c});
  }
  s.push_back({0x30EF}); // ワ
  for (unsigned int i :
       {0x30AD, 0x30B7, 0x30C1, 0x30CB, 0x30D2, 0x30DF, 0x30EA, 0x30AE, 0x30B8, 0x30D3, 0x30D4})
    for (unsigned int small : {0x30E3, 0x30E5, 0x30E7}) s.push_back({i, small});
  return s;
}

char FirstLetter(const Text& syllable) { return gHebonRomajiTable[syllable[0] - 0x30A0][0]; }

bool TakesSokuon(const Text& syllable) {
  const char f = FirstLetter(syllable);
  const unsigned int c = syllable[0];
  return f == 'k' || f == 's' || f == 'p' || c == 0x30BF || c == 0x30C6 || c == 0x30C8;
}

bool TakesN(const Text& syllable) {
  const char f = FirstLetter(syllable);
  return f != 'a' && f != 'i' && f != 'u' && f != 'e' && f != 'o' && f != 'y' && f != 'n' &&
         f != 'b' && f != 'p' && f != 'm';
}

// Words of one to five syllables; every other word in hiragana.
std::vector<Text> Words(std::size_t count) {
  const std::vector<Text> syllables = Syllables();
  std::mt19937 rng(1227);
  std::vector<Text> words;
  while (words.size() < count) {
    Text word;
    const int length = 1 + static_cast<int>(rng() % 5);
    for (int i = 0; i < length; ++i) {
      const Text& s = syllables[rng() % syllables.size()];
      if (i > 0 && rng() % 5 == 0 && TakesSokuon(s))
        word.push_back(0x30C3);
      else if (i > 0 && rng() % 5 == 0 && TakesN(s))
        word.push_back(0x30F3);
      word.insert(word.end(), s.begin(), s.end());
    }
    if (rng() % 4 == 0) word.push_back(0x30F3);
    if (words.size() % 2 == 1)
      for (unsigned int& c : word) c -= 0x60;
    words.push_back(word);
  }
  return words;
}

std::string Romaji(const Text& kana, bool hepburn) {
  return Encode(RunText<KanaToRomajiTransform>(kana, false, kAll, hepburn));
}

std::string Hiragana(const Text& kana) {
  Text h = kana;
  for (unsigned int& c : h)
    if (c >= 0x30A1 && c <= 0x30F6) c -= 0x60;
  return Encode(h);
}

std::unique_ptr<icu::Transliterator> Transliterator(const char* id) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> t(
      icu::Transliterator::createInstance(icu::UnicodeString(id), UTRANS_FORWARD, status));
  if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
  return t;
}

std::string Transliterated(const icu::Transliterator& t, const std::string& text) {
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(text);
  t.transliterate(s);
  std::string out;
  s.toUTF8String(out);
  return out;
}

std::string Katakana(const Text& kana) {
  Text k = kana;
  for (unsigned int& c : k)
    if (c >= 0x3041 && c <= 0x3096) c += 0x60;
  return Encode(k);
}

struct Difference {
  const char* input;
  const char* ours;
  const char* reference;
};

} // namespace

// kakasi -Ha -Ka with -rhepburn and -rkunrei, one word a line.
TEST(JapaneseReferences, KanaToRomajiAgreesWithKakasi) {
  ASSERT_TRUE(qdtest::ProgramInstalled("kakasi", "kakasi"));
  const std::vector<Text> words = Words(3000);
  std::string input;
  for (const Text& w : words) input += Encode(w) + "\n";
  for (bool hepburn : {true, false}) {
    std::string output;
    ASSERT_TRUE(qdtest::RunReference(
        {"kakasi", "-iutf8", "-outf8", "-Ha", "-Ka", hepburn ? "-rhepburn" : "-rkunrei"}, "kakasi",
        input, &output));
    const std::vector<std::string> lines = qdtest::OutputLines(output);
    ASSERT_EQ(lines.size(), words.size());
    int differ = 0;
    for (std::size_t i = 0; i < words.size(); ++i)
      if (Romaji(words[i], hepburn) != lines[i] && ++differ <= 10)
        ADD_FAILURE() << Encode(words[i]) << ": " << Romaji(words[i], hepburn) << " against "
                      << lines[i] << (hepburn ? " (Hepburn)" : " (Kunrei)");
    EXPECT_EQ(differ, 0);
  }
  // Where our tables differ from kakasi's, in Hepburn.
  const Difference differences[] = {
      {"ウィ", "i", "ui"}, {"カー", "kaa", "ka^"}, {"ンア", "na", "n'a"},
      {"ヂ", "di", "ji"},  {"っ", "", "tsu"},
  };
  std::string listed;
  for (const Difference& d : differences) listed += std::string(d.input) + "\n";
  std::string output;
  ASSERT_TRUE(qdtest::RunReference({"kakasi", "-iutf8", "-outf8", "-Ha", "-Ka", "-rhepburn"},
                                   "kakasi", listed, &output));
  const std::vector<std::string> lines = qdtest::OutputLines(output);
  ASSERT_EQ(lines.size(), std::size(differences));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(Apply<KanaToHebonRomajiTransform>(differences[i].input, kAll), differences[i].ours);
    EXPECT_EQ(lines[i], differences[i].reference) << differences[i].input;
  }
}

TEST(JapaneseReferences, KanaToRomajiAgreesWithIcu) {
  const auto latin = Transliterator("Katakana-Latin");
  int sokuon = 0, n = 0, contracted = 0;
  for (const Text& w : Words(3000)) {
    ASSERT_EQ(Romaji(w, true), Transliterated(*latin, Katakana(w))) << Encode(w);
    const std::string k = Katakana(w);
    sokuon += k.find("ッ") != std::string::npos;
    n += k.find("ン") != std::string::npos;
    contracted += k.find("ャ") != std::string::npos || k.find("ュ") != std::string::npos ||
                  k.find("ョ") != std::string::npos;
  }
  // The words hold every kind of syllable often.
  EXPECT_GT(sokuon, 200);
  EXPECT_GT(n, 200);
  EXPECT_GT(contracted, 200);
  // ICU writes ッチ tchi, the d-row di and du as dji and dzu, and marks
  // kana it cannot join with a tilde; the long mark is a macron.
  const Difference differences[] = {
      {"ッチ", "cchi", "tchi"}, {"ヂ", "di", "dji"},      {"ヅ", "du", "dzu"},
      {"ティ", "tei", "ti"},    {"ウィ", "i", "u~i"},     {"ンア", "na", "n'a"},
      {"カー", "kaa", "kā"},    {"カッ", "ka", "ka~tsu"}, {"ヴォ", "vo", "vu~o"},
  };
  for (const Difference& d : differences) {
    EXPECT_EQ(Apply<KanaToHebonRomajiTransform>(d.input, kAll), d.ours) << d.input;
    EXPECT_EQ(Transliterated(*latin, d.input), d.reference) << d.input;
  }
}

// Our romaji of each word reads back as the word, in both systems, and
// ICU reads the Hepburn romaji as the same hiragana.
TEST(JapaneseReferences, RomajiToKanaAgreesWithIcu) {
  const auto kana = Transliterator("Latin-Hiragana");
  for (const Text& w : Words(3000)) {
    const std::string hepburn = Romaji(w, true);
    ASSERT_EQ(Apply<RomajiToHiraganaTransform>(hepburn, kAll), Hiragana(w)) << hepburn;
    ASSERT_EQ(Apply<RomajiToHiraganaTransform>(Romaji(w, false), kAll), Hiragana(w))
        << Romaji(w, false);
    ASSERT_EQ(Transliterated(*kana, hepburn), Hiragana(w)) << hepburn;
  }
  // ICU reads a doubled n as small tsu, Kunrei si ti tu hu zi letter by
  // letter, and writes small kana for what stays raw here; hiragana fa is は
  // here (the h row), ふぁ in ICU.
  const Difference differences[] = {
      {"konnichiwa", "こんにちわ", "こっにちわ"},
      {"nn", "んん", "っん"},
      {"n'a", "ん'あ", "んあ"},
      {"si sya", "し しゃ", "せぃ せぃあ"},
      {"ti tu hu zi", "ち つ ふ じ", "てぃ てぅ へぅ ぜぃ"},
      {"jya", "じゃ", "じや"},
      {"kyi", "kyi", "きぃ"},
      {"di du", "ぢ づ", "でぃ でぅ"},
      {"xa", "ぁ", "くさ"},
      {"fa", "は", "ふぁ"},
  };
  for (const Difference& d : differences) {
    EXPECT_EQ(Apply<RomajiToHiraganaTransform>(d.input, kAll), d.ours) << d.input;
    EXPECT_EQ(Transliterated(*kana, d.input), d.reference) << d.input;
  }
  const auto katakana = Transliterator("Latin-Katakana");
  EXPECT_EQ(Apply<RomajiToKatakanaTransform>("tookyoo", kAll), "トーキョー");
  EXPECT_EQ(Transliterated(*katakana, "tookyoo"), "トオキョオ");
  EXPECT_EQ(Apply<RomajiToKatakanaTransform>("va", kAll), "ヴァ");
  EXPECT_EQ(Transliterated(*katakana, "va"), "ヷ");
}
