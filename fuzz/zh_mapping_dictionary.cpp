// The Chinese script converter's mapping dictionary on arbitrary images:
// every lookup over a query text, and both variants of every record found,
// stay inside the image whatever its counts say.
//
// Input: a byte n, n little-endian query units, then the image. The seeds
// in fuzz/corpus/zh_mapping_dictionary/ are written by
// fuzz/seeds/zh_mapping_seeds.cpp.
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "zh_converter/mapping_dictionary.h"

namespace {

void CheckVariants(const QD_Dictionary::WordInfo& info) {
  std::unique_ptr<unsigned short[]> variants[] = {
      QD_MappingDictionary::GetOrthographic(info, QD_Q7Q_LOCALE_CN),
      QD_MappingDictionary::GetLexemic(info, QD_Q7Q_LOCALE_TW)};
  for (const auto& variant : variants) {
    if (!variant) continue;
    // The counts and variants lie inside the image after the value.
    QD_FUZZ_CHECK(variant[0] + 2u <= info.userWord);
    unsigned sum = 0;
    for (unsigned i = 1; i <= variant[0]; ++i) sum += variant[i];
    (void)sum;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qdfuzz::MemFile file;
  qdfuzz::FuzzInput in(data, size);
  const unsigned n = in.Byte();
  std::vector<unsigned short> query;
  for (unsigned i = 0; i < n && in.Remaining() >= 2; ++i) query.push_back(in.Unit());
  const std::vector<uint8_t> image = in.RestBytes();
  file.Write(image.data(), image.size());
  int result = 0;
  std::unique_ptr<QD_MappingDictionary> dictionary(
      QD_MappingDictionary::Create(file.Path(), result));
  QD_FUZZ_CHECK((dictionary != nullptr) == (result == 1));
  if (!dictionary) return 0;
  const unsigned length = static_cast<unsigned>(query.size());
  for (unsigned start = 0; start <= length; ++start) {
    QD_Dictionary::WordInfo info[8];
    unsigned count = 1;
    const unsigned short* text = query.data() + start;
    if (dictionary->FindExact(text, length - start, nullptr, info, count, nullptr))
      CheckVariants(info[0]);
    count = 1;
    if (dictionary->FindLongest(text, length - start, nullptr, info, count, nullptr))
      CheckVariants(info[0]);
    count = 8;
    if (dictionary->FindAllMatches(text, length - start, nullptr, info, count, nullptr)) {
      QD_FUZZ_CHECK(count <= 8);
      for (unsigned i = 0; i < count; ++i) CheckVariants(info[i]);
    }
  }
  return 0;
}
