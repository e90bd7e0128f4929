/*
 * Joins an encoding's block converters to character sources and sinks, with UTF-32 as the Unicode
 * side throughout. The factories first ask the encoding for a converter, through
 * CreateConverterToUTF32 or CreateConverterFromUTF32, then build a stage that ties it to both
 * encodings and to the source or sink it works on. The constructors only pass their arguments on
 * to CharEncodingImpl.
 */
#include "block_char_encoding.h"

#include "converting_stage.h"

BlockCharEncoding::BlockCharEncoding(TextEncodingID id, const unsigned char* substitute,
                                     const char** names, const char* mimeName,
                                     unsigned int codePage)
    : CharEncodingImpl(id, substitute, names, mimeName, codePage) {}

BlockCharEncoding::BlockCharEncoding(TextEncodingID id, const unsigned char* substitute,
                                     const char** names, const char* mimeName,
                                     unsigned int codePage, void (*installHook)(),
                                     const char* tableLibrary)
    : CharEncodingImpl(id, substitute, names, mimeName, codePage, installHook, tableLibrary) {}

BlockCharEncoding::BlockCharEncoding(const TextEncoding& parent, const EncodingVariation& variation,
                                     const char** names, const char* mimeName,
                                     unsigned int codePage)
    : CharEncodingImpl(parent, variation, names, mimeName, codePage) {}

// Each converter becomes part of the stage built around it; if the stage
// cannot be built, the converter goes back to where it came from.

ToUnicodeSource* BlockCharEncoding::CreateCharSourceToUnicode(
    CharSource& source, UnicodeLibAllocator& allocator) const {
  // Made before the try block: if this call throws, there is no converter yet to give back.
  Transcoder<char, unsigned int>* converter = CreateConverterToUTF32(allocator);
  try {
    return new (allocator) CharSource_8_to_32(source, *this, converter, Char32Encoding::UTF32());
  } catch (...) {
    delete converter;
    // Passed on unchanged, so the caller sees the failure that stopped the stage.
    throw;
  }
}

CharSource* BlockCharEncoding::CreateCharSourceFromUnicode(Char32Source& source,
                                                           UnicodeLibAllocator& allocator) const {
  Transcoder<unsigned int, char>* converter = CreateConverterFromUTF32(allocator);
  try {
    // The encoding read from stands before the converter and the one written to after it, so the
    // two trade places compared with CreateCharSourceToUnicode.
    return new (allocator) CharSource_32_to_8(source, Char32Encoding::UTF32(), converter, *this);
  } catch (...) {
    delete converter;
    throw;
  }
}

Char32Sink* BlockCharEncoding::CreateCharSinkFromUnicode(CharSink& sink,
                                                         UnicodeLibAllocator& allocator) const {
  Transcoder<unsigned int, char>* converter = CreateConverterFromUTF32(allocator);
  try {
    return new CharSink_32_to_8(Char32Encoding::UTF32(), converter, *this, sink);
  } catch (...) {
    delete converter;
    throw;
  }
}

CharSink* BlockCharEncoding::CreateCharSinkToUnicode(Char32Sink& sink,
                                                     UnicodeLibAllocator& allocator) const {
  Transcoder<char, unsigned int>* converter = CreateConverterToUTF32(allocator);
  try {
    // Once this succeeds the converter belongs to the stage and must not be deleted here as well.
    return new CharSink_8_to_32(*this, converter, Char32Encoding::UTF32(), sink);
  } catch (...) {
    delete converter;
    throw;
  }
}
