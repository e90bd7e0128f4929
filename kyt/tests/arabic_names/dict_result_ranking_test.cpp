// Ranking dictionary readings (the rank key, the rank dictionary's share,
// the order) and merging duplicates, with the part-of-speech labels.
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ar_models_fixture.h"
#include "arabic_names/ar_pos_verbose.h"
#include "arabic_names/dict_result.h"

namespace {

using armodelstest::U;
using qd::kyt::internal::ARSingleton;
using qd::kyt::internal::DictResult;

// Builds a reading from its three texts with the last constructor argument false. The written
// form, source class, confidence and flags are not parameters, so a test that depends on them sets
// them on the returned object.
DictResult R(const std::u16string& vocalized, const std::u16string& gloss,
             const std::u16string& pos) {
  return DictResult(U(vocalized).c_str(), U(gloss).c_str(), U(pos).c_str(), false);
}

// Each constant is one letter and one vowel mark, so it is two units long but counts as one letter
// in nonVowelLetters.
const std::u16string kBeh = u"\u0628\u064E";  // beh, fatha
const std::u16string kTeh = u"\u062A\u0650";  // teh, kasra
const std::u16string kMeem = u"\u0645\u064F"; // meem, damma

// Renders readings as text for failure messages. Only the length of the vocalized form is printed,
// so two forms of equal length look alike here. Gloss and label are narrowed unit by unit, which
// keeps them intact only while they are ASCII.
std::string Describe(const std::vector<DictResult>& results) {
  std::string out;
  for (const DictResult& r : results) {
    std::string gloss(r.gloss.begin(), r.gloss.end());
    std::string pos(r.pos.begin(), r.pos.end());
    out += "[" + std::to_string(r.vocalized.size()) + " " + pos + " " + gloss + "]";
  }
  return out;
}

class DictRanking : public armodelstest::ArModelsTest {
 protected:
  // Keys join the written and the vocalized form with a bar. The values are picked so that their
  // roots come out exact, as 16 and 0.25 do for two letters and 27 for three. The negative,
  // not-a-number and empty-key entries drive the edge cases of GetDiaPriority.
  qdtest::ArabicModelsContent Content() const override {
    qdtest::ArabicModelsContent content;
    content.ranks[u"ab|" + kBeh] = 16;
    content.ranks[u"ab|" + kTeh] = 0.25;
    content.ranks[u"abc|" + kBeh] = 27;
    content.ranks[u"abc|" + kTeh] = -8;
    content.ranks[u"ab|" + kMeem] = std::numeric_limits<double>::quiet_NaN();
    content.ranks[u"|" + kBeh] = 4;
    return content;
  }
  void SetUp() override {
    ArModelsTest::SetUp();
    models_->FullyInitialize();
  }
};

// Checks the sort key, where a smaller value ranks earlier. A generated name has priority 2 and
// full confidence, so its key is 256 * 2 + 0 = 512.
TEST_F(DictRanking, SortKeyOfFixedAndAnalysedReadings) {
  DictResult fixed = R(kTeh, u"Tih", u"Name");
  EXPECT_EQ(fixed.source, U(u"Generated"));
  EXPECT_EQ(fixed.sourceClass, 0);
  EXPECT_EQ(fixed.confidence, 1.0);
  EXPECT_DOUBLE_EQ(fixed.SortPrio(), 512);
  // The general lexicon's one proper noun, glossed without tags.
  std::vector<arab::analysis_result> analyses;
  models_->AnalyzeSortAndFilter(U(u"\u0645\u062D\u0645\u062F"), analyses, 0);
  ASSERT_EQ(analyses.size(), 1u);
  std::vector<DictResult> analysed;
  models_->DictResultsFromAnalysis(analysed, analyses[0], false, 0);
  ASSERT_EQ(analysed.size(), 1u);
  EXPECT_EQ(analysed[0].pos, U(u"Name"));
  EXPECT_EQ(analysed[0].sourceClass, 1);
  // The same label on an analysed reading gives 512 + 4096: a reading of source class 1 falls
  // behind a generated one of the same label.
  EXPECT_DOUBLE_EQ(analysed[0].SortPrio(), 4608);
  analysed[0].roundTrip = true;
  // The round trip takes 24576 off the key, leaving -19968, which puts the reading ahead of the
  // generated name at 512.
  EXPECT_DOUBLE_EQ(analysed[0].SortPrio(), 4608 - 24576);

  struct Case {
    const char* what;
    std::u16string pos;
    // Either flag overrides the label: a hoistable noun gets priority 0 instead of 4, and an
    // imperfect verb with a low stem category gets 2, level with names.
    bool hoistable, lowStem;
    double confidence, priority;
  } cases[] = {
      {"hoistable before everything", u"Noun", true, false, 1, 0},
      {"a title", u"Person title", false, false, 1, 1},
      {"a name", u"Name", false, false, 1, 2},
      {"the article", u"Definite Article", false, false, 1, 2},
      {"a low stem category", u"Verb (Imperfect)", false, true, 1, 2},
      {"a foreign name", u"Foreign name", false, false, 1, 3},
      {"a noun", u"Noun", false, false, 1, 4},
      {"an adjective", u"Adjective", false, false, 1, 5},
      {"a merged label", u"Name/Noun/Adj", false, false, 1, 6},
      {"a lower confidence ranks later", u"Noun", false, false, 0.5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DictResult r = R(kMeem, u"x", c.pos);
    r.hoistable = c.hoistable;
    r.lowStemCategory = c.lowStem;
    r.confidence = c.confidence;
    EXPECT_EQ(r.GetPOSPriority(), c.priority);
    // The confidence term stays within 0 to 255 for confidences from 0 to 1, so it orders readings
    // inside one priority and cannot lift one past the next step of 256. A noun at 0.5 scores 1024
    // + 127.5 = 1151.5, still before a sure adjective at 1280.
    EXPECT_DOUBLE_EQ(r.SortPrio(), 256 * c.priority + 255 * (1 - c.confidence));
  }
}

// The stored value is raised to one over the length of the written form and negated, so a larger
// value gives a smaller, earlier priority. Missing entries and values without a real root give 0,
// which keeps not-a-number out of the comparisons.
TEST_F(DictRanking, RankValueCountsByItsRootOverTheWrittenLength) {
  struct Case {
    std::u16string written, vocalized;
    double priority;
  } cases[] = {
      {u"ab", kBeh, -4},      // 16^(1/2)
      {u"ab", kTeh, -0.5},    // 0.25^(1/2)
      {u"abc", kBeh, -3},     // 27^(1/3)
      {u"abc", kTeh, 0},      // a negative value has no root: not found
      {u"ab", kMeem, 0},      // not a number: not found
      {u"abcd", kBeh, 0},     // absent
      {u"", kBeh, -HUGE_VAL}, // an empty written form: the exponent is infinite
      {u"a", kBeh, 0},        // another key
  };
  for (const Case& c : cases) {
    DictResult r = R(c.vocalized, u"g", u"Noun");
    r.written = U(c.written);
    SCOPED_TRACE(std::string(c.written.begin(), c.written.end()));
    // The comparison is exact, which also lets a negative zero pass as 0.
    EXPECT_EQ(r.GetDiaPriority(), c.priority);
  }
}

// std::sort requires this property, and a comparator without it makes the sort undefined. The
// fixed seed lets a failure be repeated with the same build. Each set checks all 14 * 14 * 14
// triples of its readings.
TEST_F(DictRanking, OrderIsAStrictWeakOrder) {
  // Readings whose keys differ by their class, confidence, label and rank
  // values, half of them glossed George or Georges.
  std::mt19937 random(80);
  const std::u16string glosses[] = {u"George", u"Georges", u"Jurj", u"George"};
  const std::u16string labels[] = {u"Name", u"Foreign name", u"Noun", u"Adjective"};
  const std::u16string forms[] = {kBeh, kTeh, kMeem};
  // The empty written form matters: together with the beh form it has a priority of minus
  // infinity, so the order is also tried with infinite values. The pair of ab and meem brings in
  // the stored not-a-number.
  const std::u16string written[] = {u"", u"ab", u"abc"};
  for (int set = 0; set < 40; ++set) {
    std::vector<DictResult> rs;
    for (int k = 0; k < 14; ++k) {
      DictResult r = R(forms[random() % 3], glosses[random() % 4], labels[random() % 4]);
      r.written = U(written[random() % 3]);
      r.sourceClass = static_cast<int>(random() % 3);
      r.confidence = random() % 3 ? 1.0 : 0.5;
      rs.push_back(r);
    }
    using qd::kyt::internal::sorter;
    for (const DictResult& a : rs) {
      // A reading never precedes itself, and below no two readings precede each other.
      ASSERT_FALSE(sorter(a, a));
      for (const DictResult& b : rs) {
        ASSERT_FALSE(sorter(a, b) && sorter(b, a));
        for (const DictResult& c : rs) {
          if (sorter(a, b) && sorter(b, c)) {
            ASSERT_TRUE(sorter(a, c));
          }
          // Incomparability is transitive too.
          const bool ab = !sorter(a, b) && !sorter(b, a);
          // A special rule for George and Georges could break this part. If Jurj tied with both at
          // equal keys while George still preceded Georges, two ties would enclose an ordered
          // pair.
          const bool bc = !sorter(b, c) && !sorter(c, b);
          if (ab && bc) {
            ASSERT_TRUE(!sorter(a, c) && !sorter(c, a));
          }
        }
      }
    }
  }
  // George leads Georges at equal keys; otherwise the keys decide, both ways.
  DictResult george = R(kTeh, u"George", u"Name");
  DictResult georges = R(kTeh, u"Georges", u"Name");
  EXPECT_TRUE(qd::kyt::internal::sorter(george, georges));
  EXPECT_FALSE(qd::kyt::internal::sorter(georges, george));
  // A higher source class raises the key of George, and the gloss rule no longer applies because
  // it only settles equal keys.
  george.sourceClass = 2;
  EXPECT_TRUE(qd::kyt::internal::sorter(georges, george));
  EXPECT_FALSE(qd::kyt::internal::sorter(george, georges));
}

// Runs the whole chain on one list: letters are counted, readings sorted, then duplicates merged.
// The names enter second and fourth but come out first, since priority 2 precedes the noun's 4.
// Their glosses join as a//b, while the noun and the adjective share a gloss and so join their
// labels instead.
TEST_F(DictRanking, SortAndFilterCountsLettersRanksAndMerges) {
  std::vector<DictResult> rs = {R(kBeh + kTeh, u"noun", u"Noun"), R(kMeem, u"a", u"Name"),
                                R(kBeh + kTeh, u"noun", u"Adjective"), R(kMeem, u"b", u"Name")};
  models_->SortAndFilterDictResults(rs);
  ASSERT_EQ(rs.size(), 2u) << Describe(rs);
  EXPECT_EQ(rs[0].vocalized, U(kMeem));
  EXPECT_EQ(rs[0].gloss, U(u"a//b"));
  EXPECT_EQ(rs[0].nonVowelLetters, 1);
  EXPECT_EQ(rs[1].pos, U(u"Noun/Adj"));
  EXPECT_EQ(rs[1].gloss, U(u"noun"));
  EXPECT_EQ(rs[1].nonVowelLetters, 2);
}

// FilterDEDuplicates merges in place from index start and returns how many readings it removed. In
// each case that number is the input size less the output size. The survivor keeps the place of
// the first reading in its group.
TEST(DictDuplicates, MergesGlossesAndPartsOfSpeech) {
  const ARSingleton* models = ARSingleton::GetTheSingleton();
  struct Case {
    const char* what;
    std::vector<DictResult> in;
    int start;
    // When false, only readings with the same label can merge. When true, nouns, adjectives and
    // names of one form may also join under a combined label.
    bool mergePos;
    int removed;
    std::vector<DictResult> out;
  };
  // Under label merging the gloss comes from nouns and adjectives, and an absorbed name adds only
  // its label: good, good and Hasan become good with Name/Noun/Adj. A verb that absorbs others
  // loses its own label and gloss, so a verb joined only by a name ends with an empty gloss.
  const std::vector<Case> cases = {
      {"two glosses of one form and label",
       {R(kBeh, u"a", u"Noun"), R(kBeh, u"b", u"Noun")},
       0,
       false,
       1,
       {R(kBeh, u"a//b", u"Noun")}},
      {"a third with a gloss seen already",
       {R(kBeh, u"a", u"Noun"), R(kBeh, u"b", u"Noun"), R(kBeh, u"a", u"Noun")},
       0,
       false,
       2,
       {R(kBeh, u"a//b", u"Noun")}},
      {"foreign names of other glosses stay apart",
       {R(kBeh, u"Jan", u"Foreign name"), R(kBeh, u"John", u"Foreign name"),
        R(kBeh, u"Jan", u"Foreign name")},
       0,
       true,
       1,
       {R(kBeh, u"Jan", u"Foreign name"), R(kBeh, u"John", u"Foreign name")}},
      {"noun, adjective of one gloss and a name of any gloss",
       {R(kBeh, u"good", u"Noun"), R(kBeh, u"good", u"Adjective"), R(kBeh, u"Hasan", u"Name")},
       0,
       true,
       2,
       {R(kBeh, u"good", u"Name/Noun/Adj")}},
      {"the same without merging parts of speech",
       {R(kBeh, u"good", u"Noun"), R(kBeh, u"good", u"Adjective"), R(kBeh, u"Hasan", u"Name")},
       0,
       false,
       0,
       {R(kBeh, u"good", u"Noun"), R(kBeh, u"good", u"Adjective"), R(kBeh, u"Hasan", u"Name")}},
      {"noun and adjective of different glosses",
       {R(kBeh, u"good", u"Noun"), R(kBeh, u"fine", u"Adjective")},
       0,
       true,
       0,
       {R(kBeh, u"good", u"Noun"), R(kBeh, u"fine", u"Adjective")}},
      {"absorbing only a name leaves no gloss",
       {R(kBeh, u"go", u"Verb (Imperfect)"), R(kTeh, u"x", u"Noun"), R(kBeh, u"Hasan", u"Name")},
       0,
       true,
       1,
       {R(kBeh, u"", u"Name"), R(kTeh, u"x", u"Noun")}},
      {"a verb absorbs the nouns of its form",
       {R(kBeh, u"go", u"Verb (Imperfect)"), R(kBeh, u"way", u"Noun")},
       0,
       true,
       1,
       {R(kBeh, u"way", u"Noun")}},
      {"titles and other forms stay",
       {R(kBeh, u"Sheikh", u"Person title"), R(kBeh, u"x", u"Noun"), R(kTeh, u"x", u"Noun")},
       0,
       true,
       0,
       {R(kBeh, u"Sheikh", u"Person title"), R(kBeh, u"x", u"Noun"), R(kTeh, u"x", u"Noun")}},
      {"readings before the start are left alone",
       {R(kBeh, u"a", u"Noun"), R(kBeh, u"b", u"Noun"), R(kBeh, u"c", u"Noun")},
       1,
       true,
       1,
       {R(kBeh, u"a", u"Noun"), R(kBeh, u"b//c", u"Noun")}},
      {"a start beyond the end",
       {R(kBeh, u"a", u"Noun"), R(kBeh, u"b", u"Noun")},
       5,
       true,
       0,
       {R(kBeh, u"a", u"Noun"), R(kBeh, u"b", u"Noun")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The filter changes its argument, so it works on a copy of the constant case.
    std::vector<DictResult> rs = c.in;
    EXPECT_EQ(models->FilterDEDuplicates(c.start, c.mergePos, rs), c.removed);
    EXPECT_EQ(Describe(rs), Describe(c.out));
    // Describe shows only the length of the form, so this comparison is needed to tell beh from
    // teh.
    EXPECT_TRUE(rs == c.out);
  }
}

// Labels are compared character by character, so the blank that ends the passive imperfect label
// is part of what callers receive. A negative code is valid input and gives Unknown.
TEST(DictLabels, VerbosePartsOfSpeech) {
  const struct {
    int code;
    const char* label;
  } cases[] = {{0x060C, "Determiner"},
               {0x0671, "Unknown POS"},
               {0x0639, "Unknown"},
               {0x0600, "Abbreviation"},
               {0x0616, "Verb (passive imperfect) "},
               {0x06AC, "Verb (Passive)"},
               {0x06AB, "Unknown"},
               {-1, "Unknown"}};
  for (const auto& c : cases) EXPECT_STREQ(ar_pos_verbose::GetVerbosePOS(c.code), c.label);
  EXPECT_EQ(ar_pos_verbose::ar_pos_map_size, 134u);
  // Strictly rising codes rule out duplicates as well as disorder, so a code has at most one
  // label. The loop starts at 1 because each step looks back at the previous entry.
  for (size_t i = 1; i < ar_pos_verbose::ar_pos_map_size; ++i)
    EXPECT_LT(ar_pos_verbose::ar_pos_map[i - 1].code, ar_pos_verbose::ar_pos_map[i].code);
}

} // namespace
