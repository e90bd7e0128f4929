// The normalization tables against the Unicode Character Database on the
// machine, read here independently of the generator, for the code points of
// Unicode 4.0; and the counts the library documents for that version.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "normalization/lookup_tables.h"
#include "normalization/normalization_data.h"
#include "normalization/normalization_fixtures.h"
#include "unicode_character.h"

using namespace qd::unicode::internal::normalization_data;
using normalization_fixtures::AssignedIn40;
using normalization_fixtures::ParseCodePoints;
using normalization_fixtures::Text;

namespace {

// What UnicodeData.txt says, indexed by code point. A code point never filled in keeps class 0 and
// no mapping. The two maps hold mappings as the file gives them, one step deep; a code point with
// a mapping is in exactly one of them.
struct Ucd {
  std::vector<unsigned char> classes = std::vector<unsigned char>(0x110000);
  std::vector<bool> decomposes = std::vector<bool>(0x110000);
  std::map<unsigned, Text> canonical, compatibility;
};

const Ucd& ucd() {
  // Read once, on the first call, and shared by the tests that compare against it.
  static const Ucd u = [] {
    Ucd u;
    qdtest::ForEachUcdRecord("UnicodeData.txt", [&](const qdtest::UcdRecord& r) {
      const unsigned cls = std::stoul(r.fields[3]);
      const std::string& d = r.fields[5];
      for (unsigned c = r.first; c <= r.last; ++c) {
        // Code points outside Unicode 4.0 keep the defaults, so the comparison over the whole code
        // space also requires the tables to hold nothing for them.
        if (!AssignedIn40()[c]) continue;
        u.classes[c] = static_cast<unsigned char>(cls);
        if (d.empty()) continue;
        u.decomposes[c] = true;
        // A compatibility mapping starts with a tag in angle brackets; the `+ 2` steps over the
        // closing bracket and the space after it. A mapping without a tag is canonical.
        if (d[0] == '<')
          u.compatibility[c] = ParseCodePoints(d.substr(d.find('>') + 2));
        else
          u.canonical[c] = ParseCodePoints(d);
      }
    });
    return u;
  }();
  return u;
}

// Needs c in U+AC00..U+D7A3. Each leading consonant covers 588 syllables (21 vowels by 28 trailing
// forms). For U+D4DB, s is 10459: 10459 / 588 = 17, the remainder 463 / 28 = 16, and 10459 % 28 =
// 15, giving U+1111 U+1171 U+11B6. A remainder of 0 means no trailing consonant, as in U+AC00.
Text hangul_jamo(unsigned c) {
  unsigned s = c - 0xAC00;
  Text t = {0x1100 + s / 588, 0x1161 + s % 588 / 28};
  if (s % 28 != 0) t.push_back(0x11A7 + s % 28);
  return t;
}

// Applies mappings until none is left.
Text full_decomposition(unsigned c, bool compatibility) {
  // Syllables decompose by arithmetic; UnicodeData.txt lists no mappings for them.
  if (c >= 0xAC00 && c <= 0xD7A3) return hangul_jamo(c);
  auto it = ucd().canonical.find(c);
  // The compatibility map is consulted only on request. U+1E9B maps canonically to U+017F U+0307;
  // the canonical form stops there, while the compatibility form goes on to turn U+017F into 's'.
  if (it == ucd().canonical.end() && compatibility) {
    it = ucd().compatibility.find(c);
    if (it == ucd().compatibility.end()) return {c};
  } else if (it == ucd().canonical.end()) {
    return {c};
  }
  Text out;
  // U+01D5 gives U+00DC U+0304, and U+00DC in turn gives U+0055 U+0308. Parts are joined in order,
  // without sorting marks by class.
  for (unsigned m : it->second) {
    Text part = full_decomposition(m, compatibility);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

// An entry is a length word followed by that many code points. The index must be a real one, not
// kNoDecomposition.
Text pool_entry(unsigned index) {
  const unsigned* d = decomposition_table_strings + index;
  return Text(d + 1, d + 1 + d[0]);
}

} // namespace

TEST(NormalizationData, CountsOfUnicode40) {
  const NormalizationCounts& n = kNormalizationCounts;
  EXPECT_EQ(n.nonzero_classes, 352u);
  EXPECT_EQ(n.canonical, 1926u);
  EXPECT_EQ(n.compatibility, 3298u);
  EXPECT_EQ(n.pool_words, 13556u);
  EXPECT_EQ(n.first_compatibility, 0x1435u);
  EXPECT_EQ(n.composites, 917u);

  // The same counts, taken from the tables themselves.
  unsigned classes = 0, canonical = 0, compatibility = 0, words = 0, last_canonical = 0;
  for (unsigned c = 0; c <= 0x10FFFF; ++c) {
    if (CombiningClass(c) != 0) ++classes;
    unsigned i = DecompositionIndex(c);
    if (i == kNoDecomposition) continue;
    // The length word counts too: U+01D5, with three code points, adds 4.
    words += 1 + decomposition_table_strings[i];
    // `i` is the length word and `i + 1` the first code point, which is what first_compatibility
    // (0x1435, or 5173) is measured against. The last canonical entry, at 5171, has its code point
    // at 5172 and so falls below it.
    if (i + 1 < n.first_compatibility) {
      ++canonical;
      last_canonical = std::max(last_canonical, i);
    } else {
      ++compatibility;
    }
  }
  EXPECT_EQ(classes, 352u);
  EXPECT_EQ(canonical, 1926u);
  EXPECT_EQ(compatibility, 3298u);
  EXPECT_EQ(words, 13556u);
  EXPECT_EQ(last_canonical, 5171u);
  EXPECT_EQ(composition_table.Count(), 917u);
  const CompositionEntry* e = composition_table.Entries();
  EXPECT_EQ(std::make_tuple(e[0].key.low, e[0].key.high, e[0].value),
            std::make_tuple(0x003Cu, 0x0338u, 0x226Eu));
  EXPECT_EQ(std::make_tuple(e[916].key.low, e[916].key.high, e[916].value),
            std::make_tuple(0x30FDu, 0x3099u, 0x30FEu));
}

TEST(NormalizationData, ClassesAndDecompositionsMatchTheUcd) {
  for (unsigned c = 0; c <= 0x10FFFF; ++c) {
    ASSERT_EQ(CombiningClass(c), ucd().classes[c]) << std::hex << c;
    const unsigned i = DecompositionIndex(c);
    if (!ucd().decomposes[c]) {
      ASSERT_EQ(i, kNoDecomposition) << std::hex << c;
      continue;
    }
    ASSERT_NE(i, kNoDecomposition) << std::hex << c;
    const bool canonical = ucd().canonical.count(c) != 0;
    const bool compatibility = !canonical;
    // An entry's place in the pool is what tells canonical from compatibility.
    ASSERT_EQ(i + 1 < kNormalizationCounts.first_compatibility, canonical) << std::hex << c;
    ASSERT_EQ(pool_entry(i), full_decomposition(c, compatibility)) << std::hex << c;
  }
  // Beyond the code space there is nothing.
  for (unsigned c : {0x110000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    EXPECT_EQ(CombiningClass(c), 0u);
    EXPECT_EQ(DecompositionIndex(c), kNoDecomposition);
  }
}

TEST(NormalizationData, CompositesAreTheNonExcludedPairs) {
  std::set<unsigned> excluded;
  qdtest::ForEachUcdRecord("CompositionExclusions.txt", [&](const qdtest::UcdRecord& r) {
    for (unsigned c = r.first; c <= r.last; ++c) excluded.insert(c);
  });
  std::set<std::tuple<unsigned, unsigned, unsigned>> expected;
  std::set<unsigned> dropped_for_first_class;
  for (const auto& [c, m] : ucd().canonical) {
    // Only one-step pairs compose. This drops singletons such as U+212B, listed exclusions such as
    // U+0958, and composites that are marks themselves, such as U+0344.
    if (m.size() != 2 || excluded.count(c) || ucd().classes[c] != 0) continue;
    // These composites have class 0 but begin with a mark, so they are left out although the
    // exclusions file does not list them.
    if (ucd().classes[m[0]] != 0) {
      dropped_for_first_class.insert(c);
      continue;
    }
    expected.insert({m[0], m[1], c});
  }
  EXPECT_EQ(dropped_for_first_class, (std::set<unsigned>{0x0F73, 0x0F75, 0x0F81}));
  std::set<std::tuple<unsigned, unsigned, unsigned>> table;
  std::set<unsigned> class0_seconds;
  for (unsigned k = 0; k < composition_table.Count(); ++k) {
    const CompositionEntry& e = composition_table.Entries()[k];
    table.insert({e.key.low, e.key.high, e.value});
    // Strictly ascending keys also rule out a pair stored twice.
    if (k > 0) {
      EXPECT_TRUE(composition_table.Entries()[k - 1].key < e.key);
    }
    EXPECT_EQ(Compose(e.key.low, e.key.high), e.value);
    CharacterCategory cat = UnicodeCharacter::GetCharacterCategory(e.key.high);
    EXPECT_TRUE(cat == kCategoryMn || cat == kCategoryMc) << std::hex << e.key.high;
    // Second characters of class 0 still compose with the one before, as U+0B47 U+0B3E does to
    // U+0B4B, so class 0 alone does not mark a place where composition cannot reach back.
    if (CombiningClass(e.key.high) == 0) class0_seconds.insert(e.key.high);
    EXPECT_NE(Properties(e.key.low) & kFirstOfComposite, 0u);
    EXPECT_NE(Properties(e.key.high) & kSecondOfComposite, 0u);
  }
  EXPECT_EQ(table, expected);
  EXPECT_EQ(class0_seconds,
            (std::set<unsigned>{0x09BE, 0x09D7, 0x0B3E, 0x0B56, 0x0B57, 0x0BBE, 0x0BD7, 0x0CC2,
                                0x0CD5, 0x0CD6, 0x0D3E, 0x0D57, 0x0DCF, 0x0DDF, 0x102E}));
  // Compose answers 0 for a pair with no composite.
  EXPECT_EQ(Compose(0x0041, 0x0042), 0u);
  EXPECT_EQ(Compose(0x0915, 0x093C), 0u); // U+0958 is excluded
}

TEST(LookupTables, SparseTableBisects) {
  using Entry = SparseTable<unsigned, int>::Entry;
  const Entry entries[] = {{2, 20}, {5, 50}, {9, 90}};
  const SparseTable<unsigned, int> table(-1, entries, 3);
  const SparseTable<unsigned, int> empty(-1, entries, 0);
  // The keys fall on, between, below and above the entries; the table with a count of 0 must miss
  // them all.
  for (unsigned key = 0; key < 12; ++key) {
    const int expected = key == 2 ? 20 : key == 5 ? 50 : key == 9 ? 90 : -1;
    int value = 0;
    EXPECT_EQ(table.Lookup(key, value), expected != -1) << key;
    if (expected != -1) {
      EXPECT_EQ(value, expected);
    }
    EXPECT_EQ(table.LookupWithDefault(key), expected) << key;
    unsigned long wide = 0;
    EXPECT_EQ(table.LookupUnsignedLong(key, wide), expected != -1);
    EXPECT_FALSE(empty.Lookup(key, value));
    EXPECT_EQ(empty.LookupWithDefault(key), -1);
  }
}

TEST(LookupTables, RangeTableRanges) {
  const unsigned short values[] = {0, 7, 0, 9, 0};
  // Missing value 0, first key 100, five values: key 101 reads values[1]. A stored 0 equals the
  // missing value, so keys 100 and 104 are not found although they lie inside the range.
  const RangeTable<unsigned int, unsigned short> table(0, 100, 5, values);
  struct Case {
    unsigned key;
    bool found;
    unsigned short value;
  } cases[] = {{99, false, 0},  {100, false, 0}, {101, true, 7},         {103, true, 9},
               {104, false, 0}, {105, false, 0}, {0xFFFFFFFFu, false, 0}};
  for (const Case& t : cases) {
    unsigned short v = 0;
    EXPECT_EQ(table.Lookup(t.key, v), t.found) << t.key;
    EXPECT_EQ(table.LookupWithDefault(t.key), t.value) << t.key;
  }
  // The bounds skip missing values at either end, hence 101 and 103 rather than 100 and 104.
  EXPECT_EQ(table.SmallestIndex(), 101);
  EXPECT_EQ(table.LargestIndex(), 103);
  const unsigned short none[] = {0, 0};
  const RangeTable<unsigned int, unsigned short> blank(0, 5, 2, none);
  // With nothing but missing values both bounds are 0, not the first key 5.
  EXPECT_EQ(blank.SmallestIndex(), 0);
  EXPECT_EQ(blank.LargestIndex(), 0);
  EXPECT_EQ(blank.GetMissingValue(), 0);
}
