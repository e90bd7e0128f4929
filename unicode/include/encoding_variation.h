// Encoding variations: rules that derive a variant encoding from an existing
// one (byte-order mark, byte serialisations, escapes). A variation and an
// encoding meet from both sides: building a variation derives its variants
// of every existing encoding, and building an encoding asks every existing
// variation for its variant.
#ifndef ENCODING_VARIATION_H
#define ENCODING_VARIATION_H

#include "encoding_id.h"
#include "qd_strings.h"
#include "qd_unicode_export.h"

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

    EncodingVariationID GetEncodingVariationID() const { return m_id; }
    const char* Name() const;
    // Name() in UTF-16, converted once.
    const unsigned short* NameInUnicode() const;
    const char* MimeName() const { return m_mimeName; }
    unsigned long CountNames() const;
    const char* GetName(unsigned long index) const;
    // Compared as encoding names are (case, space, '-' and '_' ignored).
    bool HasName(const char* name, const char* end = nullptr) const;

    static EncodingVariation* Lookup(const char* name);
    // Null for a list of more than one number, None() or a free slot.
    static EncodingVariation* Lookup(EncodingVariationID id);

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
    EncodingVariationID m_id;
    const char** m_names;
    const char* m_mimeName;
    mutable qd_wstring m_unicodeNameCache;
};

#endif
