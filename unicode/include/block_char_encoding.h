// The base of the byte encodings whose conversion is done by block
// converters (the table encodings, the printer variant, the Java escape
// form). A subclass supplies the four converters; the sources and sinks of
// the pipeline are built here around the UTF-32 pair.
//
// Table encodings receive their tables from an outside table library and
// call TextEncoding::Load() before they build any converter, so a missing
// library surfaces as the loading exception and nothing is created.
#ifndef QD_UNICODE_BLOCK_CHAR_ENCODING_H
#define QD_UNICODE_BLOCK_CHAR_ENCODING_H

#include "encoding_impl.h"
#include "qd_unicode_export.h"

// How a table library hands over a mapping from Unicode: a value meaning
// "no mapping" and a tree of 256-entry pages indexed by the code point's
// bytes, whose every pointer on every path must be valid (unmapped rows
// point to a page filled with `none`). The layout is that of the providers:
// `none` at offset 0, the row pointer at offset 8.
template <class Index, class U>
struct PlaneTable;

// The Basic Multilingual Plane: 256 rows of 256 values.
template <class U>
struct PlaneTable<unsigned short, U> {
  U none;
  const U* const* rows;

  U Lookup(unsigned int codepoint) const { return rows[(codepoint >> 8) & 0xFF][codepoint & 0xFF]; }
};

// All code points: four levels of 256, indexed by the code point's bytes
// from the most significant; the last level holds the values.
template <class U>
struct PlaneTable<unsigned int, U> {
  U none;
  const U* const* const* const* planes;

  U Lookup(unsigned int codepoint) const {
    return planes[codepoint >> 24][(codepoint >> 16) & 0xFF][(codepoint >> 8) & 0xFF]
                 [codepoint & 0xFF];
  }
};

class QD_UNICODE_EXPORT BlockCharEncoding : public CharEncodingImpl {
  // They hand out this encoding's converters to converters of others.
  friend class BlockConverter_8_to_32;
  friend class BlockConverter_32_to_8;

 public:
  bool IsTextModeSafe() const override = 0;

 protected:
  BlockCharEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
                    const char* mimeName, unsigned int codePage);
  BlockCharEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
                    const char* mimeName, unsigned int codePage, void (*installHook)(),
                    const char* tableLibrary);
  BlockCharEncoding(const TextEncoding& parent, const EncodingVariation& variation,
                    const char** names, const char* mimeName, unsigned int codePage);

  ToUnicodeSource* CreateCharSourceToUnicode(CharSource& source,
                                             UnicodeLibAllocator& allocator) const override;
  CharSource* CreateCharSourceFromUnicode(Char32Source& source,
                                          UnicodeLibAllocator& allocator) const override;
  Char32Sink* CreateCharSinkFromUnicode(CharSink& sink,
                                        UnicodeLibAllocator& allocator) const override;
  CharSink* CreateCharSinkToUnicode(Char32Sink& sink,
                                    UnicodeLibAllocator& allocator) const override;
};

#endif
