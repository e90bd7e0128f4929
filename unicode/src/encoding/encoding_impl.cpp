/*
 * Forms the layer between the public encoding classes and their implementations. Encodings are
 * constructed in two ways, from an identifier for a base encoding or from a parent and a variation
 * for a variant, and the arguments go on unchanged to the class above. Byte encodings also get
 * default factories for a detector and for direct UTF-16 converters, which answer null.
 */
#include "encoding_impl.h"

CharEncodingImpl::CharEncodingImpl(TextEncodingID id, const unsigned char* substitute,
                                   const char** names, const char* mimeName, unsigned int codePage)
    : CharEncoding(id, substitute, names, mimeName, codePage) {}

// TextEncoding::Load runs the install hook first and turns to the table library only if the
// encoding is still not loaded afterwards.
CharEncodingImpl::CharEncodingImpl(TextEncodingID id, const unsigned char* substitute,
                                   const char** names, const char* mimeName, unsigned int codePage,
                                   void (*installHook)(), const char* tableLibrary)
    : CharEncoding(id, substitute, names, mimeName, codePage, installHook, tableLibrary) {}

// No substitute is passed for a variant, because the TextEncoding constructor asks the parent for
// its bytes.
CharEncodingImpl::CharEncodingImpl(const TextEncoding& parent, const EncodingVariation& variation,
                                   const char** names, const char* mimeName, unsigned int codePage)
    : CharEncoding(parent, variation, names, mimeName, codePage) {}

// Null tells the caller that there is no detector to use or to release; the allocator is not
// touched.
CharEncodingDetector* CharEncodingImpl::CreateEncodingDetector(UnicodeLibAllocator&) const {
  return nullptr;
}

Transcoder<char, unsigned short>* CharEncodingImpl::CreateConverterToUTF16(
    UnicodeLibAllocator&) const {
  return nullptr;
}

Transcoder<unsigned short, char>* CharEncodingImpl::CreateConverterFromUTF16(
    UnicodeLibAllocator&) const {
  return nullptr;
}

Char16EncodingImpl::Char16EncodingImpl(TextEncodingID id, const char** names, const char* mimeName,
                                       unsigned int codePage)
    : Char16Encoding(id, names, mimeName, codePage) {}

Char16EncodingImpl::Char16EncodingImpl(const TextEncoding& parent,
                                       const EncodingVariation& variation, const char** names,
                                       const char* mimeName, unsigned int codePage)
    : Char16Encoding(parent, variation, names, mimeName, codePage) {}

Char32EncodingImpl::Char32EncodingImpl(TextEncodingID id, const char** names, const char* mimeName,
                                       unsigned int codePage)
    : Char32Encoding(id, names, mimeName, codePage) {}

Char32EncodingImpl::Char32EncodingImpl(const TextEncoding& parent,
                                       const EncodingVariation& variation, const char** names,
                                       const char* mimeName, unsigned int codePage)
    : Char32Encoding(parent, variation, names, mimeName, codePage) {}
