// Tests of the Arabic name translator: translators made through the public
// factory over a models root the test writes, and the translator's language
// work called directly, before the shared ranking changes its results.
#ifndef KYT_TESTS_ARABIC_NAMES_AR_TRANSLATOR_FIXTURE_H
#define KYT_TESTS_ARABIC_NAMES_AR_TRANSLATOR_FIXTURE_H

#include <memory>
#include <string>
#include <vector>

#include "ar_models_fixture.h"
#include "arabic_names/ar_translator.h"
#include "framework/translator_result.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator_factory.h"

namespace artranslatortest {

using qd::kyt::internal::ARTranslator;
using qd::kyt::internal::TranslatorResult;

constexpr unsigned kPerson = 0x10000;
constexpr unsigned kLocation = 0x30000;
constexpr unsigned kOther = 0x20000;

inline QD_Text_Domain Domain(int script, int language, int scheme) {
  return QD_Text_Domain(static_cast<QD_ISO15924_Code_enum>(script),
                        static_cast<QD_LanguageID_enum>(language),
                        static_cast<QD_Xlit_Scheme_enum>(scheme));
}
inline const QD_Text_Domain kArabic = Domain(160, 2, 1999);

using Results = std::vector<std::unique_ptr<TranslatorResult>>;

class ArTranslatorTest : public armodelstest::ArModelsTest {
 protected:
  void SetUp() override {
    ArModelsTest::SetUp();
    factory_.reset(qd::kyt::TranslatorFactory::Create());
  }
  void TearDown() override {
    factory_.reset();
    ArModelsTest::TearDown();
  }
  // Through the public factory; the registry must hand out this
  // translator.
  std::unique_ptr<ARTranslator> Make(const QD_Text_Domain& source, const QD_Text_Domain& target) {
    std::unique_ptr<qd::kyt::Translator> made;
    try {
      made.reset(factory_->CreateTranslator(source, target));
    } catch (const qd::kyt::TranslatorException& e) {
      ADD_FAILURE() << "creating the translator: " << e.message;
      throw;
    }
    auto* translator = dynamic_cast<ARTranslator*>(made.get());
    if (translator == nullptr) return nullptr;
    made.release();
    return std::unique_ptr<ARTranslator>(translator);
  }
  // The language work's results, in its order.
  static Results Work(const ARTranslator& translator, const std::u16string& name,
                      unsigned entityType = kPerson, unsigned origin = 0,
                      unsigned maxResults = 100) {
    Results results;
    const qd_ustring text = armodelstest::U(name);
    translator.TranslateName(text.c_str(), entityType, origin, maxResults, results);
    return results;
  }

  std::unique_ptr<qd::kyt::TranslatorFactory> factory_;
};

inline std::u16string S(const qd_ustring& text) { return std::u16string(text.begin(), text.end()); }

} // namespace artranslatortest

#endif
