// The table-driven transliterator: the table engine's order of lookups, the
// tables' building, the token pipeline's spans, confidences and capacity.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/framework_fixtures.h"
#include "qd_kyt_environment.h"
#include "temp_dir.h"
#include "translit/simple_xlit_singleton.h"
#include "translit/transliterator.h"

namespace {

using kyttest::Domain;
using kyttest::U;
using qd::kyt::internal::KYTToken;
using qd::kyt::internal::SimpleXLitMappingTable;
using qd::kyt::internal::SimpleXLitSingleton;
using qd::kyt::internal::ustrMap;

// The null key ends a table, so this one has no rows; it fills the positions a test does not care
// about.
const SimpleXLitMappingTable kEmpty[] = {{nullptr, nullptr}};

// Rewrites tokens through the maps it is given and joins them with spaces.
class TableScheme : public qd::kyt::internal::Transliterator {
 public:
  explicit TableScheme(int targetScheme = 3)
      : Transliterator(Domain(215, 11, 1999), Domain(215, 11, targetScheme)) {}
  // Each token keeps its known flag through the mapping, which is what lets the caller find the
  // unknown tokens again in the output.
  void process(const std::vector<KYTToken>& input, unsigned,
               std::vector<KYTToken>& output) const override {
    for (const KYTToken& token : input) {
      output.push_back({map(token.text, initial, main, final, entire), token.known});
      // The separator is marked as known, so the span of an unknown token covers its own text and
      // not the space beside it.
      output.push_back({U(u" "), true});
    }
    // Removes the separator after the last token. The check matters for empty input, where
    // pop_back on an empty vector is undefined.
    if (!output.empty()) output.pop_back();
  }
  // Borrowed pointers to tables that must outlive the calls. Several tests set main alone or
  // nothing, so map has to take null as a missing table.
  const ustrMap* initial = nullptr;
  const ustrMap* main = nullptr;
  const ustrMap* final = nullptr;
  const ustrMap* entire = nullptr;
};

ustrMap Table(std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> rows) {
  ustrMap table;
  for (const auto& row : rows) {
    // A repeated key overwrites the earlier row, matching the last-row-wins rule tested for
    // SimpleXLitSingleton.
    table.entries[U(row.first)] = U(row.second);
    // maxKeyLength has to equal the longest key in units: for "ab" and "a" it is 2. Code that
    // fills entries by hand must keep it in step.
    if (row.first.size() > table.maxKeyLength) table.maxKeyLength = row.first.size();
  }
  return table;
}

class TransliteratorTest : public testing::Test {
 protected:
  void SetUp() override { env_.reset(qd::kyt::Environment::Get(false, root_.path().c_str())); }
  qdtest::TempDir root_;
  std::unique_ptr<qd::kyt::Environment> env_;
};

TEST_F(TransliteratorTest, MapTriesTheTablesInTheirOrder) {
  const ustrMap none;
  const ustrMap longest = Table({{u"ab", u"X"}, {u"a", u"Y"}});
  const ustrMap ab = Table({{u"a", u"Y"}, {u"b", u"B"}});
  // For "bab" the first "b" goes through the main table to "B", "a" gives "Y", and only the last
  // "b" meets this table and gives "Z".
  const ustrMap finalB = Table({{u"b", u"Z"}});
  // Applies when the key equals the whole token: "ab" gives "W", but "abab" falls back to the main
  // table and gives "YBYB".
  const ustrMap entire = Table({{u"ab", u"W"}});
  // Consulted once, at the start, with the longest key first: "aaba" takes "aa" as "J", and the
  // main table turns the remaining "ba" into "BY".
  const ustrMap initial = Table({{u"a", u"I"}, {u"aa", u"J"}});
  struct Case {
    const ustrMap* initial;
    const ustrMap* main;
    const ustrMap* final;
    const ustrMap* entire;
    std::u16string_view token;
    std::u16string_view want;
  } cases[] = {
      {&none, &none, &none, &none, u"abc", u"abc"},   // empty tables copy
      {&none, &longest, &none, &none, u"abc", u"Xc"}, // longest key first
      {&none, &ab, &finalB, &none, u"bab", u"BYZ"},   // FINAL only at the end
      {&none, &ab, &none, &entire, u"ab", u"W"},      // ENTIRE for the whole token
      {&none, &ab, &none, &entire, u"abab", u"YBYB"}, // but not inside one
      {&initial, &ab, &none, &none, u"aaba", u"JBY"}, // INITIAL once, longest
      {&initial, &ab, &none, &none, u"ba", u"BY"},    // only at the start
      {&none, &ab, &none, &none, u"", u""},
  };
  // The tables are passed to map directly, so the scheme's own pointers stay null here.
  TableScheme scheme;
  for (const Case& c : cases) {
    EXPECT_EQ(scheme.map(U(c.token), c.initial, c.main, c.final, c.entire), U(c.want))
        << std::string(c.token.begin(), c.token.end());
  }
}

TEST_F(TransliteratorTest, TransliterateReportsTheSpansOfUnknownTokens) {
  const ustrMap rows = Table({{u"abc", u"xyz"}, {u"def", u"uvw"}});
  TableScheme scheme;
  scheme.main = &rows;
  // The spans go in as offsets into the input and come back as offsets into the output. The gap of
  // three whitespace units shrinks to one space, so "def" at 6 to 9 becomes "uvw" at 4 to 7.
  std::vector<size_t> spans = {6, 9}; // def
  std::vector<qd_ustring> outputs;
  scheme.Transliterate(U(u"abc  \tdef"), 0, spans, outputs, false);
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0], U(u"xyz uvw"));
  EXPECT_EQ(spans, (std::vector<size_t>{4, 7}));
}

