// The start-up object and the exported pointers to the variations that it
// sets. Every object is built by its accessor on first use, so calling an
// accessor again later only returns it; the start-up fixes which comes
// first.
#include "encoding/static_init_manager.h"

#include "encoding_variation.h"
#include "text_encoding.h"

const EncodingVariation* createUTF8 = nullptr;
const EncodingVariation* createPlatformByteOrder = nullptr;
const EncodingVariation* createBigEndian = nullptr;
const EncodingVariation* createLittleEndian = nullptr;

namespace {

const StaticInitManager gStaticInitManager;

} // namespace

StaticInitManager::StaticInitManager() {
  IncludeUnicodeEncodings();
  createUTF8 = &EncodingVariation::UTF8();
  createPlatformByteOrder = &EncodingVariation::PlatformByteOrder();
  createBigEndian = &EncodingVariation::BigEndian();
  createLittleEndian = &EncodingVariation::LittleEndian();
#define QD_TABLE_ENCODING(cls, name, ...) CharEncoding::name();
#define QD_MODAL_ENCODING(name, ...) CharEncoding::name();
#include "encoding_catalogue.def"
#undef QD_TABLE_ENCODING
#undef QD_MODAL_ENCODING
}

// The variations first, so that each encoding gets all its byte forms as it
// is created. Still to come in this order: the printer and Java variations
// after the byte-order mark, UTF-7 and UTF-EBCDIC around UTF-8, Unicode 1.1
// before UTF-32 and among the byte forms, the auto-detecting and HZ
// encodings before the first UTF8BOM, and the Java escape forms.
void StaticInitManager::IncludeUnicodeEncodings() {
  EncodingVariation::BigEndian();
  EncodingVariation::ByteOrderMark();
  EncodingVariation::LittleEndian();
  EncodingVariation::PlatformByteOrder();
  EncodingVariation::UTF8();
  Char16Encoding::UTF16();
  Char16Encoding::UTF16();
  Char16Encoding::UTF16();
  Char32Encoding::UTF32();
  CharEncoding::UTF8BOM();
  CharEncoding::UTF16();
  CharEncoding::UTF32();
  CharEncoding::UTF32BigEndian();
  CharEncoding::UTF32ByteStream();
  CharEncoding::UTF8BOM();
  CharEncoding::Unicode20BigEndian();
  CharEncoding::Unicode20ByteStream();
  CharEncoding::Unicode20UTF8();
}
