// The UTF-7, UTF-EBCDIC and Java escape transcoders, and the Unicode 1.1
// transcoders, on arbitrary input fed in pieces into small output room.
// Conversion must not depend on how the input is cut; cursors stay in
// bounds; a call that reports a full output has made progress whenever the
// room holds any one character; and what an encoder writes, its decoder
// reads back as the same units (for UTF-EBCDIC, once the units are well
// formed).
//
// Input: one byte of sizes (piece step, output room), then the bytes (read
// again as 16-bit units for the encoders).
#include <algorithm>
#include <vector>

#include "fuzz_input.h"
#include "java_escape_encoding.h"
#include "unicode11_encoding.h"
#include "utf7_encoding.h"
#include "utf_ebcdic_encoding.h"

namespace {

// Runs a transcoder over the input cut into pieces of `step` units, into
// output room of `room` units; a problem stands in the result as its code
// in the highest bits of a 64-bit value.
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

template <class From, class To>
std::vector<uint64_t> CutAnywhere(Transcoder<From, To>& t, const std::vector<From>& in, size_t step,
                                  size_t room) {
  std::vector<uint64_t> whole = InPieces(t, in, in.size() + 1, in.size() * 6 + 8);
  QD_FUZZ_CHECK(InPieces(t, in, step, room) == whole);
  return whole;
}

bool HasProblem(const std::vector<uint64_t>& record) {
  for (uint64_t v : record)
    if (v >> 56) return true;
  return false;
}

std::vector<char> AsBytes(const std::vector<uint64_t>& record) {
  std::vector<char> bytes;
  for (uint64_t v : record) bytes.push_back(static_cast<char>(v));
  return bytes;
}

std::vector<uint64_t> AsRecord(const std::vector<unsigned short>& units) {
  return std::vector<uint64_t>(units.begin(), units.end());
}

// Units with every high surrogate followed by a low one and no lone low
// one: the encoders' well-formed input.
std::vector<unsigned short> WellFormed(std::vector<unsigned short> units) {
  std::vector<unsigned short> out;
  for (size_t i = 0; i < units.size(); ++i) {
    unsigned short u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      out.push_back(u);
      out.push_back(units[++i]);
    } else if (u < 0xD800 || u > 0xDFFF) {
      out.push_back(u);
    }
  }
  return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t sizes = in.Byte();
  const size_t step = 1 + (sizes & 15);
  const size_t room = 6 + (sizes >> 4);
  qdfuzz::FuzzInput units(in.Position(), in.Remaining());
  std::vector<uint8_t> bytes = in.RestBytes();
  std::vector<char> chars(bytes.begin(), bytes.end());
  std::vector<unsigned short> in16 = units.RestUnits();

  UTF7toWhatever utf7;
  CutAnywhere<char, unsigned short>(utf7, chars, step, room);
  JavaEncodingVariant::ToUTF16 java;
  CutAnywhere<char, unsigned short>(java, chars, step, room);
  for (bool surrogates : {false, true}) {
    UTF8EBCDICtoWhatever ebcdic(surrogates);
    CutAnywhere<char, unsigned short>(ebcdic, chars, step, room);
  }
  Unicode11ToUTF16Converter to20;
  CutAnywhere<unsigned short, unsigned short>(to20, in16, step, room);
  UTF16ToUnicode11Converter to11;
  CutAnywhere<unsigned short, unsigned short>(to11, in16, step, room);

  // Every unit comes back through UTF-7 and the Java form; well-formed
  // units through UTF-EBCDIC.
  UTF7fromWhatever toUtf7(false, true);
  std::vector<uint64_t> written = CutAnywhere<unsigned short, char>(toUtf7, in16, step, room);
  QD_FUZZ_CHECK(!HasProblem(written));
  QD_FUZZ_CHECK((InPieces<char, unsigned short>(utf7, AsBytes(written), step, room)) ==
                AsRecord(in16));
  JavaEncodingVariant::FromUTF16 toJava;
  written = CutAnywhere<unsigned short, char>(toJava, in16, step, room);
  QD_FUZZ_CHECK(!HasProblem(written));
  QD_FUZZ_CHECK((InPieces<char, unsigned short>(java, AsBytes(written), step, room)) ==
                AsRecord(in16));
  std::vector<unsigned short> wellFormed = WellFormed(in16);
  UTF8EBCDICfromWhatever toEbcdic(true);
  written = CutAnywhere<unsigned short, char>(toEbcdic, wellFormed, step, room);
  QD_FUZZ_CHECK(!HasProblem(written));
  UTF8EBCDICtoWhatever ebcdic(true);
  QD_FUZZ_CHECK((InPieces<char, unsigned short>(ebcdic, AsBytes(written), step, room)) ==
                AsRecord(wellFormed));
  return 0;
}
