// Single-byte table encodings: every byte stands for at most one character.
// The mapping to Unicode is an array of 256 units (0xFFFD marks an
// undefined byte), the mapping from Unicode a plane table; both are
// installed by the encoding's table library. ISO Latin-1 (identifier 17
// exactly) converts by identity once its tables are installed.
#ifndef QD_UNICODE_SBCS_ENCODING_H
#define QD_UNICODE_SBCS_ENCODING_H

#include "block_char_encoding.h"
#include "char_encoding_detector.h"
#include "qd_unicode_export.h"

class QD_UNICODE_EXPORT SBCSEncoding : public BlockCharEncoding {
 public:
  SBCSEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
               const char* mimeName, unsigned int codePage, bool basedOnASCII,
               void (*installHook)(), const char* tableLibrary);

  // Called by the table library's initialisation. The encoding counts as
  // loaded exactly when both tables are present; the tables stay the
  // library's and must outlive every use of the encoding.
  void InstallTables(const unsigned short* toUnicode,
                     const PlaneTable<unsigned short, unsigned char>* fromUnicode);

  bool IsBasedOnASCII() const override { return basedOnASCII_; }
  bool IsTextModeSafe() const override { return basedOnASCII_; }

 protected:
  // Loads the tables first; ISO Latin-1 is detected through its tables too.
  CharEncodingDetector* CreateEncodingDetector(UnicodeLibAllocator& allocator) const override;
  Transcoder<char, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, char>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<char, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, char>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const override;

 private:
  bool IsLatin1() const;

  const unsigned short* toUnicode_;
  const PlaneTable<unsigned short, unsigned char>* fromUnicode_;
  bool basedOnASCII_;
};

// Scores a byte stream by the bytes the encoding leaves undefined: each one
// costs 1. Its tie-break costs 1 per private-use character and hands the
// language detector the characters of the defined bytes.
class QD_UNICODE_EXPORT SBCSDetector : public CharEncodingDetector {
 public:
  // toUnicode: the encoding's 256 entries, 0xFFFD for an undefined byte.
  SBCSDetector(const CharEncoding& encoding, const unsigned short* toUnicode);
  ~SBCSDetector() override;
  void Scan(const char* begin, const char* newData, const char* end) override;
  void TieBreak(const char* begin, const char* from, const char* end, unsigned char level,
                LanguageDetector* languageDetector) override;
  void Finish(const char* begin, const char* end) override;

 private:
  const unsigned short* toUnicode_;
};

#endif
