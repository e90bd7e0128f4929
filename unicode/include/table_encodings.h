// The mixed block-range table encodings of the catalogue (the multi-byte
// and look-ahead ones are in mbcs_encoding.h, the modal ones in
// modal_encoding.h). They register, answer lookups and report their names,
// code pages and substitutes; their table forms and converters are not part
// of this library yet, so no table library can install them and every
// converter factory ends in the loading exception.
#ifndef TABLE_ENCODINGS_H
#define TABLE_ENCODINGS_H

#include "block_char_encoding.h"
#include "mbcs_encoding.h"
#include "modal_encoding.h"
#include "qd_unicode_export.h"

// What the encoding class below needs for now.
class QD_UNICODE_EXPORT PendingTableEncoding : public BlockCharEncoding {
 public:
  bool IsBasedOnASCII() const override { return basedOnASCII_; }
  bool IsTextModeSafe() const override { return basedOnASCII_; }

 protected:
  PendingTableEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
                       const char* mimeName, unsigned int codePage, bool basedOnASCII,
                       void (*installHook)(), const char* tableLibrary);

  // Each loads first and so throws the loading exception of the case.
  Transcoder<char, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, char>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<char, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, char>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const override;

 private:
  [[noreturn]] void LoadAndFail() const;

  bool basedOnASCII_;
};

class QD_UNICODE_EXPORT MixedBlockRangeEncoding : public PendingTableEncoding {
 public:
  MixedBlockRangeEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
                          const char* mimeName, unsigned int codePage, bool basedOnASCII,
                          void (*installHook)(), const char* tableLibrary);
};

#endif
