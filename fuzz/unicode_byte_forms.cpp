// The byte forms of UTF-16 and UTF-32 on arbitrary bytes: the UCS-2,
// UTF-32 and UTF-8 transcoders fed in pieces into small output room, and
// every byte form through a converter sink. Conversion must not depend on
// how the input is cut; cursors stay in bounds; a call that reports a full
// output has made progress whenever the room holds any one character; the
// UTF-8 forms never produce a lone surrogate; and a text decoded from UTF-8
// comes back the same through UTF-8 again.
//
// Input: one byte of sizes (piece step, output room), one byte choosing a
// byte form for the stream checks, then the bytes (read again as 16-bit and
// 32-bit units for the encoders).
#include <algorithm>
#include <vector>

#include "byte_order_variations.h"
#include "char_sink.h"
#include "encoding_converter_sink.h"
#include "fuzz_input.h"
#include "text_encoding.h"
#include "utf8_encoding.h"

namespace {

// Runs a transcoder over the input cut into pieces of `step` units, into
// output room of `room` units; a problem stands in the result as its code
// in the highest bits of a 64-bit value, so that it cannot be mistaken for
// a unit.
template <class From, class To>
std::vector<uint64_t> InPieces(Transcoder<From, To>& t, const std::vector<From>& in, size_t step,
                               size_t room) {
  std::vector<uint64_t> got;
  std::vector<To> out(room);
  auto take = [&](To* end) {
    for (To* o = out.data(); o < end; ++o)
      got.push_back(static_cast<typename std::make_unsigned<To>::type>(*o));
  };
  const From* p = in.data();
  size_t fed = 0;
  do {
    fed = std::min(in.size(), fed + step);
    const From* end = in.data() + fed;
    for (;;) {
      To* o = out.data();
      const From* before = p;
      int r = t.Convert(p, end, o, out.data() + room, -1);
      QD_FUZZ_CHECK(p >= before && p <= end);
      QD_FUZZ_CHECK(o >= out.data() && o <= out.data() + room);
      QD_FUZZ_CHECK(r >= 1 && r <= 6);
      take(o);
      if (r >= 3) got.push_back(uint64_t(r) << 56);
      if (r == 1) {
        QD_FUZZ_CHECK(p == end);
        break;
      }
      // The room holds any one character of these transcoders.
      QD_FUZZ_CHECK(r != 2 || p != before || o != out.data());
    }
  } while (fed < in.size());
  for (int rounds = 0;; ++rounds) {
    To* o = out.data();
    int r = t.Finish(o, out.data() + room, -1);
    QD_FUZZ_CHECK(o >= out.data() && o <= out.data() + room);
    take(o);
    if (r >= 3) got.push_back(uint64_t(r) << 56);
    if (r != 2) break;
    QD_FUZZ_CHECK(rounds < 4);
  }
  return got;
}

// Whole and in pieces give one result, and Finish left the transcoder ready
// for the same text again.
template <class From, class To>
void CutAnywhere(Transcoder<From, To>& t, const std::vector<From>& in, size_t step, size_t room) {
  std::vector<uint64_t> whole = InPieces(t, in, in.size() + 1, in.size() * 4 + 8);
  QD_FUZZ_CHECK(InPieces(t, in, step, room) == whole);
}

const CharEncoding* Form(int index) {
  static const unsigned long ids[] = {0x6002,  0xC1002, 0x81002, 0xA1002, 0x4002, 0x5002, 0x3002,
                                      0x61002, 0x60A9,  0xC10A9, 0x40A9,  0x50A9, 0x30A9, 0x610A9};
  const int count = sizeof ids / sizeof ids[0];
  return CharEncoding::Lookup(TextEncodingID(ids[index % count]));
}

std::vector<unsigned short> Decode(const CharEncoding& form, const std::vector<uint8_t>& bytes,
                                   size_t step) {
  StringChar16Sink out;
  {
    CharEncodingConverterSink sink(form, Char16Encoding::UTF16(), out);
    const char* p = reinterpret_cast<const char*>(bytes.data());
    for (size_t pos = 0; pos < bytes.size(); pos += step)
      sink.PutBuffer(p + pos, p + std::min(bytes.size(), pos + step));
  }
  return std::vector<unsigned short>(out.data(), out.data() + out.size());
}

bool HasLoneSurrogate(const std::vector<unsigned short>& units) {
  for (size_t i = 0; i < units.size(); ++i) {
    bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
    bool low = units[i] >= 0xDC00 && units[i] <= 0xDFFF;
    if (low) return true;
    if (high) {
      if (i + 1 == units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return true;
      ++i;
    }
  }
  return false;
}

void Streams(const CharEncoding& form, const std::vector<uint8_t>& bytes, size_t step) {
  std::vector<unsigned short> whole = Decode(form, bytes, bytes.size() + 1);
  QD_FUZZ_CHECK(Decode(form, bytes, step) == whole);
  if (form.MimeName() == nullptr || std::string(form.MimeName()) != "UTF-8") return;
  QD_FUZZ_CHECK(!HasLoneSurrogate(whole));
  StringCharSink again;
  {
    Char16EncodingConverterSink sink(Char16Encoding::UTF16(), CharEncoding::UTF8(), again);
    sink.PutBuffer(whole.data(), whole.data() + whole.size());
  }
  std::vector<uint8_t> reencoded(again.data(), again.data() + again.size());
  QD_FUZZ_CHECK(Decode(CharEncoding::UTF8(), reencoded, step) == whole);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t sizes = in.Byte();
  const size_t step = 1 + (sizes & 15);
  const size_t room = 4 + (sizes >> 4);
  const int form = in.Byte();
  qdfuzz::FuzzInput units(in.Position(), in.Remaining());
  qdfuzz::FuzzInput words(in.Position(), in.Remaining());
  std::vector<uint8_t> bytes = in.RestBytes();
  std::vector<char> chars(bytes.begin(), bytes.end());
  std::vector<unsigned short> in16 = units.RestUnits();
  std::vector<unsigned int> in32 = words.RestWords();

  for (bool bigEndian : {false, true}) {
    UCS2toWhatever ucs2(bigEndian);
    CutAnywhere<char, unsigned short>(ucs2, chars, step, room);
    UTF32toWhatever utf32(bigEndian);
    CutAnywhere<char, unsigned int>(utf32, chars, step, room);
    UCS2fromWhatever toUcs2(bigEndian);
    CutAnywhere<unsigned short, char>(toUcs2, in16, step, room);
    UTF32fromWhatever toUtf32(bigEndian);
    CutAnywhere<unsigned int, char>(toUtf32, in32, step, room);
    UTF16ToUTF8 toUtf8(bigEndian); // pairing on and off
    CutAnywhere<unsigned short, char>(toUtf8, in16, step, room);
  }
  UTF8ToUTF16 utf8to16;
  CutAnywhere<char, unsigned short>(utf8to16, chars, step, room);
  UTF8ToUTF32 utf8to32;
  CutAnywhere<char, unsigned int>(utf8to32, chars, step, room);
  UTF32ToUTF8 utf32to8;
  CutAnywhere<unsigned int, char>(utf32to8, in32, step, room);

  const CharEncoding* chosen = Form(form);
  QD_FUZZ_CHECK(chosen != nullptr);
  Streams(*chosen, bytes, step);
  return 0;
}
