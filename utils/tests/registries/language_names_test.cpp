// The language registry against Debian's iso-codes list of ISO 639-3: every
// code the registry knows is there with the same ISO 639-1 code, except the
// private codes explained below; and the lookups by name and code find
// every language, exactly as written.
#include "qd_iso15924.h"
#include "qd_language_names.h"
#include "registries/iso_codes_reference.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

constexpr int kIdCount = 83;

// Codes that ISO 639 does not have: the unknown language, and the private
// codes of the Chinese script variants and of upper-case English.
const std::set<std::string> kPrivateISO639_3 = {"xxx", "zhs", "zht", "uen"};

const std::map<std::string, const iso_codes::Entry*>& ReferenceBy(const std::string& member) {
  static std::map<std::string, std::map<std::string, const iso_codes::Entry*>> cache;
  auto& index = cache[member];
  if (index.empty()) {
    for (const auto& e : iso_codes::Load("iso_639-3.json", "639-3")) {
      const std::string& key = iso_codes::Get(e, member);
      if (!key.empty()) index[key] = &e;
    }
  }
  return index;
}

TEST(LanguageNames, CodesAgreeWithIsoCodes) {
  const auto& by_alpha3 = ReferenceBy("alpha_3");
  const auto& by_alpha2 = ReferenceBy("alpha_2");
  ASSERT_GT(by_alpha3.size(), 7000u);
  std::set<std::string> private_codes;
  for (int id = 0; id < kIdCount; ++id) {
    const std::string iso1 = QD_ISO639_1FromLanguageID(id), iso3 = QD_ISO639_3FromLanguageID(id);
    SCOPED_TRACE(iso3);
    auto it = by_alpha3.find(iso3);
    if (it == by_alpha3.end()) {
      private_codes.insert(iso3);
      EXPECT_TRUE(kPrivateISO639_3.count(iso3));
      // Their ISO 639-1 fields are private too: "xx", "zh_sc", "zh_tc", "en_uc".
      EXPECT_EQ(by_alpha2.count(iso1), 0u) << iso1;
      continue;
    }
    // The five languages without an ISO 639-1 code hold "zz".
    const std::string& alpha2 = iso_codes::Get(*it->second, "alpha_2");
    EXPECT_EQ(iso1, alpha2.empty() ? "zz" : alpha2);
  }
  EXPECT_EQ(private_codes, kPrivateISO639_3);

  // Conversely, every ISO 639-1 code that the registry knows names the
  // language that iso-codes gives it.
  for (const auto& [alpha2, entry] : by_alpha2) {
    const QD_LanguageID_enum id = QD_LanguageIDFromISO639(alpha2.c_str());
    if (id != QD_LANGUAGE_UNKNOWN) {
      EXPECT_STREQ(QD_ISO639_3FromLanguageID(id), iso_codes::Get(*entry, "alpha_3").c_str())
          << alpha2;
    }
  }
}

TEST(LanguageNames, EnglishNamesOfIsoCodesFindTheirLanguage) {
  // The registry's names are mostly those of ISO 639-3; where ISO's name is
  // qualified ("Modern Greek (1453-)", "... (macrolanguage)") it is an alias
  // of the plain name. Two names are the registry's own.
  const std::map<std::string, std::string> own_names = {
      {"nob", "Norwegian Bokmal"}, // ISO writes "Bokmål"; the registry's names are ASCII
      {"pes", "Western Farsi"},    // ISO: "Iranian Persian"
  };
  const auto& by_alpha3 = ReferenceBy("alpha_3");
  for (int id = 1; id < kIdCount; ++id) {
    const std::string iso3 = QD_ISO639_3FromLanguageID(id);
    auto it = by_alpha3.find(iso3);
    if (it == by_alpha3.end()) continue;
    const std::string& iso_name = iso_codes::Get(*it->second, "name");
    SCOPED_TRACE(iso3 + " " + iso_name);
    auto own = own_names.find(iso3);
    if (own != own_names.end()) {
      EXPECT_EQ(QD_LanguageIDFromLanguageName(iso_name.c_str()), QD_LANGUAGE_UNKNOWN);
      EXPECT_STREQ(QD_LanguageNameFromLanguageID(id), own->second.c_str());
    } else {
      EXPECT_EQ(QD_LanguageIDFromLanguageName(iso_name.c_str()), id);
    }
  }
}

