// The ISO 15924 registry against Debian's iso-codes list: every code the
// system knows is there with the same number, and the English names differ
// only where listed and explained below.
#include "qd_iso15924.h"
#include "registries/iso_codes_reference.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// The numbers a caller can pass: every known code lies in 0..999, so a scan
// a little wider finds all of them and shows nothing lies outside.
constexpr int kFirstNumber = -2;
constexpr int kLastNumber = 1100;

std::map<int, std::string> KnownCodes() {
  std::map<int, std::string> known;
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    if (const char* alpha = QD_ISO15924_NumberToAlpha(static_cast<QD_ISO15924_Code_enum>(n)))
      known[n] = alpha;
  }
  return known;
}

TEST(ISO15924, KnowsTheSameNumbersAndCodesAsIsoCodes) {
  std::map<std::string, const iso_codes::Entry*> reference;
  for (const auto& e : iso_codes::Load("iso_15924.json", "15924"))
    reference[iso_codes::Get(e, "alpha_4")] = &e;

  const std::map<int, std::string> known = KnownCodes();
  EXPECT_EQ(known.size(), 122u);
  for (const auto& [number, alpha] : known) {
    SCOPED_TRACE(alpha);
    EXPECT_EQ(QD_ISO15924_AlphaToNumber(alpha.c_str()), number);
    ASSERT_NE(QD_ISO15924_NumberToEnglishName(static_cast<QD_ISO15924_Code_enum>(number)), nullptr);
    auto it = reference.find(alpha);
    // All 122 codes are still in the standard, none withdrawn or renumbered.
    ASSERT_NE(it, reference.end());
    EXPECT_EQ(std::stoi(iso_codes::Get(*it->second, "numeric")), number);
  }
  // The standard has grown since (Adlam, Tangut, ...); those codes are not
  // known here and convert to nothing.
  for (const auto& [alpha, entry] : reference) {
    const int number = std::stoi(iso_codes::Get(*entry, "numeric"));
    if (known.count(number) == 0) {
      EXPECT_EQ(QD_ISO15924_AlphaToNumber(alpha.c_str()), QD_ISO15924_NO_CODE) << alpha;
    }
  }
}

TEST(ISO15924, EnglishNamesAreThoseOfIsoCodesButForAnOlderEdition) {
  // The names are those of an earlier edition of ISO 15924, in ASCII. The
  // current list renamed or extended these, or writes them with letters
  // outside ASCII (U+02BB, U+2019, accented vowels).
  const std::map<std::string, std::string> older_edition = {
      {"Ethi", "Ethiopic (Ge'ez)"},                // Geʻez with U+02BB
      {"Hang", "Hangul (Hangeul, Hankul)"},        // now "Hangul (Hangŭl, Hangeul)"
      {"Hano", "Hanunoo"},                         // now "Hanunoo (Hanunóo)"
      {"Hrkt", "(alias for Hiragana + Katakana)"}, // now prefixed "Japanese syllabaries"
      {"Hung", "Old Hungarian"},                   // now "Old Hungarian (Hungarian Runic)"
      {"Lana", "Lanna"},                           // now "Tai Tham (Lanna)"
      {"Lepc", "Lepcha (Rong)"},                   // now "Lepcha (Róng)"
      {"Mero", "Meroitic"}, // now split into Meroitic Hieroglyphs and Cursive
      {"Nkoo", "N'Ko"},     // N’Ko with U+2019
      {"Olck", "Ol Chiki (Ol Cemet', Ol, Santali)"}, // Cemet’ with U+2019
      {"Orkh", "Orkhon"},                            // now "Old Turkic, Orkhon Runic"
      {"Plrd", "Pollard Phonetic"},                  // now "Miao (Pollard)"
      {"Rjng", "Rejang, Redjang, Kaganga"},          // now "Rejang (Redjang, Kaganga)"
      {"Tglg", "Tagalog"},                           // now "Tagalog (Baybayin, Alibata)"
  };
  std::set<std::string> differing;
  for (const auto& e : iso_codes::Load("iso_15924.json", "15924")) {
    const std::string& alpha = iso_codes::Get(e, "alpha_4");
    const QD_ISO15924_Code_enum number = QD_ISO15924_AlphaToNumber(alpha.c_str());
    if (number == QD_ISO15924_NO_CODE) continue;
    const std::string name = QD_ISO15924_NumberToEnglishName(number);
    if (name != iso_codes::Get(e, "name")) {
      differing.insert(alpha);
      auto it = older_edition.find(alpha);
      ASSERT_NE(it, older_edition.end())
          << alpha << ": " << name << " vs " << iso_codes::Get(e, "name");
      EXPECT_EQ(name, it->second);
    }
  }
  EXPECT_EQ(differing.size(), older_edition.size());
}

TEST(ISO15924, CodesMatchExactly) {
  const struct {
    const char* code;
    int number;
  } cases[] = {
      {"Latn", 215}, {"LATN", -1},  {"latn", -1},  {"Latn ", -1}, {" Latn", -1}, {"Lat", -1},
      {"Latnx", -1}, {"", -1},      {"Zzzz", 999}, {"Zyyy", 998}, {"Qaaa", 900}, {"Jpan", 413},
      {"Kore", 287}, {"Hrkt", 412}, {"Xsux", 20},  {"Arab", 160},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QD_ISO15924_AlphaToNumber(c.code), c.number) << '"' << c.code << '"';
  EXPECT_EQ(QD_ISO15924_AlphaToNumber(nullptr), QD_ISO15924_NO_CODE);
}

TEST(ISO15924, UnknownNumbersHaveNoCodeOrName) {
  for (int number : {0, -1, 214, 1000, 950, -215, 0x7FFFFFFF, static_cast<int>(0x80000000u)}) {
    const auto n = static_cast<QD_ISO15924_Code_enum>(number);
    EXPECT_EQ(QD_ISO15924_NumberToAlpha(n), nullptr) << number;
    EXPECT_EQ(QD_ISO15924_NumberToEnglishName(n), nullptr) << number;
  }
  EXPECT_STREQ(QD_ISO15924_NumberToAlpha(QD_ISO15924_Latn), "Latn");
  EXPECT_STREQ(QD_ISO15924_NumberToEnglishName(QD_ISO15924_Zyyy), "Code for undetermined script");
}

} // namespace
