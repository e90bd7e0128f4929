// The Chinese name translator's native target (500, 6, 1999) on arbitrary
// names through the public translator: arbitrary UTF-16 units, entity
// types, languages of origin, option words, field types and spans. It must
// not crash or read outside the name (which is passed in an allocation of
// exactly its units and the terminator), and every failure must be a
// translator exception.
//
// Input: a settings byte (bits 0-1 the entity type: none, person,
// organisation, location; bits 2-3 the language: unknown, Chinese,
// English, Russian; bit 4 field types given; bit 5 clears option bit 0x2,
// bit 6 clears 0x4), a span-count byte N (at most 15 used), N span values
// as bytes, N / 2 field-type bytes, then the name as little-endian units.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator.h"
#include "qd_kyt_translator_factory.h"
#include "zh_name_translator_tables.h"

namespace {

qd::kyt::Translator* NativeTranslator() {
  static qd::kyt::Translator* translator = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zh_fuzz_XXXXXX").string();
    if (!mkdtemp(&pattern[0])) std::abort();
    for (const qdfuzz::ZhRootFile& file : qdfuzz::kZhRootFiles) {
      const std::string path = pattern + file.path;
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(file.bytes), file.size);
    }
    // Held for the process (reachable from these statics): the environment,
    // the handle and the translator.
    static qd::kyt::Environment* environment = qd::kyt::Environment::Get(false, pattern.c_str());
    static qd::kyt::TranslatorFactory* factory = qd::kyt::TranslatorFactory::Create();
    (void)environment;
    const QD_Text_Domain native(QD_ISO15924_Hani, QD_LANGUAGE_CHINESE, QD_XLIT_SCHEME_NATIVE);
    return factory->CreateTranslator(native, native);
  }();
  return translator;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qd::kyt::Translator* translator = NativeTranslator();
  QD_FUZZ_CHECK(translator != nullptr);
  qdfuzz::FuzzInput in(data, size);
  const uint8_t settings = in.Byte();
  static const unsigned kEntities[] = {0, 0x10000, 0x20000, 0x30000};
  static const unsigned kLanguages[] = {0, 6, 11, 41};
  const unsigned entity = kEntities[settings & 3];
  const unsigned language = kLanguages[(settings >> 2) & 3];
  const bool withFields = (settings & 0x10) != 0;
  unsigned options = 391;
  if (settings & 0x20) options &= ~0x2u;
  if (settings & 0x40) options &= ~0x4u;
  translator->SetOptions(options);
  const size_t count = in.Byte() & 15;
  std::vector<size_t> spans;
  for (size_t i = 0; i < count; ++i) spans.push_back(in.Byte());
  std::vector<unsigned> types;
  for (size_t i = 0; i < count / 2; ++i) types.push_back(in.Byte() % 4);
  spans.push_back(0); // keeps the arrays non-null when empty
  types.push_back(0);
  std::vector<uint16_t> units = in.RestUnits();
  // Zero-terminated at its own length: a zero unit inside ends the name.
  std::unique_ptr<unsigned short[]> name(new unsigned short[units.size() + 1]);
  for (size_t i = 0; i < units.size(); ++i) name[i] = units[i];
  name[units.size()] = 0;

  qd::kyt::TranslatorResult* results[8] = {};
  unsigned n = 0;
  try {
    n = withFields ? translator->TranslateName(name.get(), entity, language, 8, results,
                                               types.data(), spans.data(), count)
                   : translator->TranslateName(name.get(), entity, language, 8, results);
  } catch (const qd::kyt::TranslatorException&) {
    return 0;
  }
  QD_FUZZ_CHECK(n <= 8);
  for (unsigned i = 0; i < n; ++i) {
    QD_FUZZ_CHECK(results[i] != nullptr);
    QD_FUZZ_CHECK(results[i]->GetTranslatedName() != nullptr);
    delete results[i];
  }
  return 0;
}
