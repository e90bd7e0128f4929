// Encodings and their process-wide registry.
//
// TextEncoding is the root of all encodings; CharEncoding (bytes),
// Char16Encoding (16-bit units) and Char32Encoding (32-bit units) split them
// by token size. Every encoding registers itself when built: base encodings
// in the table of base numbers and in the lists by width, variants in their
// parent's table of variants. Encodings live as long as the process.
#ifndef QD_UNICODE_TEXT_ENCODING_H
#define QD_UNICODE_TEXT_ENCODING_H

#include <atomic>
#include <mutex>
#include <string>

#include "encoding_id.h"
#include "qd_strings.h"
#include "qd_unicode_export.h"
#include "unicode_character.h"

class EncodingVariation;
class CharEncoding;
class Char16Encoding;
class Char32Encoding;
class CharEncodingImpl;
class Char16EncodingImpl;
class Char32EncodingImpl;

class QD_UNICODE_EXPORT TextEncoding {
 public:
  static const int kVariantSlots = 10;

  virtual unsigned long TokenSize() const = 0;
  virtual bool IsValidForInput() const;
  virtual bool IsValidForOutput() const;
  // Sets bytes to the substitution bytes for the shift mode and returns
  // their count; the base ignores the mode.
  virtual unsigned long SubstituteChars(const unsigned char*& bytes, unsigned long mode) const;
  virtual bool IsLoadable() const;
  virtual ~TextEncoding();

  TextEncoding(const TextEncoding&) = delete;
  TextEncoding& operator=(const TextEncoding&) = delete;

  TextEncodingID GetTextEncodingID() const { return id_; }
  // The first name; for a nameless variant the parent's name, ':' and the
  // variation's name.
  const char* Name() const;
  // Name() in UTF-16, converted once.
  const unsigned short* NameInUnicode() const;
  // The own MIME name, else the parent variation's, else null.
  const char* MimeName() const;
  // The own MIME name in UTF-16 (no fall-back to the variation), or null.
  const unsigned short* MimeNameInUnicode() const;
  unsigned long CountNicknames() const;
  const char* GetNickname(unsigned long index) const;
  unsigned int CodePage() const { return codePage_; }
  bool HasTokenSize(unsigned long size) const { return size == 0 || size == TokenSize(); }

  const TextEncoding* GetParentEncoding() const { return parentEncoding_; }
  const EncodingVariation* GetParentVariation() const { return parentVariation_; }
  bool IsVariantEncoding() const { return parentEncoding_ != nullptr; }
  bool IsBaseEncoding() const { return parentEncoding_ == nullptr; }

  bool operator==(const TextEncoding& other) const { return id_ == other.id_; }
  bool operator!=(const TextEncoding& other) const { return id_ != other.id_; }

  bool IsCharEncoding() const { return TokenSize() == 1; }
  bool IsExternalEncoding() const { return TokenSize() == 1; }
  bool IsChar16Encoding() const { return TokenSize() == 2; }
  bool IsInternalEncoding() const { return TokenSize() == 2; }
  bool IsChar32Encoding() const { return TokenSize() == 4; }
  const CharEncoding* AsCharEncoding() const;
  const Char16Encoding* AsChar16Encoding() const;
  const Char32Encoding* AsChar32Encoding() const;
  CharEncoding* AsCharEncoding();
  Char16Encoding* AsChar16Encoding();
  Char32Encoding* AsChar32Encoding();
  const CharEncoding* AsExternalEncoding() const { return AsCharEncoding(); }
  const Char16Encoding* AsInternalEncoding() const { return AsChar16Encoding(); }
  bool IsUTF32InUnicode() const { return isUTF32InUnicode_; }
  // Acquire: a thread that sees an encoding loaded sees the tables that were
  // installed before the flag was set.
  bool IsLoaded() const { return loaded_.load(std::memory_order_acquire); }
  // Makes the conversion tables present: the install hook first, then the
  // table library. Throws NoEncodingLibraryRegistered,
  // UnableToLoadEncodingLibrary or LibraryDoesNotImplementEncoding.
  void Load() const;

  // Name test: letters compared without case, space, '-' and '_' ignored;
  // "base:variation" names a variant. A null end means up to the zero.
  bool HasName(const char* name, const char* end = nullptr) const;
  bool HasName(const unsigned short* name) const;
  // The variant reached by applying the listed variations in order, or null.
  const TextEncoding* LookupVariant(EncodingVariationID variations) const;

  static bool SameName(const char* storedName, const char* begin, const char* end);

