/*
 * Gets the converter of another block encoding by forwarding to that encoding's own factory, so
 * that HZ, for one, can build on GB2312.
 */
#include "block_converter.h"

#include "block_char_encoding.h"

Transcoder<char, unsigned int>* BlockConverter_8_to_32::CreateRelatedConverterToUnicode(
    const BlockCharEncoding& encoding, UnicodeLibAllocator& allocator) {
  return encoding.CreateConverterToUTF32(allocator);
}

Transcoder<unsigned int, char>* BlockConverter_32_to_8::CreateRelatedConverterFromUnicode(
    const BlockCharEncoding& encoding, UnicodeLibAllocator& allocator) {
  return encoding.CreateConverterFromUTF32(allocator);
}
