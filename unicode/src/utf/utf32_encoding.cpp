/*
 * Describes UTF-32 as an encoding whose text already has the form the library converts through.
 * Sources and sinks in both directions are therefore thin proxies around the caller's object, and
 * the converters to and from UTF-32 are null. Real converters are created only between UTF-32 and
 * UTF-16. The objects are created with the allocator the caller passes in, while the encoding
 * itself is one shared instance.
 */
#include "converting_stage.h"
#include "utf_encodings.h"

namespace {

const char* otherUnicodeNames[] = {"UTF32", "csUTF32", nullptr};

} // namespace

// The MIME name is an empty string, not an absent one.
UTF32Encoding::UTF32Encoding()
    : Char32EncodingImpl(TextEncodingID::UTF32(), otherUnicodeNames, "", 0) {}

UTF32Encoding::~UTF32Encoding() = default;

Char32Encoding& Char32Encoding::UTF32() {
  // Built on the first call and shared by all later ones; the language makes this initialization
  // thread-safe.
  static UTF32Encoding encoding;
  return encoding;
}

// Code points are already UTF-32: the streams only forward.
ToUnicodeSource* UTF32Encoding::CreateCharSourceToUnicode(Char32Source& source,
                                                          UnicodeLibAllocator& allocator) const {
  // The proxy keeps the caller's source by address, and this one also receives the encoding
  // itself.
  return new (allocator) ToUnicodeProxySource(*this, &source);
}

Char32Source* UTF32Encoding::CreateCharSourceFromUnicode(Char32Source& source,
                                                         UnicodeLibAllocator& allocator) const {
  return new (allocator) Char32ProxySource(&source);
}

Char32Sink* UTF32Encoding::CreateCharSinkToUnicode(Char32Sink& sink,
                                                   UnicodeLibAllocator& allocator) const {
  return new (allocator) Char32ProxySink(&sink);
}

Char32Sink* UTF32Encoding::CreateCharSinkFromUnicode(Char32Sink& sink,
                                                     UnicodeLibAllocator& allocator) const {
  return new (allocator) Char32ProxySink(&sink);
}

Transcoder<unsigned int, unsigned int>* UTF32Encoding::CreateConverterToUTF32(
    UnicodeLibAllocator&) const {
  // Null means there is nothing to convert, so a caller must test the result before using it.
  return nullptr;
}

Transcoder<unsigned int, unsigned int>* UTF32Encoding::CreateConverterFromUTF32(
    UnicodeLibAllocator&) const {
  return nullptr;
}

Transcoder<unsigned int, unsigned short>* UTF32Encoding::CreateConverterToUTF16(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF32ToUTF16Converter;
}

Transcoder<unsigned short, unsigned int>* UTF32Encoding::CreateConverterFromUTF16(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF16ToUTF32Converter;
}
