// The Arabic name translator on arbitrary names through the public
// translator, over a small Arabic models root whose cleaner splits a joined
// name and has a rule that undoes itself: every one of its 27 pairs, random
// option words, entity types and languages of origin. It must not crash,
// hang or read outside the name (passed in an allocation of exactly its
// units and the terminator); every failure must be a translator exception;
// every result must be well formed: its confidence finite, its unknown and
// language-of-origin spans (start, end) pairs inside its translated name.
//
// Input: a byte for the pair (modulo 27), two bytes of option word (the
// low nine bits), a byte whose bits 0-1 pick the entity type (person,
// location, other, none) and bits 2-3 the language of origin (unknown,
// Arabic, English, Persian), bit 4 whether the units are folded into the
// Arabic block (each unit's low byte over U+0600..U+06FF, with every
// eighth unit left as given, so that Arabic text is mixed with anything
// else); then the name as little-endian units.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "arabic_models_root.h"
#include "arabic_names/ar_translator_factory.h"
#include "fuzz_input.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator.h"
#include "qd_kyt_translator_factory.h"

namespace {

const std::vector<qd::kyt::Translator*>& Translators() {
  // Never destroyed, so that the translators stay reachable at exit.
  static const std::vector<qd::kyt::Translator*>* const translators = [] {
    char pattern[] = "/tmp/qd_fuzz_ar_translatorXXXXXX";
    const char* root = mkdtemp(pattern);
    if (root == nullptr) std::abort();
    qdtest::ArabicModelsContent content;
    // عبدالله into عبد الله; two letters swapped, so each cleaning undoes
    // the last.
    content.cleanerRules =
        "<rules><group priority=\"5\" confidence=\"high\"><exp><match>"
        "\u0639\u0628\u062F\u0627\u0644\u0644\u0647</match><result>"
        "\u0639\u0628\u062F \u0627\u0644\u0644\u0647</result></exp></group>"
        "<group priority=\"4\" confidence=\"high\"><exp><match>"
        "^(\u0641|\u0644)(\u0641|\u0644)$</match><result>\\g&lt;2&gt;\\g&lt;1&gt;</result>"
        "</exp></group></rules>";
    qdtest::WriteArabicModelsRoot(content, root);
    static qd::kyt::Environment* environment = qd::kyt::Environment::Get(false, root);
    static qd::kyt::TranslatorFactory* factory = qd::kyt::TranslatorFactory::Create();
    (void)environment;
    auto* made = new std::vector<qd::kyt::Translator*>();
    for (const auto& pair : qd::kyt::internal::ARTranslationPairs())
      made->push_back(factory->CreateTranslator(pair.GetSourceDomain(), pair.GetTargetDomain()));
    return made;
  }();
  return *translators;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<qd::kyt::Translator*>& translators = Translators();
  qdfuzz::FuzzInput in(data, size);
  qd::kyt::Translator* translator = translators[in.Byte() % translators.size()];
  QD_FUZZ_CHECK(translator != nullptr);
  const unsigned options = in.Unit() & 0x1FFu;
  const uint8_t settings = in.Byte();
  static const unsigned kTypes[] = {0x10000, 0x30000, 0x20000, 0};
  static const unsigned kLanguages[] = {0, 2, 11, 61};
  const unsigned type = kTypes[settings & 3];
  const unsigned language = kLanguages[(settings >> 2) & 3];
  const bool fold = (settings & 0x10) != 0;
  translator->SetOptions(options);
  std::vector<uint16_t> units = in.RestUnits();
  // A long name only repeats what a short one shows, at the chart's cost.
  if (units.size() > 64) units.resize(64);
  // Zero-terminated at its own length: a zero unit inside ends the name.
  std::unique_ptr<unsigned short[]> name(new unsigned short[units.size() + 1]);
  for (size_t i = 0; i < units.size(); ++i) {
    name[i] =
        fold && i % 8 != 7 ? static_cast<unsigned short>(0x0600 | (units[i] & 0xFF)) : units[i];
  }
  name[units.size()] = 0;

  qd::kyt::TranslatorResult* results[8] = {};
  unsigned n = 0;
  try {
    n = translator->TranslateName(name.get(), type, language, 8, results);
  } catch (const qd::kyt::TranslatorException&) {
    return 0;
  }
  QD_FUZZ_CHECK(n <= 8);
  for (unsigned i = 0; i < n; ++i) {
    std::unique_ptr<qd::kyt::TranslatorResult> result(results[i]);
    QD_FUZZ_CHECK(result != nullptr);
    QD_FUZZ_CHECK(std::isfinite(result->GetOverallConfidence()));
    const unsigned short* translated = result->GetTranslatedName();
    QD_FUZZ_CHECK(translated != nullptr);
    size_t length = 0;
    while (translated[length] != 0) ++length;
    QD_FUZZ_CHECK(
        qdfuzz::SpansInside(result->GetUnknownIndices(), result->GetNumIndices(), length));
    const size_t languageSpans = result->GetNumLangOfOriginIndices();
    QD_FUZZ_CHECK(qdfuzz::SpansInside(result->GetLanguageOfOriginIndices(), languageSpans, length));
    QD_FUZZ_CHECK(languageSpans == 0 || result->GetLanguageOfOrigin() != nullptr);
  }
  return 0;
}
