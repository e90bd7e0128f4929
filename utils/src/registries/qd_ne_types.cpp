/*
 * Converts named-entity types between numeric codes and names by scanning one constant table from
 * the top until its null name. The two directions fail differently: an unknown code becomes
 * "NONE", while an unknown name becomes 0 and sets an optional flag.
 */
#include "qd_ne_types.h"

#include <cstring>

namespace {

struct NamedType {
  const char* name;
  // The part above the low 16 bits is the main type, the low bits its subtype: TEMPORAL is 0x80000
  // and TEMPORAL:DATE is 0x80001.
  unsigned code;
};

// The registry, in its fixed order; ended by a null name.
const NamedType kTypes[] = {
    {"NONE", 0x00000},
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
    {nullptr, 0},
};

} // namespace

const char* QD_NE_Type_To_String(unsigned code) {
  for (const NamedType* t = kTypes; t->name; ++t) {
    if (t->code == code) return t->name;
  }
  return kTypes[0].name;
}

// "NONE" also returns 0, so only the flag separates it from an unknown or null name. The match is
// case-sensitive.
int QD_NE_String_To_Type(const char* name, int* notFound) {
  if (notFound) *notFound = 0;
  if (name) {
    for (const NamedType* t = kTypes; t->name; ++t) {
      if (std::strcmp(t->name, name) == 0) return static_cast<int>(t->code);
    }
  }
  if (notFound) *notFound = 1;
  return 0;
}
