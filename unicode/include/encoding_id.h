// Packed encoding identifiers.
//
// An EncodingVariationID is a list of up to four variation numbers (1 to 9),
// 5 bits each, the first in bits 0-4. A TextEncodingID holds a base encoding
// number (0 to 190) in bits 0-11 and up to three variation numbers above it,
// in the order they were applied, so an identifier spells out how its
// encoding was derived. Both validate their value when built.
#ifndef QD_UNICODE_ENCODING_ID_H
#define QD_UNICODE_ENCODING_ID_H

#include "qd_exception.h"
#include "qd_unicode_export.h"

class QD_UNICODE_EXPORT EncodingVariationID {
 public:
  class QD_UNICODE_EXPORT Malformed : public UnicodeLibraryException {
   public:
    explicit Malformed(unsigned long id);
    const char* what() const override;
    unsigned long GetID() const { return id_; }

   private:
    unsigned long id_;
    char message_[256];
  };

  class QD_UNICODE_EXPORT TooManyVariations : public UnicodeLibraryException {
   public:
    TooManyVariations(unsigned long base, unsigned long additional);
    const char* what() const override;
    unsigned long GetBaseVariationID() const { return base_; }
    unsigned long GetAdditionalVariationID() const { return additional_; }

   private:
    unsigned long base_;
    unsigned long additional_;
    char message_[256];
  };

  // Throws Malformed unless the value is well formed.
  EncodingVariationID(unsigned long value); // NOLINT: implicit on purpose

  bool operator==(const EncodingVariationID& other) const { return value_ == other.value_; }
  bool operator!=(const EncodingVariationID& other) const { return value_ != other.value_; }
  operator unsigned long() const { return value_; }

  EncodingVariationID GetFirstVariationID() const;
  EncodingVariationID GetRemainingVariationIDs() const;
  // Appends other's numbers behind this list; throws TooManyVariations
  // beyond four numbers.
  EncodingVariationID operator+(EncodingVariationID other) const;
  EncodingVariationID& operator+=(EncodingVariationID other);
  bool IsWellFormed() const;

  static EncodingVariationID None() { return EncodingVariationID(0); }
  static EncodingVariationID ByteOrderMark() { return EncodingVariationID(1); }
  static EncodingVariationID UTF7() { return EncodingVariationID(2); }
  static EncodingVariationID UTF8() { return EncodingVariationID(3); }
  static EncodingVariationID BigEndian() { return EncodingVariationID(4); }
  static EncodingVariationID LittleEndian() { return EncodingVariationID(5); }
  static EncodingVariationID PlatformByteOrder() { return EncodingVariationID(6); }
  static EncodingVariationID Java() { return EncodingVariationID(7); }
  static EncodingVariationID HPPrinter() { return EncodingVariationID(8); }
  static EncodingVariationID UTF8EBCDIC() { return EncodingVariationID(9); }

 private:
  int BitsUsed() const;

  unsigned long value_;
};

class QD_UNICODE_EXPORT TextEncodingID {
 public:
  class QD_UNICODE_EXPORT Malformed : public UnicodeLibraryException {
   public:
    explicit Malformed(unsigned long id);
    const char* what() const override;
    unsigned long GetID() const { return id_; }

   private:
    unsigned long id_;
    char message_[256];
  };

  class QD_UNICODE_EXPORT TooManyVariations : public UnicodeLibraryException {
   public:
    TooManyVariations(unsigned long textEncodingID, unsigned long encodingVariationID);
    const char* what() const override;
    unsigned long GetTextEncodingID() const { return textEncodingID_; }
    unsigned long GetEncodingVariationID() const { return encodingVariationID_; }

   private:
    unsigned long textEncodingID_;
    unsigned long encodingVariationID_;
    char message_[256];
  };

  // Throws Malformed unless the value is well formed.
  TextEncodingID(unsigned long value); // NOLINT: implicit on purpose

  bool operator==(TextEncodingID other) const { return value_ == other.value_; }
  bool operator!=(TextEncodingID other) const { return value_ != other.value_; }
  operator unsigned long() const { return value_; }

  TextEncodingID GetBaseEncodingID() const;
  EncodingVariationID GetVariationIDs() const;
  // Appends the variations above the bits in use; throws TooManyVariations
  // when the result would need 29 bits or more.
  TextEncodingID operator+(EncodingVariationID variations) const;
  TextEncodingID& operator+=(EncodingVariationID variations);
  bool IsWellFormed() const;

#define QD_BASE_ENCODING(name, number) \
  static TextEncodingID name() { return TextEncodingID(number); }
#include "text_encoding_ids.def"
#undef QD_BASE_ENCODING

 private:
  int BitsUsed() const;

  unsigned long value_;
};

#endif
