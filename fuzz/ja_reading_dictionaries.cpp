// The Japanese reading and normalisation dictionaries over arbitrary values
// and images: the input's values go into an image of fixed keys (so the
// readers meet values that claim any count and length), or the input is the
// image itself; every kind of reading is then asked for into blocks of the
// sizes the input picks, allocated to exactly that size. No read may leave
// the mapped file and no write the block; results are 1, -2, -101 (and 2
// for normalisation when a value is damaged).
//
// Input: one byte of mode and flags, one byte of block size, then either
// the values (each: one byte of length in units, then the units) or the
// image.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "ja_analyzer/japanese_normalize.h"
#include "ja_analyzer/japanese_reading.h"
#include "qd_xma_result.h"
#include "rook7_writer.h"

namespace {

const std::u16string kKeys[] = {u"日本", u"食べる", u"山", u"ナカ", u"川"};

std::string Image(qdfuzz::FuzzInput& in) {
  qdtest::Rook7Writer::Options options;
  options.value_kind = qdtest::Rook7Writer::ValueKind::kIndirect;
  options.value_size = 2;
  qdtest::Rook7Writer writer(options);
  std::vector<qdtest::Rook7Entry> entries;
  for (const std::u16string& key : kKeys) {
    const unsigned n = in.Byte() % 24;
    std::string value;
    for (unsigned i = 0; i < n; ++i) {
      const uint16_t u = in.Unit();
      value.push_back(static_cast<char>(u & 0xFF));
      value.push_back(static_cast<char>(u >> 8));
    }
    if (value.empty()) value.assign(2, '\0');
    entries.push_back({key, value});
  }
  writer.AddEntryPoint("main", std::move(entries));
  return writer.Build();
}

void Read(x_Japanese_Reading_Environment& environment, const std::u16string& text,
          const std::u16string& form, unsigned flags, std::size_t size) {
  std::unique_ptr<unsigned char[]> block(new unsigned char[size < 8 ? 8 : size]);
  auto* array = reinterpret_cast<QD_Reading_Array*>(block.get());
  array->size = static_cast<uint32_t>(size);
  array->count = 1 + flags % 3;
  std::u16string t = text, f = form;
  QD_XMA_Result token;
  token.token.buffer = reinterpret_cast<unsigned short*>(t.data());
  token.token.length = static_cast<unsigned>(t.size());
  token.hasDictionaryForm = !f.empty();
  token.dictionaryForm.buffer = reinterpret_cast<unsigned short*>(f.data());
  token.dictionaryForm.length = static_cast<unsigned>(f.size());
  std::unique_ptr<QD_Reading_Context> context(environment.GetContext());
  const int rc = context->GetReading(&token, 0, flags & 0xA, u'|', u'?', array);
  QD_FUZZ_CHECK(rc == 1 || rc == -2 || rc == -101);
  if (rc == -101) return;
  // Every reading lies inside the block.
  const auto* begin = block.get();
  const auto* end = block.get() + size;
  for (uint32_t k = 0; k < array->count; ++k) {
    const QD_Reading& r = *reinterpret_cast<const QD_Reading*>(
        begin + offsetof(QD_Reading_Array, readings) + k * sizeof(QD_Reading));
    const auto* from = reinterpret_cast<const unsigned char*>(r.text);
    QD_FUZZ_CHECK(from >= begin && from + 2 * static_cast<std::size_t>(r.length) <= end);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const std::size_t block = in.Byte() * 2 + (mode & 1);
  std::string image;
  if (mode & 0x80) {
    const std::vector<uint8_t> rest = in.RestBytes();
    image.assign(rest.begin(), rest.end());
  } else {
    image = Image(in);
  }
  qdfuzz::MemFile file;
  file.Write(image.data(), image.size());

  x_Japanese_Reading_Environment readings;
  if (readings.OpenDictionary(file.Path()) == 1) {
    const unsigned flags = mode >> 1;
    Read(readings, u"日本", u"", flags, block);
    Read(readings, u"食べた", u"食べる", flags, block);
    Read(readings, u"山の川日本", u"", flags, block);
    Read(readings, u"ナカ・タ", u"", flags, block);
  }
  x_Japanese_Normalize_Environment forms;
  if (forms.OpenDictionary(file.Path()) == 1) {
    std::unique_ptr<QD_Normalize_Context> context(forms.GetContext());
    for (const std::u16string& key : kKeys) {
      std::vector<unsigned short> out(block % 16);
      QD_Normalize_Result result{out.data(), static_cast<uint32_t>(out.size())};
      const int rc =
          context->GetNormalizedResult(reinterpret_cast<const unsigned short*>(key.data()),
                                       static_cast<unsigned>(key.size()), &result);
      QD_FUZZ_CHECK(rc == 1 || rc == -2 || rc == 2);
      QD_FUZZ_CHECK(result.length <= out.size());
    }
  }
  return 0;
}
