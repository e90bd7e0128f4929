/*
 * Provides UTF-16 as a 16-bit encoding whose text is converted to and from UTF-32. The sources and
 * sinks wrap a fresh converter in a stage placed between the caller's object and the new one,
 * while the converter factories hand out the bare converter. The single encoding object is created
 * on first use and shared by reference. Between UTF-16 and itself there is no converter, and
 * callers get null.
 */
#include "converting_stage.h"
#include "utf_encodings.h"

namespace {

const char* otherUTF16Names[] = {"Unicode20",      "Unicode 2.0", "Unicode",
                                 "csUnicode",      "csUnicode20", "ISO-10646-UCS-2",
                                 "ISO-10646-UCS2", "UTF16",       nullptr};

} // namespace

UTF16Encoding::UTF16Encoding()
    : Char16EncodingImpl(TextEncodingID::UTF16(), otherUTF16Names, "ISO-10646-UCS2", 0) {}

UTF16Encoding::~UTF16Encoding() = default;

Char16Encoding& Char16Encoding::UTF16() {
  static UTF16Encoding encoding;
  return encoding;
}

ToUnicodeSource* UTF16Encoding::CreateCharSourceToUnicode(Char16Source& source,
                                                          UnicodeLibAllocator& allocator) const {
  // Until the stage has been built nothing else owns the converter, so the catch must delete it
  // before passing the exception on; afterwards the stage owns it.
  auto* converter = new (allocator) UTF16ToUTF32Converter;
  try {
    return new (allocator) CharSource_16_to_32(source, *this, converter, Char32Encoding::UTF32());
  } catch (...) {
    delete converter;
    throw;
  }
}

Char16Source* UTF16Encoding::CreateCharSourceFromUnicode(Char32Source& source,
                                                         UnicodeLibAllocator& allocator) const {
  auto* converter = new (allocator) UTF32ToUTF16Converter;
  try {
    return new (allocator) CharSource_32_to_16(source, Char32Encoding::UTF32(), converter, *this);
  } catch (...) {
    delete converter;
    throw;
  }
}

Char16Sink* UTF16Encoding::CreateCharSinkToUnicode(Char32Sink& sink,
                                                   UnicodeLibAllocator& allocator) const {
  auto* converter = new (allocator) UTF16ToUTF32Converter;
  try {
    return new (allocator) CharSink_16_to_32(*this, converter, Char32Encoding::UTF32(), sink);
  } catch (...) {
    delete converter;
    throw;
  }
}

Char32Sink* UTF16Encoding::CreateCharSinkFromUnicode(Char16Sink& sink,
                                                     UnicodeLibAllocator& allocator) const {
  auto* converter = new (allocator) UTF32ToUTF16Converter;
  try {
    return new (allocator) CharSink_32_to_16(Char32Encoding::UTF32(), converter, *this, sink);
  } catch (...) {
    delete converter;
    throw;
  }
}

Transcoder<unsigned short, unsigned int>* UTF16Encoding::CreateConverterToUTF32(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF16ToUTF32Converter;
}

Transcoder<unsigned int, unsigned short>* UTF16Encoding::CreateConverterFromUTF32(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF32ToUTF16Converter;
}

// UTF-16 to UTF-16 needs no conversion.
Transcoder<unsigned short, unsigned short>* UTF16Encoding::CreateConverterToUTF16(
    UnicodeLibAllocator&) const {
  return nullptr;
}

Transcoder<unsigned short, unsigned short>* UTF16Encoding::CreateConverterFromUTF16(
    UnicodeLibAllocator&) const {
  // Null means that nothing needs doing, not that something failed. A caller that chains
  // converters has to test for UTF-16 first, as the variants do, or it will take this for a
  // failure.
  return nullptr;
}
