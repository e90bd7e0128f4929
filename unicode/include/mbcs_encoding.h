// Multi-byte table encodings: decoding runs a byte-driven state machine,
// encoding looks each code point up in a plane table whose values are the
// whole byte sequences (most significant byte first). Both tables come from
// the encoding's table library, with 16-bit values (UTF-16 units, the Basic
// Multilingual Plane) or 32-bit values (code points). The look-ahead form
// serves sets whose letters are only told apart by the byte that follows.
#ifndef QD_UNICODE_MBCS_ENCODING_H
#define QD_UNICODE_MBCS_ENCODING_H

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "block_char_encoding.h"
#include "char_encoding_detector.h"
#include "qd_unicode_export.h"

// One cell of a state table: for 16-bit tables the value and the next
// state; for 32-bit tables two bytes of padding follow.
template <class V>
struct MBCSStateEntry;
template <>
struct MBCSStateEntry<unsigned short> {
  unsigned short value;
  unsigned short next;
};
template <>
struct MBCSStateEntry<unsigned int> {
  unsigned int value;
  unsigned short next;
  unsigned short unused;
};

// The state table as a table library delivers it: rowWidth entries (at
// least 256, one per byte value) per state, state 0 between characters.
// Values: 0xFFFF no character yet, 0xFFFD no character of the encoding,
// anything else the character that this byte completes. A next state 0xFFFF
// (look-ahead tables only) means the character is complete without this
// byte, which starts the next one.
template <class V>
struct MBCStoUnicodeTable {
  const void* reserved0;
  unsigned long rowWidth;
  const void* reserved1[3];
  const MBCSStateEntry<V>* entries;

  const MBCSStateEntry<V>& At(unsigned int state, unsigned char byte) const {
    return entries[static_cast<std::size_t>(state) * rowWidth + byte];
  }
};

namespace mbcs {
struct CompactRows;
}

class QD_UNICODE_EXPORT MBCSEncoding : public BlockCharEncoding {
 public:
  MBCSEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
               const char* mimeName, unsigned int codePage, bool basedOnASCII,
               void (*installHook)(), const char* tableLibrary);
  ~MBCSEncoding() override;

  // Called by the table library's initialisation; each stores its two
  // tables and leaves the others as they were. The encoding counts as
  // loaded exactly when both are present. The 32-bit state tables make the
  // pipeline pivot through UTF-32, as UTF-16 units cannot carry their
  // characters beyond the Basic Multilingual Plane.
  void InstallTables(const MBCStoUnicodeTable<unsigned int>* toUnicode,
                     const PlaneTable<unsigned int, unsigned int>* fromUnicode);
  void InstallTables(const MBCStoUnicodeTable<unsigned int>* toUnicode,
                     const PlaneTable<unsigned int, unsigned short>* fromUnicode);
  void InstallTables(const MBCStoUnicodeTable<unsigned short>* toUnicode,
                     const PlaneTable<unsigned short, unsigned int>* fromUnicode);
  void InstallTables(const MBCStoUnicodeTable<unsigned short>* toUnicode,
                     const PlaneTable<unsigned short, unsigned short>* fromUnicode);

  bool IsBasedOnASCII() const override { return basedOnASCII_; }
  bool IsTextModeSafe() const override { return basedOnASCII_; }

  // For the encodings built on this one's tables (the printer variant, the
  // mixed encodings); each may be null.
  const MBCStoUnicodeTable<unsigned short>* StateTable16() const { return stateTable16_; }
  const MBCStoUnicodeTable<unsigned int>* StateTable32() const { return stateTable32_; }
  const PlaneTable<unsigned short, unsigned short>* PlaneTable16_16() const {
    return planeTable16_16_;
  }
  // The stem of the table library that installs the tables.
  const char* TableLibrary() const { return tableLibrary_; }

 protected:
  // Each loads the tables first.
  CharEncodingDetector* CreateEncodingDetector(UnicodeLibAllocator& allocator) const override;
  Transcoder<char, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, char>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const override;
  // None when only the 32-bit state table is present (the pipeline then
  // pivots through UTF-32).
  Transcoder<char, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const override;
  // None when the UTF-32 pivot is set.
  Transcoder<unsigned short, char>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const override;

  virtual bool IsLookAhead() const { return false; }

 private:
  // The decoders' compact copy of the 16-bit state table, made at the first
  // decoder after each installation; none for a table it does not suit.
  const mbcs::CompactRows* CompactStateTable16() const;

  bool basedOnASCII_;
  const char* tableLibrary_;
  const MBCStoUnicodeTable<unsigned short>* stateTable16_;
  const MBCStoUnicodeTable<unsigned int>* stateTable32_;
  const PlaneTable<unsigned short, unsigned short>* planeTable16_16_;
  const PlaneTable<unsigned short, unsigned int>* planeTable16_32_;
  const PlaneTable<unsigned int, unsigned short>* planeTable32_16_;
  const PlaneTable<unsigned int, unsigned int>* planeTable32_32_;
  // Set once per installed table; each copy stays until the encoding goes,
  // as decoders made before a new installation may still read it.
  mutable std::atomic<bool> compactMade_;
  mutable std::atomic<const mbcs::CompactRows*> compact16_;
  mutable std::vector<std::unique_ptr<const mbcs::CompactRows>> compactKept_;
};

