// Code-point iterator over UTF-8 bytes: a byte that does not start a whole,
// legal sequence yields U+FFFD and the iterator moves on by one byte, so
// every input is walked to its end.
#include "qd_utf8_iterator.h"

#include <cstddef>

#include "strings/utf_rules.h"

QD_UTF8Iterator::QD_UTF8Iterator(const unsigned char* data, unsigned length)
    : current_(data), end_(data + length) {}

QD_UTF8Iterator::~QD_UTF8Iterator() = default;

unsigned QD_UTF8Iterator::offset(const unsigned char* p) {
  const unsigned b = *p;
  if (b < 0x80) return 1;
  if (!(b & 0x20)) return 2;
  if (!(b & 0x10)) return 3;
  return 4;
}

bool QD_UTF8Iterator::isLegalUTF8(const unsigned char* p, unsigned length) {
  return qd_utf::IsLegalUtf8(p, length);
}

unsigned QD_UTF8Iterator::Next() {
  if (current_ >= end_) return 0;
  const unsigned char* p = current_;
  const unsigned length = offset(p);
  if (static_cast<size_t>(end_ - p) < length || !isLegalUTF8(p, length)) {
    ++current_;
    return qd_utf::kReplacementChar;
  }
  unsigned value;
  switch (length) {
  case 1: value = p[0]; break;
  case 2: value = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu); break;
  case 3: value = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu); break;
  default:
    value =
        ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
    break;
  }
  current_ += length;
  return value;
}
