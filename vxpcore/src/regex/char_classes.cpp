// Class lookup. Every class is the union of at most two character tables:
// the Unicode property classes are one generated table each, the POSIX
// classes combine generated tables (alpha, digit, ...) with small fixed ones
// (space, cntrl, ...). "alnum" is alpha plus digit and "print" is graph plus
// the space character. The lookup sizes the compiler's vector for the whole
// union and copies the tables in.
#include "regex/char_classes.h"

#include "regex/char_names.h"
#include "regex/unicode_tables.h"

namespace qd::vxpcore::internal {

const char* const classNames[] = {
    "alnum", "alpha", "ascii", "blank", "cntrl", "digit",  "graph",
    "lower", "print", "punct", "space", "upper", "xdigit",
};
const int classNamesSize = sizeof(classNames) / sizeof(classNames[0]);

namespace {

const RegRange asciiRanges[] = {{0x0000, 0x007F}};
const RegCharTable asciiTable = {"ascii", asciiRanges, 1, nullptr, 0};

const unsigned short blankChars[] = {0x0009, 0x0020};
const RegCharTable blankTable = {"blank", nullptr, 0, blankChars, 2};

const RegRange cntrlRanges[] = {{0x0000, 0x001F}, {0x007F, 0x009F}};
const RegCharTable cntrlTable = {"cntrl", cntrlRanges, 2, nullptr, 0};

const RegRange spaceRanges[] = {{0x0009, 0x000D}, {0x2000, 0x200B}};
const unsigned short spaceChars[] = {0x0020, 0x00A0, 0x1680, 0x2028, 0x2029, 0x202F, 0x3000};
const RegCharTable spaceTable = {"space", spaceRanges, 2, spaceChars, 7};

const RegRange xdigitRanges[] = {{0x0030, 0x0039}, {0x0041, 0x0046}, {0x0061, 0x0066}};
const RegCharTable xdigitTable = {"xdigit", xdigitRanges, 3, nullptr, 0};

// The space character alone, which print adds to graph.
const unsigned short spaceCharOnly[] = {0x0020};
const RegCharTable spaceCharTable = {"space character", nullptr, 0, spaceCharOnly, 1};

struct ClassParts {
  const RegCharTable* first;
  const RegCharTable* second; // null when the class is one table
};

// In the order of classNames.
ClassParts posix_parts(int index) {
  switch (index) {
  case 0: return {&alphaClassTable, &digitClassTable};
  case 1: return {&alphaClassTable, nullptr};
  case 2: return {&asciiTable, nullptr};
  case 3: return {&blankTable, nullptr};
  case 4: return {&cntrlTable, nullptr};
  case 5: return {&digitClassTable, nullptr};
  case 6: return {&graphClassTable, nullptr};
  case 7: return {&lowerClassTable, nullptr};
  case 8: return {&graphClassTable, &spaceCharTable};
  case 9: return {&punctClassTable, nullptr};
  case 10: return {&spaceTable, nullptr};
  case 11: return {&upperClassTable, nullptr};
  default: return {&xdigitTable, nullptr};
  }
}

void copy_table(RegCompiler* v, RegCharVec* cv, const RegCharTable* table) {
  for (int i = 0; i < table->nranges; i++) {
    addrange(v, cv, table->ranges[i].first, table->ranges[i].last);
  }
  for (int i = 0; i < table->nchars; i++) addchr(v, cv, table->chars[i]);
}

RegCharVec* fill(RegCompiler* v, ClassParts parts) {
  int nchrs = parts.first->nchars + (parts.second ? parts.second->nchars : 0);
  int nranges = parts.first->nranges + (parts.second ? parts.second->nranges : 0);
  RegCharVec* cv = getcvec(v, nchrs, nranges);
  if (cv == nullptr) return nullptr;
  copy_table(v, cv, parts.first);
  if (parts.second != nullptr) copy_table(v, cv, parts.second);
  return cv;
}

} // namespace

RegCharVec* cclass(RegCompiler* v, const unsigned short* start, const unsigned short* end,
                   bool icase) {
  if (end <= start) {
    seterr(v, REG_ECTYPE);
    return nullptr;
  }
  for (int i = 0; i < PropertiesTableSize; i++) {
    if (units_equal(start, end, PropertiesTable[i].name)) {
      return fill(v, {&PropertiesTable[i], nullptr});
    }
  }
  if (icase && (units_equal(start, end, "lower") || units_equal(start, end, "upper"))) {
    return fill(v, posix_parts(1));
  }
  for (int i = 0; i < classNamesSize; i++) {
    if (units_equal(start, end, classNames[i])) return fill(v, posix_parts(i));
  }
  seterr(v, REG_ECTYPE);
  return nullptr;
}

} // namespace qd::vxpcore::internal
