#include "qd_fieldoffsets.h"

#include "qd_xwchar.h"

namespace {
constexpr unsigned short kLF = 0x0A;
constexpr unsigned short kCR = 0x0D;
} // namespace

QD_FieldOffsets::QD_FieldOffsets() : count_(0), fields_() {}

QD_FieldOffsets::QD_FieldOffsets(const unsigned short* text, unsigned short separator)
    : count_(0), fields_() {
  if (text) FindOffsets(text, text + qd_xwcslen(text), separator);
}

QD_FieldOffsets::QD_FieldOffsets(const QD_Char16Buf& line, unsigned short separator)
    : count_(0), fields_() {
  Split(line, separator);
}

void QD_FieldOffsets::Split(const QD_Char16Buf& line, unsigned short separator) {
  count_ = 0;
  if (line.buffer) FindOffsets(line.buffer, line.buffer + line.length, separator);
}

QD_FieldOffsets::FieldOffset QD_FieldOffsets::Get(int i) const {
  if (i < 0 || i >= kMaxFields) return FieldOffset{nullptr, nullptr};
  return fields_[i];
}

// Every field ends at the separator, a zero unit, a line end or the end of
// the range. An LF stops the splitting; so does a CR, after it is stepped
// over. The first field is recorded even for an empty range.
void QD_FieldOffsets::FindOffsets(const unsigned short* begin, const unsigned short* end,
                                  unsigned short separator) {
  const unsigned short* p = begin;
  count_ = 0;
  do {
    const unsigned short* start = p;
    while (p < end && *p != separator && *p != 0 && *p != kLF && *p != kCR) ++p;
    fields_[count_++] = FieldOffset{start, p};
    if (p == end) break;
    unsigned short stop = *p;
    if (stop == kLF) break;
    ++p;
    if (stop == kCR) break;
  } while (p < end && count_ < kMaxFields);
}
