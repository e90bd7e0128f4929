// Writers of the three Japanese byte forms, one character at a time. The
// converters read one encoding (or UTF-16) and hand each character to the
// writer of the target encoding, so that each form is written in one place.
//
// Every writer has Ascii(byte), Kana(byte), Jis(row, cell) and End(), which
// returns the output position after the last byte written.
#ifndef QD_LEGACY_JIS_WRITERS_H
#define QD_LEGACY_JIS_WRITERS_H

#include "legacy/qd_transcoder_J.h"

namespace qd_legacy {

class ShiftJisWriter {
 public:
  explicit ShiftJisWriter(unsigned char* out) : out_(out) {}
  void Ascii(unsigned char b) { *out_++ = b; }
  void Kana(unsigned char b) { *out_++ = b; }
  void Jis(unsigned char row, unsigned char cell) {
    JisToShiftJis(row, cell, out_, out_ + 1);
    out_ += 2;
  }
  unsigned char* End() { return out_; }

 private:
  unsigned char* out_;
};

class EucJpWriter {
 public:
  explicit EucJpWriter(unsigned char* out) : out_(out) {}
  void Ascii(unsigned char b) { *out_++ = b; }
  void Kana(unsigned char b) {
    *out_++ = kSingleShift2;
    *out_++ = b;
  }
  void Jis(unsigned char row, unsigned char cell) {
    *out_++ = row | 0x80;
    *out_++ = cell | 0x80;
  }
  unsigned char* End() { return out_; }

 private:
  unsigned char* out_;
};

// Kana bytes go out in the JIS-Roman mode; a text that leaves ASCII mode
// returns to it at the end.
class Iso2022JpWriter {
 public:
  explicit Iso2022JpWriter(unsigned char* out) : out_(out) {}
  void Ascii(unsigned char b) {
    out_ = SwitchMode(&mode_, JisMode::Ascii, out_);
    *out_++ = b;
  }
  void Kana(unsigned char b) {
    out_ = SwitchMode(&mode_, JisMode::Roman, out_);
    *out_++ = b;
  }
  void Jis(unsigned char row, unsigned char cell) {
    out_ = SwitchMode(&mode_, JisMode::Kanji, out_);
    *out_++ = row;
    *out_++ = cell;
  }
  unsigned char* End() {
    if (mode_ == JisMode::Roman || mode_ == JisMode::Kanji)
      out_ = SwitchMode(&mode_, JisMode::Ascii, out_);
    return out_;
  }

 private:
  unsigned char* out_;
  JisMode mode_ = JisMode::Unset;
};

} // namespace qd_legacy

#endif
