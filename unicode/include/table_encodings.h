// The modal table encodings of the catalogue (the multi-byte and look-ahead
// ones are in mbcs_encoding.h, the mixed block-range one in
// range_encoding.h). They register,
// answer lookups and report their names, code pages and substitutes; their table forms and converters are not part
// of this library yet, so no table library can install them and every
// converter factory ends in the loading exception.
#ifndef TABLE_ENCODINGS_H
#define TABLE_ENCODINGS_H

#include "block_char_encoding.h"
#include "mbcs_encoding.h"
#include "qd_unicode_export.h"
#include "range_encoding.h"

// What the two encoding classes below share for now.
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

// A shift encoding: escape bytes switch between modes, and the substitute
// depends on the mode the output is in.
class QD_UNICODE_EXPORT ModalEncoding : public PendingTableEncoding {
 public:
  static const int kMaxModes = 4;

  // substitutes: one zero-terminated string per mode; transitions: a
  // modes-by-modes matrix (row the mode left, column the mode entered,
  // null on the diagonal).
  ModalEncoding(TextEncodingID id, const char* const* substitutes, const char** names,
                const char* mimeName, unsigned int codePage, bool basedOnASCII, int modes,
                const char* const* transitions, bool returnToInitialMode, void (*installHook)(),
                const char* tableLibrary);

  // The substitute of the given mode; an unknown mode gets mode 0's.
  unsigned long SubstituteChars(const unsigned char*& bytes, unsigned long mode) const override;

 private:
  // The transitions and the return flag wait for the modal converters.
  const char* const* substitutes_;
  int modes_;
  [[maybe_unused]] const char* const* transitions_;
  [[maybe_unused]] bool returnToInitialMode_;
};

#endif
