// Character classes, the routing of raw tokens to the special-token
// analyses, the numeric normalisation and the spelling normalisation of
// the generic Arabic analyzer.
#include <unicode/uchar.h>

#include <gtest/gtest.h>

#include <set>

#include "arabic_morph/arab_char_classes.h"
#include "arabic_morph_fixtures.h"

namespace {

using namespace arabic_morph_test;
using arab::analysis_result;
using arab::MorphAnalyzer;

// Gives every generic role codes of its own, so that a record built from
// the wrong role shows.
class RoleAnalyzer : public TestAnalyzer {
 public:
  RoleAnalyzer() : TestAnalyzer(nullptr, nullptr) {}
  // Role 7 gets part of speech 0x0607 here and category 107 below, so a wrong role or a swap of
  // the two codes changes the number.
  uint16_t GetSpecificPOS(ARAB_GenericID id) const override {
    return static_cast<uint16_t>(0x0600 + id);
  }
  uint16_t GetSpecificCAT(ARAB_GenericID id) const override {
    return static_cast<uint16_t>(100 + id);
  }
  // Makes class bits 0x01 and 0x02 the letters that send a token to the pipeline; U+0698, of class
  // 0x08, is therefore treated as another script.
  unsigned GetSpecificLangChar(ARAB_GenericID id) const override {
    return id == ARAB_LETTER_CLASSES ? 0x03 : 0;
  }
  // Replaces the Arabic pipeline with a stub that adds one result and one variant, so the tests
  // see whether it was reached, with which classes, and what the caller does with its variants.
  void handle_arab_token(const uint16_t*, std::vector<analysis_result>& results,
                         std::vector<qd_ustring>& variants, unsigned classes, bool) const override {
    analysis_result r;
    r.user_tag = static_cast<int32_t>(classes); // marks the pipeline's result
    results.push_back(r);
    variants.push_back(Q(u"variant"));
  }
};

// Several cases sit on either side of a border, where a slip in a range would show: U+0655 is 0x02
// and U+0656 is 0x80, U+FF65 is 0x20 and U+FF66 has no class.
TEST(ArabicTokenClasses, ClassesOfTheTable) {
  const struct {
    char16_t unit;
    unsigned classes;
  } cases[] = {
      {u'\u0621', 0x01}, {u'\u0623', 0x02}, {u'\u0627', 0x02}, {u'\u064A', 0x01}, {u'\u064B', 0x02},
      {u'\u0655', 0x02}, {u'\u0656', 0x80}, {u'\u0660', 0x04}, {u'\u06F9', 0x04}, {u'\u0698', 0x08},
      {u'\u06C3', 0x08}, {u'0', 0x10},      {u'\uFF19', 0x10}, {u'!', 0x20},      {u'$', 0x00},
      {u'a', 0x00},      {u'\u0640', 0x20}, {u'\u06D2', 0x40}, {u'\u06D3', 0x40}, {u'\uFF65', 0x20},
      {u'\uFF66', 0x00}, {u'\u0600', 0x00}, {u'\uFFFF', 0x00}, {u'\u06CC', 0x01},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.unit));
    EXPECT_EQ(arab::ArabClassOf(c.unit), c.classes);
  }
  // Every class's size: a range typed one unit short or long shows here.
  const unsigned sizes[8] = {46, 14, 20, 4, 20, 374, 9, 1};
  unsigned counted[8] = {};
  // The counter must be wider than 16 bits: a uint16_t would wrap after 0xFFFF and the loop would
  // never end.
  for (unsigned u = 0; u <= 0xFFFF; ++u) {
    const uint8_t c = arab::ArabClassOf(static_cast<uint16_t>(u));
    for (int bit = 0; bit < 8; ++bit) counted[bit] += (c >> bit) & 1;
  }
  for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(counted[bit], sizes[bit]) << "class bit " << bit;
  // The classes of the units are ORed: kaf gives 0x01, the Latin letter nothing, the digit 0x10
  // and the exclamation mark 0x20, together 0x31.
  EXPECT_EQ(MorphAnalyzer::classify_token(P(u"\u0643a1!")), 0x31u);
  EXPECT_EQ(MorphAnalyzer::classify_token(P(u"")), 0u);
  EXPECT_EQ(MorphAnalyzer::classify_token(nullptr), 0u);
}

// A mistyped range of the punctuation class shows as a unit that ICU does
// not call punctuation; the units listed are symbols or letters that the
// class takes in on purpose, or whose category Unicode changed since.
TEST(ArabicTokenClasses, PunctuationClassIsPunctuation) {
  const std::set<unsigned> exceptions = {'+',    '<',    '=',    '>',    '|',   '`',
                                         0x0640, 0x166D, 0x23B4, 0x23B5, 0x23B6};
  unsigned members = 0;
  for (unsigned u = 0; u <= 0xFFFF; ++u) {
    if (!(arab::ArabClassOf(static_cast<uint16_t>(u)) & arab::kArabPunctuation)) continue;
    ++members;
    const int8_t type = u_charType(static_cast<UChar32>(u));
    const bool punctuation = type == U_DASH_PUNCTUATION || type == U_START_PUNCTUATION ||
                             type == U_END_PUNCTUATION || type == U_CONNECTOR_PUNCTUATION ||
                             type == U_OTHER_PUNCTUATION || type == U_INITIAL_PUNCTUATION ||
                             type == U_FINAL_PUNCTUATION;
    EXPECT_TRUE(punctuation || exceptions.count(u)) << std::hex << "U+" << u;
  }
  // The check against ICU only catches units too many; the count catches those missing.
  EXPECT_EQ(members, 374u);
}

