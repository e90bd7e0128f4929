// The records of an analysis: parsing encoded dictionary values, the
// part-of-speech names and the proper-noun pseudo-stems.
#include <gtest/gtest.h>

#include <random>

#include "arabic_dictionary_writer.h"
#include "arabic_morph/arab_morph_analyzer.h"
#include "arabic_morph/arab_pos.h"
#include "arabic_morph/arab_records.h"

namespace {

using arab_dictionary::category_info;
using arab_dictionary::DictionaryEntry;

// Closes a reading in the encoded value, after its cookies and pairs; a reading with four pairs is
// the exception shown below, where whatever unit follows the fourth pair is consumed.
constexpr char16_t kEnd = u'\uFFFD';

// Borrows the string's own storage, so the string must outlive the parse. The terminating 0 that
// data() guarantees is also what ends a value for the overload that takes no end pointer.
const uint16_t* P(const std::u16string& s) { return reinterpret_cast<const uint16_t*>(s.data()); }

// Each value starts with a count unit, then the category; both are digits stored as number plus
// 48. A cookie takes two such digits in base 4096, low digit first, so "10" is 1 and "01" is 4096.
TEST(ArabicValueParse, CasesOfTheFormat) {
  struct Case {
    const char* what;
    std::u16string value;
    // Which cookies the value carries, in the order vocalisation, gloss, lemma, root. Nothing in
    // the value marks them: without the flags, the units "10" would be taken for a pair.
    std::array<bool, 4> flags;
    int count;
    // Of reading 0: category, segment count, first segment, cookies.
    uint16_t category;
    uint16_t segments;
    // A pair is a length digit plus 48 followed by the part-of-speech code stored as it is, so "3"
    // and U+0619 give length 3 and pos 0x0619.
    uint16_t length, pos;
    std::array<uint32_t, 4> cookies;
  };
  const std::u16string cat = std::u16string(1, char16_t(7 + 48));
  const Case cases[] = {
      {"one reading without pairs", u"1" + cat + kEnd, {}, 1, 7, 0, 0, 0, {}},
      {"vocalisation and gloss cookies",
       u"1" + cat + u"10" + u"01" + kEnd,
       {true, true, false, false},
       1,
       7,
       0,
       0,
       0,
       {1, 4096, 0, 0}},
      {"all four cookies, highest digit",
       u"1" + cat + u"00" + std::u16string(2, char16_t(4095 + 48)) + u"2000" + kEnd,
       {true, true, true, true},
       1,
       7,
       0,
       0,
       0,
       {0, 0xFFFFFF, 2, 0}},
      {"one pair", u"1" + cat + u"3\u0619" + kEnd, {}, 1, 7, 1, 3, 0x0619, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DictionaryEntry e;
    // Set before parsing because the parser copies the entry's index into the readings, which is
    // checked at the end of the loop.
    e.unique_index = 77;
    EXPECT_TRUE(
        e.InitializeFromStringPtr(P(c.value), c.flags[0], c.flags[1], c.flags[2], c.flags[3]));
    ASSERT_EQ(e.count, c.count);
    const category_info& r = e.categories[0];
    EXPECT_EQ(r.category, c.category);
    EXPECT_EQ(r.segment_count, c.segments);
    if (c.segments) {
      EXPECT_EQ(r.segments[0].length, c.length);
      EXPECT_EQ(r.segments[0].pos, c.pos);
    }
    EXPECT_EQ(r.vocalization_cookie, c.cookies[0]);
    EXPECT_EQ(r.gloss_cookie, c.cookies[1]);
    EXPECT_EQ(r.lemma_cookie, c.cookies[2]);
    EXPECT_EQ(r.root_cookie, c.cookies[3]);
    EXPECT_EQ(r.unique_index, 77u);
  }
}

TEST(ArabicValueParse, AFourthPairConsumesExactlyOneMoreUnit) {
  // Two readings of four pairs; the unit after the fourth pair of the first
  // is 'X', not U+FFFD, and is skipped all the same.
  const std::u16string four = u"1\u06002\u06013\u06024\u0603";
  // With 'X' the test tells skipping a unit from looking for the end mark. If the unit were left
  // in place, it would be read as the second reading's category, 88 - 48 = 40 instead of 6.
  for (char16_t closer : {u'X', kEnd}) {
    const std::u16string value = u"2" + std::u16string(u"5") + four + closer + u"6" + four + kEnd;
    DictionaryEntry e;
    e.InitializeFromStringPtr(P(value), false, false, false, false);
    ASSERT_EQ(e.count, 2);
    EXPECT_EQ(e.categories[0].category, 5);
    EXPECT_EQ(e.categories[1].category, 6);
    for (int r = 0; r < 2; ++r) {
      ASSERT_EQ(e.categories[r].segment_count, 4);
      for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(e.categories[r].segments[s].length, s + 1);
        EXPECT_EQ(e.categories[r].segments[s].pos, 0x0600 + s);
      }
    }
  }
}

TEST(ArabicValueParse, ACountOfZeroTouchesNoRecord) {
  DictionaryEntry e;
  // Marker values that parsing must leave alone. With a count of 0 the "7" that follows is not
  // read as a category, even though all four cookie flags are on.
  e.categories[0].category = 99;
  e.categories[0].gloss_cookie = 5;
  const std::u16string value = u"0" + std::u16string(u"7") + kEnd;
  e.InitializeFromStringPtr(P(value), true, true, true, true);
  EXPECT_EQ(e.count, 0);
  EXPECT_EQ(e.categories[0].category, 99);
  EXPECT_EQ(e.categories[0].gloss_cookie, 5u);
}

TEST(ArabicValueParse, ACountAboveFiftyReadsFiftyReadings) {
  std::vector<qdtest::ArabicEncodedReading> readings(60);
  for (size_t i = 0; i < readings.size(); ++i) readings[i].category = static_cast<uint16_t>(i);
  const std::u16string value = qdtest::EncodeArabicValue(readings, {});
  DictionaryEntry e;
  e.InitializeFromStringPtr(P(value), false, false, false, false);
  ASSERT_EQ(e.count, DictionaryEntry::kMaxReadings);
  // The category equals the reading's position, so slot 49 holding 49 shows that readings are
  // stored in order up to the limit and the ten beyond it are dropped.
  EXPECT_EQ(e.categories[49].category, 49);
}

TEST(ArabicValueParse, AValueCutShortKeepsTheCompleteReadingsBeforeIt) {
  std::vector<qdtest::ArabicEncodedReading> readings(3);
  for (size_t i = 0; i < readings.size(); ++i) {
    readings[i].category = static_cast<uint16_t>(10 + i);
    readings[i].segments = {{2, 0x0618}, {1, 0x0679}};
    readings[i].cookies = {100, 200, 300, 400};
  }
  const std::array<bool, 4> all{true, true, true, true};
  const std::u16string value = qdtest::EncodeArabicValue(readings, all);
  // Every reading is 1 + 8 + 4 + 1 units after the count unit.
  const size_t per_reading = 14;
  // The bound is inclusive, so the last round parses the uncut value and expects all three
  // readings.
  for (size_t cut = 0; cut <= value.size(); ++cut) {
    SCOPED_TRACE(cut);
    // A reading counts once its closing unit is present. A cut at 14 leaves 13 units after the
    // count and gives 0 readings, a cut at 15 gives 1, and a cut at 43 gives 3. The test for 0
    // keeps the unsigned subtraction from wrapping round.
    const size_t complete = cut == 0 ? 0 : (cut - 1) / per_reading;
    // Cut by a terminating 0 and, separately, by the end of what is there.
    std::u16string terminated = value.substr(0, cut);
    DictionaryEntry by_nul;
    by_nul.InitializeFromStringPtr(P(terminated), true, true, true, true);
    EXPECT_EQ(by_nul.count, static_cast<int>(complete));
    // Sized to exactly the units kept, with no 0 behind them, so the end pointer alone has to stop
    // the parser.
    std::vector<uint16_t> heap(value.begin(), value.begin() + static_cast<long>(cut));
    DictionaryEntry by_end;
    by_end.InitializeFromStringPtr(heap.data(), heap.data() + heap.size(), true, true, true, true);
    EXPECT_EQ(by_end.count, static_cast<int>(complete));
    for (size_t r = 0; r < complete; ++r) EXPECT_EQ(by_end.categories[r].category, 10 + r);
    // A 0 at the cut of the whole value, with the end past it: the 0 ends it.
    std::vector<uint16_t> whole(value.begin(), value.end());
    // One extra unit makes whole[cut] a valid element even when cut equals the value's size. It is
    // not 0, so for shorter cuts the 0 written at the cut is the one that counts.
    whole.push_back(0x0618);
    whole[cut] = 0;
    DictionaryEntry by_nul_before_end;
    by_nul_before_end.InitializeFromStringPtr(whole.data(), whole.data() + whole.size(), true, true,
                                              true, true);
    EXPECT_EQ(by_nul_before_end.count, static_cast<int>(complete));
  }
}

TEST(ArabicValueParse, WrittenValuesParseBackExactly) {
  // The fixed seed makes a failure repeatable. The cookie draws below depend on the flags, so
  // changing a range or the order of the draws changes all later values.
  std::mt19937 random(74);
  for (int flags = 0; flags < 16; ++flags) {
    // Bit 0 is vocalisation, bit 1 gloss, bit 2 lemma and bit 3 root; flags 5 therefore carries
    // the vocalisation and lemma cookies.
    const std::array<bool, 4> carried{(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0,
                                      (flags & 8) != 0};
    for (int round = 0; round < 40; ++round) {
      // Gives 0 to 50 readings, within the parser's limit, so the count can be compared exactly.
      std::vector<qdtest::ArabicEncodedReading> readings(random() % 51);
      for (auto& r : readings) {
        r.category = static_cast<uint16_t>(random() % 2000);
        // Gives 0 to 4 pairs, which covers both the reading closed by the end mark and the full
        // one whose following unit is skipped.
        r.segments.resize(random() % 5);
        for (auto& s : r.segments)
          s = {static_cast<uint16_t>(random() % 200),
               static_cast<uint16_t>(0x0600 + random() % 176)};
        // Below 2^24, the most that two base-4096 digits can hold. A cookie that is not carried is
        // expected to parse as 0.
        for (int k = 0; k < 4; ++k) r.cookies[k] = carried[k] ? random() % (1u << 24) : 0;
      }
      const std::u16string value = qdtest::EncodeArabicValue(readings, carried);
      DictionaryEntry e;
      e.unique_index = 1234;
      e.InitializeFromStringPtr(P(value), carried[0], carried[1], carried[2], carried[3]);
      ASSERT_EQ(e.count, static_cast<int>(readings.size()));
      for (size_t i = 0; i < readings.size(); ++i) {
        const category_info& got = e.categories[i];
        const auto& want = readings[i];
        ASSERT_EQ(got.category, want.category);
        ASSERT_EQ(got.segment_count, want.segments.size());
        for (size_t s = 0; s < want.segments.size(); ++s) {
          EXPECT_EQ(got.segments[s].length, want.segments[s].length);
          EXPECT_EQ(got.segments[s].pos, want.segments[s].pos);
        }
        EXPECT_EQ(got.vocalization_cookie, want.cookies[0]);
        EXPECT_EQ(got.gloss_cookie, want.cookies[1]);
        EXPECT_EQ(got.lemma_cookie, want.cookies[2]);
        EXPECT_EQ(got.root_cookie, want.cookies[3]);
        EXPECT_EQ(got.unique_index, 1234u);
      }
    }
  }
}

TEST(ArabicPartsOfSpeech, NamesAndLookups) {
  const struct {
    uint16_t code;
    const char* name;
  } names[] = {{0x0600, "ABBREV"},
               {0x060A, "DEM_PRON_MP"},
               {0x060B, "DEM_PRON"},
               {0x0619, "NOUN_PROP"},
               {0x0620, "PRONOUN"},
               {0x063A, "CVSUFF_DO:1S"},
               {0x066B, "IVSUFF_SUBJ:MP_MOOD:SJ"},
               {0x06AD, "DEM_PRON"},
               {0x06AF, "SUBSTANTIVE"}};
  for (const auto& n : names) {
    SCOPED_TRACE(n.code);
    ASSERT_NE(ar_pos::GetPOSString(n.code), nullptr);
    EXPECT_STREQ(ar_pos::GetPOSString(n.code), n.name);
  }
  // The last slot and codes outside the table have no name.
  for (uint16_t code : {0x06B0, 0x06B1, 0x05FF, 0x0000, 0xFFFF})
    EXPECT_EQ(ar_pos::GetPOSString(code), nullptr) << code;

  // A name that two codes share finds the lower one: DEM_PRON gives 0x060B, not 0x06AD.
  // SUBSTANTIVE gives 0 although 0x06AF has that name, and the lowercase entry shows that case
  // matters.
  const struct {
    const char* name;
    uint16_t code;
  } lookups[] = {{"NOUN_PROP", 0x0619}, {"SUBSTANTIVE", 0},    {"DEM_PRON_MS", 0},
                 {"PRON_1S", 0},        {"DEM_PRON", 0x060B},  {"PRONOUN", 0x0620},
                 {"ABBREV", 0x0600},    {"POSS_PRON", 0x06AE}, {"noun_prop", 0}};
  for (const auto& l : lookups) EXPECT_EQ(ar_pos::LookupLikelyPOSString(l.name), l.code) << l.name;
  EXPECT_EQ(ar_pos::LookupLikelyPOSString(nullptr), 0);
  // Every other code's name finds that code.
  for (uint16_t code = 0x0600; code < 0x06AF; ++code) {
    // 0x06AD cannot find itself because 0x060B has the same name; the other two are checked in the
    // table above. The loop stops before 0x06AF, whose name is not found.
    if (code == 0x060B || code == 0x0620 || code == 0x06AD) continue;
    EXPECT_EQ(ar_pos::LookupLikelyPOSString(ar_pos::GetPOSString(code)), code) << code;
  }
}

TEST(ArabicPartsOfSpeech, CodeGroups) {
  EXPECT_EQ(ar_pos::DemProns[0], 0x060B);
  EXPECT_EQ(ar_pos::DemProns[7], 0);
  EXPECT_EQ(ar_pos::Pronouns[12], 0);
  // The loop needs a name for each element, since a std::string cannot be built from a null
  // pointer. These groups therefore hold no 0, unlike the two lists above.
  for (uint16_t code : ar_pos::CasingPoses) {
    const std::string name = ar_pos::GetPOSString(code);
    EXPECT_TRUE(name.rfind("CASE_", 0) == 0 || name.rfind("NSUFF_FEM_DU_", 0) == 0 ||
                name.rfind("NSUFF_MASC_", 0) == 0)
        << name;
  }
  for (uint16_t code : ar_pos::PersonalPronounSuffixes) {
    const std::string name = ar_pos::GetPOSString(code);
    // The object suffixes are matched anywhere in the name because a prefix comes before SUFF_DO:,
    // as in CVSUFF_DO:1S.
    EXPECT_TRUE(name.rfind("POSS_PRON_", 0) == 0 || name.find("SUFF_DO:") != std::string::npos)
        << name;
  }
}

TEST(ArabicProperNounStems, FilledWithOneSegmentOfTwoToFifteenUnits) {
  // Fills the static entries with this category and part of speech, so it has to run before they
  // are read.
  arab::MorphAnalyzer::DoOneTimeInitialization(279, 0x0619);
  for (int i = 0; i < arab::MorphAnalyzer::kPropNounEntries; ++i) {
    const DictionaryEntry& e = arab::MorphAnalyzer::m_PropNounEntry[i];
    ASSERT_EQ(e.count, 1);
    EXPECT_EQ(e.categories[0].category, 279);
    ASSERT_EQ(e.categories[0].segment_count, 1);
    // Entry i stands for a stem of i + 2 units, so entry 0 covers two units and entry 13 covers
    // fifteen.
    EXPECT_EQ(e.categories[0].segments[0].length, i + 2);
    EXPECT_EQ(e.categories[0].segments[0].pos, 0x0619);
    // These stems come from no dictionary value, so their cookies and identifier are 0.
    EXPECT_EQ(e.categories[0].vocalization_cookie, 0u);
    EXPECT_EQ(e.categories[0].root_cookie, 0u);
    EXPECT_EQ(e.categories[0].unique_index, 0u);
  }
}

} // namespace
