// Transliteration schemes: numbers and names convert both ways, names match
// without regard to ASCII letter case, and unknown values give nothing.
#include "qd_xlit_scheme.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

// Every scheme number lies in 0..1999; scanning a little wider shows that
// nothing lies outside.
constexpr int kFirstNumber = -2;
constexpr int kLastNumber = 2100;

// Walks the numbers rather than a list of schemes, so a scheme added inside the scanned range is
// checked without changing the loop; only the total at the end needs updating.
TEST(XlitScheme, EveryNumberRoundTripsThroughItsName) {
  std::set<std::string> names;
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    const auto scheme = static_cast<QD_Xlit_Scheme_enum>(n);
    const char* name = QD_Xlit_Scheme_NumberToName(scheme);
    const char* presentation = QD_Xlit_Scheme_NumberToPresentationName(scheme);
    const char* description = QD_Xlit_Scheme_NumberToDescription(scheme);
    // A scheme has all three texts or none.
    EXPECT_EQ(name == nullptr, presentation == nullptr) << n;
    // Together with the check above, this allows the null test on name alone to stand for all
    // three texts.
    EXPECT_EQ(name == nullptr, description == nullptr) << n;
    if (name == nullptr) continue;
    SCOPED_TRACE(name);
    // insert reports false for a name already present, so two numbers cannot share one name.
    EXPECT_TRUE(names.insert(name).second);
    EXPECT_EQ(QD_Xlit_Scheme_NameToNumber(name), n);
    std::string upper(name);
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char may hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(QD_Xlit_Scheme_NameToNumber(upper.c_str()), n);
    // Only the presentation name must be non-empty; a description may be empty, as it is for
    // scheme 12 below.
    EXPECT_NE(*presentation, '\0');
  }
  EXPECT_EQ(names.size(), 57u);
}

// The misses show that the whole name must match: a prefix ("hyp"), an added character or a
// surrounding space gives -1. So does "Pinyin", which is the presentation name of hypy and not its
// name.
TEST(XlitScheme, NamesToNumbers) {
  const struct {
    const char* name;
    int number;
  } cases[] = {
      {"hypy", 300},
      {"HYPY", 300},
      {"HyPy", 300},
      {"Native", 1999},
      {"unknown", 1998},
      {"FOLK", 1997},
      {"ala_lc", 7},
      {"fbis", 0},
      {"gaungdong", 308},
      {"iso_11940", 310},
      {"Pinyin", -1},
      {"hypy ", -1},
      {" hypy", -1},
      {"hyp", -1},
      {"hypy_", -1},
      {"", -1},
      {"guangdong", -1},
      {"hypy\xC4", -1},
      {"Library of Congress", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QD_Xlit_Scheme_NameToNumber(c.name), c.number) << '"' << c.name << '"';
  EXPECT_EQ(QD_Xlit_Scheme_NameToNumber(nullptr), QD_XLIT_SCHEME_NONE);
}

TEST(XlitScheme, NumbersToTexts) {
  EXPECT_STREQ(QD_Xlit_Scheme_NumberToName(QD_XLIT_SCHEME_HYPY), "hypy");
  EXPECT_STREQ(QD_Xlit_Scheme_NumberToPresentationName(QD_XLIT_SCHEME_HYPY), "Pinyin");
  EXPECT_STREQ(QD_Xlit_Scheme_NumberToDescription(QD_XLIT_SCHEME_TYPY),
               "Tongyong  Pinyin (without tone annotations)");
  // An empty description is not a null one: null means that no scheme has the number, while 12 is
  // a scheme without descriptive text.
  EXPECT_STREQ(QD_Xlit_Scheme_NumberToDescription(static_cast<QD_Xlit_Scheme_enum>(12)), "");
  EXPECT_STREQ(QD_Xlit_Scheme_NumberToName(QD_XLIT_SCHEME_NATIVE), "native");
  // One line in two halves separated by a slash.
  const std::string buckwalter = QD_Xlit_Scheme_NumberToDescription(QD_XLIT_SCHEME_BUCKWALTER);
  EXPECT_NE(buckwalter.find('/'), std::string::npos);
  EXPECT_EQ(buckwalter.find('\n'), std::string::npos);
  // Numbers in gaps between schemes (23, 98, 103, 1996) as well as outside the range (-1, 2000 and
  // the largest int), so a range check alone would not be enough.
  for (int n : {23, -1, 98, 103, 1996, 2000, 0x7FFFFFFF}) {
    const auto scheme = static_cast<QD_Xlit_Scheme_enum>(n);
    EXPECT_EQ(QD_Xlit_Scheme_NumberToName(scheme), nullptr) << n;
    EXPECT_EQ(QD_Xlit_Scheme_NumberToPresentationName(scheme), nullptr) << n;
    EXPECT_EQ(QD_Xlit_Scheme_NumberToDescription(scheme), nullptr) << n;
  }
}

} // namespace
