// Decoding of character references on arbitrary 32-bit text cut into
// arbitrary windows: no window exceeds the output buffer, and text without
// an '&' comes out unchanged.
#include <algorithm>
#include <vector>

#include "char_source.h"
#include "from_sgml_entity_transform.h"
#include "fuzz_input.h"

namespace {

// The text in windows whose lengths come from the input.
class CutSource : public Char32Source {
 public:
  CutSource(std::vector<unsigned int> text, std::vector<size_t> lengths)
      : text_(std::move(text)), lengths_(std::move(lengths)) {}
  bool FillBuffer() override {
    if (next_ >= text_.size()) return false;
    size_t length = lengths_.empty() ? text_.size() : lengths_[cut_++ % lengths_.size()];
    size_t to = std::min(text_.size(), next_ + std::max<size_t>(length, 1));
    SetWindow(text_.data() + next_, text_.data() + to);
    next_ = to;
    return true;
  }

 private:
  std::vector<unsigned int> text_;
  std::vector<size_t> lengths_;
  size_t next_ = 0;
  size_t cut_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput input(data, size);
  std::vector<size_t> lengths;
  for (int i = input.Byte() % 8; i > 0; --i) lengths.push_back(input.Unit() % 2048);
  std::vector<unsigned int> text;
  // Small code points make references likely: the low byte picks from a
  // reference alphabet, the rest are any 32-bit value.
  static const char kAlphabet[] = "&#;x0123456789abcdefABCDEFampltgtquotnbspeuro ";
  while (!input.Empty()) {
    uint8_t b = input.Byte();
    text.push_back(b < 0xF0 ? static_cast<unsigned char>(kAlphabet[b % (sizeof kAlphabet - 1)])
                            : input.Word());
  }
  CutSource source(text, lengths);
  FromSGMLEntityTransform transform(source);
  std::vector<unsigned int> out;
  const unsigned int* begin;
  const unsigned int* end;
  while (transform.GetBuffer(begin, end)) {
    QD_FUZZ_CHECK(end - begin <= 1024);
    out.insert(out.end(), begin, end);
    transform.DoneWith(end);
  }
  QD_FUZZ_CHECK(out.size() <= text.size());
  if (std::find(text.begin(), text.end(), '&') == text.end()) QD_FUZZ_CHECK(out == text);
  return 0;
}
