// The Chinese name translator's whole road on arbitrary names: names with
// separators (";", "|", U+3010, U+3011) cut into pieces and joined again,
// segmentation, readings and the foreign-name path, into toneless pinyin
// (300), IC (3), Wade-Giles (302) and the native target (1999), through the
// public translator. It must not crash or read outside the name (passed in
// an allocation of exactly its units and the terminator); every failure
// must be a translator exception; every result must be well formed: at
// most the capacity, a name, and every span (field types, unknown tokens,
// languages of origin) ordered and inside its translated name.
//
// Input: a target byte (bits 0-1 the scheme: 300, 3, 302, 1999; bit 2 the
// target language English instead of Chinese), a settings byte (bits 0-1
// the entity type: none, person, organisation, location; bits 2-3 the
// language of origin: unknown, Chinese, English, Russian; bit 4 clears
// option bit 0x2, bit 5 clears 0x4, bit 6 sets 0x800), a capacity byte
// (1 to 16), then the name as little-endian units. Pieces of units 0 to 3
// in the name stand for the four separators, so that short inputs reach
// the joins.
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

const int kSchemes[] = {300, 3, 302, 1999};

qd::kyt::TranslatorFactory* Factory() {
  static qd::kyt::TranslatorFactory* factory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zh_road_XXXXXX").string();
    if (!mkdtemp(&pattern[0])) std::abort();
    for (const qdfuzz::ZhRootFile& file : qdfuzz::kZhRootFiles) {
      const std::string path = pattern + file.path;
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(file.bytes), file.size);
    }
    // Held for the process (reachable from these statics).
    static qd::kyt::Environment* environment = qd::kyt::Environment::Get(false, pattern.c_str());
    (void)environment;
    return qd::kyt::TranslatorFactory::Create();
  }();
  return factory;
}

// One translator per target, made on first use and kept.
qd::kyt::Translator* TranslatorFor(unsigned target) {
  static qd::kyt::Translator* translators[8] = {};
  qd::kyt::Translator*& slot = translators[target & 7];
  if (slot == nullptr) {
    const int scheme = kSchemes[target & 3];
    const bool english = (target & 4) != 0;
    const QD_Text_Domain source(QD_ISO15924_Hani, QD_LANGUAGE_CHINESE, QD_XLIT_SCHEME_NATIVE);
    const QD_Text_Domain latin(QD_ISO15924_Latn,
                               english ? QD_LANGUAGE_ENGLISH : QD_LANGUAGE_CHINESE,
                               static_cast<QD_Xlit_Scheme_enum>(scheme));
    // The native target exists for Chinese only.
    slot = Factory()->CreateTranslator(source, scheme == 1999 ? source : latin);
  }
  return slot;
}

size_t Length(const unsigned short* text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t target = in.Byte();
  const uint8_t settings = in.Byte();
  const unsigned capacity = 1u + (in.Byte() & 15u);
  qd::kyt::Translator* translator = TranslatorFor(target);
  QD_FUZZ_CHECK(translator != nullptr);
  static const unsigned kEntities[] = {0, 0x10000, 0x20000, 0x30000};
  static const unsigned kLanguages[] = {0, 6, 11, 41};
  const unsigned entity = kEntities[settings & 3];
  const unsigned language = kLanguages[(settings >> 2) & 3];
  unsigned options = 391;
  if (settings & 0x10) options &= ~0x2u;
  if (settings & 0x20) options &= ~0x4u;
  if (settings & 0x40) options |= 0x800u;
  translator->SetOptions(options);

  static const unsigned short kSeparators[] = {';', '|', 0x3010, 0x3011};
  std::vector<uint16_t> units = in.RestUnits();
  std::unique_ptr<unsigned short[]> name(new unsigned short[units.size() + 1]);
  for (size_t i = 0; i < units.size(); ++i)
    name[i] = units[i] < 4 ? kSeparators[units[i]] : units[i];
  name[units.size()] = 0;

  qd::kyt::TranslatorResult* results[16] = {};
  unsigned n = 0;
  try {
    n = translator->TranslateName(name.get(), entity, language, capacity, results);
  } catch (const qd::kyt::TranslatorException&) {
    return 0;
  }
  QD_FUZZ_CHECK(n <= capacity);
  for (unsigned i = 0; i < n; ++i) {
    const qd::kyt::TranslatorResult* r = results[i];
    QD_FUZZ_CHECK(r != nullptr);
    QD_FUZZ_CHECK(r->GetTranslatedName() != nullptr);
    QD_FUZZ_CHECK(r->GetImprovedName() != nullptr);
    const size_t length = Length(r->GetTranslatedName());
    QD_FUZZ_CHECK(
        qdfuzz::SpansInside(r->GetFieldTypeIndices(), r->GetNumFieldTypeIndices(), length));
    QD_FUZZ_CHECK(qdfuzz::SpansInside(r->GetUnknownIndices(), r->GetNumIndices(), length));
    QD_FUZZ_CHECK(qdfuzz::SpansInside(r->GetLanguageOfOriginIndices(),
                                      r->GetNumLangOfOriginIndices(), length));
    delete results[i];
  }
  return 0;
}
