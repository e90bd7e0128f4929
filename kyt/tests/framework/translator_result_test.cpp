// Results: copies of names and annotations, and equality by units in the
// last place.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/framework_fixtures.h"
#include "framework/translator_result.h"
#include "qd_kyt_exceptions.h"

namespace {

using kyttest::U;
using Result = qd::kyt::internal::TranslatorResult;

// Null names turn into empty, terminated texts, so a reader may look at the first unit without a
// null check. Annotations differ: until one is set its pointer is null and its count 0.
TEST(TranslatorResult, NullNamesGiveEmptyTexts) {
  std::unique_ptr<qd::kyt::TranslatorResult> r(new Result(nullptr, 0.5, nullptr, 0.25));
  ASSERT_NE(r->GetTranslatedName(), nullptr);
  ASSERT_NE(r->GetImprovedName(), nullptr);
  EXPECT_EQ(r->GetTranslatedName()[0], 0);
  EXPECT_EQ(r->GetImprovedName()[0], 0);
  EXPECT_EQ(r->GetOverallConfidence(), 0.5);
  EXPECT_EQ(r->GetImprovementConfidence(), 0.25);
  EXPECT_EQ(r->GetUnknownIndices(), nullptr);
  EXPECT_EQ(r->GetLanguageOfOrigin(), nullptr);
  EXPECT_EQ(r->GetFieldTypes(), nullptr);
  EXPECT_EQ(r->GetTokInfo(), nullptr);
  // The counts are unsigned, so one comparison of their sum covers all four.
  EXPECT_EQ(r->GetNumIndices() + r->GetNumLangOfOriginIndices() + r->GetNumFieldTypeIndices() +
                r->GetNumTokInfo(),
            0u);
}

TEST(TranslatorResult, Annotations) {
  const qd_ustring name = U(u"Abd Allah"); // 9 units
  std::unique_ptr<qd::kyt::TranslatorResult> r(new Result(name.c_str(), 0.5, nullptr, 0.0));
  // This overload marks the whole name with one language: one id, with the offsets 0 and 9 around
  // the 9 units.
  r->setLanguageOfOrigin(11);
  ASSERT_EQ(r->GetNumLangOfOriginIndices(), 2u);
  EXPECT_EQ(r->GetLanguageOfOrigin()[0], 11u);
  EXPECT_EQ(r->GetLanguageOfOriginIndices()[0], 0u);
  EXPECT_EQ(r->GetLanguageOfOriginIndices()[1], 9u);

  // The last entries, 99 and 77, lie beyond the counts passed below and must not be taken over.
  const unsigned types[] = {1, 2, 99};
  const size_t offsets[] = {0, 3, 4, 9, 77};
  // The count is that of the offsets, and two offsets bound one type, so 4 offsets go with 2
  // types: 1 for units 0 to 3, "Abd", and 2 for units 4 to 9, "Allah".
  r->SetFieldTypes(types, offsets, 4);
  ASSERT_EQ(r->GetNumFieldTypeIndices(), 4u);
  EXPECT_EQ(std::vector<unsigned>(r->GetFieldTypes(), r->GetFieldTypes() + 2),
            (std::vector<unsigned>{1, 2}));
  EXPECT_EQ(std::vector<size_t>(r->GetFieldTypeIndices(), r->GetFieldTypeIndices() + 4),
            (std::vector<size_t>{0, 3, 4, 9}));

  const unsigned languages[] = {2, 37};
  // Setting languages again replaces the earlier annotation: the count goes from 2 to 3 and the
  // first id from 11 to 2.
  r->setLanguageOfOrigin(languages, offsets, 3); // an odd count: one id
  EXPECT_EQ(r->GetNumLangOfOriginIndices(), 3u);
  EXPECT_EQ(r->GetLanguageOfOrigin()[0], 2u);

  r->setUnknownIndices(offsets, 2);
  EXPECT_EQ(r->GetNumIndices(), 2u);
  EXPECT_EQ(r->GetUnknownIndices()[1], 3u);

  qd::kyt::TokenInfo first[2] = {{U(u"noun"), 7, U(u"servant")}, {U(u"noun"), 0, U(u"god")}};
  qd::kyt::TokenInfo second[1] = {{U(u"name"), 3, U(u"")}};
  r->setTokInfo(first, 2);
  // The second call replaces the records of the first, leaving one record and not three.
  r->setTokInfo(second, 1);
  ASSERT_EQ(r->GetNumTokInfo(), 1u);
  EXPECT_EQ(r->GetTokInfo()[0].pos, U(u"name"));
  EXPECT_EQ(r->GetTokInfo()[0].opaqueFlags, 3u);

  // A null array with a count above zero is refused, and the check must come before the stored
  // indices are touched.
  EXPECT_THROW(r->setUnknownIndices(nullptr, 2), qd::kyt::TranslatorComputationException);
  EXPECT_EQ(r->GetNumIndices(), 2u); // unchanged by the refused call
}

// The two confidences have different tolerances: a gap of 0.005 still passes for the overall one,
// while 0.0000003 already fails for the improvement. Zero and negative zero must be equal although
// their bit patterns differ.
TEST(TranslatorResult, EqualityByUnitsInTheLastPlace) {
  const struct {
    double overallA, overallB, improvementA, improvementB;
    const char16_t *nameA, *nameB;
    bool equal;
  } cases[] = {
      {0.5, 0.505, 0.5, 0.5, u"x", u"x", true},      {0.5, 0.52, 0.5, 0.5, u"x", u"x", false},
      {0.5, 0.5, 0.5, 0.5000003, u"x", u"x", false}, {0.5, 0.5, 0.5, 0.5000001, u"x", u"x", true},
      {0.5, 0.5, 0.5, 0.5, u"x", u"y", false},       {0.0, 0.0, 0.0, -0.0, u"", u"", true},
  };
  for (const auto& c : cases) {
    const qd_ustring a = U(c.nameA), b = U(c.nameB);
    // The same text serves as translated and improved name, so the "y" row changes both; the
    // improved name alone is tested further down.
    Result ra(a.c_str(), c.overallA, a.c_str(), c.improvementA);
    Result rb(b.c_str(), c.overallB, b.c_str(), c.improvementB);
    EXPECT_EQ(ra == rb, c.equal) << c.overallA << " " << c.overallB << " " << c.improvementB;
    // The comparison must not depend on which side is the left one.
    EXPECT_EQ(rb == ra, c.equal);
  }
  // Improved names count; token records and annotations do not.
  const qd_ustring x = U(u"x"), y = U(u"y");
  Result withImproved(x.c_str(), 0.5, x.c_str(), 0.0), other(x.c_str(), 0.5, y.c_str(), 0.0);
  EXPECT_FALSE(withImproved == other);
  Result plain(x.c_str(), 0.5, x.c_str(), 0.0);
  qd::kyt::TokenInfo token{U(u"noun"), 1, U(u"gloss")};
  plain.setTokInfo(&token, 1);
  plain.setLanguageOfOrigin(2);
  EXPECT_TRUE(plain == withImproved);
}

TEST(TranslatorResult, DeletedThroughThePublicInterface) {
  qd::kyt::TranslatorResult* results[2] = {new Result(nullptr, 0.1, nullptr, 0.0),
                                           new kyttest::CountedResult(nullptr, 0.2)};
  // Read after both objects exist, so the drop by one below shows that deleting through the public
  // base ran the derived destructor.
  const int live = kyttest::CountedResult::live;
  for (qd::kyt::TranslatorResult* r : results) delete r;
  EXPECT_EQ(kyttest::CountedResult::live, live - 1);
}

} // namespace
