// The values of the Arabic-script diacritisation dictionaries: a dictionary
// of one entry whose value is arbitrary units (the unit count first, then
// strings each ended by a zero unit), read back under every language's key
// rules. The strings read hold no zero unit and, with their ends, no more
// units than the count says; a count past the image is not followed (the
// sanitizers watch the reads).
//
// Input: one byte that picks the language, one byte k, k units of key, then
// the value's units.
#include <cstdint>
#include <string>
#include <vector>

#include "arabic/arab_voc_data.h"
#include "fuzz_input.h"
#include "qd_kyt_exceptions.h"
#include "rook7_writer.h"

namespace {

const int kLanguages[] = {0, 2, 36, 37, 56, 60, 61};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const int language = kLanguages[in.Byte() % 7];
  std::u16string key;
  for (int k = in.Byte() % 16; k > 0; --k) key.push_back(static_cast<char16_t>(in.Unit()));
  const std::vector<uint16_t> units = in.RestUnits();
  if (key.empty() || units.empty()) return 0;
  std::string value;
  for (uint16_t u : units) value += qdtest::Rook7Value16(u);

  qdtest::Rook7Writer::Options options;
  options.value_kind = qdtest::Rook7Writer::ValueKind::kIndirect;
  options.value_size = 2;
  qdtest::Rook7Writer writer(options);
  writer.AddEntryPoint("main", {{key, value}});
  const std::string image = writer.Build();
  static qdfuzz::MemFile memfile;
  memfile.Write(image.data(), image.size());

  qd::kyt::internal::ArabVocData::Rook7Ptr dictionary;
  try {
    dictionary = qd::kyt::internal::ArabVocData::GetRook7Dictionary(memfile.Path());
  } catch (const qd::kyt::TranslatorException&) {
    return 0;
  }
  const qd_ustring word(key.begin(), key.end());
  std::vector<qd_ustring> values;
  qd::kyt::internal::ArabVocData::GetValuesForKey(dictionary.get(), language, word, values);
  const size_t count = units[0];
  size_t used = 0;
  for (const qd_ustring& v : values) {
    QD_FUZZ_CHECK(v.find(static_cast<unsigned short>(0)) == qd_ustring::npos);
    used += v.size() + 1;
  }
  QD_FUZZ_CHECK(used <= count);
  return 0;
}
