/*
 * Builds the converters and the detector of a single-byte encoding around two tables that are held
 * by pointer and not copied. An encoding starts out unloaded; InstallTables stores the pointers
 * and sets the flag, and each factory calls Load before it hands them on. The objects made here
 * keep the same pointers, so the tables must outlive them.
 */
#include "sbcs_encoding.h"

#include <vector>

#include "language_detector.h"
#include "tables/sbcs_converters.h"

SBCSEncoding::SBCSEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
                           const char* mimeName, unsigned int codePage, bool basedOnASCII,
                           void (*installHook)(), const char* tableLibrary)
    : BlockCharEncoding(id, substitute, names, mimeName, codePage, installHook, tableLibrary),
      toUnicode_(nullptr),
      fromUnicode_(nullptr),
      basedOnASCII_(basedOnASCII) {
  set_is_loaded(false);
}

// A missing half, or a plane table without rows, still replaces the stored pointers but leaves the
// encoding marked as not loaded.
void SBCSEncoding::InstallTables(const unsigned short* toUnicode,
                                 const PlaneTable<unsigned short, unsigned char>* fromUnicode) {
  // The entry point of a table library installs all its entries each time
  // it runs: tables already in place are left untouched, as other threads
  // may be reading them.
  if (IsLoaded() && toUnicode == toUnicode_ && fromUnicode == fromUnicode_) return;
  toUnicode_ = toUnicode;
  fromUnicode_ = fromUnicode;
  // Set after both pointers are stored, so the flag is not raised over the previous pair.
  set_is_loaded(toUnicode != nullptr && fromUnicode != nullptr && fromUnicode->rows != nullptr);
}

bool SBCSEncoding::IsLatin1() const { return GetTextEncodingID() == TextEncodingID::ISOLatin1(); }

// Each factory loads the tables first, ISO Latin-1 included.

Transcoder<char, unsigned int>* SBCSEncoding::CreateConverterToUTF32(
    UnicodeLibAllocator& allocator) const {
  Load();
  if (IsLatin1()) return new (allocator) Latin1ToUTF32;
  // The decoder's constructor reads all 256 entries to look for 0xFFFD, so the table must be in
  // place by now.
  return new (allocator) SBCStoUTF32(toUnicode_);
}

Transcoder<unsigned int, char>* SBCSEncoding::CreateConverterFromUTF32(
    UnicodeLibAllocator& allocator) const {
  Load();
  if (IsLatin1()) return new (allocator) Latin1FromUTF32;
  // The encoder needs the decoding table too: if `none` is 0x3F and toUnicode_[0x3F] is U+003F,
  // that character is encoded and others that map to 0x3F are refused.
  return new (allocator) SBCSFromUTF32(fromUnicode_, toUnicode_);
}

Transcoder<char, unsigned short>* SBCSEncoding::CreateConverterToUTF16(
    UnicodeLibAllocator& allocator) const {
  Load();
  if (IsLatin1()) return new (allocator) Latin1ToUTF16;
  return new (allocator) SBCStoUTF16(toUnicode_);
}

Transcoder<unsigned short, char>* SBCSEncoding::CreateConverterFromUTF16(
    UnicodeLibAllocator& allocator) const {
  Load();
  if (IsLatin1()) return new (allocator) Latin1FromUTF16;
  return new (allocator) SBCSFromUTF16(fromUnicode_, toUnicode_);
}

CharEncodingDetector* SBCSEncoding::CreateEncodingDetector(UnicodeLibAllocator& allocator) const {
  Load();
  // ISO Latin-1 gets no special case here: its detector reads the table, unlike its converters.
  return new (allocator) SBCSDetector(*this, toUnicode_);
}

// --- SBCSDetector ----------------------------------------------------------

SBCSDetector::SBCSDetector(const CharEncoding& encoding, const unsigned short* toUnicode)
    : CharEncodingDetector(encoding, 0, 0), toUnicode_(toUnicode) {}

SBCSDetector::~SBCSDetector() = default;

// Takes one point off for each undefined byte, starting at newData so that bytes of earlier calls
// are not counted again.
void SBCSDetector::Scan(const char*, const char* newData, const char* end) {
  for (const char* p = newData; p < end; ++p)
    if (toUnicode_[static_cast<unsigned char>(*p)] == 0xFFFD) --score_;
}

void SBCSDetector::TieBreak(const char*, const char* from, const char* end, unsigned char level,
                            LanguageDetector* languageDetector) {
  if (from == end) return;
  if (languageDetector == nullptr || level == 0) {
    // Nothing to collect: only the private-use penalty.
    for (const char* p = from; p < end; ++p) {
      unsigned short c = toUnicode_[static_cast<unsigned char>(*p)];
      // An undefined byte costs nothing here, as 0xFFFD lies above 0xF8FF.
      if (c >= 0xE000 && c <= 0xF8FF) --tieBreakScore_;
    }
    return;
  }
  // Undefined bytes contribute no character.
  std::vector<unsigned int> chars;
  // A byte gives at most one character, so the vector does not grow again.
  chars.reserve(static_cast<std::size_t>(end - from));
  for (const char* p = from; p < end; ++p) {
    unsigned short c = toUnicode_[static_cast<unsigned char>(*p)];
    if (c != 0xFFFD) chars.push_back(c);
  }
  WeighDecodedText(chars.data(), chars.size(), level, languageDetector);
}

// Each byte is scored by itself in Scan, so no partial character is left to settle.
void SBCSDetector::Finish(const char*, const char*) {}
