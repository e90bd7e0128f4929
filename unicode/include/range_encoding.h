// Range encodings: long runs of consecutive byte codes that map onto runs
// of consecutive code points, so that arithmetic replaces a table. A range
// specification gives the bytes allowed at each position of a fixed-length
// code and the runs. The mixed encoding tries a multi-byte table first and
// the ranges for whatever the table does not define (GB18030).
#ifndef QD_UNICODE_RANGE_ENCODING_H
#define QD_UNICODE_RANGE_ENCODING_H

#include <memory>
#include <mutex>

#include "block_char_encoding.h"
#include "char_encoding_detector.h"
#include "mbcs_encoding.h"
#include "qd_unicode_export.h"

// The bytes allowed at one position; its width is high - low + 1, modulo 256.
struct ByteSpec {
  unsigned char low;
  unsigned char high;

  unsigned int Width() const { return (static_cast<unsigned int>(high - low) + 1u) & 0xFFu; }
  bool Allows(unsigned char b) const { return b >= low && b <= high; }
};

// A run of codes and its run of code points. Codes are packed with their
// first byte in the most significant position; the two linear numbers are
// filled in by the range specification.
struct QD_UNICODE_EXPORT RangeMap {
  RangeMap() = default;
  RangeMap(unsigned int firstCodePoint, unsigned int lastCodePoint, unsigned int firstCode,
           unsigned int lastCode);

  unsigned int firstCodePoint = 0;
  unsigned int lastCodePoint = 0;
  unsigned int firstCode = 0;
  unsigned int lastCode = 0;
  unsigned int firstLinear = 0;
  unsigned int lastLinear = 0;
};

// Four-byte codes over ranges. It owns neither its byte specs nor its maps.
class QD_UNICODE_EXPORT RangeSpec {
 public:
  RangeSpec() = default;
  // byteSpecCount counts the closing spec (of width 1) too; the maps'
  // linear numbers are filled in place.
  RangeSpec(unsigned char byteSpecCount, const ByteSpec* byteSpecs, unsigned char mapCount,
            RangeMap* maps);

  // The linear number of the byteCount bytes at `bytes`, or of a packed code.
  static unsigned int Linear(const RangeSpec& spec, const unsigned char* bytes);
  static unsigned int Linear(const RangeSpec& spec, unsigned int packedCode);
  // The linear number of the lowest code.
  unsigned int LinearBase() const;
  // True and the code point when the byteCount bytes form a code of a range
  // (every byte within its position's bounds).
  bool ToUnicode(const unsigned char* bytes, unsigned int& codePoint) const;
  // The code of a code point, or false when no range holds it.
  bool FromUnicode(unsigned int codePoint, unsigned char* bytes) const;
  // Writes the byteCount bytes of the code with that linear number.
  void LegacyFromLinear(unsigned int linear, unsigned char* bytes) const;
  // Whether the bytes could begin a code (each within its bounds).
  bool CouldBegin(const unsigned char* bytes, unsigned long count) const;

  unsigned char ByteCount() const { return byteCount_; }
  // The bounds of position k, 0 to ByteCount() (the closing spec).
  const ByteSpec& Bounds(unsigned int k) const { return byteSpecs_[k]; }
  unsigned char MapCount() const { return mapCount_; }
  const RangeMap& Map(unsigned int i) const { return maps_[i]; }

 private:
  unsigned char byteCount_ = 0;
  const ByteSpec* byteSpecs_ = nullptr;
  unsigned char mapCount_ = 0;
  const RangeMap* maps_ = nullptr;
};

// Converts through a range specification alone; loaded from the start.
class QD_UNICODE_EXPORT RangeEncoding : public BlockCharEncoding {
 public:
  RangeEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
                const char* mimeName, unsigned int codePage, const RangeSpec& spec,
                bool basedOnASCII, void (*installHook)(), const char* tableLibrary);

  bool IsBasedOnASCII() const override { return basedOnASCII_; }
  bool IsTextModeSafe() const override { return basedOnASCII_; }
  const RangeSpec& GetRangeSpec() const { return *spec_; }

  CharEncodingDetector* CreateEncodingDetector(UnicodeLibAllocator& allocator) const override;
  Transcoder<char, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, char>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const override;
  // None: the pipeline goes through UTF-32.
  Transcoder<char, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, char>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const override;

 private:
  bool basedOnASCII_;
  const RangeSpec* spec_;
};

// A table part and a range part: the ranges get what the table rejects.
class QD_UNICODE_EXPORT MixedBlockRangeEncoding : public BlockCharEncoding {
 public:
  MixedBlockRangeEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
                          const char* mimeName, unsigned int codePage, bool basedOnASCII,
                          void (*installHook)(), const char* tableLibrary, const RangeSpec& spec);
  ~MixedBlockRangeEncoding() override;

  // Called by the table library: the table part's tables.
  void InstallTables(const MBCStoUnicodeTable<unsigned short>* toUnicode,
                     const PlaneTable<unsigned short, unsigned int>* fromUnicode);

  bool IsTextModeSafe() const override { return basedOnASCII_; }
  const MBCSEncoding& getTable() const { return tablePart_; }
  const RangeEncoding& getRanges() const { return rangePart_; }

  // The decoders' index of the ranges, built at the first call from any
  // thread and shared by every decoder after: it never changes. Its type is
  // the library's own.
  struct RangeIndex;
  const RangeIndex& GetRangeIndex() const;
  // The encoders' direct table of the code points, likewise built once and
  // shared; the allocator serves the converters that build it.
  struct EncodeIndex;
  const EncodeIndex& GetEncodeIndex(UnicodeLibAllocator& allocator) const;

  // Each loads the table part's tables first; a failure names this encoding.
  CharEncodingDetector* CreateEncodingDetector(UnicodeLibAllocator& allocator) const override;
  Transcoder<char, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, char>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const override;
  // Composites through UTF-32.
  Transcoder<char, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, char>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const override;

 private:
  MBCSEncoding tablePart_;
  RangeEncoding rangePart_;
  bool basedOnASCII_;
  mutable std::once_flag rangeIndexOnce_;
  mutable std::unique_ptr<const RangeIndex> rangeIndex_;
  mutable std::once_flag encodeIndexOnce_;
  mutable std::unique_ptr<const EncodeIndex> encodeIndex_;
};

// Scores bytes as codes of the ranges: each code of no range, and a text
// ending inside a code, cost 1.
class QD_UNICODE_EXPORT RangeDetector : public CharEncodingDetector {
 public:
  RangeDetector(const CharEncoding& encoding, const RangeSpec& spec);
  void Scan(const char* begin, const char* newData, const char* end) override;
  const char* ScanNew(const char* begin, const char* newData, const char* end) override;
  void TieBreak(const char* begin, const char* from, const char* end, unsigned char level,
                LanguageDetector* languageDetector) override;
  const char* TieBreakNew(const char* begin, const char* from, const char* end, unsigned char level,
                          LanguageDetector* languageDetector, bool& success) override;

 private:
  const RangeSpec& spec_;
};

// The GB18030 range part, filled by the GB18030 entry before it is built.
extern QD_UNICODE_EXPORT ByteSpec GB18030_ByteSpec[5];
extern QD_UNICODE_EXPORT RangeMap GB18030_RangeMap[64];
extern QD_UNICODE_EXPORT RangeSpec GB18030_RangeSpec;

#endif
