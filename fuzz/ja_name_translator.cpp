// The Japanese name translator on arbitrary names through the public
// translator, one translator per source script of its pairs (Katakana,
// Hiragana, the three Han scripts, the Japanese syllabaries, Japanese)
// into Hepburn, over data built from IPADIC and Unihan once at start-up.
// It must not crash or read outside the name (passed in an allocation of
// exactly its units and the terminator), every failure must be a translator
// exception (kanji without a Japanese reading go to the Chinese translator,
// whose data this target does not write), and every result must be well
// formed: its language-of-origin spans come in (start, end) pairs that lie
// inside its translated name, one language per span.
//
// Input: a settings byte (bits 0-2 the source script, bits 3-4 the
// language of origin: unknown, Japanese, English, Korean; bit 5 the entity
// type PERSON; bit 6 option bit 0x1000, bit 7 option bit 0x2000, bits 0x2
// and 0x4 cleared every fourth input), then the name as little-endian
// units.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "ja_name_translator_root.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator.h"
#include "qd_kyt_translator_factory.h"

namespace {

const int kSources[] = {411, 410, 501, 500, 502, 412, 413};

const std::vector<qd::kyt::Translator*>& Translators() {
  // Never destroyed, so that the translators stay reachable at exit.
  static const std::vector<qd::kyt::Translator*>* const translators = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "ja_fuzz_XXXXXX").string();
    if (!mkdtemp(&pattern[0])) std::abort();
    qdtest::WriteJaNameTranslatorRoot(pattern);
    static qd::kyt::Environment* environment = qd::kyt::Environment::Get(false, pattern.c_str());
    static qd::kyt::TranslatorFactory* factory = qd::kyt::TranslatorFactory::Create();
    (void)environment;
    auto* made = new std::vector<qd::kyt::Translator*>();
    for (int script : kSources) {
      made->push_back(
          factory->CreateTranslator(QD_Text_Domain(static_cast<QD_ISO15924_Code_enum>(script),
                                                   QD_LANGUAGE_JAPANESE, QD_XLIT_SCHEME_NATIVE),
                                    QD_Text_Domain(QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH,
                                                   static_cast<QD_Xlit_Scheme_enum>(400))));
    }
    return made;
  }();
  return *translators;
}

} // namespace

// The data root is built before fuzzing starts, outside the per-input time
// limit: the lexicon holds all of IPADIC.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Translators();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<qd::kyt::Translator*>& translators = Translators();
  qdfuzz::FuzzInput in(data, size);
  const uint8_t settings = in.Byte();
  qd::kyt::Translator* translator = translators[(settings & 7) % translators.size()];
  QD_FUZZ_CHECK(translator != nullptr);
  static const unsigned kLanguages[] = {0, 24, 11, 26};
  const unsigned language = kLanguages[(settings >> 3) & 3];
  const unsigned entityType = (settings & 0x20) ? 0x10000 : 0;
  unsigned options = 391u | ((settings & 0x40) ? 0x1000u : 0u) | ((settings & 0x80) ? 0x2000u : 0u);
  if (size % 4 == 3) options &= ~0x6u;
  translator->SetOptions(options);
  std::vector<uint16_t> units = in.RestUnits();
  std::unique_ptr<unsigned short[]> name(new unsigned short[units.size() + 1]);
  for (size_t i = 0; i < units.size(); ++i) name[i] = units[i];
  name[units.size()] = 0;

  qd::kyt::TranslatorResult* results[4] = {};
  unsigned n = 0;
  try {
    n = translator->TranslateName(name.get(), entityType, language, 4, results);
  } catch (const qd::kyt::TranslatorException&) {
    return 0;
  }
  QD_FUZZ_CHECK(n <= 4);
  for (unsigned i = 0; i < n; ++i) {
    std::unique_ptr<qd::kyt::TranslatorResult> result(results[i]);
    QD_FUZZ_CHECK(result != nullptr);
    const unsigned short* translated = result->GetTranslatedName();
    QD_FUZZ_CHECK(translated != nullptr);
    size_t length = 0;
    while (translated[length] != 0) ++length;
    const size_t languageSpans = result->GetNumLangOfOriginIndices();
    QD_FUZZ_CHECK(qdfuzz::SpansInside(result->GetLanguageOfOriginIndices(), languageSpans, length));
    QD_FUZZ_CHECK(languageSpans == 0 || result->GetLanguageOfOrigin() != nullptr);
  }
  return 0;
}
