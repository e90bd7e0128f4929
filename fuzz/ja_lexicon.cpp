// Arbitrary bytes opened as a Japanese segmentation dictionary through the
// factory (a compact binary lexicon, else a text user dictionary), with
// lookups of texts taken from the input. Every analysis record a binary
// lexicon hands out, with all its part lengths, must lie inside the file;
// no record may count more than 255 part lengths.
//
// Input: one byte n, then n UTF-16 units of a text to look up, then the
// file's bytes.
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "qd_japanese_dictionary.h"
#include "rook7.h"

namespace {

// Walks the value the way the lattice will, checking every word against the
// file's bounds first.
void CheckValue(const void* value, const unsigned char* begin, const unsigned char* end) {
  const auto* p = static_cast<const unsigned char*>(value);
  auto word = [&](size_t i) {
    const unsigned char* at = p + 4 * i;
    QD_FUZZ_CHECK(at >= begin && at + 4 <= end);
    return *reinterpret_cast<const uint32_t*>(at);
  };
  const uint32_t records = word(0);
  size_t at = 1;
  for (uint32_t r = 0; r < records; ++r) {
    const uint32_t components = word(at + 4);
    QD_FUZZ_CHECK(components <= 255);
    for (uint32_t i = 0; i < 5 + components; ++i) (void)word(at + i);
    at += 5 + components;
  }
}

void LookUp(const QD_Dictionary& d, const std::vector<uint16_t>& text) {
  if (text.empty()) return;
  const auto* binary = dynamic_cast<const QD_JapaneseRook7Dictionary*>(&d);
  const unsigned char* begin = nullptr;
  const unsigned char* end = nullptr;
  if (binary && binary->GetInnerDictionary()) {
    const auto* context =
        static_cast<const rook7_context*>(binary->GetInnerDictionary()->GetInternalContext());
    begin = context->header;
    end = context->header + context->image_length;
  }
  const unsigned length = static_cast<unsigned>(text.size());
  auto units = std::make_unique<unsigned short[]>(length);
  for (unsigned i = 0; i < length; ++i) units[i] = text[i];
  QD_LookupOptions dots;
  const unsigned short middleDots[] = {0x30FB, 0x00B7, 0xFF65};
  dots.AddFilterChars(middleDots, 3);
  for (const QD_LookupOptions* options : {static_cast<const QD_LookupOptions*>(nullptr),
                                          static_cast<const QD_LookupOptions*>(&dots)}) {
    QD_Dictionary::WordInfo hits[14];
    unsigned count = 14;
    bool found[3];
    found[0] = d.FindAllMatches(units.get(), length, nullptr, hits, count, options);
    unsigned total = found[0] ? count : 0;
    QD_FUZZ_CHECK(total <= 14);
    count = 1;
    found[1] = d.FindLongest(units.get(), length, nullptr, hits + total, count, options);
    if (found[1]) ++total;
    count = 1;
    if (total < 14) {
      found[2] = d.FindExact(units.get(), length, nullptr, hits + total, count, options);
      if (found[2]) ++total;
    }
    for (unsigned i = 0; i < total; ++i) {
      QD_FUZZ_CHECK(hits[i].length <= length);
      QD_FUZZ_CHECK(hits[i].format == QD_JapaneseWordInfo::kJapaneseFormatWord);
      if (binary) CheckValue(hits[i].value, begin, end);
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  std::vector<uint16_t> text(in.Byte() % 64);
  for (uint16_t& u : text) u = in.Unit();
  const std::vector<uint8_t> file = in.RestBytes();
  static qdfuzz::MemFile memory;
  memory.Write(file.data(), file.size());
  int result = 0;
  std::unique_ptr<QD_Dictionary> d(QD_JapaneseDictionary::Create(memory.Path(), false, result));
  if (!d) return 0;
  LookUp(*d, text);
  static const std::u16string fixed[] = {u"東京都庁", u"アイ・", u"a", u"ab", u"abcdefgh"};
  for (const std::u16string& t : fixed) LookUp(*d, std::vector<uint16_t>(t.begin(), t.end()));
  return 0;
}
