// Shift encodings: escape sequences or shift bytes switch between character
// sets (the ISO-2022 forms, the EBCDIC mixed pages). Decoding runs one
// byte-driven state machine whose first states are the modes; encoding
// looks each character up in the current mode's table and, when that mode
// cannot write it, in the others in order, writing the escape of the switch.
#ifndef QD_UNICODE_MODAL_ENCODING_H
#define QD_UNICODE_MODAL_ENCODING_H

#include "block_char_encoding.h"
#include "char_encoding_detector.h"
#include "mbcs_encoding.h"
#include "qd_unicode_export.h"

class QD_UNICODE_EXPORT ModalEncoding : public BlockCharEncoding {
 public:
  static const int kMaxModes = 4;

  // substitutes: one zero-terminated string per mode; transitions: a
  // modes-by-modes matrix (row the mode left, column the mode entered,
  // null on the diagonal).
  ModalEncoding(TextEncodingID id, const char* const* substitutes, const char** names,
                const char* mimeName, unsigned int codePage, bool basedOnASCII, int modes,
                const char* const* transitions, bool returnToInitialMode, void (*installHook)(),
                const char* tableLibrary);

  // Called by the table library: the state machine and one plane table per
  // mode. Loaded exactly when both are present; the 32-bit form makes the
  // pipeline pivot through UTF-32.
  void InstallTables(const MBCStoUnicodeTable<unsigned short>* toUnicode,
                     const PlaneTable<unsigned short, unsigned int>* const* fromUnicode);
  void InstallTables(const MBCStoUnicodeTable<unsigned int>* toUnicode,
                     const PlaneTable<unsigned int, unsigned int>* const* fromUnicode);

  // The substitute of the given mode; an unknown mode gets mode 0's.
  unsigned long SubstituteChars(const unsigned char*& bytes, unsigned long mode) const override;

  bool IsBasedOnASCII() const override { return basedOnASCII_; }
  bool IsTextModeSafe() const override { return basedOnASCII_; }

  int Modes() const { return modes_; }
  // The bytes that switch from one mode to another; null on the diagonal.
  const char* Transition(int from, int to) const { return transitions_[from * modes_ + to]; }

 protected:
  // Each loads the tables first.
  CharEncodingDetector* CreateEncodingDetector(UnicodeLibAllocator& allocator) const override;
  Transcoder<char, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, char>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const override;
  // None when only the 32-bit tables are installed (the pipeline pivots).
  Transcoder<char, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, char>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const override;

 private:
  bool basedOnASCII_;
  const MBCStoUnicodeTable<unsigned short>* stateTable16_;
  const PlaneTable<unsigned short, unsigned int>* const* planeTables16_;
  const MBCStoUnicodeTable<unsigned int>* stateTable32_;
  const PlaneTable<unsigned int, unsigned int>* const* planeTables32_;
  int modes_;
  const char* const* substitutes_;
  const char* const* transitions_;
  unsigned long longestTransition_;
  bool returnToInitialMode_;
};

// Scores a text by the escapes and shifts it completes (+1 each) and the
// sequences the state machine rejects (-1 each); a text that ends inside
// an escape loses 1 more. One of the two tables is null.
class QD_UNICODE_EXPORT ModalDetector : public CharEncodingDetector {
 public:
  ModalDetector(const CharEncoding& encoding, const MBCStoUnicodeTable<unsigned short>* table16,
                const MBCStoUnicodeTable<unsigned int>* table32, int modes);
  ~ModalDetector() override;
  void Scan(const char* begin, const char* newData, const char* end) override;
  void TieBreak(const char* begin, const char* from, const char* end, unsigned char level,
                LanguageDetector* languageDetector) override;
  void Finish(const char* begin, const char* end) override;

 protected:
  // Each decoded character of the tie-break; ISO-2022-JP weighs more.
  virtual void Weigh(unsigned int) {}

 private:
  // Steps the machine by one byte; answers the entry's value.
  unsigned int Feed(unsigned char byte, unsigned short& next);

  const MBCStoUnicodeTable<unsigned short>* table16_;
  const MBCStoUnicodeTable<unsigned int>* table32_;
  unsigned short state_;
  int modes_;
  bool printableStays_; // 0x20 to 0x7F decode alone in state 0 (16-bit table)
  bool highCosts_;      // and 0x80 to 0xFF each cost 1 there, keeping the state
};

// ISO-2022-JP has no halfwidth katakana: each one decoded costs the
// tie-break a point.
class QD_UNICODE_EXPORT ISO2022JPDetector : public ModalDetector {
 public:
  using ModalDetector::ModalDetector;
  ~ISO2022JPDetector() override;

 protected:
  void Weigh(unsigned int c) override;
};

#endif
