// Kana to romaji, romaji to kana and kanji numerals to digits on arbitrary
// text: the output is the same whether the text comes in one window or in
// windows of the chosen size, and text a transform has nothing to do with
// passes unchanged.
//
// Input: one byte of window size, then the text, one byte a character:
// below 0x80 ASCII, 0x80 to 0xDF the hiragana block, 0xE0 to 0xF0 the
// kanji numerals, 0xF1 to 0xFE kana with rules of their own, 0xFF the
// next two bytes as a code point.
#include <algorithm>
#include <vector>

#include "char_source.h"
#include "fuzz_input.h"
#include "kana_to_romaji_transform.h"
#include "latin_number_transform.h"
#include "romaji_to_kana_transforms.h"

namespace {

const unsigned int kNumerals[] = {0x3007, 0x4E00, 0x4E8C, 0x4E09, 0x56DB, 0x4E94,
                                  0x516D, 0x4E03, 0x516B, 0x4E5D, 0x5341, 0x767E,
                                  0x5343, 0x4E07, 0x5104, 0x5146, 0x4EAC};
const unsigned int kSpecial[] = {0x30FC, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30A1, 0x30A3,
                                 0x30A5, 0x30A7, 0x30A9, 0x30F3, 0x30F4, 0x30F0, 0x30C2};

class Chunked : public Char32Source {
 public:
  Chunked(const std::vector<unsigned int>& text, size_t chunk) : text_(text), chunk_(chunk) {}
  bool FillBuffer() override {
    const unsigned int* begin = WindowBegin();
    const size_t from = begin == nullptr ? 0 : static_cast<size_t>(begin - text_.data());
    if (from >= text_.size()) return false;
    SetWindow(text_.data() + from, text_.data() + std::min(text_.size(), from + chunk_));
    return true;
  }

 private:
  const std::vector<unsigned int>& text_;
  size_t chunk_;
};

std::vector<unsigned int> Drain(Char32Source& source) {
  std::vector<unsigned int> out;
  const unsigned int* b = nullptr;
  const unsigned int* e = nullptr;
  while (source.GetBuffer(b, e)) {
    QD_FUZZ_CHECK(b < e);
    out.insert(out.end(), b, e);
    source.DoneWith(e);
  }
  return out;
}

template <class T, class... Args>
std::vector<unsigned int> Run(const std::vector<unsigned int>& text, size_t chunk, Args... args) {
  Chunked source(text, chunk);
  T transform(source, args...);
  return Drain(transform);
}

template <class T, class... Args>
void Check(const std::vector<unsigned int>& text, size_t chunk, Args... args) {
  const std::vector<unsigned int> whole = Run<T>(text, text.size() + 1, args...);
  QD_FUZZ_CHECK(Run<T>(text, chunk, args...) == whole);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput input(data, size);
  const size_t chunk = 1 + input.Byte();
  std::vector<unsigned int> text;
  while (!input.Empty()) {
    const uint8_t b = input.Byte();
    if (b < 0x80)
      text.push_back(b);
    else if (b < 0xE0)
      text.push_back(0x3041 + (b - 0x80));
    else if (b <= 0xF0)
      text.push_back(kNumerals[b - 0xE0]);
    else if (b < 0xFF)
      text.push_back(kSpecial[b - 0xF1]);
    else
      text.push_back(input.Unit());
  }
  const CharacterTest* const all = nullptr;
  Check<KanaToRomajiTransform>(text, chunk, all, true);
  Check<KanaToRomajiTransform>(text, chunk, all, false);
  Check<RomajiToHiraganaTransform>(text, chunk, all);
  Check<RomajiToKatakanaTransform>(text, chunk, all);
  Check<ToLatinNumberTransform>(text, chunk, all);

  // Without ASCII letters, romaji to kana changes nothing.
  std::vector<unsigned int> noLetters;
  for (unsigned int c : text)
    if ((c | 0x20) < 'a' || (c | 0x20) > 'z') noLetters.push_back(c);
  QD_FUZZ_CHECK(Run<RomajiToHiraganaTransform>(noLetters, chunk, all) == noLetters);
  return 0;
}
