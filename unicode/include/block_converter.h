// The block converters: the abstract bases of every converter that a
// converting source or sink drives, one per pair of unit widths. Concrete
// converters (UTF-8, UTF-7, the table encodings, ...) derive from them.
#ifndef QD_UNICODE_BLOCK_CONVERTER_H
#define QD_UNICODE_BLOCK_CONVERTER_H

#include "qd_unicode_export.h"
#include "transcoder.h"

class BlockCharEncoding;
class UnicodeLibAllocator;

class QD_UNICODE_EXPORT BlockConverter_8_to_16 : public Transcoder<char, unsigned short> {};

class QD_UNICODE_EXPORT BlockConverter_8_to_32 : public Transcoder<char, unsigned int> {
 public:
  // The decoder of another table encoding, for a converter built on that
  // encoding. Loads its tables first, so a missing table library throws
  // the loading exception; the caller owns the result.
  static Transcoder<char, unsigned int>* CreateRelatedConverterToUnicode(
      const BlockCharEncoding& encoding, UnicodeLibAllocator& allocator);
};

class QD_UNICODE_EXPORT BlockConverter_16_to_16
    : public Transcoder<unsigned short, unsigned short> {};
class QD_UNICODE_EXPORT BlockConverter_16_to_32 : public Transcoder<unsigned short, unsigned int> {
};
class QD_UNICODE_EXPORT BlockConverter_32_to_32 : public Transcoder<unsigned int, unsigned int> {};

// Converters towards bytes have no shift state at this level (mode 0); a
// derived converter calls the base Reset from its own and then resets its
// own state.
class QD_UNICODE_EXPORT BlockConverter_16_to_8 : public Transcoder<unsigned short, char> {
 public:
  BlockConverter_16_to_8() = default;
  void Reset() override {}
  long CurrentMode() const override { return 0; }
};

class QD_UNICODE_EXPORT BlockConverter_32_to_8 : public Transcoder<unsigned int, char> {
 public:
  BlockConverter_32_to_8() = default;
  void Reset() override {}
  long CurrentMode() const override { return 0; }
  // Converters without the look-ahead form consume nothing and report 1.
  int ConvertNew(const unsigned int*&, const unsigned int*, char*&, const char*, long) override {
    return 1;
  }

  // The encoder counterpart of CreateRelatedConverterToUnicode.
  static Transcoder<unsigned int, char>* CreateRelatedConverterFromUnicode(
      const BlockCharEncoding& encoding, UnicodeLibAllocator& allocator);
};

class QD_UNICODE_EXPORT BlockConverter_32_to_16 : public Transcoder<unsigned int, unsigned short> {
 public:
  BlockConverter_32_to_16() = default;
  void Reset() override {}
};

#endif
