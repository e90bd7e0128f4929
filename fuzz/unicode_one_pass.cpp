// UTF-16 into UTF-8 and UTF-8 into UTF-16 through the converters, which
// read clean text in one pass, against the roads through code points:
// arbitrary input handed out in windows of a chosen size must give the same
// output and the same number of problems both ways, and the run encoder's
// two forms must agree.
//
// Input: one byte of window size, then the input, read as bytes and as
// 16-bit units (little endian).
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

// Hands out the text in consecutive windows of at most `chunk` units, so a surrogate pair can fall
// across two of them. Ten units with a chunk of 4 come as 4, 4 and 2, then FillBuffer returns
// false; an empty text gives false at once. The text is held by reference and must outlive the
// source.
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

// The same windowing over bytes: with a chunk of 1, each byte of a multi-byte UTF-8 sequence
// arrives in its own window.
class ChunkedBytes : public CharSource {
 public:
  ChunkedBytes(const std::vector<uint8_t>& text, size_t chunk) : text_(text), chunk_(chunk) {}
  bool FillBuffer() override {
    if (next_ >= text_.size()) return false;
    size_t n = std::min(chunk_, text_.size() - next_);
    const char* base = reinterpret_cast<const char*>(text_.data());
    SetWindow(base + next_, base + next_ + n);
    next_ += n;
    return true;
  }

 private:
  const std::vector<uint8_t>& text_;
  size_t chunk_;
  size_t next_ = 0;
};

// Counts each reported problem, then passes it to the base class, whose handling still applies.
// The two overloads cover 16-bit and byte input, and both feed one count.
class Counter : public UnicodeLibBehavior {
 public:
  Counter() : UnicodeLibBehavior(false) {}
  void HandleIllegalByteRange(Char16ToChar32IllegalByteRange& p) override {
    ++problems;
    UnicodeLibBehavior::HandleIllegalByteRange(p);
  }
  void HandleIllegalByteRange(CharToChar32IllegalByteRange& p) override {
    ++problems;
    UnicodeLibBehavior::HandleIllegalByteRange(p);
  }
  int problems = 0;
};

template <class Source>
auto drain(Source& source) {
  using Unit = typename Source::Unit;
  std::vector<Unit> out;
  const Unit* b;
  const Unit* e;
  while (source.GetBuffer(b, e)) {
    // The window is copied out before DoneWith gives it back to the source.
    out.insert(out.end(), b, e);
    source.DoneWith(e);
  }
  return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput input(data, size);
  // The chunk runs from 1 to 64: a byte of 63 gives 64, and 64 gives 1 again. A zero would make
  // FillBuffer return true forever without advancing.
  size_t chunk = 1 + input.Byte() % 64;
  std::vector<uint8_t> bytes(input.Position(), input.Position() + input.Remaining());
  std::vector<uint16_t> text = input.RestUnits();

  Counter viaCodePoints;
  std::vector<char> expected;
  {
    Chunked source(text, chunk);
    source.SetBehavior(&viaCodePoints);
    Char32EncodingConverter codePoints(source, Char16Encoding::UTF16(), Char32Encoding::UTF32());
    // Inside this block `bytes` is the converter, hiding the input vector of that name. Draining
    // it pulls text through `codePoints` from `source`.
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
  // Equal output alone would not show a problem reported twice or missed, so the counts are
  // compared too.
  QD_FUZZ_CHECK(direct.problems == viaCodePoints.problems);

  Counter bytesViaCodePoints;
  std::vector<unsigned short> expectedUnits;
  {
    ChunkedBytes source(bytes, chunk);
    source.SetBehavior(&bytesViaCodePoints);
    Char32EncodingConverter codePoints(source, CharEncoding::UTF8(), Char32Encoding::UTF32());
    Char16EncodingConverter units(codePoints, Char32Encoding::UTF32(), Char16Encoding::UTF16());
    expectedUnits = drain(units);
  }
  Counter bytesDirect;
  {
    ChunkedBytes source(bytes, chunk);
    source.SetBehavior(&bytesDirect);
    Char16EncodingConverter units(source, CharEncoding::UTF8(), Char16Encoding::UTF16());
    QD_FUZZ_CHECK(drain(units) == expectedUnits);
  }
  QD_FUZZ_CHECK(bytesDirect.problems == bytesViaCodePoints.problems);

  // The run encoders' two forms on the whole text.
  std::vector<char> a(text.size() * 4 + 64), b(text.size() * 4 + 64);
  // Each form gets its own cursors, since they are compared afterwards. A UTF-16 unit needs at
  // most 3 UTF-8 bytes, so 4 per unit plus 64 leaves spare room: 10 units get 104 bytes and need
  // at most 30.
  const unsigned short* inA = text.data();
  const unsigned short* inB = text.data();
  char* outA = a.data();
  char* outB = b.data();
  qd::unicode::internal::EncodeCleanUTF16Scalar(inA, text.data() + text.size(), outA,
                                                a.data() + a.size());
  // The comparison runs only when the vector form returns true; both must then have stopped at the
  // same input unit and written the same bytes.
  if (qd::unicode::internal::EncodeCleanUTF16Vector(inB, text.data() + text.size(), outB,
                                                    b.data() + b.size())) {
    QD_FUZZ_CHECK(inA == inB);
    QD_FUZZ_CHECK(std::string(a.data(), outA) == std::string(b.data(), outB));
  }
  return 0;
}
