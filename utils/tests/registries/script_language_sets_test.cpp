// The script and language sets beside their enumerations, against the
// copies that the name parsers and matchers each wrote before they shared
// these: the same answer for every value, named or not, that a caller can
// pass.
#include "qd_iso15924.h"
#include "qd_language_names.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Every value from just below to just above a range, and the extremes.
std::vector<int> ValuesAround(int low, int high) {
  std::vector<int> values = {INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX};
  for (int v = low - 2; v <= high + 2; ++v) values.push_back(v);
  return values;
}

TEST(ScriptSets, HanIsWhatBothEarlierCopiesAnswered) {
  // The parser and matcher factories compared one by one, the Chinese
  // matcher tested a range.
  auto factories = [](int script) { return script == 500 || script == 501 || script == 502; };
  auto chineseMatcher = [](int script) { return script >= 500 && script <= 502; };
  int han = 0;
  for (int s : ValuesAround(QD_ISO15924_NO_CODE, 1000)) {
    const bool now = QD_ISO15924_IsHan(static_cast<QD_ISO15924_Code_enum>(s));
    EXPECT_EQ(now, factories(s)) << s;
    EXPECT_EQ(now, chineseMatcher(s)) << s;
    han += now ? 1 : 0;
  }
  EXPECT_EQ(han, 3);
}

TEST(LanguageSets, ArabicScriptIsWhatTheThreeEarlierCopiesAnswered) {
  // The parser factory's copy took the enumeration, the matcher factory's
  // and the Arabic matcher's an int; all three listed these ids.
  auto earlier = [](int language) {
    switch (language) {
    case 2:
    case 36:
    case 37:
    case 56:
    case 60:
    case 61: return true;
    default: return false;
    }
  };
  int arabicScript = 0;
  for (int l : ValuesAround(0, QD_LANGUAGE_MAX_ID)) {
    const bool now = QD_LanguageIDIsArabicScript(static_cast<QD_LanguageID_enum>(l));
    EXPECT_EQ(now, earlier(l)) << l;
    arabicScript += now ? 1 : 0;
  }
  EXPECT_EQ(arabicScript, 6);
  // Kurdish is written in Arabic script by default but is not in the set.
  EXPECT_EQ(QD_DefaultScriptFromLanguageID(QD_LANGUAGE_KURDISH), QD_ISO15924_Arab);
  EXPECT_FALSE(QD_LanguageIDIsArabicScript(QD_LANGUAGE_KURDISH));
}

} // namespace
