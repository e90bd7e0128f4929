#include "sbcs_encoding.h"

#include "tables/sbcs_converters.h"

SBCSEncoding::SBCSEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
                           const char* mimeName, unsigned int codePage, bool basedOnASCII,
                           void (*installHook)(), const char* tableLibrary)
    : BlockCharEncoding(id, substitute, names, mimeName, codePage, installHook, tableLibrary),
      toUnicode_(nullptr),
      fromUnicode_(nullptr),
      basedOnASCII_(basedOnASCII) {
  set_is_loaded(false);
}

void SBCSEncoding::InstallTables(const unsigned short* toUnicode,
                                 const PlaneTable<unsigned short, unsigned char>* fromUnicode) {
  toUnicode_ = toUnicode;
  fromUnicode_ = fromUnicode;
  set_is_loaded(toUnicode != nullptr && fromUnicode != nullptr && fromUnicode->rows != nullptr);
}

bool SBCSEncoding::IsLatin1() const { return GetTextEncodingID() == TextEncodingID::ISOLatin1(); }

// Each factory loads the tables first, ISO Latin-1 included.

Transcoder<char, unsigned int>* SBCSEncoding::CreateConverterToUTF32(
    UnicodeLibAllocator& allocator) const {
  Load();
  if (IsLatin1()) return new (allocator) Latin1ToUTF32;
  return new (allocator) SBCStoUTF32(toUnicode_);
}

Transcoder<unsigned int, char>* SBCSEncoding::CreateConverterFromUTF32(
    UnicodeLibAllocator& allocator) const {
  Load();
  if (IsLatin1()) return new (allocator) Latin1FromUTF32;
  return new (allocator) SBCSFromUTF32(fromUnicode_);
}

Transcoder<char, unsigned short>* SBCSEncoding::CreateConverterToUTF16(
    UnicodeLibAllocator& allocator) const {
  Load();
  if (IsLatin1()) return new (allocator) Latin1ToUTF16;
  return new (allocator) SBCStoUTF16(toUnicode_);
}

Transcoder<unsigned short, char>* SBCSEncoding::CreateConverterFromUTF16(
    UnicodeLibAllocator& allocator) const {
  Load();
  if (IsLatin1()) return new (allocator) Latin1FromUTF16;
  return new (allocator) SBCSFromUTF16(fromUnicode_);
}
