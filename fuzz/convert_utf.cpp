// The utilities' UTF converters on arbitrary units: the seven converters in
// both modes into targets of every small size, the two validity tests, the
// UTF-8 iterator and the UTF-8/UTF-16 buffer and string conversions.
//
// Input: one byte of sizes, then the text, read as bytes, 16-bit units and
// 32-bit units in turn. Conversions that a mode says are exact must round
// trip.
#include <cstring>
#include <vector>

#include "fuzz_input.h"
#include "qd_ConvertUTF.h"
#include "qd_utf8_iterator.h"
#include "qd_xstring.h"
#include "qd_xwchar.h"

namespace {

// Runs a converter to the end of its source, emptying a target of `room`
// units whenever it fills. Returns the last result; the output is appended.
template <class From, class To, class Fn>
int Drain(Fn convert, const std::vector<From>& in, size_t room, int flags, std::vector<To>& out) {
  const From* src = in.data();
  const From* end = src + in.size();
  std::vector<To> target(room);
  for (;;) {
    To* dst = target.data();
    const From* before = src;
    int r = convert(&src, end, &dst, target.data() + room, flags);
    QD_FUZZ_CHECK(src >= before && src <= end);
    QD_FUZZ_CHECK(dst >= target.data() && dst <= target.data() + room);
    out.insert(out.end(), target.data(), dst);
    // A full target that made no progress means the next character needs
    // more room than there is: that is the end too.
    if (r != 2 || src == before) return r;
  }
}

template <class From, class To, class Fn>
void BothModes(Fn convert, const std::vector<From>& in, size_t room) {
  for (int flags : {0, 1}) {
    std::vector<To> out;
    Drain<From, To>(convert, in, room, flags, out);
  }
}

void Converters(const std::vector<uint8_t>& bytes, const std::vector<uint16_t>& units,
                const std::vector<uint32_t>& words, size_t room) {
  BothModes<uint8_t, uint16_t>(qd_ConvertUTF8toUTF16, bytes, room);
  BothModes<uint8_t, uint32_t>(qd_ConvertUTF8toUTF32, bytes, room);
  BothModes<uint16_t, uint8_t>(qd_ConvertUTF16toUTF8, units, room);
  BothModes<uint16_t, uint32_t>(qd_ConvertUTF16toUTF32, units, room);
  BothModes<uint32_t, uint8_t>(qd_ConvertUTF32toUTF8, words, room);
  BothModes<uint32_t, uint16_t>(qd_ConvertUTF32toUTF16, words, room);
  BothModes<uint32_t, uint16_t>(qd_ConvertUTF32XEtoUTF16, words, room);

  // Strict conversions that succeed are exact: back again gives the source.
  std::vector<uint16_t> u16;
  if (Drain<uint8_t, uint16_t>(qd_ConvertUTF8toUTF16, bytes, room, 0, u16) == 0) {
    std::vector<uint8_t> back;
    QD_FUZZ_CHECK((Drain<uint16_t, uint8_t>(qd_ConvertUTF16toUTF8, u16, 8, 0, back)) == 0);
    QD_FUZZ_CHECK(back == bytes);
    QD_FUZZ_CHECK(qd_isUTF8String(bytes.data(), bytes.size()));
  }
  std::vector<uint32_t> u32;
  if (Drain<uint16_t, uint32_t>(qd_ConvertUTF16toUTF32, units, room, 0, u32) == 0) {
    std::vector<uint16_t> back;
    QD_FUZZ_CHECK((Drain<uint32_t, uint16_t>(qd_ConvertUTF32toUTF16, u32, 8, 0, back)) == 0);
    QD_FUZZ_CHECK(back == units);
  }
}

void Validity(const std::vector<uint8_t>& bytes) {
  const uint8_t* end = bytes.data() + bytes.size();
  for (const uint8_t* p = bytes.data(); p < end; ++p) qd_isLegalUTF8Sequence(p, end);
  bool whole = qd_isUTF8String(bytes.data(), bytes.size());

  // The iterator walks every input to its end, one byte at least per step,
  // and yields no replacement character on legal text.
  QD_UTF8Iterator it(bytes.data(), static_cast<unsigned>(bytes.size()));
  bool replaced = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned c = it.Next();
    if (c == 0xFFFD) replaced = true;
    QD_FUZZ_CHECK(c <= 0x10FFFF);
  }
  QD_FUZZ_CHECK(it.Next() == 0);
  if (whole) {
    bool legal_replacement = false;
    for (size_t i = 0; i + 2 < bytes.size(); ++i)
      if (bytes[i] == 0xEF && bytes[i + 1] == 0xBF && bytes[i + 2] == 0xBD)
        legal_replacement = true;
    QD_FUZZ_CHECK(!replaced || legal_replacement);
  }
}

void BufferConversions(const std::vector<uint8_t>& bytes, const std::vector<uint16_t>& units,
                       size_t room) {
  const char* text = reinterpret_cast<const char*>(bytes.data());
  std::vector<unsigned short> wide(room + 1, 0xAAAA);
  qd_xutf8toutf16n(wide.data(), room, text, bytes.size());
  if (room > 0) QD_FUZZ_CHECK(qd_xwcslen(wide.data()) < room);

  std::string terminated(text, bytes.size());
  qd_xutf8toutf16(wide.data(), terminated.c_str(), room);

  std::vector<unsigned short> zunits(units);
  zunits.push_back(0);
  std::vector<char> narrow(room + 1, 'x');
  qd_xutf16toutf8(narrow.data(), zunits.data(), room);
  if (room > 0) QD_FUZZ_CHECK(std::strlen(narrow.data()) < room);

  bool truncated = false;
  size_t n = qd_xutf16toutf8_lengths(narrow.data(), room, units.data(), units.size(), &truncated);
  QD_FUZZ_CHECK(n <= room);

  // The string classes convert through the same code, with their own sizes.
  qd_xwstring ws;
  ws.assign(text, bytes.size());
  qd_xstring s;
  s.assign(units.data(), units.size());
  qd_xstring from_wide(ws.c_str());
  qd_xwstring from_narrow(s.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  size_t room = in.Byte() % 17; // 0 .. 16 units of target
  std::vector<uint8_t> bytes(in.Position(), in.Position() + in.Remaining());
  qdfuzz::FuzzInput rest(in.Position(), in.Remaining());
  qdfuzz::FuzzInput rest32(in.Position(), in.Remaining());
  std::vector<uint16_t> units = rest.RestUnits();
  std::vector<uint32_t> words = rest32.RestWords();

  Converters(bytes, units, words, room == 0 ? 1 : room);
  Validity(bytes);
  BufferConversions(bytes, units, room);
  return 0;
}