TEST_F(TransliteratorTest, EzafeJoinsAllButTheLastToken) {
  TableScheme scheme;
  std::vector<size_t> spans;
  std::vector<qd_ustring> outputs;
  // With the flag set, a kasra ending a token becomes "-e", except on the last token, which has
  // nothing to join to and keeps the mark.
  scheme.Transliterate(U(u"ab\u0650 cd\u0650"), 0, spans, outputs, true);
  // The second call adds to outputs instead of replacing it, hence the size of 2, and without the
  // flag each kasra stays.
  scheme.Transliterate(U(u"ab\u0650 cd\u0650"), 0, spans, outputs, false);
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[0], U(u"ab-e cd\u0650"));
  EXPECT_EQ(outputs[1], U(u"ab\u0650 cd\u0650"));
}

// Any scheme, not only the Arabic-script ones, makes the ezafe reading of a
// name with a token-final kasra as a second result of equal confidence.
TEST_F(TransliteratorTest, ATokenFinalKasraAddsTheEzafeReadingInAnyScheme) {
  const ustrMap rows = Table({{u"a", u"b"}});
  TableScheme scheme;
  scheme.main = &rows;
  qd::kyt::TranslatorResult* results[4] = {};
  const qd_ustring name = U(u"abc\u0650 cat");
  // The plain reading comes first and the ezafe reading second. They share the confidence, 0.5
  // each, where a single changed result gets 1.0.
  ASSERT_EQ(scheme.TranslateName(name.c_str(), 0, 0, 4, results), 2u);
  EXPECT_EQ(qd_ustring(results[0]->GetTranslatedName()), U(u"bbc\u0650 cbt"));
  EXPECT_EQ(qd_ustring(results[1]->GetTranslatedName()), U(u"bbc-e cbt"));
  EXPECT_DOUBLE_EQ(results[0]->GetOverallConfidence(), 0.5);
  EXPECT_DOUBLE_EQ(results[1]->GetOverallConfidence(), 0.5);
  // The loop covers the two unused slots too; they are null, and deleting null does nothing.
  for (qd::kyt::TranslatorResult* result : results) delete result;
}

