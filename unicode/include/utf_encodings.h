// The two pivot encodings, UTF-16 (16-bit units) and UTF-32 (one code point
// per 32-bit unit), and the two transcoders between them.
#ifndef QD_UNICODE_UTF_ENCODINGS_H
#define QD_UNICODE_UTF_ENCODINGS_H

#include "encoding_impl.h"
#include "qd_unicode_export.h"
#include "transcoder.h"

class QD_UNICODE_EXPORT UTF16ToUTF32Converter : public BlockConverter_16_to_32 {
 public:
  // A low surrogate without a high one is a problem (3, consumed), as a
  // broken pair is; `passLoneLow` writes it as its own value instead, for
  // the byte streams of UTF-16 and UTF-32, which carry every unit.
  explicit UTF16ToUTF32Converter(bool passLoneLow = false) : passLoneLow_(passLoneLow) {}
  // A high surrogate followed by anything but a low one returns 3 having
  // consumed the high surrogate only: the unit that broke the pair is read
  // again by the next call.
  int Convert(const unsigned short*& in, const unsigned short* inEnd, unsigned int*& out,
              const unsigned int* outEnd, long limit) override;
  // 3 when a high surrogate is still pending, else 0 (2 without room).
  int Finish(unsigned int*& out, const unsigned int* outEnd, long limit) override;
  void Reset() override;
  // True while a high surrogate that ended the last input waits for its pair.
  bool HoldsHighSurrogate() const { return pendingHigh_ != 0; }

 private:
  unsigned short pendingHigh_ = 0;
  bool passLoneLow_;
};

class QD_UNICODE_EXPORT UTF32ToUTF16Converter : public BlockConverter_32_to_16 {
 public:
  // A value above U+10FFFF returns 3, consumed; a value needing a pair is
  // never split across calls.
  int Convert(const unsigned int*& in, const unsigned int* inEnd, unsigned short*& out,
              const unsigned short* outEnd, long limit) override;
  int Finish(unsigned short*& out, const unsigned short* outEnd, long limit) override;
  void Reset() override;
};

class QD_UNICODE_EXPORT UTF16Encoding : public Char16EncodingImpl {
 public:
  UTF16Encoding();
  ~UTF16Encoding() override;
  unsigned int ToUnicode(unsigned int unit) const override { return unit; }
  unsigned int FromUnicode(unsigned int codepoint) const override { return codepoint; }

 protected:
  ToUnicodeSource* CreateCharSourceToUnicode(Char16Source& source,
                                             UnicodeLibAllocator& allocator) const override;
  Char16Source* CreateCharSourceFromUnicode(Char32Source& source,
                                            UnicodeLibAllocator& allocator) const override;
  Char16Sink* CreateCharSinkToUnicode(Char32Sink& sink,
                                      UnicodeLibAllocator& allocator) const override;
  Char32Sink* CreateCharSinkFromUnicode(Char16Sink& sink,
                                        UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, unsigned short>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, unsigned short>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const override;
};

class QD_UNICODE_EXPORT UTF32Encoding : public Char32EncodingImpl {
 public:
  UTF32Encoding();
  ~UTF32Encoding() override;
  unsigned int ToUnicode(unsigned int unit) const override { return unit; }
  unsigned int FromUnicode(unsigned int codepoint) const override { return codepoint; }

 protected:
  ToUnicodeSource* CreateCharSourceToUnicode(Char32Source& source,
                                             UnicodeLibAllocator& allocator) const override;
  Char32Source* CreateCharSourceFromUnicode(Char32Source& source,
                                            UnicodeLibAllocator& allocator) const override;
  Char32Sink* CreateCharSinkToUnicode(Char32Sink& sink,
                                      UnicodeLibAllocator& allocator) const override;
  Char32Sink* CreateCharSinkFromUnicode(Char32Sink& sink,
                                        UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, unsigned int>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, unsigned int>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const override;
};

#endif
