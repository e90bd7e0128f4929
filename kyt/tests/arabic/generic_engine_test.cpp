// The FBIS and BGN letter engines through ARTRANSGenericTransliterate, with
// the option words that the scheme interface hands them (FBIS 0x4480, BGN
// 0x2080).
#include <string>

#include <gtest/gtest.h>

#include "letter_engine_util.h"
#include "qd_kyt_arabic_transliterate.h"

namespace {

using namespace std::string_literals;
using arabic_test::Units;
using arabic_test::Utf8;

constexpr int kFbisOptions = 0x4480;
constexpr int kBgnOptions = 0x2080;

std::string Generic(const std::u16string& word, ARTRANS_SCHEME scheme, int options) {
  uint16_t out[256];
  const int n = ARTRANSGenericTransliterate(Units(word), out, 256, scheme, options);
  EXPECT_GE(n, 0);
  EXPECT_LT(n, 256);
  return Utf8(std::u16string(out, out + (n >= 0 && n < 256 ? n : 0)));
}

struct SchemeCase {
  const char* what;
  std::u16string word;
  const char* fbis;
  const char* bgn;
};

TEST(GenericEngine, SchemesTable) {
  const SchemeCase cases[] = {
      // The article before a sun letter: its own l in FBIS, the letter twice
      // with a blank in BGN.
      {"al-shams", u"\u0627\u0644\u0634\u0651\u064E\u0645\u0652\u0633", "al-shams", "Ash shams"},
      {"al-kitab (moon letter)", u"\u0627\u0644\u0652\u0643\u0650\u062A\u064E\u0627\u0628",
       "al-kitab", "Al kitāb"},
      // Seen, sukun, heh: a hyphen keeps s and h apart in FBIS only.
      {"as-hum", u"\u0623\u064E\u0633\u0652\u0647\u064F\u0645", "as-hum", "ashum"},
      // A doubled sheen: one sh in FBIS, two in BGN.
      {"rashsha", u"\u0631\u064E\u0634\u0651\u064E", "rasha", "rashsha"},
      // A doubled yeh after kasra.
      {"ʿaliyy", u"\u0639\u064E\u0644\u0650\u064A\u0651", "`aliy", "`alīy"},
      // Teh marbuta after fatha: h, or t before a vowel or tanwin.
      {"madinah", u"\u0645\u064E\u062F\u0650\u064A\u0646\u064E\u0629", "madinah", "madīnah"},
      {"madinatun", u"\u0645\u064E\u062F\u0650\u064A\u0646\u064E\u0629\u064C", "madinatu",
       "madīnatu"},
      {"madinati", u"\u0645\u064E\u062F\u0650\u064A\u0646\u064E\u0629\u0650", "madinati",
       "madīnati"},
      // Tanwin on the alef, and before a final alef.
      {"shukra-n", u"\u0634\u064F\u0643\u0652\u0631\u0627\u064B", "shukra-n", "shukra-n"},
      {"shukran", u"\u0634\u064F\u0643\u0652\u0631\u064B\u0627", "shukran", "shukran"},
      // Alef maksura with fathatan.
      {"hudan", u"\u0647\u064F\u062F\u0649\u064B", "hudeN", "hudán"},
      // Long vowels.
      {"kitab", u"\u0643\u0650\u062A\u064E\u0627\u0628", "kitab", "kitāb"},
      {"nur", u"\u0646\u064F\u0648\u0631", "nur", "nūr"},
      {"quwwa", u"\u0642\u064F\u0648\u0651\u064E\u0629", "quwah", "qūwah"},
      // Plain letters with the BGN dotted forms.
      {"hasan", u"\u062D\u064E\u0633\u064E\u0646", "hasan", "\u1E29asan"},
      {"sabir", u"\u0635\u064E\u0627\u0628\u0650\u0631", "sabir", "\u015F\u0101bir"},
      // Persian letters have fixed outputs.
      {"peh, tcheh, jeh, gaf", u"\u067E\u0686\u0698\u06AF", "pchzhg", "pchzhg"},
      // Proclitics: wa-li before the article's lam, li-al, wa-law.
      {"wa-li-l-shamsi",
       u"\u0648\u064E\u0644\u0650\u0644\u0634\u0651\u064E\u0645\u0652\u0633\u0650", "wa li lshamsi",
       "wa li sh-shamsi"},
      {"li-l-kitabi", u"\u0644\u0650\u0644\u0652\u0643\u0650\u062A\u064E\u0627\u0628\u0650",
       "lI l-kitabi", "li l-kit\u0101bi"},
      {"wa-law", u"\u0648\u064E\u0644\u064E\u0648\u0652", "wa law", "wa law"},
      // Alef-hamza-below after a preposition starts a new word.
      {"bi-ism", u"\u0628\u0650\u0625\u0650\u0633\u0652\u0645", "bi ism", "bi ism"},
      // Arabic punctuation becomes ASCII.
      {"comma", u"\u0628\u060C\u0628\u061F", "b,b?", "b,b?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Generic(c.word, ARTRANS_SCHEME_FBIS, kFbisOptions), c.fbis) << c.what;
    EXPECT_EQ(Generic(c.word, ARTRANS_SCHEME_BGN, kBgnOptions), c.bgn) << c.what;
  }
}

TEST(GenericEngine, RelativePronounsAreNotArticles) {
  // The same opening letters make an article in al-dhahab but not in
  // alladhi, alladhina and allati: no hyphen after the l.
  EXPECT_EQ(Generic(u"\u0627\u0644\u0630\u0647\u0628", ARTRANS_SCHEME_FBIS, kFbisOptions),
            "al-dhhb");
  const std::u16string pronouns[] = {u"\u0627\u0644\u0630\u064A",
                                     u"\u0627\u0644\u0630\u064A\u0646",
                                     u"\u0627\u0644\u062A\u064A",
                                     u"\u0627\u0644\u0651\u064E\u0630\u0650\u064A",
                                     u"\u0627\u0644\u0651\u064E\u0630\u0650\u064A\u0646\u064E",
                                     u"\u0627\u0644\u0651\u064E\u062A\u0650\u064A"};
  for (const auto& p : pronouns) {
    const std::string fbis = Generic(p, ARTRANS_SCHEME_FBIS, kFbisOptions);
    EXPECT_EQ(fbis.find('-'), std::string::npos) << fbis;
    EXPECT_EQ(fbis.find("al"), std::string::npos) << fbis;
    const std::string bgn = Generic(p, ARTRANS_SCHEME_BGN, kBgnOptions);
    EXPECT_EQ(bgn.find(' '), std::string::npos) << bgn;
  }
  EXPECT_EQ(
      Generic(u"\u0627\u0644\u0651\u064E\u0630\u0650\u064A", ARTRANS_SCHEME_FBIS, kFbisOptions),
      "lladhi");
}

TEST(GenericEngine, LatinLetterClosesTheWord) {
  // After the copied x, alef and lam open a new word with an article; in
  // the middle of a word they would not.
  const std::u16string word = u"\u0628x\u0627\u0644\u0652\u0643\u064E\u0644\u0652\u0628";
  EXPECT_EQ(Generic(word, ARTRANS_SCHEME_FBIS, kFbisOptions), "bxal-kalb");
  EXPECT_EQ(Generic(u"\u0628\u0627\u0644\u0652\u0643\u064E\u0644\u0652\u0628", ARTRANS_SCHEME_FBIS,
                    kFbisOptions),
            "balkalb"); // the alef after beh is the long a
}

TEST(GenericEngine, RejectsNullWordAndOtherSchemes) {
  uint16_t out[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(ARTRANSGenericTransliterate(nullptr, out, 8, ARTRANS_SCHEME_FBIS, 0), -1);
  const std::u16string word = u"\u0628";
  for (int scheme : {-1, 2, 3, 5, 6, 1000})
    EXPECT_EQ(
        ARTRANSGenericTransliterate(Units(word), out, 8, static_cast<ARTRANS_SCHEME>(scheme), 0),
        -1)
        << scheme;
  EXPECT_EQ(out[0], 1) << "a refused call writes nothing";
}

TEST(GenericEngine, ShortBufferIsTerminatedAfterTheLastUnitWritten) {
  // kitab needs five units; four hold three of them and the terminator.
  const std::u16string word = u"\u0643\u0650\u062A\u064E\u0627\u0628";
  uint16_t out[6] = {9, 9, 9, 9, 9, 9};
  EXPECT_EQ(ARTRANSGenericTransliterate(Units(word), out, 4, ARTRANS_SCHEME_FBIS, kFbisOptions), 5);
  EXPECT_EQ(std::u16string(out, out + 4), u"kit\0"s);
  EXPECT_EQ(out[4], 9);
  // One unit: only the terminator.
  out[0] = 9;
  EXPECT_EQ(ARTRANSGenericTransliterate(Units(word), out, 1, ARTRANS_SCHEME_BGN, kBgnOptions), 5);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 'i');
  // Counting mode.
  EXPECT_EQ(ARTRANSGenericTransliterate(Units(word), nullptr, 0, ARTRANS_SCHEME_BGN, kBgnOptions),
            5);
}

TEST(GenericEngine, EmptyWord) {
  uint16_t out[2] = {7, 7};
  const std::u16string empty;
  EXPECT_EQ(ARTRANSGenericTransliterate(Units(empty), out, 2, ARTRANS_SCHEME_BGN, kBgnOptions), 0);
  EXPECT_EQ(out[0], 0);
}

} // namespace
