// Vowelled Arabic names through the public road (the parser manager, then
// the match manager) against Latin spellings: a name typed in canonical
// order (the vowel of a doubled letter before its shadda, as ICU's NFC
// gives it) scores exactly as the same name written shadda first, and its
// doubled spellings match in full.
#include "qd_nm_environment.h"
#include "qd_nm_match_manager.h"
#include "qd_nm_parser_manager.h"

#include <unicode/normalizer2.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::u16string Nfc(const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  const icu::UnicodeString out =
      nfc->normalize(icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())), status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  return std::u16string(out.getBuffer(), static_cast<size_t>(out.length()));
}

class VowelledNames : public testing::Test {
 protected:
  std::unique_ptr<QDNM::Name> Parse(const std::u16string& text, QD_ISO15924_Code_enum script,
                                    QD_LanguageID_enum language) {
    const std::u16string terminated = text + u'\0';
    std::unique_ptr<QDNM::Name> name(parsers_->Parse(
        reinterpret_cast<const unsigned short*>(terminated.c_str()), 0x10000, script, language));
    EXPECT_TRUE(name != nullptr);
    return name;
  }

  std::unique_ptr<QDNM::Environment> environment_{
      QDNM::Environment::Get(false, "/nonexistent/root")};
  std::unique_ptr<QDNM::ParserManager> parsers_{QDNM::ParserManager::Create()};
  std::unique_ptr<QDNM::MatchManager> matches_{QDNM::MatchManager::Create()};
};

TEST_F(VowelledNames, CanonicalOrderScoresAsShaddaFirst) {
  struct Case {
    const char* what;
    std::u16string arabic; // shadda first
    QD_LanguageID_enum language;
    std::u16string latin;
    bool whole; // the Latin text is one of the name's spellings
  } cases[] = {
      {"muhammad", u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F", QD_LANGUAGE_ARABIC,
       u"muhammad", true},
      {"mohammed", u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F", QD_LANGUAGE_ARABIC,
       u"mohammed", true},
      {"hassan", u"\u062D\u064E\u0633\u0651\u064E\u0627\u0646", QD_LANGUAGE_ARABIC, u"hassan",
       true},
      // The shadda ends the word: the same text in both orders.
      {"ali", u"\u0639\u064E\u0644\u0650\u064A\u0651", QD_LANGUAGE_ARABIC, u"ali", true},
      {"muhammad ali",
       u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F \u0639\u064E\u0644\u0650\u064A\u0651",
       QD_LANGUAGE_ARABIC, u"muhammad ali", true},
      {"abd al-rahman",
       u"\u0639\u064E\u0628\u0652\u062F "
       u"\u0627\u0644\u0631\u0651\u064E\u062D\u0652\u0645\u064E\u0646",
       QD_LANGUAGE_ARABIC, u"abd al rahman", true},
      {"hassan, Persian", u"\u062D\u064E\u0633\u0651\u064E\u0646", QD_LANGUAGE_PERSIAN, u"hassan",
       true},
      {"a name that does not match", u"\u062D\u064E\u0633\u0651\u064E\u0627\u0646",
       QD_LANGUAGE_ARABIC, u"john smith", false},
  };
  for (const Case& c : cases) {
    const auto first = Parse(c.arabic, QD_ISO15924_Arab, c.language);
    const auto typed = Parse(Nfc(c.arabic), QD_ISO15924_Arab, c.language);
    const auto latin = Parse(c.latin, QD_ISO15924_Latn, c.language);
    ASSERT_TRUE(first && typed && latin) << c.what;
    const double expected = matches_->Match(*latin, *first);
    EXPECT_EQ(matches_->Match(*latin, *typed), expected) << c.what;
    EXPECT_EQ(matches_->Match(*typed, *latin), matches_->Match(*first, *latin)) << c.what;
    if (c.whole) {
      EXPECT_GT(expected, 0.85) << c.what << ": " << expected;
    } else {
      EXPECT_LT(expected, 0.5) << c.what << ": " << expected;
    }
  }
}

} // namespace