// The cases fix which class wins in a mixed token. A digit makes it a number even after Arabic
// letters; U+06D2 makes it another script in spite of the hyphen; punctuation outweighs Latin
// letters, which have no class. An empty token counts as another script.
TEST(ArabicSpecialTokens, RoutingAndRecords) {
  const struct {
    std::u16string token;
    MorphAnalyzer::ARAB_GenericID role; // 0: the Arabic pipeline
    std::u16string text;
  } cases[] = {
      {u"2024", MorphAnalyzer::ARAB_NUMBER, u"2024"},
      {u"\u0662\u0660", MorphAnalyzer::ARAB_NUMBER, u"20"},
      {u"\u0643\u062A\u06352", MorphAnalyzer::ARAB_NUMBER, u"\u0643\u062A\u06352"},
      {u"abc", MorphAnalyzer::ARAB_OTHER_SCRIPT, u"abc"},
      {u"abc.", MorphAnalyzer::ARAB_PUNCTUATION, u"abc."},
      {u".", MorphAnalyzer::ARAB_SENTENCE_PUNCTUATION, u"."},
      {u"\u061F!", MorphAnalyzer::ARAB_SENTENCE_PUNCTUATION, u"\u061F!"},
      {u"\u06D4", MorphAnalyzer::ARAB_SENTENCE_PUNCTUATION, u"\u06D4"},
      {u"\u060C", MorphAnalyzer::ARAB_PUNCTUATION, u"\u060C"},
      {u"\u0698", MorphAnalyzer::ARAB_OTHER_SCRIPT, u"\u0698"},
      {u"-\u06D2", MorphAnalyzer::ARAB_OTHER_SCRIPT, u"-\u06D2"},
      {u"", MorphAnalyzer::ARAB_OTHER_SCRIPT, u""},
  };
  const RoleAnalyzer analyzer;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.token.begin(), c.token.end()));
    // One result and one variant are there beforehand, so the sizes show that the analyzer appends
    // its result and adds no variant although variants are asked for.
    std::vector<analysis_result> results(1);
    std::vector<qd_ustring> variants = {Q(u"kept")};
    analyzer.VaryAndAnalyzeToken(Q(c.token), results, true, variants, false);
    ASSERT_EQ(results.size(), 2u);
    const analysis_result& r = results[1];
    EXPECT_EQ(U(r.text), c.text);
    // Roles 7 and 8 supply the empty prefix and suffix around each of these tokens, both with a
    // single segment of length 0.
    EXPECT_EQ(r.prefix.category, 107);
    EXPECT_EQ(r.suffix.category, 108);
    ASSERT_EQ(r.prefix.segment_count, 1);
    ASSERT_EQ(r.suffix.segment_count, 1);
    EXPECT_EQ(r.prefix.segments[0].length, 0);
    EXPECT_EQ(r.prefix.segments[0].pos, 0x0607);
    EXPECT_EQ(r.suffix.segments[0].length, 0);
    EXPECT_EQ(r.suffix.segments[0].pos, 0x0608);
    EXPECT_EQ(r.stem.category, 100 + c.role);
    ASSERT_EQ(r.stem.segment_count, 1);
    EXPECT_EQ(r.stem.segments[0].length, c.text.size());
    EXPECT_EQ(r.stem.segments[0].pos, 0x0600 + c.role);
    EXPECT_EQ(r.stem.vocalization_cookie | r.stem.gloss_cookie | r.prefix.vocalization_cookie, 0u);
    // The stub would have put the class bits here; -1 shows that the pipeline was not used.
    EXPECT_EQ(r.user_tag, -1);
    EXPECT_EQ(r.user_data, 0u);
    EXPECT_TRUE(r.lemma.empty() && r.root.empty());
    EXPECT_EQ(variants.size(), 1u); // left alone
  }
}

TEST(ArabicSpecialTokens, ArabicLettersGoToThePipeline) {
  const RoleAnalyzer analyzer;
  for (bool want : {false, true}) {
    std::vector<analysis_result> results;
    std::vector<qd_ustring> variants = {Q(u"kept")};
    // A letter and punctuation: the letter decides.
    analyzer.VaryAndAnalyzeToken(Q(u"\u0643\u0627!"), results, want, variants, false);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].user_tag, 0x23);
    ASSERT_EQ(variants.size(), 1u);
    // When variants are wanted, the stub's one takes the place of what was there; otherwise it
    // never reaches the caller's list.
    EXPECT_EQ(U(variants[0]), want ? u"variant" : u"kept");
  }
}

