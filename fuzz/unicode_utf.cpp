// The Unicode library's UTF-16/UTF-32 transcoders and streams on arbitrary
// units: the two block converters fed in pieces into small output room, the
// encodings' sources and sinks over windowed input, and the converter sink.
// Conversion must not depend on how the input is cut.
//
// Input: one byte of piece sizes, then the text as 16-bit units (read again
// as 32-bit units for the other direction).
#include <algorithm>
#include <vector>

#include "char_sink.h"
#include "char_source.h"
#include "converting_stage.h"
#include "encoding_converter_sink.h"
#include "fuzz_input.h"
#include "pipeline/encoding_factories.h"
#include "unicode_lib_behavior.h"
#include "unicode_lib_placeable.h"
#include "utf_encodings.h"

using pipeline::EncodingFactories;

namespace {

// Runs a converter over the input cut into pieces of `step` units, into
// output room of `room` units (at least 2); a 3 (a bad unit) stands as U+FFFD.
template <class From, class To, class Conv>
std::vector<To> InPieces(Conv& conv, const std::vector<From>& in, size_t step, size_t room) {
  std::vector<To> got;
  std::vector<To> out(room);
  const From* p = in.data();
  size_t fed = 0;
  do {
    fed = std::min(in.size(), fed + step);
    const From* end = in.data() + fed;
    for (;;) {
      To* o = out.data();
      const From* before = p;
      int r = conv.Convert(p, end, o, out.data() + room, -1);
      QD_FUZZ_CHECK(p >= before && p <= end);
      QD_FUZZ_CHECK(o >= out.data() && o <= out.data() + room);
      got.insert(got.end(), out.data(), o);
      if (r == 3) got.push_back(0xFFFD);
      if (r == 1) break;
      // Room for two units is enough for any character.
      QD_FUZZ_CHECK(r != 2 || p != before || o != out.data());
    }
  } while (fed < in.size());
  To* o = out.data();
  if (conv.Finish(o, out.data() + room, -1) == 3) got.push_back(0xFFFD);
  got.insert(got.end(), out.data(), o);
  return got;
}

// A 16-bit source that hands out its text in windows of a given size.
class WindowedSource : public Char16Source {
 public:
  WindowedSource(const std::vector<unsigned short>& text, size_t step) : text_(text), step_(step) {}
  bool FillBuffer() override {
    if (pos_ >= text_.size()) return false;
    size_t n = std::min(step_, text_.size() - pos_);
    SetWindow(text_.data() + pos_, text_.data() + pos_ + n);
    pos_ += n;
    return true;
  }

 private:
  const std::vector<unsigned short>& text_;
  size_t step_;
  size_t pos_ = 0;
};

template <class Source>
std::vector<typename Source::Unit> Drain(Source& source, size_t limit) {
  std::vector<typename Source::Unit> out;
  const typename Source::Unit* b;
  const typename Source::Unit* e;
  while (source.GetBuffer(b, e)) {
    QD_FUZZ_CHECK(e >= b);
    out.insert(out.end(), b, e);
    source.DoneWith(e);
    QD_FUZZ_CHECK(out.size() <= limit);
  }
  return out;
}

void Streams(const std::vector<unsigned short>& in, size_t step,
             const std::vector<unsigned int>& whole32) {
  const Char16Encoding& utf16 = Char16Encoding::UTF16();
  const Char32Encoding& utf32 = Char32Encoding::UTF32();
  alignas(8) static char arena[16384];
  LinearAllocator allocator(arena, sizeof arena, __FILE__, __LINE__);

  WindowedSource windows(in, step);
  error_count_behavior counter(true);
  windows.SetBehavior(&counter);
  ToUnicodeSource* decoder = EncodingFactories::SourceToUnicode(utf16, windows, allocator);
  std::vector<unsigned int> decoded = Drain(*decoder, in.size() + 1);
  delete decoder;
  QD_FUZZ_CHECK(decoded == whole32);

  BufferChar32Source source(decoded.data(), decoded.data() + decoded.size());
  Char16Source* encoder = EncodingFactories::SourceFromUnicode(utf16, source, allocator);
  Drain(*encoder, 2 * decoded.size() + 1);
  delete encoder;

  StringChar32Sink collected;
  {
    Char16EncodingConverterSink sink(utf16, utf32, collected);
    for (size_t pos = 0; pos < in.size(); pos += step)
      sink.PutBuffer(in.data() + pos, in.data() + std::min(in.size(), pos + step));
  }
  QD_FUZZ_CHECK(std::vector<unsigned int>(collected.data(), collected.data() + collected.size()) ==
                whole32);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t sizes = in.Byte();
  const size_t step = 1 + (sizes & 15);
  const size_t room = 2 + (sizes >> 4);
  qdfuzz::FuzzInput in32(in.Position(), in.Remaining());
  std::vector<unsigned short> units = in.RestUnits();
  std::vector<unsigned int> words = in32.RestWords();

  // 16 to 32: cut anywhere, the same as all at once.
  UTF16ToUTF32Converter to32;
  std::vector<unsigned int> whole32 =
      InPieces<unsigned short, unsigned int>(to32, units, units.size() + 1, 64);
  to32.Reset();
  QD_FUZZ_CHECK((InPieces<unsigned short, unsigned int>(to32, units, step, room)) == whole32);

  UTF32ToUTF16Converter to16;
  std::vector<unsigned short> whole16 =
      InPieces<unsigned int, unsigned short>(to16, words, words.size() + 1, 64);
  to16.Reset();
  QD_FUZZ_CHECK((InPieces<unsigned int, unsigned short>(to16, words, step, room)) == whole16);

  Streams(units, step, whole32);
  return 0;
}
