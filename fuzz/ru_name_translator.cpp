// The Russian name translator on arbitrary names through the public
// translator: arbitrary UTF-16 units (Cyrillic, separators, hyphens, marks
// and anything else), every target of its pairs, languages of origin and
// decoder settings. It must not crash or read outside the name (passed in
// an allocation of exactly its units and the terminator), every failure
// must be a translator exception, and every result must be well formed:
// its unknown and language-of-origin spans come in (start, end) pairs that
// lie inside its translated name, one language per span.
//
// Input: a settings byte (bits 0-2 the target: IC, BGN, undiacritized
// BGN, ISO 9, the identity pair; bits 3-4 the language of origin: unknown,
// Russian, English, Chinese; bits 5-6 the option bits 0x20 and 0x40), then
// the name as little-endian units.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "folk_model_writer.h"
#include "fuzz_input.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator.h"
#include "qd_kyt_translator_factory.h"

namespace {

// The trigram lines of a model that knows the words and gives every other
// trigram the floor.
std::string ListedModel(const std::vector<std::u16string>& words, const char* floor) {
  std::string text = std::string("0,0,0\t") + floor + "\n";
  for (const std::u16string& word : words) {
    std::vector<int> s = {1, 1};
    for (char16_t unit : word) s.push_back(unit);
    s.push_back(2);
    for (size_t i = 2; i < s.size(); ++i) {
      text += std::to_string(s[i - 2]) + "," + std::to_string(s[i - 1]) + "," +
              std::to_string(s[i]) + "\t0.5\n";
    }
  }
  return text;
}

// A spelling model that knows John, Smith and Jane in their letter-by-
// letter Cyrillic, and a classifier that puts exactly those in class 0.
void WriteRoot(const std::string& root) {
  qdtest::WriteFolkModel(root, "rus_eng",
                         qdtest::FolkSpellingModel(
                             {{"j", "й"},
                              {"o", "о"},
                              {"h", "х"},
                              {"n", "н"},
                              {"s", "с"},
                              {"m", "м"},
                              {"i", "и"},
                              {"t", "т"},
                              {"ja", "я"},
                              {"e", "е"}},
                             {{"j", "o", "h", "n"}, {"s", "m", "i", "t", "h"}, {"ja", "n", "e"}}));
  const std::string directory = root + "/vxpnc/data/kyt/ref/rus_eng/classification/";
  std::filesystem::create_directories(directory);
  std::ofstream(directory + "foreign.lm") << ListedModel({u"Йохн", u"Смитх", u"Яне"}, "1e-6");
  std::ofstream(directory + "russian.lm") << "0,0,0\t0.01\n";
  std::ofstream(directory + "qd_rus_model_conf") << "foreign.lm\t1\t3\nrussian.lm\t1\t3\n";
}

const std::vector<qd::kyt::Translator*>& Translators() {
  // Never destroyed, so that the translators stay reachable at exit.
  static const std::vector<qd::kyt::Translator*>* const translators = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "ru_fuzz_XXXXXX").string();
    if (!mkdtemp(&pattern[0])) std::abort();
    WriteRoot(pattern);
    // Held for the process (reachable from these statics): the environment,
    // the handle and the translators.
    static qd::kyt::Environment* environment = qd::kyt::Environment::Get(false, pattern.c_str());
    static qd::kyt::TranslatorFactory* factory = qd::kyt::TranslatorFactory::Create();
    (void)environment;
    const QD_Text_Domain russian(QD_ISO15924_Cyrl, QD_LANGUAGE_RUSSIAN, QD_XLIT_SCHEME_NATIVE);
    auto* made = new std::vector<qd::kyt::Translator*>();
    for (int scheme : {3, 1, 101, 16}) {
      made->push_back(factory->CreateTranslator(
          russian, QD_Text_Domain(QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH,
                                  static_cast<QD_Xlit_Scheme_enum>(scheme))));
    }
    made->push_back(factory->CreateTranslator(russian, russian));
    return made;
  }();
  return *translators;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<qd::kyt::Translator*>& translators = Translators();
  qdfuzz::FuzzInput in(data, size);
  const uint8_t settings = in.Byte();
  qd::kyt::Translator* translator = translators[(settings & 7) % translators.size()];
  QD_FUZZ_CHECK(translator != nullptr);
  static const unsigned kLanguages[] = {0, 41, 11, 6};
  const unsigned language = kLanguages[(settings >> 3) & 3];
  translator->SetOptions(391u | ((settings >> 5) & 3u) << 5);
  std::vector<uint16_t> units = in.RestUnits();
  // Zero-terminated at its own length: a zero unit inside ends the name.
  std::unique_ptr<unsigned short[]> name(new unsigned short[units.size() + 1]);
  for (size_t i = 0; i < units.size(); ++i) name[i] = units[i];
  name[units.size()] = 0;

  qd::kyt::TranslatorResult* results[4] = {};
  unsigned n = 0;
  try {
    n = translator->TranslateName(name.get(), 0, language, 4, results);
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
    QD_FUZZ_CHECK(
        qdfuzz::SpansInside(result->GetUnknownIndices(), result->GetNumIndices(), length));
    const size_t languageSpans = result->GetNumLangOfOriginIndices();
    QD_FUZZ_CHECK(qdfuzz::SpansInside(result->GetLanguageOfOriginIndices(), languageSpans, length));
    QD_FUZZ_CHECK(languageSpans == 0 || result->GetLanguageOfOrigin() != nullptr);
  }
  return 0;
}