  // Registry. Lookups never throw: a miss gives null.
  static unsigned long Count();
  static TextEncoding* Lookup(unsigned long index);
  static TextEncoding* Lookup(TextEncodingID id);
  // Token size 0 accepts every width.
  static TextEncoding* Lookup(const char* name, unsigned long tokenSize);
  // A zero-terminated UTF-32 name; null when it is empty or not ASCII.
  static TextEncoding* Lookup(const unsigned int* name, unsigned long tokenSize);
  // A zero-terminated UTF-16 name; null when it is not ASCII.
  static TextEncoding* Lookup(const unsigned short* name, unsigned long tokenSize);
  static TextEncoding* LookupCodePage(unsigned int codePage);

 protected:
  // A base encoding: the substitution string is zero-terminated (null for
  // none); hook and library name how missing tables are obtained.
  TextEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
               const char* mimeName, unsigned int codePage, void (*installHook)() = nullptr,
               const char* tableLibrary = nullptr);
  // A variant of parent derived by variation; throws
  // TextEncodingID::TooManyVariations when the identifier would overflow.
  TextEncoding(const TextEncoding& parent, const EncodingVariation& variation, const char** names,
               const char* mimeName, unsigned int codePage);

  void set_isUTF32InUnicode(const bool& value) { isUTF32InUnicode_ = value; }
  // Installing tables sets it last, so a thread that sees it set sees them.
  void set_is_loaded(const bool& value) { loaded_.store(value, std::memory_order_release); }

  bool HasSimpleName(const char* begin, const char* end) const;
  bool HasVariantName(const char* baseBegin, const char* baseEnd, const char* variationBegin,
                      const char* variationEnd) const;
  static const char* LastColon(const char* begin, const char* end);

 private:
  // Names are held and converted in ASCII.
  static const CharEncoding& InternalNameEncoding();

  std::atomic<bool> loaded_;
  TextEncodingID id_;
  const TextEncoding* parentEncoding_;
  const EncodingVariation* parentVariation_;
  const unsigned char* substitute_;
  unsigned long substituteLength_;
  const char** names_;
  const char* mimeName_;
  unsigned int codePage_;
  // Filled once, on first use, by whichever thread asks first.
  mutable std::string nameCache_;
  mutable std::once_flag nameOnce_;
  mutable qd_wstring unicodeNameCache_;
  mutable std::once_flag unicodeNameOnce_;
  mutable qd_wstring unicodeMimeNameCache_;
  mutable std::once_flag unicodeMimeNameOnce_;
  bool isUTF32InUnicode_;
  mutable const TextEncoding* variants_[kVariantSlots];
  void (*installHook_)();
  const char* tableLibrary_;
};

// Byte encodings (token size 1).
class QD_UNICODE_EXPORT CharEncoding : public TextEncoding {
 public:
  unsigned long TokenSize() const override;
  virtual bool IsBasedOnASCII() const;
  virtual bool IsTextModeSafe() const = 0;
  virtual unsigned long CountCandidateEncodings() const;
  virtual const CharEncoding* GetCandidateEncoding(unsigned long index) const;

  const CharEncodingImpl* GetImplementation() const;

  static unsigned long Count();
  static CharEncoding* Lookup(unsigned long index);
  static CharEncoding* Lookup(TextEncodingID id);
  static CharEncoding* Lookup(const char* name);
  static CharEncoding* Lookup(const unsigned short* name);
  static CharEncoding* LookupCodePage(unsigned int codePage);

  // The process-wide table encodings, created on first use (and all at
  // start-up), one accessor per entry of the catalogue.
#define QD_TABLE_ENCODING(cls, name, ...) static CharEncoding& name();
#define QD_MODAL_ENCODING(name, ...) static CharEncoding& name();
#include "encoding_catalogue.def"
#undef QD_TABLE_ENCODING
#undef QD_MODAL_ENCODING

  // The byte forms of UTF-16 and UTF-32, created on first use (and all at
  // start-up). UTF16 (other name UCS2): UTF-16 in the machine's byte order,
  // no mark; Unicode20ByteStream: with a mark ("UTF-16"); Unicode20BigEndian:
  // big-endian, no mark ("BMP"). UTF32, UTF32ByteStream ("UTF32"),
  // UTF32BigEndian likewise for UTF-32. UTF8 (other name Unicode20UTF8): the
  // UTF-8 form of UTF-32; UTF8BOM: the same with a signature.
  static CharEncoding& UTF16();
  static CharEncoding& UCS2();
  static CharEncoding& Unicode20ByteStream();
  static CharEncoding& Unicode20BigEndian();
  static CharEncoding& UTF32();
  static CharEncoding& UTF32ByteStream();
  static CharEncoding& UTF32BigEndian();
  static CharEncoding& Unicode20UTF8();
  static CharEncoding& UTF8();
  static CharEncoding& UTF8BOM();
  // The byte forms of Unicode 1.1 (with a mark in the machine's order;
  // big-endian), and the UTF-7, UTF-EBCDIC and Java escape forms of UTF-16
  // (Unicode20...) and of Unicode 1.1 (Unicode11...).
  static CharEncoding& Unicode11ByteStream();
  static CharEncoding& Unicode11BigEndian();
  static CharEncoding& Unicode11UTF8();
  static CharEncoding& Unicode20UTF7();
  static CharEncoding& Unicode11UTF7();
  static CharEncoding& Unicode20UTF8EBCDIC();
  static CharEncoding& Unicode11UTF8EBCDIC();
  static CharEncoding& Unicode20Java();
  static CharEncoding& Unicode11Java();
  // HZ, the 7-bit form of GB 2312 (hz_encoding.h).
  static CharEncoding& HZGB2312();
  // The Chinese, Japanese and Korean auto-detecting encodings
  // (cjk_auto_detect_encodings.h): decoding only.
  static CharEncoding& ChineseAutoDetect();
  static CharEncoding& JapaneseAutoDetect();
  static CharEncoding& KoreanAutoDetect();