// A character may end only when the byte after it shows that it is
// complete: that byte is then read again as the start of the next one.
class QD_UNICODE_EXPORT MBCSLookAheadEncoding : public MBCSEncoding {
 public:
  MBCSLookAheadEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
                        const char* mimeName, unsigned int codePage, bool basedOnASCII,
                        void (*installHook)(), const char* tableLibrary);

 protected:
  bool IsLookAhead() const override { return true; }
};

// Scores a byte stream through the state table: each byte whose entry has
// no character costs 1, a text ending inside a character 1 more. Its
// tie-break costs 1 per private-use character and hands the language
// detector the decoded characters. One of the two tables is null. A table
// that an encoding would refuse to install (one whose state 0 answers "read
// the same byte again", which would never end) is refused here too: the
// detector then scores every byte as one without a character, and its
// tie-breaks weigh nothing.
class QD_UNICODE_EXPORT MBCSDetector : public CharEncodingDetector {
 public:
  // `compact`, when given, is the decoders' compact copy of `table16`:
  // Scan passes over the plain characters it holds.
  MBCSDetector(const CharEncoding& encoding, const MBCStoUnicodeTable<unsigned short>* table16,
               const MBCStoUnicodeTable<unsigned int>* table32,
               const mbcs::CompactRows* compact = nullptr);
  ~MBCSDetector() override;
  void Scan(const char* begin, const char* newData, const char* end) override;
  const char* ScanNew(const char* begin, const char* newData, const char* end) override;
  void TieBreak(const char* begin, const char* from, const char* end, unsigned char level,
                LanguageDetector* languageDetector) override;
  const char* TieBreakNew(const char* begin, const char* from, const char* end, unsigned char level,
                          LanguageDetector* languageDetector, bool& success) override;
  void Finish(const char* begin, const char* end) override;

 private:
  // Feeds one byte; answers the entry's value. A next state 0xFFFF
  // (look-ahead) returns to state 0 and sets `again`: the byte must be fed
  // once more.
  unsigned int Feed(unsigned char byte, bool& again);
  const char* Weigh(const char* from, const char* end, unsigned char level,
                    LanguageDetector* languageDetector, bool stopEarly, bool& success);

  const MBCStoUnicodeTable<unsigned short>* table16_;
  const MBCStoUnicodeTable<unsigned int>* table32_;
  const mbcs::CompactRows* compact_; // of table16_, or none
  unsigned short state_;
  bool asciiStays_; // bytes below 0x80 decode alone in state 0 (16-bit table)
  bool sound_;      // the table passed the check an installed table passes
};

#endif
