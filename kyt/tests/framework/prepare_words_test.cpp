// Word preparation and the translators' string helpers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/framework_fixtures.h"
#include "framework/prepare_words.h"
#include "framework/string_helpers.h"
#include "qd_kyt_exceptions.h"

namespace {

using kyttest::U;
namespace ki = qd::kyt::internal;

// Runs each literal through U and keeps the order, so a whole expected list can be compared by one
// EXPECT_EQ. An empty list gives an empty vector, which the split cases below use to mean no
// fields.
std::vector<qd_ustring> Us(std::initializer_list<std::u16string_view> items) {
  std::vector<qd_ustring> out;
  for (auto item : items) out.push_back(U(item));
  return out;
}

struct PrepareCase {
  std::u16string_view text;
  bool splitHyphens;
  // Expected return value. It is false for a text without words, and also when a word folds to
  // nothing: the lone U+0301 case returns false although both words, the second one empty, are
  // still delivered.
  bool result;
  std::vector<std::u16string_view> words, raw;
  // Half-open offsets in units of the input text. In "Abdal-Rahman" the pairs {0, 5} and {6, 12}
  // leave out the hyphen at 5, and folding a word does not change its extent.
  std::vector<std::pair<int, int>> extents;
};

TEST(PrepareWords, Cases) {
  // With splitHyphens a hyphen divides a word unless it closes an article that starts the word.
  // "Al-Sayyid" therefore stays whole, while "Abdal-Rahman" is divided because its "al" follows a
  // letter, and "O'al-x" because its "al" follows an apostrophe. Without the flag "Jean-Paul"
  // stays one word.
  const PrepareCase cases[] = {
      {u"  M\u00FCller\tAl-Sayyid",
       true,
       true,
       {u"muller", u"al-sayyid"},
       {u"M\u00FCller", u"Al-Sayyid"},
       {{2, 8}, {9, 18}}},
      {u"  M\u00FCller\tAl-Sayyid",
       false,
       true,
       {u"muller", u"al-sayyid"},
       {u"M\u00FCller", u"Al-Sayyid"},
       {{2, 8}, {9, 18}}},
      {u"Abdal-Rahman",
       true,
       true,
       {u"abdal", u"rahman"},
       {u"Abdal", u"Rahman"},
       {{0, 5}, {6, 12}}},
      {u"Abd ash-Shakur",
       true,
       true,
       {u"abd", u"ash-shakur"},
       {u"Abd", u"ash-Shakur"},
       {{0, 3}, {4, 14}}},
      {u"Jean-Paul", true, true, {u"jean", u"paul"}, {u"Jean", u"Paul"}, {{0, 4}, {5, 9}}},
      {u"Jean-Paul", false, true, {u"jean-paul"}, {u"Jean-Paul"}, {{0, 9}}},
      {u"Nasr ad-Din el-Amin",
       true,
       true,
       {u"nasr", u"ad-din", u"el-amin"},
       {u"Nasr", u"ad-Din", u"el-Amin"},
       {{0, 4}, {5, 11}, {12, 19}}},
      {u"O'al-x",
       true,
       true,
       {u"o'al", u"x"},
       {u"O'al", u"x"},
       {{0, 4}, {5, 6}}}, // apostrophe before
      {u"\r\nA\r\nB \x0B\f", true, true, {u"a", u"b"}, {u"A", u"B"}, {{2, 3}, {5, 6}}},
      {u"", true, false, {}, {}, {}},
      {u" \t\r\n ", true, false, {}, {}, {}},
      {u"Jos\u00E9 \u0301",
       true,
       false,
       {u"jose", u""},
       {u"Jos\u00E9", u"\u0301"},
       {{0, 4}, {5, 6}}},
      {u"\u0132sbrand", true, true, {u"wsbrand"}, {u"\u0132sbrand"}, {{0, 7}}},
      {u"Ren\u00E9e \u00FFVES",
       true,
       true,
       {u"renee", u"\u00FFves"},
       {u"Ren\u00E9e", u"\u00FFVES"},
       {{0, 5}, {6, 10}}},
      {u"\u0391\u03B8\u03AE\u03BD\u03B1 \u00C9",
       true,
       true,
       {u"\u0391\u03B8\u03AE\u03BD\u03B1", u"e"},
       {u"\u0391\u03B8\u03AE\u03BD\u03B1", u"\u00C9"},
       {{0, 5}, {6, 7}}},
  };
  for (const auto& c : cases) {
    // The stale entries prove that the call replaces what the vectors held; if it appended, every
    // comparison below would fail.
    std::vector<qd_ustring> words = Us({u"stale"}), raw = Us({u"stale"});
    std::vector<ki::_qd_PWExtentPair> extents(1, {7, 7});
    const bool result = ki::PrepareWords(U(c.text), words, &raw, &extents, c.splitHyphens);
    // Each unit is narrowed to one char, so a name beyond ASCII is garbled in this label. The
    // comparisons themselves work on the full units.
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(result, c.result);
    std::vector<qd_ustring> expectedWords, expectedRaw;
    for (auto w : c.words) expectedWords.push_back(U(w));
    for (auto w : c.raw) expectedRaw.push_back(U(w));
    EXPECT_EQ(words, expectedWords);
    EXPECT_EQ(raw, expectedRaw);
    // The extents are copied into pairs because the expected values are pairs, which compare by
    // value.
    std::vector<std::pair<int, int>> got;
    for (const auto& e : extents) got.emplace_back(e.start, e.end);
    EXPECT_EQ(got, c.extents);
    // Without raw words and extents the words are the same.
    std::vector<qd_ustring> alone;
    // Raw words and extents are optional outputs: null for both must change neither the return
    // value nor the folded words.
    EXPECT_EQ(ki::PrepareWords(U(c.text), alone, nullptr, nullptr, c.splitHyphens), c.result);
    EXPECT_EQ(alone, expectedWords);
  }
}

// The article is matched in either case. The assimilated forms also need the right letter after
// the hyphen: "as-sayyid" matches and "as-tayyid" does not, and "ash-" needs "sh" after it, so
// "ash-s" gives 0. Just before the index a small letter, a backquote or an apostrophe prevents a
// match, while a capital or a digit does not.
TEST(PrepareWords, ArticlePrefix) {
  const struct {
    std::u16string_view text;
    // The length counts the hyphen, so "al-" is 3 and "ash-" is 4; 0 means that no article starts
    // at the index.
    size_t index, length;
  } cases[] = {
      {u"al-x", 0, 3},       {u"El-x", 0, 3},      {u"as-sayyid", 0, 3}, {u"as-tayyid", 0, 0},
      {u"ash-shakur", 0, 4}, {u"ath-thani", 0, 4}, {u"ash-sakur", 0, 0}, {u"ash-s", 0, 0},
      {u"bal-x", 1, 0},      {u"Bal-x", 1, 3},     {u"1al-x", 1, 3},     {u"`al-x", 1, 0},
      {u"'al-x", 1, 0},      {u"al", 0, 0},        {u"al-", 3, 0},       {u"al\u00E9", 0, 0},
      {u"il-x", 0, 0},       {u"ad-d", 0, 3},
  };
  for (const auto& c : cases) {
    const qd_ustring text = U(c.text);
    // For "al-" the index 3 equals the size, so the function must check the bound before it reads
    // a unit.
    EXPECT_EQ(ki::article_prefix(text.data(), text.size(), c.index), c.length)
        << std::string(c.text.begin(), c.text.end()) << " at " << c.index;
  }
}

TEST(PrepareWords, AssessAndDeDiacritize) {
  const struct {
    std::u16string_view text;
    // 1 means there is nothing to fold, as for the empty text; 2 means that folding leaves plain
    // text; 0 means that some unit cannot be folded, such as U+00FF or a Cyrillic letter.
    int assessment;
    std::u16string_view plain;
  } cases[] = {
      {u"", 1, u""},
      {u"abc", 1, u"abc"},
      {u"M\u00FCller", 2, u"Muller"},
      {u"e\u0301", 2, u"e"},
      {u"\u2018Ali\u02BC", 2, u"`Ali`"},
      {u"\u00FF", 0, u"\u00FF"},
      {u"\u00E9\u0416", 0, u"e\u0416"},
  };
  for (const auto& c : cases) {
    const qd_ustring text = U(c.text);
    EXPECT_EQ(ki::AssessLatinDiacritization(text.data(), static_cast<unsigned>(text.size())),
              c.assessment);
    // The buffer has the size of the input, since no case here grows. The function writes into it
    // and returns the length used, and resize then cuts the rest: "e" with U+0301 goes from two
    // units to one.
    qd_ustring out(text.size(), 0);
    out.resize(ki::DeDiacritizeString(text.data(), static_cast<unsigned>(text.size()), &out[0]));
    EXPECT_EQ(out, U(c.plain));
  }
}

// The text is cut where Arabic and other units meet. U+200C stays inside its Arabic run, and a
// space belongs to the other side, which gives " 12" with its leading space.
TEST(StringHelpers, SimpleArabicTokenize) {
  const struct {
    std::u16string_view text;
    std::vector<std::u16string_view> pieces;
    std::vector<bool> arabic;
  } cases[] = {
      {u"Ali \u0639\u0644\u064A", {u"Ali ", u"\u0639\u0644\u064A"}, {false, true}},
      {u"\u0645\u200C\u06CC 12\u0628",
       {u"\u0645\u200C\u06CC", u" 12", u"\u0628"},
       {true, false, true}},
      {u"", {}, {}},
  };
  for (const auto& c : cases) {
    // Unlike PrepareWords, this call appends: the entries already present must survive, and pieces
    // and flags must grow together so that equal indices still belong together.
    std::vector<qd_ustring> pieces = Us({u"kept"});
    std::vector<bool> arabic = {true};
    ki::qd_simple_ar_tokenize(U(c.text), pieces, arabic);
    std::vector<qd_ustring> expected = Us({u"kept"});
    for (auto p : c.pieces) expected.push_back(U(p));
    std::vector<bool> expectedFlags = {true};
    expectedFlags.insert(expectedFlags.end(), c.arabic.begin(), c.arabic.end());
    EXPECT_EQ(pieces, expected);
    EXPECT_EQ(arabic, expectedFlags);
  }
}

TEST(StringHelpers, TrimmingAndTitles) {
  // Only spaces are trimmed, so the tab stops the trimming at the front and stays.
  EXPECT_EQ(ki::trimSpace(U(u"  \tab c  ")), U(u"\tab c"));
  EXPECT_EQ(ki::trimSpace(U(u"   ")), U(u""));
  EXPECT_EQ(ki::trimSpace(U(u"")), U(u""));
  // Digits go from any position, not just the ends, but only the ASCII ones: U+0661 stays.
  EXPECT_EQ(ki::trimDigits(U(u"a1b23\u0661")), U(u"ab\u0661"));
  // The marks U+064E to U+0652 are removed; their neighbours U+064B and U+0653 mark the two ends
  // of the range and stay.
  EXPECT_EQ(ki::stripHarakat(U(u"\u0628\u064B\u064E\u064F\u0650\u0651\u0652\u0653")),
            U(u"\u0628\u064B\u0653"));
  EXPECT_EQ(ki::getTitle(Us({u"x", u"Dr^"})), U(u"Dr"));
  // The first marked word wins, and its first letter is capitalised.
  EXPECT_EQ(ki::getTitle(Us({u"dr^", u"Mr^"})), U(u"Dr"));
  EXPECT_EQ(ki::getTitle(Us({u"^dr"})), U(u"^d")); // the last unit goes, whatever it is
  EXPECT_EQ(ki::getTitle(Us({u"x", u"y"})), U(u""));
  // A lone caret loses its one unit, so the result equals that of a list without a title.
  EXPECT_EQ(ki::getTitle(Us({u"^"})), U(u""));
}

TEST(StringHelpers, Splits) {
  // Leading, trailing and doubled separators yield no empty fields, so the position of a field
  // cannot be recovered from the result.
  EXPECT_EQ(ki::split(U(u"/a//b/"), '/'), Us({u"a", u"b"}));
  EXPECT_EQ(ki::split(U(u"abc"), '/'), Us({u"abc"}));
  EXPECT_EQ(ki::split(U(u""), '/'), Us({}));
  EXPECT_EQ(ki::split(U(u"///"), '/'), Us({}));

  // The whole delimiter string must match, and the leftmost match is taken. In "a, b,, c" the
  // first comma after "b" has no space behind it, so it stays in the field "b,"; in "a:::b" the
  // third colon is left over for ":b".
  const struct {
    const char* text;
    const char* delimiter;
    std::vector<std::string> fields;
  } cases[] = {
      {"a, b,, c", ", ", {"a", "b,", "c"}},
      {"::a::b::", "::", {"a", "b"}},
      {"a:::b", "::", {"a", ":b"}},
      {"", ",", {}},
      {"abc", ",", {"abc"}},
  };
  for (const auto& c : cases) {
    // This overload clears its output first, which the stale entry would reveal.
    std::vector<std::string> fields = {"stale"};
    ki::split(c.text, c.delimiter, fields);
    EXPECT_EQ(fields, c.fields) << c.text;
  }
  std::vector<std::string> fields;
  // An empty delimiter would match everywhere without moving on, so it is refused with an
  // exception.
  EXPECT_THROW(ki::split("abc", "", fields), qd::kyt::TranslatorComputationException);
}

TEST(StringHelpers, NumbersAndUtf8) {
  const struct {
    const char* text;
    // The prefix picks the base: "0x10" is 16 and "010" is octal 8. Reading stops at the first
    // unit that does not fit, and text without a number gives 0, which a caller cannot tell from a
    // real zero.
    size_t value;
  } cases[] = {{"0x10", 16}, {"010", 8}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"  42", 42}};
  for (const auto& c : cases) EXPECT_EQ(ki::parseSizeT(c.text), c.value) << c.text;

  // The four-byte sequence becomes U+1D400, which takes two units, 0xD835 and 0xDC00.
  EXPECT_EQ(ki::qd_strtoustr("M\xC3\xBCller \xF0\x9D\x90\x80"), U(u"M\u00FCller \U0001D400"));
  // The explicit length 5 puts a zero byte inside the string; the conversion stops there and drops
  // "cd".
  EXPECT_EQ(ki::qd_strtoustr(std::string("ab\0cd", 5)), U(u"ab"));
  EXPECT_EQ(ki::qd_strtoustr(""), U(u""));
}

TEST(StringHelpers, BaseAlloc) {
  void* block = ki::BaseAlloc::Create(64);
  ASSERT_NE(block, nullptr);
  // Writing the last byte checks that the full 64 bytes are usable.
  static_cast<char*>(block)[63] = 1;
  // Destroy receives the same size that Create was given, also for the empty block below.
  ki::BaseAlloc::Destroy(block, 64);
  ki::BaseAlloc::Destroy(ki::BaseAlloc::Create(0), 0);
}

} // namespace
