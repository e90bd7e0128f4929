// What the transliteration tests share: an open environment with a factory
// handle, translation through the public interface into plain values, and
// conversion between UTF-8 and the library's UTF-16 text.
#ifndef KYT_TESTS_TRANSLIT_TRANSLIT_FIXTURES_H
#define KYT_TESTS_TRANSLIT_TRANSLIT_FIXTURES_H

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include "translator_test_text.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_translator.h"
#include "qd_kyt_translator_factory.h"
#include "qd_kyt_translator_result.h"
#include "qd_text_domain.h"
#include "qd_ustring.h"
#include "temp_dir.h"

namespace translittest {

inline qd_ustring U(std::u16string_view text) { return qd_ustring(text.begin(), text.end()); }

using kyttest::Domain;
using kyttest::FromUtf8;
using kyttest::ToUtf8;

// One result as plain values.
struct Result {
  qd_ustring name;
  double confidence;
  qd_ustring improved;
  double improvementConfidence;
};

inline std::vector<Result> Translate(const qd::kyt::Translator& translator, const qd_ustring& name,
                                     unsigned capacity = 8) {
  std::vector<qd::kyt::TranslatorResult*> raw(capacity);
  const unsigned n = translator.TranslateName(name.c_str(), 0, 0, capacity, raw.data());
  std::vector<Result> out;
  for (unsigned i = 0; i < n; ++i) {
    out.push_back({qd_ustring(raw[i]->GetTranslatedName()), raw[i]->GetOverallConfidence(),
                   qd_ustring(raw[i]->GetImprovedName()), raw[i]->GetImprovementConfidence()});
    delete raw[i];
  }
  return out;
}

// An open environment on an empty root and a factory handle.
class WithFactory : public testing::Test {
 protected:
  void SetUp() override {
    env_.reset(qd::kyt::Environment::Get(false, root_.path().c_str()));
    factory_.reset(qd::kyt::TranslatorFactory::Create());
  }
  std::unique_ptr<qd::kyt::Translator> Create(const QD_Text_Domain& source,
                                              const QD_Text_Domain& target) {
    return std::unique_ptr<qd::kyt::Translator>(factory_->CreateTranslator(source, target));
  }
  // The first result's name, or empty when there is none.
  qd_ustring Best(const qd::kyt::Translator& translator, const qd_ustring& name) {
    const std::vector<Result> results = Translate(translator, name, 1);
    return results.empty() ? qd_ustring() : results[0].name;
  }

  qdtest::TempDir root_;
  std::unique_ptr<qd::kyt::Environment> env_;
  std::unique_ptr<qd::kyt::TranslatorFactory> factory_;
};

} // namespace translittest

#endif
