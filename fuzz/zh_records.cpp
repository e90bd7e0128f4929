// The Chinese analyzer's two record readers on arbitrary data: the value
// records of the Chinese lexicons and the reading records of the reading
// dictionary, alone and behind their dictionaries.
//
// Input: one byte that picks the mode, then the data.
//   mode 0: the data is one value record; when the check accepts it, every
//           word it counts is read (the sanitizer sees any overrun).
//   mode 1: the same for a reading record.
//   mode 2: the data is a Rook7 image, opened as a Chinese lexicon and as
//           a reading dictionary; lookups and readings of a few texts run
//           over it.
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "qd_chinese_dictionary.h"
#include "qd_chinese_reading.h"

namespace {

// An exactly sized, 4-aligned heap copy.
std::unique_ptr<uint32_t[]> Copy(const std::vector<uint8_t>& bytes, size_t& words) {
  words = bytes.size() / 4;
  auto out = std::make_unique<uint32_t[]>(words ? words : 1);
  if (words) std::memcpy(out.get(), bytes.data(), words * 4);
  return out;
}

void ValueRecord(const std::vector<uint8_t>& bytes) {
  size_t n = 0;
  const auto record = Copy(bytes, n);
  const size_t used = QD_ChineseValueRecordWords(record.get(), record.get() + n);
  QD_FUZZ_CHECK(used <= n);
  if (used == 0) return;
  // Walk the senses as the morphemes do.
  uint64_t sum = 0;
  size_t at = 1;
  for (uint32_t s = 0; s < record[0]; ++s) {
    const uint32_t k = record[at + 3];
    for (uint32_t i = 0; i < 4 + k; ++i) sum += record[at + i];
    at += 4 + k;
  }
  QD_FUZZ_CHECK(at == used);
  (void)sum;
}

void ReadingRecord(const std::vector<uint8_t>& bytes) {
  size_t n = 0;
  const auto record = Copy(bytes, n);
  uint32_t r = 0, s = 0;
  if (!QD_ChineseReadingRecordFits(record.get(), record.get() + n, r, s)) return;
  QD_FUZZ_CHECK(uint64_t{r} * s + 2 <= n);
  uint64_t sum = 0;
  for (uint64_t i = 0; i < uint64_t{r} * s; ++i) sum += record[2 + i];
  (void)sum;
}

void Image(const std::vector<uint8_t>& bytes) {
  static qdfuzz::MemFile file;
  file.Write(bytes.data(), bytes.size());
  static const std::u16string texts[] = {u"中国人民", u"银行", u"中", u"a b", u"x"};
  {
    QD_ZhR7Dictionary lexicon(file.Path(), false);
    for (const auto& t : texts) {
      QD_Dictionary::WordInfo hits[8];
      unsigned count = 8;
      const auto* u = reinterpret_cast<const unsigned short*>(t.data());
      const auto length = static_cast<unsigned>(t.size());
      if (lexicon.FindAllMatches(u, length, nullptr, hits, count, nullptr)) {
        QD_FUZZ_CHECK(count <= 8);
        for (unsigned i = 0; i < count; ++i) {
          QD_FUZZ_CHECK(hits[i].length <= length);
          // The record lies inside the image: read it all.
          const auto* w = static_cast<const uint32_t*>(hits[i].value);
          size_t at = 1;
          for (uint32_t s = 0; s < w[0]; ++s) at += 4 + w[at + 3];
        }
      }
      count = 1;
      lexicon.FindExact(u, length, nullptr, hits, count, nullptr);
    }
  }
  std::unique_ptr<QD_Chinese_Reading_Environment> environment(
      QD_Chinese_Reading_Environment::Create());
  if (environment->OpenDictionary(file.Path()) != 1) return;
  std::unique_ptr<QD_Reading_Context> context(environment->GetContext());
  for (const auto& t : texts) {
    for (unsigned flags : {0u, 0x1u, 0x3u, 0x9u}) {
      const uint64_t size = QD_Reading_ArrayMinimumSize(3) + 24;
      auto block = std::make_unique<uint64_t[]>(size / 8 + 1);
      auto* array = reinterpret_cast<QD_Reading_Array*>(block.get());
      array->size = static_cast<uint32_t>(size);
      array->count = 3;
      context->GetReading(reinterpret_cast<const unsigned short*>(t.data()),
                          static_cast<unsigned>(t.size()), 1 + flags % 4, flags, u'-', u'?', array);
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t mode = in.Byte() % 3;
  const std::vector<uint8_t> rest = in.RestBytes();
  if (mode == 0)
    ValueRecord(rest);
  else if (mode == 1)
    ReadingRecord(rest);
  else
    Image(rest);
  return 0;
}
