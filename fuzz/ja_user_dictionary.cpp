// The Japanese user dictionary on arbitrary bytes: the input is loaded as a
// lexicon file, then looked up with texts taken from the input itself and a
// few fixed ones. Every hit must stay inside its text and carry one of the
// two fixed values, and a pattern byte string must hold its count of digits.
//
// Input: one byte n, then n UTF-16 units of a text to look up, then the
// file's bytes.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "qd_japanese_word_info.h"
#include "qd_jp_auxiliary_dictionary.h"

namespace {

namespace wi = QD_JapaneseWordInfo;

void Check(const QD_Dictionary::WordInfo& hit, unsigned length) {
  QD_FUZZ_CHECK(hit.length >= 1 && hit.length <= length);
  QD_FUZZ_CHECK(hit.value == wi::g_UnknownWordInfo || hit.value == wi::g_UnknownWordInfoCmpd);
  QD_FUZZ_CHECK(hit.flag2 == 1 && hit.format == wi::kJapaneseFormatWord);
  // A pattern of one part is stored as "never split".
  if (const unsigned char* pattern = wi::DecompositionPattern(hit)) {
    QD_FUZZ_CHECK(pattern[0] != 1);
    unsigned sum = 0;
    for (unsigned i = 0; i < pattern[0]; ++i) sum += pattern[1 + i];
    QD_FUZZ_CHECK(sum == 0 || pattern[0] > 1);
  }
}

void LookUp(const QD_JP_AuxiliaryDictionary& d, const std::vector<uint16_t>& text) {
  if (text.empty()) return;
  const unsigned length = static_cast<unsigned>(text.size());
  // An exact-size heap copy, so that a read past the length is seen.
  auto units = std::make_unique<unsigned short[]>(length);
  for (unsigned i = 0; i < length; ++i) units[i] = text[i];
  QD_Dictionary::WordInfo hits[14];
  unsigned count = 14;
  if (d.FindAllMatches(units.get(), length, nullptr, hits, count, nullptr)) {
    QD_FUZZ_CHECK(count >= 1 && count <= 14);
    unsigned last = 0;
    for (unsigned i = 0; i < count; ++i) {
      Check(hits[i], length);
      QD_FUZZ_CHECK(hits[i].length > last);
      last = hits[i].length;
    }
  }
  count = 1;
  if (d.FindLongest(units.get(), length, nullptr, hits, count, nullptr)) Check(hits[0], length);
  count = 1;
  if (d.FindExact(units.get(), length, nullptr, hits, count, nullptr)) {
    Check(hits[0], length);
    QD_FUZZ_CHECK(hits[0].length == length);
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
  QD_JP_AuxiliaryDictionary d;
  d.InitializeFromLDF(memory.Path());
  LookUp(d, text);
  // The file's own first bytes, widened, as a text.
  std::vector<uint16_t> fromFile(file.begin(), file.begin() + std::min<size_t>(file.size(), 32));
  LookUp(d, fromFile);
  static const std::u16string fixed[] = {u"abc", u"ＡＢＣ", u"a b c", u"東京都", u"\u3000x"};
  for (const std::u16string& t : fixed) LookUp(d, std::vector<uint16_t>(t.begin(), t.end()));
  return 0;
}
