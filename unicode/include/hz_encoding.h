// HZ: the 7-bit form of GB 2312 for mail and news. Text starts in ASCII;
// "~{" enters GB mode, where each Chinese character is a pair of bytes in
// 0x21-0x7E, "~}" leaves it, "~~" is a tilde and a tilde at a line end
// joins the line to the next. A small byte machine reads the escapes; the
// pairs, with their high bits set, go through GB2312's own converters.
#ifndef QD_UNICODE_HZ_ENCODING_H
#define QD_UNICODE_HZ_ENCODING_H

#include "block_char_encoding.h"
#include "block_converter.h"
#include "char_encoding_detector.h"
#include "finite_state_machine.h"
#include "qd_unicode_export.h"

class QD_UNICODE_EXPORT HZEncoding : public BlockCharEncoding {
 public:
  enum HZ_Action {
    HZ_Invalid = 0,     // a byte the grammar does not allow here
    HZ_AsciiChar = 1,   // the byte is a character (ASCII mode)
    HZ_PassThrough = 2, // the byte is a character although in GB mode
    HZ_Nothing = 3,     // part of an escape or a line continuation
    HZ_Tilde = 4,       // "~~"
    HZ_EnterGB = 5,     // "~{"
    HZ_LeaveGB = 6,     // "~}"
    HZ_GBLead = 7,
    HZ_GBTrail = 8
  };
  using Parser = FiniteStateMachine<unsigned char, HZ_Action>;
  // States: 0 ASCII, 1 ASCII after "~", 2 ASCII after "~" CR, 3 GB awaiting
  // a lead byte, 4 GB awaiting a trail byte, 5 GB after "~", 6 GB after
  // "~" CR. Built once and only read afterwards.
  static const Parser& sParser;
  // The same machine, built on first call: for whatever runs before the
  // reference above is bound.
  static const Parser& BuildParser();

  HZEncoding();

  bool IsTextModeSafe() const override { return true; }

  class QD_UNICODE_EXPORT ToUTF32 : public BlockConverter_8_to_32 {
   public:
    explicit ToUTF32(Transcoder<char, unsigned int>* gb2312); // owns it
    ~ToUTF32() override;
    int Convert(const char*& in, const char* inEnd, unsigned int*& out, const unsigned int* outEnd,
                long limit) override;
    int Finish(unsigned int*& out, const unsigned int* outEnd, long limit) override;
    void Reset() override;

   private:
    int mode_; // HZ_LeaveGB (ASCII) or HZ_EnterGB (GB)
    int lastAction_;
    unsigned short state_;
    Transcoder<char, unsigned int>* gb2312_;
  };

  class QD_UNICODE_EXPORT FromUTF32 : public BlockConverter_32_to_8 {
   public:
    explicit FromUTF32(Transcoder<unsigned int, char>* gb2312); // owns it
    ~FromUTF32() override;
    int Convert(const unsigned int*& in, const unsigned int* inEnd, char*& out, const char* outEnd,
                long limit) override;
    int Finish(char*& out, const char* outEnd, long limit) override;
    void Reset() override;

   private:
    int mode_;
    Transcoder<unsigned int, char>* gb2312_;
  };

  // Starts at -1, so that plain ASCII, also valid HZ, does not choose HZ;
  // each escape into or out of GB mode adds 1, each byte the grammar
  // refuses and each control inside GB mode costs 1.
  class QD_UNICODE_EXPORT EncodingDetector : public CharEncodingDetector {
   public:
    explicit EncodingDetector(const CharEncoding& encoding);
    ~EncodingDetector() override;
    void Scan(const char* begin, const char* newData, const char* end) override;

   private:
    unsigned short state_;
  };

 protected:
  CharEncodingDetector* CreateEncodingDetector(UnicodeLibAllocator& allocator) const override;
  Transcoder<char, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, char>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<char, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, char>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const override;
};

#endif