TEST_F(TransliteratorTest, UndiacritisedTargetDropsAccentsBeforeSpansAreMeasured) {
  // Each "a" grows to three units and shrinks back once the target scheme 101 drops the accents.
  // Spans measured before that step would be {5, 9} instead of {3, 5}.
  const ustrMap rows = Table({{u"a", u"a\u0301\u0308"}});
  TableScheme scheme(101);
  scheme.main = &rows;
  std::vector<size_t> spans = {3, 5};
  std::vector<qd_ustring> outputs;
  scheme.Transliterate(U(u"xa ab"), 0, spans, outputs, false);
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0], U(u"xa ab"));
  EXPECT_EQ(spans, (std::vector<size_t>{3, 5}));
}

TEST_F(TransliteratorTest, ResultsCarryConfidenceAndRespectTheCapacity) {
  const ustrMap rows = Table({{u"a", u"b"}});
  TableScheme scheme;
  scheme.main = &rows;
  struct Case {
    std::u16string_view name;
    // The capacity limits how many results are written; with 0 the call must return 0 and leave
    // the array alone, so the loop skips the reads.
    unsigned capacity;
    unsigned count;
    std::u16string_view want;
    double confidence;
  } cases[] = {
      {u"cat", 4, 1, u"cbt", 1.0},
      {u"xyz", 4, 1, u"xyz", 0.0}, // unchanged output: no confidence
      {u"cat", 1, 1, u"cbt", 1.0},
      {u"cat", 0, 0, u"", 0.0},
  };
  for (const Case& c : cases) {
    qd::kyt::TranslatorResult* results[4] = {};
    const qd_ustring name = U(c.name);
    ASSERT_EQ(scheme.TranslateName(name.c_str(), 0, 0, c.capacity, results), c.count);
    if (c.count == 0) continue;
    EXPECT_EQ(qd_ustring(results[0]->GetTranslatedName()), U(c.want));
    EXPECT_DOUBLE_EQ(results[0]->GetOverallConfidence(), c.confidence);
    for (unsigned i = 0; i < c.count; ++i) delete results[i];
  }
}

TEST_F(TransliteratorTest, LowercaseChangesOnlyTheLowUnits) {
  // Of the three letters only the ASCII "B" changes: U+00C0 and U+0414 are capitals as well but
  // must stay. The text is changed in place.
  qd_ustring text = U(u"\u00C0B\u0414");
  qd::kyt::internal::Transliterator::lowercase(text);
  EXPECT_EQ(text, U(u"\u00C0b\u0414"));
}

TEST(SimpleXLitSingleton, BuildsOnceLastRowWinsAndRebuildsAfterFinalize) {
  // The key "a" occurs twice and its later row, "3", must win. The longest key, "abc", sets
  // maxKeyLength to 3.
  const SimpleXLitMappingTable first[] = {
      {u"a", u"1"}, {u"abc", u"2"}, {u"a", u"3"}, {nullptr, nullptr}};
  const SimpleXLitMappingTable other[] = {{u"z", u"9"}, {nullptr, nullptr}};
  SimpleXLitSingleton singleton;
  singleton.FullyInitialize(kEmpty, first, kEmpty, kEmpty);
  ASSERT_NE(singleton.mainMap(), nullptr);
  EXPECT_EQ(singleton.initialMap()->maxKeyLength, 0u);
  EXPECT_TRUE(singleton.initialMap()->entries.empty());
  EXPECT_EQ(singleton.mainMap()->maxKeyLength, 3u);
  EXPECT_EQ(singleton.mainMap()->entries.at(U(u"a")), U(u"3"));

  // Once built, the tables stay until Finalize: this call with other rows must have no effect, so
  // "z" is absent.
  singleton.FullyInitialize(kEmpty, other, kEmpty, kEmpty);
  EXPECT_EQ(singleton.mainMap()->entries.count(U(u"z")), 0u) << "a second build ignored";

  // Finalize drops the maps and the accessor returns null again, so a map pointer must not be kept
  // across it. The next FullyInitialize then builds from the new rows.
  singleton.Finalize();
  EXPECT_EQ(singleton.mainMap(), nullptr);
  singleton.FullyInitialize(kEmpty, other, kEmpty, kEmpty);
  EXPECT_EQ(singleton.mainMap()->entries.at(U(u"z")), U(u"9"));
}

} // namespace