// A reh between two digits acts as a decimal point, and what stood before it moves to the end: 5,
// reh, 12 gives 12.5, not 5.12. With two of them, 1.23.4 turns into 23.4.1. U+066B also gives a
// point but moves nothing, so 3, U+066B, 5 is 3.5. Commas, spaces and joiners vanish, yet a comma
// still ends the digit run, so a reh right after it stays.
TEST(ArabicNumericValue, Normalisation) {
  const struct {
    std::u16string text;
    std::u16string value;
  } cases[] = {
      {u"1,000", u"1000"},
      {u"\u0663\u066B\u0665", u"3.5"},
      {u"5\u063112", u"12.5"},
      {u"\u06F5\u0631\u0661\u0662", u"12.5"},
      {u"abc", u""},
      {u"", u""},
      {u"1 000\u060C5\u066C0", u"100050"},
      {u"\u0631\u0665", u"\u06315"}, // reh not after a digit stays
      {u"5\u0631", u"5\u0631"},      // nor at the end
      {u"5\u0631a", u"5\u0631a"},    // nor before a letter
      {u"5,\u06312", u"5\u06312"},   // a separator breaks the digit run
      {u"1\u200C2\u200D", u"12"},
      {u"\u066B", u"."},
      {u"12kg", u"12kg"},
      {u"1\u063123\u06314", u"23.4.1"}, // rotated around the first '.'
  };
  const RoleAnalyzer analyzer;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    qd_ustring out = Q(u">");
    // The value goes after what out already holds, and the rotation must not touch that: the third
    // case gives >12.5, with the mark still in front.
    analyzer.normalize_numeric_value(P(c.text), static_cast<int>(c.text.size()), out);
    EXPECT_EQ(U(out), u">" + c.value);
  }
  qd_ustring out;
  // A null text or a negative length adds nothing.
  analyzer.normalize_numeric_value(nullptr, 3, out);
  analyzer.normalize_numeric_value(P(u"12"), -1, out);
  EXPECT_TRUE(out.empty());
}

// In these cases a combining hamza or madda merges with the carrier before it, so alef and U+0654
// become U+0623. Sukun, damma and shadda go, but U+064B stays. U+0649 turns into yeh inside a
// word, yet stays at the end and before U+0621. U+200C is kept between U+06CC and a following
// letter and dropped at either end; with U+0654 after it, the two become U+0623.
TEST(ArabicNormalizeToken, Spelling) {
  const struct {
    std::u16string text;
    std::u16string normalised;
  } cases[] = {
      {u"\u0627\u0654", u"\u0623"},
      {u"\u0627\u0655\u0644", u"\u0625\u0644"},
      {u"\u0627\u0653", u"\u0622"},
      {u"\u0643\u062A\u0628\u0652", u"\u0643\u062A\u0628"},
      {u"\u0643\u064F\u062A\u064F\u0628\u0651", u"\u0643\u062A\u0628"},
      {u"\u0639\u0649\u0633", u"\u0639\u064A\u0633"},
      {u"\u0645\u0648\u0633\u0649", u"\u0645\u0648\u0633\u0649"},
      {u"\u0634\u0649\u0621", u"\u0634\u0649\u0621"},
      {u"\u0649\u0654", u"\u0626"},
      {u"\u200C\u0645\u06CC", u"\u0645\u06CC"},
      {u"\u0645\u06CC\u200C", u"\u0645\u06CC"},
      {u"\u0645\u200C\u0647\u200C\u0627\u200C", u"\u0645\u0647\u0627"}, // all go
      {u"\u0645\u06CC\u200C\u0647\u0627", u"\u0645\u06CC\u200C\u0647\u0627"},
      {u"\u0645\u200C\u0654", u"\u0645\u0623"},
      {u"\u0643\u062A\u0627\u0628\u064B", u"\u0643\u062A\u0627\u0628\u064B"},
      {u"\u0643\u200B\u062A", u"\u0643\u200B\u062A"},
      {u"\u0643\u0640\u062A a\u00A0\u00AD\u200D\u200E\u200F\uFEFF", u"\u0643\u062Aa"},
      {u"\u0648\u0654\u064A\u0654\u06CC\u0654", u"\u0624\u0626\u0626"},
      {u"\u0672\u0675\u0673\u0676\u0677", u"\u0623\u0623\u0625\u0624\u0624"},
      {u"\u060F\u06AA\u06D5", u"\u0639\u06A9\u0647"},
      {u"\u0654\u0653", u"\u0654\u0653"}, // marks without a carrier stay
      {u"", u""},
  };
  const RoleAnalyzer analyzer;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    qd_ustring out = Q(u">");
    analyzer.NormalizeToken(P(c.text), static_cast<int>(c.text.size()), out, false);
    EXPECT_EQ(U(out), u">" + c.normalised);
  }
  // The length bounds the text: the unit after it is never looked at.
  const std::u16string text = u"\u0627\u0654";
  qd_ustring out;
  // With length 2 the first case above gives U+0623; with 1 the hamza is out of reach and the bare
  // alef comes back.
  analyzer.NormalizeToken(P(text), 1, out, true);
  EXPECT_EQ(U(out), u"\u0627");
}

} // namespace
