// Encoding variations: rules that derive a variant encoding from an existing
// one (byte-order mark, byte serialisations, escapes). A variation and an
// encoding meet from both sides: building a variation derives its variants
// of every existing encoding, and building an encoding asks every existing
// variation for its variant.
#ifndef QD_UNICODE_ENCODING_VARIATION_H
#define QD_UNICODE_ENCODING_VARIATION_H

#include <mutex>

#include "encoding_id.h"
#include "qd_strings.h"
#include "qd_unicode_export.h"
#include "qd_vector.h"

class TextEncoding;
class CharEncoding;
class Char16Encoding;
class Char32Encoding;

class QD_UNICODE_EXPORT EncodingVariation {
 public:
  static const int kSlots = 10;

  virtual ~EncodingVariation();
  virtual unsigned long CountVariants() const = 0;
  virtual const TextEncoding* GetVariant(unsigned long index) const = 0;

  EncodingVariation(const EncodingVariation&) = delete;
  EncodingVariation& operator=(const EncodingVariation&) = delete;

  EncodingVariationID GetEncodingVariationID() const { return id_; }
  const char* Name() const;
  // Name() in UTF-16, converted once.
  const unsigned short* NameInUnicode() const;
  const char* MimeName() const { return mimeName_; }
  unsigned long CountNames() const;
  const char* GetName(unsigned long index) const;
  // Compared as encoding names are (case, space, '-' and '_' ignored).
  bool HasName(const char* name, const char* end = nullptr) const;

  static EncodingVariation* Lookup(const char* name);
  // Null for a list of more than one number, None() or a free slot.
  static EncodingVariation* Lookup(EncodingVariationID id);

  // The library's variations, each built on its first call (all of them are
  // built at start-up): the byte-order mark (1), UTF-8 (3), big-endian (4),
  // little-endian (5), the machine's byte order (6), UTF-7 (2), the Java
  // escape form (7), the printer form of EUC-KR (8) and UTF-EBCDIC (9).
  static const EncodingVariation& ByteOrderMark();
  static const EncodingVariation& UTF7();
  static const EncodingVariation& UTF8();
  static const EncodingVariation& Java();
  static const EncodingVariation& HPPrinter();
  static const EncodingVariation& UTF8EBCDIC();
  static const EncodingVariation& BigEndian();
  static const EncodingVariation& LittleEndian();
  static const EncodingVariation& PlatformByteOrder();

  // Ask every registered variation, in number order, for its variant.
  static void GenerateVariantsOf(const Char16Encoding& encoding);
  static void GenerateVariantsOf(const CharEncoding& encoding);
  static void GenerateVariantsOf(const Char32Encoding& encoding);

 protected:
  // Enters the variation in the table of variations at its number.
  EncodingVariation(EncodingVariationID id, const char** names, const char* mimeName);

  bool AlreadyAppliedTo(const TextEncoding& encoding) const;
  void GenerateVariantsForExistingEncodings();

  virtual void GenerateVariantOfChar16Encoding(const Char16Encoding& encoding);
  virtual void GenerateVariantOfCharEncoding(const CharEncoding& encoding);
  virtual void GenerateVariantOfChar32Encoding(const Char32Encoding& encoding);

 private:
  EncodingVariationID id_;
  const char** names_;
  const char* mimeName_;
  mutable qd_wstring unicodeNameCache_;
  mutable std::once_flag unicodeNameOnce_; // filled once, by the first caller
};

// The base of the library's variations: it keeps the variants that the
// variation's generators create and owns them.
class QD_UNICODE_EXPORT RealEncodingVariation : public EncodingVariation {
 public:
  // Deletes every variant it generated, in creation order.
  ~RealEncodingVariation() override;
  unsigned long CountVariants() const override;
  const TextEncoding* GetVariant(unsigned long index) const override;

  // The accessor's work for variation class V: builds the process-wide
  // object on the first call (it enters the table of variations), then
  // derives its variants of every encoding that exists already. The object
  // and its variants are destroyed at exit. Call it only from a variation's
  // accessor compiled into this library, so that there is one object per
  // process.
  template <class V>
  static V& Created() {
    static V variation;
    static const bool generated = (variation.GenerateVariantsForExistingEncodings(), true);
    (void)generated;
    return variation;
  }

 protected:
  RealEncodingVariation(EncodingVariationID id, const char** names, const char* mimeName);

  // Each generator hands over every variant it creates.
  void AddVariant(TextEncoding* variant);

 private:
  qd_vector<TextEncoding*> variants_;
};

// The library's variations, set when the library is loaded.
extern QD_UNICODE_EXPORT const EncodingVariation* createUTF7;
extern QD_UNICODE_EXPORT const EncodingVariation* createUTF8;
extern QD_UNICODE_EXPORT const EncodingVariation* createUTF8EBCDIC;
extern QD_UNICODE_EXPORT const EncodingVariation* createPlatformByteOrder;
extern QD_UNICODE_EXPORT const EncodingVariation* createBigEndian;
extern QD_UNICODE_EXPORT const EncodingVariation* createLittleEndian;

#endif
