// The Chinese telegraph code: ideographs to their four-digit codes and
// codes back to ideographs, and their registration at library load.
#include <memory>
#include <vector>

#include "builtin_translators.h"
#include "translit/telegraph_code_tables.h"
#include "translit/transliterator_factory.h"
#include "translit/word_scheme.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

SimpleXLitSingleton hanToCodeSingleton;
SimpleXLitSingleton codeToHanSingleton;
// The telegraph code has no INITIAL, FINAL or ENTIRE rows.
const SimpleXLitMappingTable kNoRows[] = {{nullptr, nullptr}};

} // namespace

// Each ideograph becomes its code, so a token of three characters gives
// twelve digits; anything without a code is copied.
class Transliterator_Hani_to_Latn_prc_ctc : public WordScheme {
 public:
  Transliterator_Hani_to_Latn_prc_ctc(const QD_Text_Domain& source, const QD_Text_Domain& target)
      : WordScheme(source, target, hanToCodeSingleton,
                   {kNoRows, x_HANI_to_LATN_PRC_CTC, kNoRows, kNoRows}) {}
};

// Each run of four digits that is a code becomes its ideograph; other
// digits are copied. The rewritten tokens are joined without spaces, as a
// Chinese name is written.
class Transliterator_Latn_To_Hani_prc_ctc : public Transliterator {
 public:
  Transliterator_Latn_To_Hani_prc_ctc(const QD_Text_Domain& source, const QD_Text_Domain& target)
      : Transliterator(source, target) {}

  void process(const std::vector<KYTToken>& input, unsigned,
               std::vector<KYTToken>& output) const override {
    codeToHanSingleton.FullyInitialize(kNoRows, x_LATN_to_HANI_PRC_CTC, kNoRows, kNoRows);
    for (const KYTToken& token : input) {
      output.push_back(
          {map(token.text, codeToHanSingleton.initialMap(), codeToHanSingleton.mainMap(),
               codeToHanSingleton.finalMap(), codeToHanSingleton.entireMap()),
           token.known});
    }
  }
};

namespace {

const unsigned kChineseAndEnglish[] = {QD_LANGUAGE_CHINESE, QD_LANGUAGE_ENGLISH};
const unsigned kChinese[] = {QD_LANGUAGE_CHINESE};

QD_Text_Domain ChineseNative() {
  return QD_Text_Domain(QD_ISO15924_Hani, QD_LANGUAGE_CHINESE,
                        static_cast<QD_Xlit_Scheme_enum>(1999));
}

// The codes as Latin text of a language: Chinese or English.
QD_Text_Domain TelegraphCodes(QD_LanguageID_enum language) {
  return QD_Text_Domain(QD_ISO15924_Latn, language, static_cast<QD_Xlit_Scheme_enum>(309));
}

} // namespace

void RegisterTelegraphCodeSchemes() {
  // Registered at library load, unregistered at unload.
  static const auto hanToChineseCodeFactory =
      std::make_unique<TransliteratorFactory<Transliterator_Hani_to_Latn_prc_ctc>>(
          qd::kyt::TranslationPair(ChineseNative(), TelegraphCodes(QD_LANGUAGE_CHINESE),
                                   kChineseAndEnglish, 2));
  static const auto hanToCodeFactory =
      std::make_unique<TransliteratorFactory<Transliterator_Hani_to_Latn_prc_ctc>>(
          qd::kyt::TranslationPair(ChineseNative(), TelegraphCodes(QD_LANGUAGE_ENGLISH),
                                   kChineseAndEnglish, 2));
  static const auto codeToHanFactory =
      std::make_unique<TransliteratorFactory<Transliterator_Latn_To_Hani_prc_ctc>>(
          qd::kyt::TranslationPair(TelegraphCodes(QD_LANGUAGE_ENGLISH), ChineseNative(), kChinese,
                                   1));
}

} // namespace internal
} // namespace kyt
} // namespace qd