 protected:
  CharEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
               const char* mimeName, unsigned int codePage);
  CharEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
               const char* mimeName, unsigned int codePage, void (*installHook)(),
               const char* tableLibrary);
  CharEncoding(const TextEncoding& parent, const EncodingVariation& variation, const char** names,
               const char* mimeName, unsigned int codePage);

 private:
  friend struct EncodingCatalogueAccess;
  // Calls every accessor, so that every encoding and variant exists.
  static void IncludeAllEncodings();
  void Register();
};

// Encodings of 16-bit units (token size 2); they substitute 0xFF 0xFD.
class QD_UNICODE_EXPORT Char16Encoding : public TextEncoding {
 public:
  unsigned long TokenSize() const override;
  unsigned long SubstituteChars(const unsigned char*& bytes, unsigned long mode) const override;
  // The code point that one unit stands for, and back.
  virtual unsigned int ToUnicode(unsigned int unit) const = 0;
  virtual unsigned int FromUnicode(unsigned int codepoint) const = 0;

  unsigned short SubstituteChar() const { return 0xFFFD; }
  ScriptSystem GetCharacterScript(unsigned short unit) const;
  const Char16EncodingImpl* GetImplementation() const;

  static unsigned long Count();
  static Char16Encoding* Lookup(unsigned long index);
  static Char16Encoding* Lookup(TextEncodingID id);
  static Char16Encoding* Lookup(const char* name);
  static Char16Encoding* Lookup(const unsigned short* name);
  static Char16Encoding* LookupCodePage(unsigned int codePage);

  // The UTF-16 pivot encoding; Unicode20 and Unicode are other names.
  static Char16Encoding& UTF16();
  static Char16Encoding& Unicode20();
  static Char16Encoding& Unicode();
  // Unicode 1.1, whose Hangul syllables lie at U+3400 to U+4DFF.
  static Char16Encoding& Unicode11();

 protected:
  Char16Encoding(TextEncodingID id, const char** names, const char* mimeName,
                 unsigned int codePage);
  Char16Encoding(const TextEncoding& parent, const EncodingVariation& variation, const char** names,
                 const char* mimeName, unsigned int codePage);

 private:
  void Register();
};

// Encodings of 32-bit units (token size 4); they also substitute 0xFF 0xFD.
class QD_UNICODE_EXPORT Char32Encoding : public TextEncoding {
 public:
  unsigned long TokenSize() const override;
  unsigned long SubstituteChars(const unsigned char*& bytes, unsigned long mode) const override;
  virtual unsigned int ToUnicode(unsigned int unit) const = 0;
  virtual unsigned int FromUnicode(unsigned int codepoint) const = 0;

  unsigned int SubstituteChar() const { return 0xFFFD; }
  ScriptSystem GetCharacterScript(unsigned int unit) const;
  const Char32EncodingImpl* GetImplementation() const;

  // Every 32-bit encoding, bases and variants, in order of construction.
  static unsigned long Count();
  static Char32Encoding* Lookup(unsigned long index);
  static Char32Encoding* Lookup(const char* name);
  static Char32Encoding* Lookup(const unsigned int* name);
  static Char32Encoding* Lookup(TextEncodingID id);
  static Char32Encoding* LookupCodePage(unsigned int codePage);

  // The UTF-32 pivot encoding; Unicode20 and Unicode are other names.
  static Char32Encoding& UTF32();
  static Char32Encoding& Unicode20();
  static Char32Encoding& Unicode();

 protected:
  Char32Encoding(TextEncodingID id, const char** names, const char* mimeName,
                 unsigned int codePage);
  Char32Encoding(const TextEncoding& parent, const EncodingVariation& variation, const char** names,
                 const char* mimeName, unsigned int codePage);

 private:
  void Register();
};

#endif
