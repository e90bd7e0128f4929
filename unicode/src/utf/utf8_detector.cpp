// The UTF-8 detector: counts the bytes that stand out of place, carrying the
// number of trailing bytes still expected from one scan to the next.
#include "tables/ascii_runs.h"
#include "utf/utf8_tables.h"
#include "utf8_encoding.h"

using namespace qd::unicode::internal;

UTF8Detector::UTF8Detector(const CharEncoding& encoding) : CharEncodingDetector(encoding, 0, 0) {}

UTF8Detector::~UTF8Detector() = default;

void UTF8Detector::Scan(const char*, const char* newData, const char* end) {
  int expected = expected_; // in registers: the bytes read could alias the members
  int score = score_;
  const char* p = newData;
  while (p < end) {
    auto b = static_cast<unsigned char>(*p);
    if (expected == 0) {
      if (b < 0x80) { // bytes below 0x80 neither cost nor announce trailing bytes
        p = SkipASCII(p, end);
        continue;
      }
      if (b >= 0xE0 && b < 0xF0 && end - p >= 3 && IsTrailingByte(p[1]) && IsTrailingByte(p[2])) {
        p += 3; // a whole three-byte sequence, the form of most CJK text: no cost
        continue;
      }
      if (IsTrailingByte(b)) --score;
      expected = kBytesFromUTF8[b];
    } else {
      // Out of place or not, the byte is not taken as a new lead byte.
      if (!IsTrailingByte(b)) --score;
      --expected;
    }
    ++p;
  }
  expected_ = expected;
  score_ = score;
}

void UTF8Detector::Finish(const char*, const char*) {
  if (expected_ > 0) --score_;
}
