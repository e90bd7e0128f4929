// The Latin-to-Arabic popular-spelling translator on arbitrary Latin text
// over a small root (the Arabic models with a grammar dictionary of a few
// spellings, and the Latin-to-Arabic model): no crash, no leak, and every
// result's spans inside its name; only the translator exceptions may leave.
//
// Input: one byte of options (bit 3 the article, 0 any option), one byte
// that picks the garbage-model threshold, one byte of capacity, then the
// name's units (cut at the first zero unit; units outside ASCII are folded
// into it so that most inputs reach the translator rather than the echo).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "arabic_models_root.h"
#include "folk_model_writer.h"
#include "fuzz_input.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator_factory.h"
#include "qd_kyt_translator_result.h"

namespace {

qd::kyt::Translator* TheTranslator() {
  static qd::kyt::Translator* const translator = [] {
    char pattern[] = "/tmp/qd_fuzz_latin_arabic_rootXXXXXX";
    const char* root = mkdtemp(pattern);
    if (root == nullptr) std::abort();
    qdtest::ArabicModelsContent content;
    content.grammarEntries = {{u"muhammad", {u"\u0645\u062D\u0645\u062F"}},
                              {u"ali", {u"\u0639\u0644\u064A"}},
                              {u"hasan", {u"\u062D\u0633\u0646", u"\u0624\u062D"}},
                              {u"rahman", {u"\u0632\u064A\u062F"}}};
    qdtest::WriteArabicModelsRoot(content, root);
    qdtest::WriteFolkModel(
        root, "latn_ara",
        qdtest::FolkSpellingModel({{"\u0632", "z"}, {"\u064A", "y"}}, {{"\u0632", "\u064A"}}));
    static std::unique_ptr<qd::kyt::Environment> environment(
        qd::kyt::Environment::Get(false, root));
    static std::unique_ptr<qd::kyt::TranslatorFactory> factory(
        qd::kyt::TranslatorFactory::Create());
    const QD_Text_Domain source(QD_ISO15924_Latn, QD_LANGUAGE_ARABIC,
                                static_cast<QD_Xlit_Scheme_enum>(1997));
    const QD_Text_Domain target(QD_ISO15924_Arab, QD_LANGUAGE_ARABIC,
                                static_cast<QD_Xlit_Scheme_enum>(1999));
    return factory->CreateTranslator(source, target);
  }();
  return translator;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t options = in.Byte();
  const uint8_t threshold = in.Byte();
  const unsigned capacity = in.Byte() % 17;
  std::vector<unsigned short> name;
  for (uint16_t u : in.RestUnits()) {
    if (u == 0) break;
    name.push_back(u < 0x80 ? u : static_cast<unsigned short>('a' + u % 26));
  }
  name.push_back(0);

  qd::kyt::Translator* t = TheTranslator();
  t->SetOptions(options & 1 ? 391u | (options & 8u) : 0u);
  t->SetGmThreshold((threshold % 5) / 10.0);
  std::vector<qd::kyt::TranslatorResult*> results(capacity + 1, nullptr);
  unsigned n = 0;
  try {
    n = t->TranslateName(name.data(), options & 2 ? 0x10000 : 0x30000, options & 4 ? 2 : 0,
                         capacity, results.data());
  } catch (const qd::kyt::TranslatorException&) {
    return 0;
  }
  QD_FUZZ_CHECK(n <= capacity);
  for (unsigned k = 0; k < n; ++k) {
    const qd::kyt::TranslatorResult* r = results[k];
    size_t length = 0;
    for (const unsigned short* p = r->GetTranslatedName(); *p; ++p) ++length;
    for (size_t i = 0; i < r->GetNumIndices(); ++i)
      QD_FUZZ_CHECK(r->GetUnknownIndices()[i] <= length);
    for (size_t i = 0; i < r->GetNumLangOfOriginIndices(); ++i)
      QD_FUZZ_CHECK(r->GetLanguageOfOriginIndices()[i] <= length);
    delete r;
  }
  return 0;
}
