// The Chinese telegraph code translators, reached through the public
// factory, and the tables generated from Unihan.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/framework_fixtures.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_translator_factory.h"
#include "temp_dir.h"
#include "translit/telegraph_code_tables.h"

namespace {

using kyttest::Domain;
using kyttest::U;

class TelegraphCode : public testing::Test {
 protected:
  void SetUp() override {
    env_.reset(qd::kyt::Environment::Get(false, root_.path().c_str()));
    factory_.reset(qd::kyt::TranslatorFactory::Create());
  }
  // The best result of the translator between the domains for the name.
  qd_ustring Translate(const QD_Text_Domain& source, const QD_Text_Domain& target,
                       std::u16string_view name) {
    std::unique_ptr<qd::kyt::Translator> t(factory_->CreateTranslator(source, target));
    EXPECT_TRUE(t->GetSourceDomain() == source);
    EXPECT_TRUE(t->GetTargetDomain() == target);
    qd::kyt::TranslatorResult* results[2] = {};
    const qd_ustring text = U(name);
    const unsigned n = t->TranslateName(text.c_str(), 0, 0, 2, results);
    EXPECT_EQ(n, 1u);
    if (n == 0) return qd_ustring();
    qd_ustring out(results[0]->GetTranslatedName());
    for (unsigned i = 0; i < n; ++i) delete results[i];
    return out;
  }
  qdtest::TempDir root_;
  std::unique_ptr<qd::kyt::Environment> env_;
  std::unique_ptr<qd::kyt::TranslatorFactory> factory_;
};

const QD_Text_Domain kHani = Domain(500, 6, 1999);
const QD_Text_Domain kCodes = Domain(215, 11, 309);

TEST_F(TelegraphCode, TranslatesBothWays) {
  struct Case {
    bool toCodes;
    std::u16string_view name;
    std::u16string_view want;
  } cases[] = {
      {true, u"王平中", u"376916270022"},
      {true, u"王 平中", u"3769 16270022"},
      {true, u"王  \t平中", u"3769 16270022"}, // one space whatever separated them
      {true, u"李A", u"2621A"},                // no code: copied
      {true, u"國国", u"09480948"},            // traditional and simplified share a code
      {false, u"376916270022", u"王平中"},
      {false, u"0948", u"国"}, // the lowest code point of a shared code
      {false, u"1728", u"张"},
      {false, u"2639", u"东"},
      {false, u"7456", u"馬"},
      {false, u"3769 1627", u"王平"}, // tokens joined without a space
      {false, u"376", u"376"},        // too short for a code: copied
      {false, u"37691", u"王1"},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const qd_ustring got = cases[i].toCodes ? Translate(kHani, kCodes, cases[i].name)
                                            : Translate(kCodes, kHani, cases[i].name);
    EXPECT_EQ(got, U(cases[i].want)) << "case " << i;
  }
}

TEST_F(TelegraphCode, AreRegisteredForTheirPairs) {
  std::vector<qd::kyt::TranslationPair> pairs(factory_->GetNumberOfSupportedTranslationPairs());
  factory_->GetSupportedTranslationPairs(static_cast<unsigned>(pairs.size()), pairs.data());
  struct Want {
    QD_Text_Domain source, target;
    std::vector<unsigned> languages;
  } wants[] = {{kHani, kCodes, {6, 11}}, {kCodes, kHani, {6}}};
  for (const Want& want : wants) {
    const qd::kyt::TranslationPair pair(want.source, want.target, nullptr, 0);
    int found = 0;
    for (const auto& p : pairs) {
      if (!p.SameDomains(pair)) continue;
      ++found;
      EXPECT_EQ(p.GetLanguagesOfOrigin(), want.languages);
    }
    EXPECT_EQ(found, 1);
  }
}

// Counted from Unihan's kMainlandTelegraph and kTaiwanTelegraph fields for
// U+4E00 to U+9FA5 (one code per character, the mainland one first).
TEST(TelegraphCodeTables, HoldEveryCharacterAndCodeOfUnihan) {
  using qd::kyt::internal::kTelegraphCharacterCount;
  using qd::kyt::internal::kTelegraphCodeCount;
  using qd::kyt::internal::x_HANI_to_LATN_PRC_CTC;
  using qd::kyt::internal::x_LATN_to_HANI_PRC_CTC;
  std::cout << "telegraph code tables: " << kTelegraphCharacterCount << " characters, "
            << kTelegraphCodeCount << " codes\n";
  EXPECT_EQ(kTelegraphCharacterCount, 11484u);
  EXPECT_EQ(kTelegraphCodeCount, 9034u);
  unsigned rows = 0;
  while (x_HANI_to_LATN_PRC_CTC[rows].key) ++rows;
  EXPECT_EQ(rows, kTelegraphCharacterCount);
  rows = 0;
  while (x_LATN_to_HANI_PRC_CTC[rows].key) ++rows;
  EXPECT_EQ(rows, kTelegraphCodeCount);
}

} // namespace
