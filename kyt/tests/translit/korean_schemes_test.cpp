// The Korean romanisations from Hangul, built directly: the schemes'
// values and telling rows, their hyphens, and Revised Romanization against
// ICU's Hangul-Latin on every syllable without a final consonant.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/translit.h>

#include "framework/translator_result.h"
#include "korean/hangul_word_schemes.h"
#include "translit_fixtures.h"

namespace {

using namespace qd::kyt::internal;
using translittest::Domain;
using translittest::FromUtf8;
using translittest::ToUtf8;

const unsigned kPerson = 0x10000;
const unsigned kGeoPolitical = 0x50000;

const QD_Text_Domain kHangul = Domain(286, 26, 1999);

std::string Romanize(const BaseTranslator& scheme, const std::string& name, unsigned entityType) {
  std::vector<std::unique_ptr<TranslatorResult>> results;
  const qd_ustring text = FromUtf8(name);
  scheme.TranslateName(text.c_str(), entityType, 0, 1, results);
  return results.empty() ? "<none>" : ToUtf8(results[0]->GetTranslatedName());
}

struct Case {
  const char* hangul;
  unsigned entityType;
  const char* latin;
};

class KoreanSchemes : public translittest::WithFactory {};

TEST_F(KoreanSchemes, RevisedRomanization) {
  const HangulMoctWords moct(kHangul, Domain(215, 26, 207));
  const Case cases[] = {
      {"박 서연", kPerson, "bak seoyeon"},
      {"경기도", kGeoPolitical, "gyeonggi-do"},
      {"경기도", kGeoPolitical | 3, "gyeonggi-do"}, // a subtype of the entity type
      {"경기도", kPerson, "gyeonggido"},
      {"서울", kGeoPolitical, "seoul"}, // not an administrative syllable
      {"종로구", kGeoPolitical, "jongno-gu"},
      {"신라", kGeoPolitical, "silla"},
      // Telling rows at syllable boundaries, and the word-initial forms.
      {"국내", 0, "gungnae"},
      {"한라", 0, "halla"},
      {"굳이", 0, "guji"},
      {"악어", 0, "ageo"},
      {"강원", 0, "gangwon"},
      {"잉어", 0, "ing-eo"},
      {"한강", 0, "han-gang"},
      {"뻐꾸기", 0, "bbeokkugi"},
      {"쌍", 0, "ssang"},
      {"2도", 0, "2(i)do"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Romanize(moct, c.hangul, c.entityType), c.latin) << c.hangul << " " << c.entityType;
  }
}

TEST_F(KoreanSchemes, McCuneReischauerAndItsFormWithoutDiacritics) {
  const HangulMcrWords mcr(kHangul, Domain(215, 26, 203));
  const HangulMcrWords plain(kHangul, Domain(215, 11, 101));
  struct Pair {
    const char* hangul;
    const char* mcr;
    const char* plain;
  };
  const Pair cases[] = {
      {"박 서연", "pak sŏyŏn", "pak soyon"},
      {"신라", "silla", "silla"},
      {"국내", "kungnae", "kungnae"}, // k before n
      {"한글", "han'gŭl", "han'gul"}, // n before k, kept apart from ng
      {"부산", "pusan", "pusan"},
      {"대구", "taegu", "taegu"}, // voiced between vowels
      {"김포", "kimp'o", "kimp'o"},
      {"잡아", "chaba", "chaba"},
      {"익기", "ikki", "ikki"},
      {"같이", "kach'i", "kach'i"}, // palatalised
      {"노동", "nodong", "nodong"},
      {"리", "i", "i"}, // word-initial r before i falls silent
      {"라면", "namyŏn", "namyon"},
      {"닭", "tak", "tak"},
      {"값", "kap", "kap"}, // clusters at the end of a word
      {"앉", "an", "an"},
      {"디바", "chiba", "chiba"},
  };
  for (const Pair& c : cases) {
    EXPECT_EQ(Romanize(mcr, c.hangul, kPerson), c.mcr) << c.hangul;
    EXPECT_EQ(Romanize(plain, c.hangul, kPerson), c.plain) << c.hangul;
  }
}

TEST_F(KoreanSchemes, KordaIcAndPopularSpellings) {
  const HangulKordaWords korda(kHangul, Domain(215, 26, 200));
  const HangulIcWords ic(kHangul, Domain(215, 26, 3));
  const HangulFolkWords folk(kHangul, Domain(215, 26, 1997));
  struct SchemeCase {
    const BaseTranslator& scheme;
    const char* hangul;
    unsigned entityType;
    const char* latin;
  };
  const SchemeCase cases[] = {
      {korda, "박 서연", kPerson, "bag suyun"},
      {korda, "김12", 0, "gim1(il)2(i)"},
      {korda, "0 3 4 5 6 7 8 9", 0, "0(yeong) 3(sam) 4(sa) 5(o) 6(yuk) 7(chil) 8(pal) 9(gu)"},
      {ic, "박 서연", kPerson, "pak so'-yo'n"},
      {ic, "박 서연", 0, "pak so'-yo'n"},
      {ic, "박 서연", kGeoPolitical, "pak so'yo'n"}, // other entity types: no hyphens
      {ic, "이", kPerson, "yi"},                     // the whole token
      {ic, "이 민", kPerson, "yi min"},
      {ic, "임 민", kPerson, "yim min"},
      {ic, "김 민 서연", kPerson, "kim min so'-yo'n"},
      {ic, "서연", kPerson, "so'-yo'n"}, // one token: every syllable
      {folk, "박 서연", kPerson, "park su-yon"},
      {folk, "이 민", kPerson, "lee min"},
      {folk, "민이", 0, "min-i"}, // i inside a longer token
      {folk, "오 지 서연", kPerson, "oh ji su-yon"},
      {folk, "김 수민 서연", kPerson, "kim soo-min su-yon"},
      {folk, "김 수민 서연", kGeoPolitical, "kim soomin suyon"},
  };
  for (const SchemeCase& c : cases) {
    EXPECT_EQ(Romanize(c.scheme, c.hangul, c.entityType), c.latin)
        << c.hangul << " " << c.entityType;
  }
}

// ICU writes ㄹ at the start of a word as l where the scheme writes r, and
// ㅃ as pp where the scheme's word-initial table writes bb; ICU's output is
// lower-cased as well. Everything else must agree.
std::string IcuReadingAsScheme(std::string icu, unsigned initial) {
  for (char& c : icu) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (initial == 0x1105 && !icu.empty() && icu[0] == 'l') icu[0] = 'r';
  if (initial == 0x1108 && icu.compare(0, 2, "pp") == 0) icu.replace(0, 2, "bb");
  return icu;
}

TEST_F(KoreanSchemes, RevisedRomanizationAgreesWithIcuOnOpenSyllables) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> icuHangul(
      icu::Transliterator::createInstance("Hangul-Latin", UTRANS_FORWARD, status));
  ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  const HangulMoctWords moct(kHangul, Domain(215, 26, 207));
  unsigned compared = 0;
  for (unsigned initial = 0; initial < 19; ++initial) {
    for (unsigned vowel = 0; vowel < 21; ++vowel) {
      const char16_t syllable = static_cast<char16_t>(0xAC00 + (initial * 21 + vowel) * 28);
      icu::UnicodeString text(syllable);
      std::string utf8;
      text.toUTF8String(utf8);
      icuHangul->transliterate(text);
      std::string icu;
      text.toUTF8String(icu);
      EXPECT_EQ(Romanize(moct, utf8, kGeoPolitical), IcuReadingAsScheme(icu, 0x1100 + initial))
          << utf8;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 399u);
}

// Where no final consonant stands between them, two syllables meet without
// any sound change, so the scheme writes each as ICU does, but for ㄹ, which
// ICU writes l everywhere and the scheme r before a vowel. ICU also puts a
// hyphen between two vowels that could be read as one (a-e); the tables write
// none. Every syllable without a final stands second once beside a first
// syllable chosen to run through every initial and vowel, and once more
// beside another.
TEST_F(KoreanSchemes, RevisedRomanizationAgreesWithIcuAcrossOpenSyllables) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> icuHangul(
      icu::Transliterator::createInstance("Hangul-Latin", UTRANS_FORWARD, status));
  ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  const HangulMoctWords moct(kHangul, Domain(215, 26, 207));
  auto open = [](unsigned index) { return static_cast<char16_t>(0xAC00 + index * 28); };
  unsigned compared = 0;
  for (unsigned second = 0; second < 399; ++second) {
    for (unsigned first : {(second * 37 + 11) % 399, (second * 101 + 5) % 399}) {
      icu::UnicodeString text;
      text.append(open(first)).append(open(second));
      std::string utf8;
      text.toUTF8String(utf8);
      icuHangul->transliterate(text);
      std::string icu;
      text.toUTF8String(icu);
      icu.erase(std::remove(icu.begin(), icu.end(), '-'), icu.end());
      std::replace(icu.begin(), icu.end(), 'l', 'r');
      EXPECT_EQ(Romanize(moct, utf8, 0), IcuReadingAsScheme(icu, 0x1100 + first / 21)) << utf8;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 798u);
}

// Before a silent initial a final is read with the next vowel, and ICU
// writes a final by its letter, so the two agree once ICU's hyphen is taken
// out (ag-eo, ageo) wherever the final sounds as its letter. They part where
// the scheme writes a sound change: ㄷ and ㅌ before 이 (palatalised), ㄱ
// before 여 (an inserted n), and the finals left out below (ㄹ is r, ㅇ keeps
// a hyphen, ㅎ is silent, and ㄳ ㄶ ㅀ ㅄ sound as ks, n, r and ps).
TEST_F(KoreanSchemes, RevisedRomanizationAgreesWithIcuOnAFinalBeforeAVowel) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> icuHangul(
      icu::Transliterator::createInstance("Hangul-Latin", UTRANS_FORWARD, status));
  ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  const HangulMoctWords moct(kHangul, Domain(215, 26, 207));
  // Finals by their index after U+11A7: ㄱ ㄲ ㄴ ㄵ ㄷ ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅁ ㅂ ㅅ ㅆ ㅈ ㅊ ㅋ ㅌ ㅍ.
  const unsigned finals[] = {1,  2,  4,  5,  7,  9,  10, 11, 12, 13,
                             14, 16, 17, 19, 20, 22, 23, 24, 25, 26};
  // First initials without the scheme's own word-start forms (ㄹ, ㅃ).
  const unsigned initials[] = {0, 1, 2, 3, 4, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  unsigned compared = 0, n = 0;
  for (unsigned final : finals) {
    for (unsigned vowel = 0; vowel < 21; ++vowel, ++n) {
      const bool palatal = (final == 7 || final == 25) && vowel == 20;
      const bool inserted = final == 1 && vowel == 6;
      if (palatal || inserted) continue;
      const unsigned initial = initials[n % 17];
      icu::UnicodeString text;
      text.append(static_cast<char16_t>(0xAC00 + (initial * 21 + n % 21) * 28 + final));
      text.append(static_cast<char16_t>(0xAC00 + (11 * 21 + vowel) * 28));
      std::string utf8;
      text.toUTF8String(utf8);
      icuHangul->transliterate(text);
      std::string icu;
      text.toUTF8String(icu);
      icu.erase(std::remove(icu.begin(), icu.end(), '-'), icu.end());
      EXPECT_EQ(Romanize(moct, utf8, 0), IcuReadingAsScheme(icu, 0x1100 + initial)) << utf8;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 417u);
}

} // namespace
