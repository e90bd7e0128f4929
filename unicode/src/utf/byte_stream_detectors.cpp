// Detectors of the UCS-2 and UTF-32 byte streams: a byte-order mark in
// either order at the very start is the only evidence they accept.
#include <climits>

#include "byte_order_variations.h"

namespace {

bool starts_with(const char* begin, const unsigned char* mark, int length) {
  for (int i = 0; i < length; ++i)
    if (static_cast<unsigned char>(begin[i]) != mark[i]) return false;
  return true;
}

} // namespace

UCS2Detector::UCS2Detector(const CharEncoding& encoding)
    : CharEncodingDetector(encoding, INT_MIN, 0) {}

UCS2Detector::~UCS2Detector() = default;

void UCS2Detector::Scan(const char* begin, const char*, const char* end) {
  if (decided_ || end - begin < 2) return;
  decided_ = true;
  static const unsigned char kBig[] = {0xFE, 0xFF};
  static const unsigned char kLittle[] = {0xFF, 0xFE};
  if (starts_with(begin, kBig, 2) || starts_with(begin, kLittle, 2)) score_ = 1;
}

UTF32Detector::UTF32Detector(const CharEncoding& encoding)
    : CharEncodingDetector(encoding, INT_MIN, 0) {}

UTF32Detector::~UTF32Detector() = default;

void UTF32Detector::Scan(const char* begin, const char*, const char* end) {
  if (decided_ || end - begin < 4) return;
  decided_ = true;
  static const unsigned char kBig[] = {0x00, 0x00, 0xFE, 0xFF};
  static const unsigned char kLittle[] = {0xFF, 0xFE, 0x00, 0x00};
  if (starts_with(begin, kBig, 4) || starts_with(begin, kLittle, 4)) score_ = 1;
}
