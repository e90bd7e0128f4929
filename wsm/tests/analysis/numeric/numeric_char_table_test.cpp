// The values of the numeric characters against Unicode's own data: the
// numeric field of UnicodeData.txt, else Unihan's numeric fields.
#include "analysis/numeric/numeric_char_table.h"
#include "unihan_file.h"
#include "ucd_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

using namespace qd::wsm::internal;

// "3", "1/2", "1000000000000" as a number.
double ParseValue(const std::string& text) {
  // A slash splits the field and the two halves are divided, so "1/2" gives 1.0 / 2.0 = 0.5. Text
  // that does not start with a number becomes 0, because strtod reports no error to this code.
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return std::strtod(text.c_str(), nullptr);
  return std::strtod(text.substr(0, slash).c_str(), nullptr) /
         std::strtod(text.substr(slash + 1).c_str(), nullptr);
}

// A code point missing from the map has no numeric value; the size check skips records too short
// to hold field 8. A record that covers a range gives the same value to every code point from
// first to last.
std::map<uint32_t, double> UnicodeDataValues() {
  std::map<uint32_t, double> values;
  qdtest::ForEachUcdRecord("UnicodeData.txt", [&](const qdtest::UcdRecord& r) {
    if (r.fields.size() > 8 && !r.fields[8].empty()) {
      for (uint32_t cp = r.first; cp <= r.last; ++cp) values[cp] = ParseValue(r.fields[8]);
    }
  });
  return values;
}

// kPrimaryNumeric, kAccountingNumeric and kOtherNumeric, each of which may
// give several values.
std::map<uint32_t, std::set<double>> UnihanValues() {
  // The values of all three fields go into one set per character, so a value repeated in two
  // fields is kept once.
  std::map<uint32_t, std::set<double>> values;
  qdtest::ForEachUnihanRecord(
      "Unihan_NumericValues.txt",
      [&](const qdtest::UnihanRecord& r) {
        if (r.field != "kPrimaryNumeric" && r.field != "kAccountingNumeric" &&
            r.field != "kOtherNumeric")
          return;
        std::istringstream words(r.value);
        for (std::string word; words >> word;) values[r.codePoint].insert(ParseValue(word));
      },
      QD_UNICODE_DATA_DIR);
  return values;
}

// UnicodeData.txt takes precedence: Unihan is consulted for a row only when the first map has no
// entry. Rows that claim a value found in neither source are collected, and the complete set is
// compared at the end.
TEST(NumericCharTable, ValuesAgreeWithUnicodeData) {
  const std::map<uint32_t, double> ucd = UnicodeDataValues();
  const std::map<uint32_t, std::set<double>> unihan = UnihanValues();
  std::set<uint32_t> fromUcd;
  std::set<uint32_t> confirmedByNeither;
  for (const NumericCharRow& row : kNumericCharTable) {
    const auto u = ucd.find(row.character);
    const auto h = unihan.find(row.character);
    // A negative value marks a row that stands for no number, so neither source may give it one.
    // The continue keeps such rows out of confirmedByNeither.
    if (row.value < 0) {
      EXPECT_TRUE(u == ucd.end() && h == unihan.end())
          << std::hex << "U+" << row.character << " has a numeric value in Unicode's data";
      continue;
    }
    if (u != ucd.end()) {
      EXPECT_EQ(row.value, u->second) << std::hex << "U+" << row.character;
      fromUcd.insert(row.character);
    } else if (h != unihan.end()) {
      // Unihan may list several values, and the row needs to match only one of them. count on a
      // set gives 0 or 1.
      EXPECT_EQ(h->second.count(row.value), 1u) << std::hex << "U+" << row.character;
    } else {
      confirmedByNeither.insert(row.character);
    }
  }
  // 京 and 垓 (10^16, 10^20) and 两 have no numeric field; ○ U+25CB, the
  // halfwidth ○ U+FFEE and the letters O and Ｏ stand for zero by their
  // shape only.
  EXPECT_EQ(confirmedByNeither,
            (std::set<uint32_t>{0x004F, 0x25CB, 0x4E24, 0x4EAC, 0x5793, 0xFF2F, 0xFFEE}));
  // The digits of every script, 〇, the Hangzhou numerals and 〸 〹 〺.
  for (uint32_t cp : {0x0039u, 0x0669u, 0x06F9u, 0x096Fu, 0xFF19u, 0x3007u, 0x3029u, 0x303Au})
    EXPECT_EQ(fromUcd.count(cp), 1u) << std::hex << "U+" << cp;
}

TEST(NumericCharTable, RolesAndNormalisedForms) {
  int digits = 0;
  for (const NumericCharRow& row : kNumericCharTable) {
    // The address is compared, not the content. Two rows for the same character would fail here,
    // since the lookup can return only one of them.
    ASSERT_EQ(FindNumericChar(row.character), &row);
    if ((row.bits & kNumberDigit) != 0) {
      ++digits;
      EXPECT_EQ(row.bits, kNumberMember | kNumberDigit);
      // The value is added to the code of '0', so a digit with value 7 must normalise to u'7'
      // whatever its script.
      EXPECT_EQ(row.normalized, u'0' + static_cast<int>(row.value)) << std::hex << row.character;
    } else if ((row.bits & kNumberMultiplier) != 0) {
      EXPECT_EQ(row.normalized, row.character);
      EXPECT_GE(row.value, 10);
      if (row.value >= 10000) {
        // Steps up by tens until the value is reached or passed: 10^8 is met exactly, while 20000
        // would stop at 100000 and fail. Powers of ten are exact in a double up to 10^22, so 10^20
        // compares without rounding.
        double power = 10000;
        while (power < row.value) power *= 10;
        EXPECT_EQ(power, row.value) << "a large multiplier is a power of ten";
      }
    } else if ((row.bits & kFractionMark) != 0) {
      EXPECT_EQ(row.normalized, u'/');
      EXPECT_EQ(row.value, -1);
    } else {
      EXPECT_EQ(row.value, -1);
    }
  }
  // Pins the number of digit rows, so a row that is added, dropped or loses its digit bit shows up
  // here.
  EXPECT_EQ(digits, 96);
  EXPECT_EQ(FindNumericChar(u'a'), nullptr);
  EXPECT_EQ(FindNumericChar(0), nullptr);
  EXPECT_EQ(FindNumericChar(0xFFFF), nullptr);
}

} // namespace
