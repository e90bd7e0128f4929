/*
 * Checks the conversion between type names and numeric codes in both directions against a table
 * written out here. The table's rows drive the round-trip test, and their number is the expected
 * count in a scan over a whole range of codes. The last test feeds names that match no row and
 * watches the not-found flag.
 */
#include "qd_ne_types.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The registry as the name-list format and the processing framework know it.
const struct {
  const char* name;
  // The major type sits above the low 16 bits and the subtype in them: 0x80002 is major type 8,
  // subtype 2.
  unsigned code;
} kRegistry[] = {
    {"NONE", 0x0},
    {"PERSON", 0x10000},
    {"ORGANIZATION", 0x20000},
    {"LOCATION", 0x30000},
    {"FACILITY", 0x40000},
    {"GPE", 0x50000},
    {"VEHICLE", 0x60000},
    {"WEAPON", 0x70000},
    {"TEMPORAL", 0x80000},
    {"TEMPORAL:DATE", 0x80001},
    {"TEMPORAL:TIME", 0x80002},
    {"IDENTIFIER", 0x90000},
    {"IDENTIFIER:EMAIL", 0x90001},
    {"IDENTIFIER:URL", 0x90002},
    {"IDENTIFIER:DOMAIN_NAME", 0x90003},
    {"IDENTIFIER:IP_ADDRESS", 0x90004},
    {"IDENTIFIER:PHONE_NUMBER", 0x90005},
    {"IDENTIFIER:FAX_NUMBER", 0x90006},
    {"IDENTIFIER:PERSONAL_ID_NUM", 0x90007},
    {"IDENTIFIER:LATITUDE_LONGITUDE", 0x90008},
    {"IDENTIFIER:CREDIT_CARD_NUM", 0x90009},
    {"IDENTIFIER:MONEY", 0x9000A},
    {"IDENTIFIER:PERCENT", 0x9000B},
    {"IDENTIFIER:UTM", 0x9000C},
    {"IDENTIFIER:DISTANCE", 0x9000D},
    {"IDENTIFIER:NUMBER", 0x9000E},
    {"RELIGION", 0xA0000},
    {"NATIONALITY", 0xB0000},
    {"TITLE", 0xC0000},
    {"TWITTER_USERNAME", 0xD0000},
    {"HASHTAG", 0xE0000},
    {"PRODUCT", 0xF0000},
};

TEST(NeTypes, EveryEntryConvertsBothWays) {
  for (const auto& entry : kRegistry) {
    EXPECT_STREQ(QD_NE_Type_To_String(entry.code), entry.name);
    // Neither 0 nor 1, so a call that leaves the flag untouched fails the check below.
    int notFound = -1;
    EXPECT_EQ(QD_NE_String_To_Type(entry.name, &notFound), static_cast<int>(entry.code))
        << entry.name;
    EXPECT_EQ(notFound, 0) << entry.name;
    EXPECT_EQ(QD_NE_String_To_Type(entry.name), static_cast<int>(entry.code)) << entry.name;
  }
}

// Every code outside the table is "NONE": all major types with all
// subtypes up to 0x10FFFF, and the extremes.
TEST(NeTypes, CodesOutsideTheTableAreNone) {
  unsigned named = 0;
  for (unsigned code = 0; code <= 0x10FFFF; ++code) {
    if (std::string(QD_NE_Type_To_String(code)) != "NONE") ++named;
  }
  // Less one for the NONE row, which the scan does not count. As the test above finds the other
  // rows by name, equal counts mean that no further code in the range has one.
  EXPECT_EQ(named, sizeof kRegistry / sizeof kRegistry[0] - 1);
  for (unsigned code : {1u, 0x9000Fu, 0x100000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu})
    EXPECT_STREQ(QD_NE_Type_To_String(code), "NONE") << std::hex << code;
}

TEST(NeTypes, UnknownNamesGiveZeroAndTheFlag) {
  for (const char* name :
       {"person", "PERSON ", " PERSON", "PERS", "IDENTIFIER:", "TEMPORAL:DAY", ""}) {
    // The result 0 is also the code of "NONE", so only the flag tells an unknown name from that
    // one.
    int notFound = -1;
    EXPECT_EQ(QD_NE_String_To_Type(name, &notFound), 0) << name;
    EXPECT_EQ(notFound, 1) << name;
  }
  int notFound = -1;
  EXPECT_EQ(QD_NE_String_To_Type(nullptr, &notFound), 0);
  EXPECT_EQ(notFound, 1);
  EXPECT_EQ(QD_NE_String_To_Type("person"), 0); // no flag pointer: fine
}

} // namespace
