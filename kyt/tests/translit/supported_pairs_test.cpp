// Which transliteration pairs the library registers at load, which it
// refuses, and the telegraph code's telling rows through both pairs that
// write codes.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qd_kyt_exceptions.h"
#include "translit_fixtures.h"

namespace {

using translittest::Domain;
using translittest::U;

class SupportedPairs : public translittest::WithFactory {};

TEST_F(SupportedPairs, HoldTheElevenTransliterationPairs) {
  const std::vector<unsigned> ru = {41, 11}, zh = {6, 11}, zhOnly = {6}, ar = {2},
                              undBgn = {11, 2, 36, 56, 60, 61, 37, 41, 6, 26};
  struct Want {
    QD_Text_Domain source, target;
    std::vector<unsigned> languages;
  } wants[] = {
      {Domain(220, 41, 1999), Domain(215, 41, 16), ru},
      {Domain(220, 41, 1999), Domain(215, 41, 3), ru},
      {Domain(220, 41, 1999), Domain(215, 41, 1), ru},
      {Domain(220, 41, 1999), Domain(215, 41, 101), ru},
      {Domain(500, 6, 1999), Domain(215, 6, 309), zh},
      {Domain(500, 6, 1999), Domain(215, 11, 309), zh},
      {Domain(215, 11, 309), Domain(500, 6, 1999), zhOnly},
      {Domain(215, 11, 1999), Domain(215, 11, 3), ar},
      {Domain(215, 11, 1999), Domain(215, 11, 1), ar},
      {Domain(215, 11, 1999), Domain(215, 11, 2), ar},
      {Domain(215, 11, 1), Domain(215, 11, 101), undBgn},
  };
  std::vector<qd::kyt::TranslationPair> pairs(factory_->GetNumberOfSupportedTranslationPairs());
  factory_->GetSupportedTranslationPairs(static_cast<unsigned>(pairs.size()), pairs.data());
  for (const Want& want : wants) {
    const qd::kyt::TranslationPair pair(want.source, want.target, nullptr, 0);
    int found = 0;
    for (const auto& p : pairs) {
      if (!p.SameDomains(pair)) continue;
      ++found;
      EXPECT_EQ(p.GetLanguagesOfOrigin(), want.languages);
    }
    EXPECT_EQ(found, 1) << want.source.getScript() << "/" << want.target.getXlitScheme();
  }
}

TEST_F(SupportedPairs, ThaiAndArabicScriptSchemesAreRefused) {
  const std::pair<QD_Text_Domain, QD_Text_Domain> refused[] = {
      {Domain(352, 52, 1999), Domain(215, 52, 310)},  // Thai by ISO 11940
      {Domain(160, 61, 1999), Domain(215, 61, 1997)}, // Farsi to folk Latin (Arabic's is served)
      {Domain(160, 2, 1999), Domain(215, 2, 19)},     // Arabic by MELTS
      {Domain(160, 61, 1999), Domain(215, 61, 19)},   // Farsi by MELTS
      {Domain(160, 61, 1999), Domain(215, 61, 1)},
      {Domain(160, 36, 1999), Domain(215, 36, 1)},    // Pushto
      {Domain(160, 56, 1999), Domain(215, 56, 3)},    // Urdu
      {Domain(215, 61, 1999), Domain(160, 61, 1999)}, // Latin to Farsi
      {Domain(215, 36, 1999), Domain(160, 36, 1999)}, // Latin to Pushto
      {Domain(215, 56, 3), Domain(160, 56, 1999)},    // Urdu by IC to Arabic script
  };
  for (const auto& pair : refused) {
    try {
      std::unique_ptr<qd::kyt::Translator> t(factory_->CreateTranslator(pair.first, pair.second));
      ADD_FAILURE() << "created " << pair.first.getScript() << "/" << pair.first.getLanguage()
                    << " -> " << pair.second.getXlitScheme();
    } catch (const qd::kyt::TranslatorStartupException& e) {
      EXPECT_EQ(std::string(e.message).rfind("Unsupported domain pair:", 0), 0u) << e.message;
    }
  }
}

// Every telling row of the code: one character to its code through both
// code pairs, and back where the character wins its code.
TEST_F(SupportedPairs, TelegraphCodeTellingRows) {
  const QD_Text_Domain hani = Domain(500, 6, 1999);
  const auto toChinese = Create(hani, Domain(215, 6, 309));
  const auto toEnglish = Create(hani, Domain(215, 11, 309));
  const auto back = Create(Domain(215, 11, 309), hani);
  struct Row {
    std::u16string_view character, code;
    bool winsCode; // the reverse table gives this character for the code
  } rows[] = {
      {u"一", u"0001", true},  {u"丁", u"0002", true}, {u"中", u"0022", true},
      {u"平", u"1627", true},  {u"张", u"1728", true}, {u"李", u"2621", true},
      {u"毛", u"3029", true},  {u"泽", u"3419", true}, {u"王", u"3769", true},
      {u"马", u"7456", false}, {u"馬", u"7456", true}, {u"国", u"0948", true},
      {u"國", u"0948", false}, {u"东", u"2639", true}, {u"東", u"2639", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Best(*toChinese, U(row.character)), U(row.code));
    EXPECT_EQ(Best(*toEnglish, U(row.character)), U(row.code));
    if (row.winsCode) {
      EXPECT_EQ(Best(*back, U(row.code)), U(row.character));
    }
  }
  EXPECT_EQ(Best(*toChinese, U(u"毛泽东")), U(u"302934192639"));
  EXPECT_EQ(Best(*toChinese, U(u"毛 泽东")), U(u"3029 34192639"));
  EXPECT_EQ(Best(*back, U(u"302934192639")), U(u"毛泽东"));
  EXPECT_EQ(Best(*toChinese, U(u"王平中")), U(u"376916270022"));
  EXPECT_EQ(Best(*toChinese, U(u"李A")), U(u"2621A"));
}

} // namespace