TEST(LanguageNames, EveryLanguageIsFoundByItsNameAndCodes) {
  // This catches a table that is out of order for its binary search.
  int with_iso639_1 = 0;
  for (int id = 0; id < kIdCount; ++id) {
    const char* name = QD_LanguageNameFromLanguageID(id);
    const char* iso1 = QD_ISO639_1FromLanguageID(id);
    const char* iso3 = QD_ISO639_3FromLanguageID(id);
    ASSERT_TRUE(name && iso1 && iso3) << id;
    SCOPED_TRACE(name);
    EXPECT_EQ(QD_LanguageIDFromLanguageName(name), id);
    EXPECT_EQ(QD_LanguageIDFromISO639(iso3), id);
    EXPECT_TRUE(QD_LanguageNameIsValid(name));
    EXPECT_TRUE(QD_ISO639IsValid(iso3));
    if (std::string(iso1) != QD_LANGUAGE_UNCODED_ISO639_1) {
      ++with_iso639_1;
      EXPECT_EQ(QD_LanguageIDFromISO639(iso1), id);
      EXPECT_TRUE(QD_ISO639IsValid(iso1));
    }
    // Every default script is a known ISO 15924 code.
    EXPECT_NE(QD_ISO15924_NumberToAlpha(QD_DefaultScriptFromLanguageID(id)), nullptr);
  }
  EXPECT_EQ(with_iso639_1, 78);
  EXPECT_EQ(QD_LANGUAGE_MAX_ID, kIdCount - 1);
}

TEST(LanguageNames, CodesMatchExactly) {
  const struct {
    const char* code;
    int id;
    bool valid;
  } cases[] = {
      {"en", 11, true},    {"eng", 11, true},     {"EN", 0, false},     {"ENG", 0, false},
      {"En", 0, false},    {"Eng", 0, false},     {" en", 0, false},    {"en ", 0, false},
      {"zh_sc", 43, true}, {"zhs", 43, true},     {"zh-sc", 0, false},  {"zh_tc", 53, true},
      {"en_uc", 59, true}, {"uen", 59, true},     {"engxxx", 0, false}, {"xx", 0, true},
      {"xxx", 0, true},    {"zz", 0, false},      {"", 0, false},       {"e", 0, false},
      {"engl", 0, false},  {"english", 0, false}, {"prs", 60, true},    {"nso", 78, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QD_LanguageIDFromISO639(c.code), c.id) << '"' << c.code << '"';
    EXPECT_EQ(QD_ISO639IsValid(c.code), c.valid) << '"' << c.code << '"';
  }
  // A code far longer than any is refused without reading all of it.
  const std::string long_code(1 << 16, 'e');
  EXPECT_EQ(QD_LanguageIDFromISO639(long_code.c_str()), QD_LANGUAGE_UNKNOWN);
}

TEST(LanguageNames, NamesMatchExactly) {
  const struct {
    const char* name;
    int id;
    bool valid;
  } cases[] = {
      {"Flemish", 10, true},   {"Chinese, Simplified", 43, true},
      {"Castilian", 47, true}, {"Northern Sotho", 78, true},
      {"Sepedi", 78, true},    {"english", 0, false},
      {"English ", 0, false},  {"Unknown", 0, true},
      {"unknown", 0, false},   {"", 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QD_LanguageIDFromLanguageName(c.name), c.id) << '"' << c.name << '"';
    EXPECT_EQ(QD_LanguageNameIsValid(c.name), c.valid) << '"' << c.name << '"';
  }
  // An alias carries the codes of its language.
  EXPECT_STREQ(QD_ISO639_3FromLanguageID(QD_LanguageIDFromLanguageName("Valencian")), "cat");
}

TEST(LanguageNames, IdsOutsideTheRegistry) {
  for (int id : {kIdCount, -1, -83, 1 << 30, static_cast<int>(0x80000000u)}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(QD_LanguageIDIsValid(id));
    EXPECT_EQ(QD_LanguageIDFromInt(id), QD_LANGUAGE_UNKNOWN);
    EXPECT_EQ(QD_LanguageNameFromLanguageID(id), nullptr);
    EXPECT_EQ(QD_ISO639_1FromLanguageID(id), nullptr);
    EXPECT_EQ(QD_ISO639_3FromLanguageID(id), nullptr);
    EXPECT_EQ(QD_DefaultScriptFromLanguageID(id), QD_ISO15924_Zzzz);
  }
  EXPECT_TRUE(QD_LanguageIDIsValid(82));
  EXPECT_EQ(QD_LanguageIDFromInt(82), QD_LANGUAGE_TSONGA);
  EXPECT_STREQ(QD_ISO639_1FromLanguageID(60), "zz");
  EXPECT_EQ(QD_DefaultScriptFromLanguageID(QD_LANGUAGE_JAPANESE), QD_ISO15924_Hani);
}

TEST(LanguageNames, NullArguments) {
  EXPECT_EQ(QD_LanguageIDFromISO639(nullptr), QD_LANGUAGE_UNKNOWN);
  EXPECT_EQ(QD_LanguageIDFromLanguageName(nullptr), QD_LANGUAGE_UNKNOWN);
  EXPECT_FALSE(QD_ISO639IsValid(nullptr));
  EXPECT_FALSE(QD_LanguageNameIsValid(nullptr));
}

} // namespace
