// The implementation bases of all concrete encodings. They add the
// operations through which the conversion pipeline builds sources, sinks,
// detectors and transcoders for an encoding inside a caller's allocator.
// Every object they return is placed in that allocator and belongs to the
// caller, who deletes it; a null answer means the encoding offers no such
// object.
#ifndef QD_UNICODE_ENCODING_IMPL_H
#define QD_UNICODE_ENCODING_IMPL_H

#include "qd_unicode_export.h"
#include "text_encoding.h"
#include "transcoder.h"

// Declares three parallel sets of factory methods, one each for encodings of 8-bit, 16-bit and
// 32-bit units. "ToUnicode" methods decode the encoding's units into code points and "FromUnicode"
// methods encode code points. Sources do this as data is read and sinks as it is written, while
// transcoders convert between buffers. The methods are protected, so outside callers reach them
// through the befriended pipeline::EncodingFactories. They are also const, so the running state of
// a conversion belongs in the object returned and not in the encoding.
class UnicodeLibAllocator;
class CharSource;
class Char16Source;
class Char32Source;
class ToUnicodeSource;
class CharSink;
class Char16Sink;
class Char32Sink;
class CharEncodingDetector;

namespace pipeline {
// Needed ahead of the classes: a friend declaration with a qualified name must refer to something
// already declared in that namespace.
struct EncodingFactories;
}

class QD_UNICODE_EXPORT CharEncodingImpl : public CharEncoding {
  // Friendship is not inherited, but access is checked against the static type. Calls through a
  // CharEncodingImpl reference therefore reach protected overrides in derived classes without
  // those classes repeating this line.
  friend struct pipeline::EncodingFactories;

 protected:
  CharEncodingImpl(TextEncodingID id, const unsigned char* substitute, const char** names,
                   const char* mimeName, unsigned int codePage);
  // The form for an encoding with a table library. The exceptions of Load() that concern such a
  // library carry its name.
  CharEncodingImpl(TextEncodingID id, const unsigned char* substitute, const char** names,
                   const char* mimeName, unsigned int codePage, void (*installHook)(),
                   const char* tableLibrary);
  // Builds a variant, so no identifier or substitute is passed. The parent may still be under
  // construction, because encodings are offered to the variations from a base constructor. A
  // derived constructor must not rely on the parent's overrides or tables yet.
  CharEncodingImpl(const TextEncoding& parent, const EncodingVariation& variation,
                   const char** names, const char* mimeName, unsigned int codePage);

  virtual ToUnicodeSource* CreateCharSourceToUnicode(CharSource& source,
                                                     UnicodeLibAllocator& allocator) const = 0;
  // The argument supplies code points and the result offers them as encoded bytes.
  virtual CharSource* CreateCharSourceFromUnicode(Char32Source& source,
                                                  UnicodeLibAllocator& allocator) const = 0;
  // A code-point sink that encodes into the given byte sink.
  virtual Char32Sink* CreateCharSinkFromUnicode(CharSink& sink,
                                                UnicodeLibAllocator& allocator) const = 0;
  // A byte sink that decodes into the given code-point sink.
  virtual CharSink* CreateCharSinkToUnicode(Char32Sink& sink,
                                            UnicodeLibAllocator& allocator) const = 0;
  // Null: the encoding takes part in no automatic detection.
  virtual CharEncodingDetector* CreateEncodingDetector(UnicodeLibAllocator& allocator) const;
  // Pure, unlike the UTF-16 pair below, so every concrete byte encoding has a UTF-32 route to fall
  // back on when that pair answers null.
  virtual Transcoder<char, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const = 0;
  virtual Transcoder<unsigned int, char>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const = 0;
  // Null: the encoding converts through UTF-32 only.
  virtual Transcoder<char, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const;
  virtual Transcoder<unsigned short, char>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const;
};

// Unlike the byte encodings, these must supply both UTF-16 converters, and there is no detector
// factory.
class QD_UNICODE_EXPORT Char16EncodingImpl : public Char16Encoding {
  friend struct pipeline::EncodingFactories;

 protected:
  Char16EncodingImpl(TextEncodingID id, const char** names, const char* mimeName,
                     unsigned int codePage);
  // As with byte encodings, the parent may be only partly constructed here.
  Char16EncodingImpl(const TextEncoding& parent, const EncodingVariation& variation,
                     const char** names, const char* mimeName, unsigned int codePage);

  virtual ToUnicodeSource* CreateCharSourceToUnicode(Char16Source& source,
                                                     UnicodeLibAllocator& allocator) const = 0;
  virtual Char16Source* CreateCharSourceFromUnicode(Char32Source& source,
                                                    UnicodeLibAllocator& allocator) const = 0;
  // Takes 16-bit units and passes decoded code points on to the given sink.
  virtual Char16Sink* CreateCharSinkToUnicode(Char32Sink& sink,
                                              UnicodeLibAllocator& allocator) const = 0;
  virtual Char32Sink* CreateCharSinkFromUnicode(Char16Sink& sink,
                                                UnicodeLibAllocator& allocator) const = 0;
  // Unit counts can differ between the two sides: in UTF-16 the pair 0xD83D 0xDE00 is the single
  // code point 0x1F600.
  virtual Transcoder<unsigned short, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const = 0;
  virtual Transcoder<unsigned int, unsigned short>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const = 0;
  // Both directions have the same type here, so the compiler cannot catch this converter being
  // swapped with the one below.
  virtual Transcoder<unsigned short, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const = 0;
  virtual Transcoder<unsigned short, unsigned short>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const = 0;
};

class QD_UNICODE_EXPORT Char32EncodingImpl : public Char32Encoding {
  friend struct pipeline::EncodingFactories;

 protected:
  Char32EncodingImpl(TextEncodingID id, const char** names, const char* mimeName,
                     unsigned int codePage);
  Char32EncodingImpl(const TextEncoding& parent, const EncodingVariation& variation,
                     const char** names, const char* mimeName, unsigned int codePage);

  virtual ToUnicodeSource* CreateCharSourceToUnicode(Char32Source& source,
                                                     UnicodeLibAllocator& allocator) const = 0;
  virtual Char32Source* CreateCharSourceFromUnicode(Char32Source& source,
                                                    UnicodeLibAllocator& allocator) const = 0;
  // Both sink factories have identical signatures in this class. Only the name tells whether the
  // given sink receives decoded code points or, as in the next method, the encoding's own units.
  virtual Char32Sink* CreateCharSinkToUnicode(Char32Sink& sink,
                                              UnicodeLibAllocator& allocator) const = 0;
  virtual Char32Sink* CreateCharSinkFromUnicode(Char32Sink& sink,
                                                UnicodeLibAllocator& allocator) const = 0;
  virtual Transcoder<unsigned int, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const = 0;
  virtual Transcoder<unsigned int, unsigned int>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const = 0;
  virtual Transcoder<unsigned int, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const = 0;
  virtual Transcoder<unsigned short, unsigned int>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const = 0;
};

#endif
