// Character tables generated from the Unicode Character Database by
// tools/gen_regex_tables.py (see that script for the versions used).
#ifndef QD_VXPCORE_REGEX_UNICODE_TABLES_H
#define QD_VXPCORE_REGEX_UNICODE_TABLES_H

namespace qd::vxpcore::internal {

struct RegRange {
  unsigned short first;
  unsigned short last;
};

// A set of characters: ranges plus single characters (a single character
// may repeat the start of a range).
struct RegCharTable {
  const char* name;
  const RegRange* ranges;
  int nranges;
  const unsigned short* chars;
  int nchars;
};

// POSIX classes built from Unicode data.
extern const RegCharTable alphaClassTable;
extern const RegCharTable digitClassTable;
extern const RegCharTable graphClassTable;
extern const RegCharTable lowerClassTable;
extern const RegCharTable upperClassTable;
extern const RegCharTable punctClassTable;

// General categories, then scripts, in lookup order.
extern const RegCharTable PropertiesTable[];
extern const int PropertiesTableSize;

// Simple case mappings by high byte, then low byte; 0 when none.
extern const unsigned short* const to_lowercase_table_table[256];
extern const unsigned short* const to_uppercase_table_table[256];

} // namespace qd::vxpcore::internal

#endif
