// UTF-16 into UTF-8 through the converter, which reads clean text in one
// pass, against the road through code points: arbitrary units handed out
// in windows of a chosen size must give the same bytes and the same
// problems (counted) both ways, and the run encoders' two forms must agree.
//
// Input: one byte of window size, then the units (little endian).
#include <algorithm>
#include <string>
#include <vector>

#include "char_source.h"
#include "conversion_problem.h"
#include "encoding_converter.h"
#include "fuzz_input.h"
#include "text_encoding.h"
#include "unicode_lib_behavior.h"
#include "utf/utf16_to_utf8_run.h"

namespace {

class Chunked : public Char16Source {
 public:
  Chunked(const std::vector<uint16_t>& text, size_t chunk) : text_(text), chunk_(chunk) {}
  bool FillBuffer() override {
    if (next_ >= text_.size()) return false;
    size_t n = std::min(chunk_, text_.size() - next_);
    SetWindow(text_.data() + next_, text_.data() + next_ + n);
    next_ += n;
    return true;
  }

 private:
  const std::vector<uint16_t>& text_;
  size_t chunk_;
  size_t next_ = 0;
};

class Counter : public UnicodeLibBehavior {
 public:
  Counter() : UnicodeLibBehavior(false) {}
  void HandleIllegalByteRange(Char16ToChar32IllegalByteRange& p) override {
    ++problems;
    UnicodeLibBehavior::HandleIllegalByteRange(p);
  }
  int problems = 0;
};

std::string drain(CharSource& source) {
  std::string out;
  const char* b;
  const char* e;
  while (source.GetBuffer(b, e)) {
    out.append(b, e);
    source.DoneWith(e);
  }
  return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput input(data, size);
  size_t chunk = 1 + input.Byte() % 64;
  std::vector<uint16_t> text = input.RestUnits();

  Counter viaCodePoints;
  std::string expected;
  {
    Chunked source(text, chunk);
    source.SetBehavior(&viaCodePoints);
    Char32EncodingConverter codePoints(source, Char16Encoding::UTF16(), Char32Encoding::UTF32());
    CharEncodingConverter bytes(codePoints, Char32Encoding::UTF32(), CharEncoding::UTF8());
    expected = drain(bytes);
  }
  Counter direct;
  {
    Chunked source(text, chunk);
    source.SetBehavior(&direct);
    CharEncodingConverter bytes(source, Char16Encoding::UTF16(), CharEncoding::UTF8());
    QD_FUZZ_CHECK(drain(bytes) == expected);
  }
  QD_FUZZ_CHECK(direct.problems == viaCodePoints.problems);

  // The run encoders' two forms on the whole text.
  std::vector<char> a(text.size() * 4 + 64), b(text.size() * 4 + 64);
  const unsigned short* inA = text.data();
  const unsigned short* inB = text.data();
  char* outA = a.data();
  char* outB = b.data();
  qd::unicode::internal::EncodeCleanUTF16Scalar(inA, text.data() + text.size(), outA,
                                                a.data() + a.size());
  if (qd::unicode::internal::EncodeCleanUTF16Vector(inB, text.data() + text.size(), outB,
                                                    b.data() + b.size())) {
    QD_FUZZ_CHECK(inA == inB);
    QD_FUZZ_CHECK(std::string(a.data(), outA) == std::string(b.data(), outB));
  }
  return 0;
}
