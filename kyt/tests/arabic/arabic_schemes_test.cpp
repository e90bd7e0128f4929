// The numbered-scheme interface: the scheme table, errors, and what each
// scheme does with digits, Latin text, the name Amr, name style and the
// option bits of scheme 2. Every transliteration goes through the caller's
// protocol (arabic_schemes_util.h), which checks the buffer contract too.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_schemes_util.h"
#include "letter_engine_util.h"
#include "qd_kyt_arabic_schemes.h"

namespace {

using arabic_test::SchemeOptions;
using arabic_test::Transliterated;
using arabic_test::Units;
using arabic_test::Utf16;

constexpr ARTRANS_SCHEME kAll[] = {ARTRANS_SCHEME_FBIS,    ARTRANS_SCHEME_BGN,
                                   ARTRANS_SCHEME_QUENDAL, ARTRANS_SCHEME_IC,
                                   ARTRANS_SCHEME_SATTS,   ARTRANS_SCHEME_BUCKWALTER};

TEST(ArabicSchemes, SchemeTable) {
  EXPECT_EQ(QD_ArabicTransliterate::LookupSchemeName("bgn"), 1);
  EXPECT_EQ(QD_ArabicTransliterate::LookupSchemeName("BGN"), -1);
  EXPECT_EQ(QD_ArabicTransliterate::LookupSchemeName("buckwalter"), 5);
  EXPECT_EQ(QD_ArabicTransliterate::LookupSchemeName("bgn "), -1);
  EXPECT_EQ(QD_ArabicTransliterate::LookupSchemeName(nullptr), -1);
  const char* keys[] = {"fbis", "bgn", "quendal", "ic", "satts", "buckwalter"};
  const char* names[] = {"FBIS", "BGN", "Quendal", "IC", "SATTS", "Buckwalter"};
  for (int s = 0; s < 6; ++s) {
    const auto scheme = static_cast<ARTRANS_SCHEME>(s);
    EXPECT_STREQ(QD_ArabicTransliterate::GetSchemeName(scheme), keys[s]);
    EXPECT_STREQ(QD_ArabicTransliterate::GetSchemePresentationName(scheme), names[s]);
    const std::string description = QD_ArabicTransliterate::GetSchemeDescription(scheme);
    EXPECT_EQ(description.substr(description.size() - std::string(names[s]).size() - 3),
              " (" + std::string(names[s]) + ")");
  }
  EXPECT_EQ(QD_ArabicTransliterate::GetSchemeName(ARTRANS_SCHEME_END), nullptr);
  EXPECT_EQ(QD_ArabicTransliterate::GetSchemeDescription(static_cast<ARTRANS_SCHEME>(-1)), nullptr);

  std::vector<int> seen;
  ARTRANS_SCHEME cursor = ARTRANS_SCHEME_FBIS;
  for (int guard = 0; guard < 10; ++guard) {
    const ARTRANS_SCHEME s = QD_ArabicTransliterate::EnumSchemes(cursor);
    if (s == ARTRANS_SCHEME_END) break;
    seen.push_back(s);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(cursor, ARTRANS_SCHEME_END);
  EXPECT_EQ(QD_ArabicTransliterate::EnumSchemes(cursor), ARTRANS_SCHEME_END);
  EXPECT_EQ(cursor, ARTRANS_SCHEME_END);
}

TEST(ArabicSchemes, ErrorsAreMinusOneNeverALength) {
  const std::u16string text = u"\u0643\u062A\u0628";
  uint16_t out[8] = {'x', 'x'};
  for (int bad : {6, 7, 100, -1, INT_MAX}) {
    const auto scheme = static_cast<ARTRANS_SCHEME>(bad);
    EXPECT_EQ(ARTRANS_PrecomputeLength(scheme, Units(text), 3), -1) << bad;
    out[0] = 'x';
    EXPECT_EQ(ARTRANS_Transliterate(scheme, Units(text), 3, out, 8), -1) << bad;
    EXPECT_EQ(out[0], 0) << "the first unit is terminated first";
    QD_ArabicTransliterate object;
    EXPECT_EQ(object.PrecomputeLength(scheme, Units(text), 3), 0u) << bad;
    EXPECT_EQ(object.Transliterate(scheme, Units(text), 3, out, 8), 0u) << bad;
    ARTRANS_SetSchemeOptions(scheme, 0x10); // ignored
  }
  for (ARTRANS_SCHEME s : kAll) {
    // A null source, a negative length, or one that does not fit in 32 bits.
    EXPECT_EQ(ARTRANS_PrecomputeLength(s, nullptr, 3), -1);
    EXPECT_EQ(ARTRANS_Transliterate(s, nullptr, 3, out, 8), -1);
    EXPECT_EQ(ARTRANS_PrecomputeLength(s, Units(text), -1), -1);
    EXPECT_EQ(ARTRANS_PrecomputeLength(s, Units(text), -5), -1);
    EXPECT_EQ(ARTRANS_Transliterate(s, Units(text), 4294967295L, out, 8), -1);
    EXPECT_EQ(ARTRANS_PrecomputeLength(s, Units(text), 4294967296L + 3), -1);
    EXPECT_EQ(ARTRANS_PrecomputeLength(s, Units(text), 1L << 40), -1);
    // The 32-bit members report 4294967295, as they always have.
    QD_ArabicTransliterate object;
    EXPECT_EQ(object.PrecomputeLength(s, nullptr, 3), 4294967295u);
    EXPECT_EQ(object.PrecomputeLength(s, Units(text), 4294967295u), 4294967295u);
  }
}

TEST(ArabicSchemes, EmptySource) {
  const uint16_t empty[1] = {0};
  for (ARTRANS_SCHEME s : kAll) {
    uint16_t out[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(ARTRANS_Transliterate(s, empty, 0, out, 4), 0) << s;
    EXPECT_EQ(out[0], 0) << s;
    // Counting: nothing in schemes 0 to 2, the terminator in 3 to 5.
    EXPECT_EQ(ARTRANS_PrecomputeLength(s, empty, 0), s <= ARTRANS_SCHEME_QUENDAL ? 0 : 1) << s;
  }
}

TEST(ArabicSchemes, ArabicIndicDigitsComeOutAscii) {
  // Arabic-Indic and extended Arabic-Indic digits, alone and inside text.
  const std::u16string digits = u"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669";
  const std::u16string extended = u"\u06F0\u06F4\u06F9";
  for (ARTRANS_SCHEME s : kAll) {
    EXPECT_EQ(Transliterated(s, digits), "0123456789") << s;
    EXPECT_EQ(Transliterated(s, extended), "049") << s;
    const std::string mixed = Transliterated(s, u"\u0643\u062A\u0628 \u0661\u0669\u0668\u0664");
    EXPECT_EQ(mixed.substr(mixed.size() - 5), " 1984") << s << ": " << mixed;
  }
}

TEST(ArabicSchemes, LatinTextIsCopiedInSchemesZeroToTwo) {
  for (ARTRANS_SCHEME s : {ARTRANS_SCHEME_FBIS, ARTRANS_SCHEME_BGN, ARTRANS_SCHEME_QUENDAL}) {
    for (const std::u16string text : {u"Hello, World 42!", u"  two  blanks\tand tab ", u"x"}) {
      EXPECT_EQ(ARTRANS_PrecomputeLength(s, Units(text), static_cast<long>(text.size())),
                static_cast<long>(text.size()));
      EXPECT_EQ(Transliterated(s, text), arabic_test::Utf8(text)) << s;
    }
  }
}

TEST(ArabicSchemes, CountingAddsTheTerminatorOnlyInSchemesThreeToFive) {
  const std::u16string text = u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F";
  for (ARTRANS_SCHEME s : kAll) {
    const long L = ARTRANS_PrecomputeLength(s, Units(text), static_cast<long>(text.size()));
    std::vector<uint16_t> out(static_cast<size_t>(L) + 2);
    const long w =
        ARTRANS_Transliterate(s, Units(text), static_cast<long>(text.size()), out.data(), L + 1);
    EXPECT_EQ(L - w, s <= ARTRANS_SCHEME_QUENDAL ? 0 : 1) << s;
  }
}

TEST(ArabicSchemes, AmrLosesItsSilentWaw) {
  // Ain, meem, reh, waw: with and without its vowel marks.
  const std::u16string spellings[] = {u"\u0639\u0645\u0631\u0648",
                                      u"\u0639\u064E\u0645\u0652\u0631\u0648",
                                      u"\u0639\u064E\u0645\u0652\u0631\u0652\u0648\u0652"};
  for (const auto& amr : spellings) {
    for (ARTRANS_SCHEME s : {ARTRANS_SCHEME_FBIS, ARTRANS_SCHEME_BGN, ARTRANS_SCHEME_QUENDAL}) {
      const std::string out = Transliterated(s, amr);
      EXPECT_EQ(out.find('w'), std::string::npos) << s << ": " << out;
      EXPECT_NE(out.find("amr"), std::string::npos) << s << ": " << out;
    }
  }
  // Another word ending in waw keeps it.
  EXPECT_EQ(Transliterated(ARTRANS_SCHEME_FBIS, u"\u0639\u0645\u0631\u0648\u0646").find('w') !=
                std::string::npos,
            true);
}

struct NameStyleCase {
  ARTRANS_SCHEME scheme;
  std::u16string text;
  const char* plain;
  const char* styled;
};

TEST(ArabicSchemes, NameStyleOfFbisAndBgn) {
  const NameStyleCase cases[] = {
      // The passes run on the Latin output, so Latin text shows them directly.
      {ARTRANS_SCHEME_BGN, u"abu bakr", "abu bakr", "Abu-Bakr"},
      {ARTRANS_SCHEME_BGN, u"Ar riy\u0101\u1E11", "Ar riy\u0101\u1E11", "Ar Riy\u0101\u1E11"},
      {ARTRANS_SCHEME_BGN, u"\u015Fal\u0101\u1E29 ad d\u012Bn", "", ""},
      {ARTRANS_SCHEME_BGN, u"\u0101mir", "", "\u0100mir"},
      {ARTRANS_SCHEME_FBIS, u"abd al-rahman", "abd al-rahman", "Abd-al-Rahman"},
      {ARTRANS_SCHEME_FBIS, u"izz al-din", "izz al-din", "Izz-al-Din"},
      {ARTRANS_SCHEME_FBIS, u"izz muhammad", "izz muhammad", "Izz Muhammad"},
      {ARTRANS_SCHEME_FBIS, u"nur al din", "nur al din", "Nur-al-Din"},
      {ARTRANS_SCHEME_FBIS, u"abu bakr", "abu bakr", "Abu-Bakr"},
      {ARTRANS_SCHEME_FBIS, u"al-rashid", "al-rashid", "Al-Rashid"},
      {ARTRANS_SCHEME_FBIS, u"bin   laden", "bin   laden", "Bin-Laden"},
      // From Arabic: Abu Bakr, Abd al-Rahman and Izz al-Din vocalised (the
      // shadda before the vowel), al-Riyadh by BGN.
      {ARTRANS_SCHEME_FBIS,
       u"\u0639\u064E\u0628\u0652\u062F "
       u"\u0627\u0644\u0631\u0651\u064E\u062D\u0652\u0645\u064E\u0646",
       "abd al-rahman", "Abd-al-Rahman"},
      {ARTRANS_SCHEME_FBIS, u"\u0639\u0650\u0632\u0651 \u0627\u0644\u062F\u0650\u064A\u0646",
       "izz al-din", "Izz-al-Din"},
      {ARTRANS_SCHEME_FBIS,
       u"\u0639\u0650\u0632\u0651 \u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F", "izz muhammad",
       "Izz Muhammad"},
      {ARTRANS_SCHEME_FBIS, u"\u0623\u064E\u0628\u064F\u0648 \u0628\u064E\u0643\u0652\u0631",
       "abu bakr", "Abu-Bakr"},
      {ARTRANS_SCHEME_BGN, u"\u0627\u0644\u0631\u0650\u064A\u064E\u0627\u0636",
       "Ar riy\u0101\u1E11", "Ar Riy\u0101\u1E11"},
  };
  for (const auto& c : cases) {
    const std::string plain = Transliterated(c.scheme, c.text);
    if (*c.plain) {
      EXPECT_EQ(plain, c.plain) << arabic_test::Utf8(c.text);
    }
    SchemeOptions style(c.scheme, 0x04000000);
    const std::string styled = Transliterated(c.scheme, c.text);
    if (*c.styled) {
      EXPECT_EQ(styled, c.styled) << arabic_test::Utf8(c.text);
    }
  }
  SchemeOptions style(ARTRANS_SCHEME_BGN, 0x04000000);
  EXPECT_EQ(Transliterated(ARTRANS_SCHEME_BGN, u"\u015Fal\u0101\u1E29 ad d\u012Bn"),
            "\u015Eal\u0101\u1E29-ad-D\u012Bn");
}

TEST(ArabicSchemes, FbisApostrophesOnlyBetweenALetterAndALowerCaseLetter) {
  // Ain at the start of a word (backquote before a letter) goes; inside a
  // word before a vowel it stays; a hamza seat between consonants stays.
  EXPECT_EQ(Transliterated(ARTRANS_SCHEME_FBIS, u"\u0639\u064E\u0644\u0650\u064A"), "ali");
  EXPECT_EQ(Transliterated(ARTRANS_SCHEME_FBIS, u"\u0633\u064E\u0639\u0650\u064A\u062F"), "sa`id");
  EXPECT_EQ(Transliterated(ARTRANS_SCHEME_FBIS, u"\u0633\u0623\u0644"), "s'l");
  // BGN keeps them all.
  EXPECT_EQ(Transliterated(ARTRANS_SCHEME_BGN, u"\u0639\u064E\u0644\u0650\u064A").substr(0, 1),
            "`");
}

TEST(ArabicSchemes, QuendalOptionBits) {
  QD_ArabicTransliterate object;
  // Teh marbuta: "ä" (U+00E4) in the MTS output.
  const std::u16string madrasa = u"\u0645\u064E\u062F\u0652\u0631\u064E\u0633\u064E\u0629";
  object.SetOptions(ARTRANS_SCHEME_QUENDAL, 0);
  const std::string plain = Transliterated(object, ARTRANS_SCHEME_QUENDAL, madrasa);
  ASSERT_NE(plain.find("\u00E4"), std::string::npos) << plain;
  object.SetOptions(ARTRANS_SCHEME_QUENDAL, 0x8);
  EXPECT_EQ(Transliterated(object, ARTRANS_SCHEME_QUENDAL, madrasa), "madrasa+");
  object.SetOptions(ARTRANS_SCHEME_QUENDAL, 0x10);
  EXPECT_EQ(Transliterated(object, ARTRANS_SCHEME_QUENDAL, madrasa), "MADRASA+");
  // aHmad: the capital H is marked, the rest turns to capitals.
  const std::u16string ahmad = u"\u0623\u064E\u062D\u0652\u0645\u064E\u062F";
  object.SetOptions(ARTRANS_SCHEME_QUENDAL, 0);
  ASSERT_EQ(Transliterated(object, ARTRANS_SCHEME_QUENDAL, ahmad), "aHmad");
  object.SetOptions(ARTRANS_SCHEME_QUENDAL, 0x10);
  EXPECT_EQ(Transliterated(object, ARTRANS_SCHEME_QUENDAL, ahmad), "A\\HMAD");
  // Letter choices: ain "c", khah "x", ghain "g"; they stay once set.
  const std::u16string letters = u"\u0639\u064E\u062E\u064E\u063A\u064E";
  object.SetOptions(ARTRANS_SCHEME_QUENDAL, 0);
  EXPECT_EQ(Transliterated(object, ARTRANS_SCHEME_QUENDAL, letters), "`akhagha");
  object.SetOptions(ARTRANS_SCHEME_QUENDAL, 0x7);
  EXPECT_EQ(Transliterated(object, ARTRANS_SCHEME_QUENDAL, letters), "caxaga");
  object.SetOptions(ARTRANS_SCHEME_QUENDAL, 0);
  EXPECT_EQ(Transliterated(object, ARTRANS_SCHEME_QUENDAL, letters), "caxaga");
  // Superscript alef after a consonant reads as a long a.
  EXPECT_EQ(Transliterated(object, ARTRANS_SCHEME_QUENDAL, u"\u0647\u0670\u0630\u064E\u0627"),
            "haadhaa");
}

TEST(ArabicSchemes, Satts) {
  struct Case {
    std::u16string text;
    const char* satts;
  } cases[] = {
      // Alef-hamza-above: A at a word start, A and E inside a word.
      {u"\u0623\u062D\u0645\u062F", "AHMD"},
      {u"\u0633\u0623\u0644", "SAEL"},
      {u"\u0643\u062A\u0628 \u0623\u062D\u0645\u062F", "KTB AHMD"},
      // Waw-hamza and yeh-hamza: always with E.
      {u"\u0645\u0624\u0645\u0646", "MWEMN"},
      {u"\u0624\u0645", "WEM"},
      {u"\u0633\u0627\u0626\u0644", "SAIEL"},
      // Vowel marks, shadda, sukun and superscript alef vanish.
      {u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F\u064C", "MHMD"},
      {u"\u0647\u0670\u0630\u0627", "?ZA"},
      // Wasla is A; other text is copied.
      {u"\u0671\u0628\u0646 x", "ABN x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Transliterated(ARTRANS_SCHEME_SATTS, c.text), c.satts) << arabic_test::Utf8(c.text);
  }
}

TEST(ArabicSchemes, BuckwalterKeepsTheLength) {
  const std::u16string text =
      u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F \u0671\u0670 \u063B\u063F";
  const std::string out = Transliterated(ARTRANS_SCHEME_BUCKWALTER, text);
  EXPECT_EQ(out, "muHam~ad {` \u063B\u063F");
  EXPECT_EQ(ARTRANS_PrecomputeLength(ARTRANS_SCHEME_BUCKWALTER, Units(text),
                                     static_cast<long>(text.size())),
            static_cast<long>(text.size()) + 1);
}

} // namespace

namespace {

// A write after a count of another text, or after the options changed, or
// on another object, gives that write's own result.
TEST(ArabicSchemes, WriteAfterCountOfSomethingElse) {
  const std::u16string a = u"\u0643\u062A\u0627\u0628 \u0645\u062D\u0645\u062F";
  const std::u16string b = u"\u0643\u062A\u0627\u0628 \u0645\u062D\u0645\u0648\u062F";
  const long n = static_cast<long>(a.size());
  auto write = [n](ARTRANS_SCHEME s, const std::u16string& text) {
    uint16_t out[64];
    const long w = ARTRANS_Transliterate(s, Units(text), n, out, 64);
    return arabic_test::Utf8(std::u16string(out, out + (w > 0 && w < 64 ? w : 0)));
  };
  for (ARTRANS_SCHEME s : kAll) {
    const std::string alone = write(s, b);
    ARTRANS_PrecomputeLength(s, Units(a), n);
    EXPECT_EQ(write(s, b), alone) << s;
    ARTRANS_PrecomputeLength(s, Units(a), n - 1);
    EXPECT_EQ(write(s, a).substr(0, 4), Transliterated(s, a).substr(0, 4)) << s;
  }
  // The options change between the count and the write.
  const std::u16string latin = u"abu bakr";
  ARTRANS_PrecomputeLength(ARTRANS_SCHEME_BGN, Units(latin), 8);
  {
    SchemeOptions style(ARTRANS_SCHEME_BGN, 0x04000000);
    uint16_t out[16];
    ASSERT_EQ(ARTRANS_Transliterate(ARTRANS_SCHEME_BGN, Units(latin), 8, out, 16), 8);
    EXPECT_EQ(arabic_test::Utf8(std::u16string(out, out + 8)), "Abu-Bakr");
  }
  // Another object with other letter choices.
  QD_ArabicTransliterate one, other;
  one.SetOptions(ARTRANS_SCHEME_QUENDAL, 0);
  other.SetOptions(ARTRANS_SCHEME_QUENDAL, 0x1);
  const std::u16string ain = u"\u0639\u064E";
  one.PrecomputeLength(ARTRANS_SCHEME_QUENDAL, Units(ain), 2);
  uint16_t out[8];
  ASSERT_EQ(other.Transliterate(ARTRANS_SCHEME_QUENDAL, Units(ain), 2, out, 8), 2u);
  EXPECT_EQ(out[0], 'c');
}

} // namespace
