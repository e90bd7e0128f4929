// Construction, registration, names and lookups of encodings.
#include "text_encoding.h"

#include <cctype>
#include <cstring>

#include "encoding/encoding_registry.h"
#include "encoding/name_text.h"
#include "encoding_not_loaded.h"
#include "encoding_variation.h"
#include "unicode_lib_loader.h"

using namespace encoding_registry;

namespace {

bool ignored(char c) { return c == ' ' || c == '-' || c == '_'; }

const char* end_of(const char* begin, const char* end) { return end != nullptr ? end : begin + std::strlen(begin); }

} // namespace

TextEncoding::TextEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
                           const char* mimeName, unsigned int codePage, void (*installHook)(),
                           const char* tableLibrary)
    : m_loaded(true), m_id(id), m_parentEncoding(nullptr), m_parentVariation(nullptr), m_substitute(substitute),
      m_substituteLength(substitute != nullptr ? std::strlen(reinterpret_cast<const char*>(substitute)) : 0),
      m_names(names), m_mimeName(mimeName), m_codePage(codePage), m_nameCached(false), m_isUTF32InUnicode(false),
      m_variants(), m_installHook(installHook), m_tableLibrary(tableLibrary) {
    if (m_id != TextEncodingID::Unknown()) {
        BaseEncodings()[static_cast<unsigned long>(m_id.GetBaseEncodingID())] = this;
        AllEncodings().push_back(this);
    }
}

TextEncoding::TextEncoding(const TextEncoding& parent, const EncodingVariation& variation, const char** names,
                           const char* mimeName, unsigned int codePage)
    : m_loaded(true), m_id(parent.m_id + variation.GetEncodingVariationID()), m_parentEncoding(&parent),
      m_parentVariation(&variation), m_substitute(nullptr), m_substituteLength(0), m_names(names),
      m_mimeName(mimeName), m_codePage(codePage), m_nameCached(false), m_isUTF32InUnicode(false), m_variants(),
      m_installHook(nullptr), m_tableLibrary(nullptr) {
    m_substituteLength = parent.SubstituteChars(m_substitute, 0);
    if (parent.m_id != TextEncodingID::Unknown()) {
        unsigned long slot = variation.GetEncodingVariationID();
        if (slot < static_cast<unsigned long>(kVariantSlots))
            parent.m_variants[slot] = this;
        AllEncodings().push_back(this);
    }
}

TextEncoding::~TextEncoding() = default;

bool TextEncoding::IsValidForInput() const { return true; }
bool TextEncoding::IsValidForOutput() const { return true; }

unsigned long TextEncoding::SubstituteChars(const unsigned char*& bytes, unsigned long) const {
    bytes = m_substitute;
    return m_substituteLength;
}

bool TextEncoding::IsLoadable() const {
    if (m_loaded)
        return true;
    if (m_installHook != nullptr) {
        m_installHook();
        if (m_loaded)
            return true;
    }
    // Loads the library: the answer is true for any library that opens and
    // initialises, even one that does not serve this encoding.
    return m_tableLibrary != nullptr && UnicodeLibLoader::IsLoadable(m_tableLibrary);
}

// Nothing is remembered of a failure: the next call tries again.
void TextEncoding::Load() const {
    if (m_loaded)
        return;
    if (m_installHook != nullptr) {
        m_installHook();
        if (m_loaded)
            return;
    }
    if (m_tableLibrary == nullptr)
        throw NoEncodingLibraryRegistered(*this);
    if (!UnicodeLibLoader::Load(m_tableLibrary))
        throw UnableToLoadEncodingLibrary(*this, m_tableLibrary);
    if (!m_loaded)
        throw LibraryDoesNotImplementEncoding(*this, m_tableLibrary);
}

const CharEncoding& TextEncoding::InternalNameEncoding() { return CharEncoding::ASCII(); }

const unsigned short* TextEncoding::NameInUnicode() const {
    if (m_unicodeNameCache.size() == 0)
        m_unicodeNameCache = name_text::Widen(Name());
    return m_unicodeNameCache.c_str();
}

const unsigned short* TextEncoding::MimeNameInUnicode() const {
    if (m_mimeName == nullptr)
        return nullptr;
    if (m_unicodeMimeNameCache.size() == 0)
        m_unicodeMimeNameCache = name_text::Widen(m_mimeName);
    return m_unicodeMimeNameCache.c_str();
}

const char* TextEncoding::Name() const {
    if (m_names != nullptr && m_names[0] != nullptr)
        return m_names[0];
    if (!m_nameCached) {
        if (m_parentEncoding != nullptr)
            m_nameCache = m_parentEncoding->Name();
        m_nameCache += ':';
        if (m_parentVariation != nullptr)
            m_nameCache += m_parentVariation->Name();
        m_nameCached = true;
    }
    return m_nameCache.c_str();
}

const char* TextEncoding::MimeName() const {
    if (m_mimeName != nullptr)
        return m_mimeName;
    return m_parentVariation != nullptr ? m_parentVariation->MimeName() : nullptr;
}

unsigned long TextEncoding::CountNicknames() const {
    unsigned long n = 0;
    if (m_names != nullptr)
        while (m_names[n] != nullptr)
            ++n;
    return n;
}

const char* TextEncoding::GetNickname(unsigned long index) const {
    return index < CountNicknames() ? m_names[index] : nullptr;
}

const CharEncoding* TextEncoding::AsCharEncoding() const {
    return TokenSize() == 1 ? static_cast<const CharEncoding*>(this) : nullptr;
}
const Char16Encoding* TextEncoding::AsChar16Encoding() const {
    return TokenSize() == 2 ? static_cast<const Char16Encoding*>(this) : nullptr;
}
const Char32Encoding* TextEncoding::AsChar32Encoding() const {
    return TokenSize() == 4 ? static_cast<const Char32Encoding*>(this) : nullptr;
}
CharEncoding* TextEncoding::AsCharEncoding() {
    return TokenSize() == 1 ? static_cast<CharEncoding*>(this) : nullptr;
}
Char16Encoding* TextEncoding::AsChar16Encoding() {
    return TokenSize() == 2 ? static_cast<Char16Encoding*>(this) : nullptr;
}
Char32Encoding* TextEncoding::AsChar32Encoding() {
    return TokenSize() == 4 ? static_cast<Char32Encoding*>(this) : nullptr;
}

// --- names -----------------------------------------------------------------

bool TextEncoding::SameName(const char* stored, const char* begin, const char* end) {
    if (stored == nullptr || begin == nullptr)
        return false;
    end = end_of(begin, end);
    for (;;) {
        while (*stored != 0 && ignored(*stored))
            ++stored;
        while (begin < end && ignored(*begin))
            ++begin;
        if (*stored == 0)
            return begin == end;
        if (begin == end)
            return false;
        if (std::tolower(static_cast<unsigned char>(*stored)) != std::tolower(static_cast<unsigned char>(*begin)))
            return false;
        ++stored;
        ++begin;
    }
}

const char* TextEncoding::LastColon(const char* begin, const char* end) {
    for (const char* p = end; p > begin; --p)
        if (p[-1] == ':')
            return p - 1;
    return nullptr;
}

bool TextEncoding::HasSimpleName(const char* begin, const char* end) const {
    if (m_names == nullptr)
        return false;
    for (const char** n = m_names; *n != nullptr; ++n)
        if (SameName(*n, begin, end))
            return true;
    return false;
}

bool TextEncoding::HasVariantName(const char* baseBegin, const char* baseEnd, const char* variationBegin,
                                  const char* variationEnd) const {
    return m_parentEncoding != nullptr && m_parentVariation != nullptr &&
           m_parentVariation->HasName(variationBegin, variationEnd) &&
           m_parentEncoding->HasName(baseBegin, baseEnd);
}

bool TextEncoding::HasName(const char* name, const char* end) const {
    if (name == nullptr)
        return false;
    end = end_of(name, end);
    const char* colon = LastColon(name, end);
    if (colon != nullptr)
        return HasVariantName(name, colon, colon + 1, end);
    return HasSimpleName(name, end);
}

bool TextEncoding::HasName(const unsigned short* name) const {
    std::string bytes;
    return name_text::Narrow(name, bytes) && HasName(bytes.c_str());
}

const TextEncoding* TextEncoding::LookupVariant(EncodingVariationID variations) const {
    const TextEncoding* encoding = this;
    while (encoding != nullptr && static_cast<unsigned long>(variations) != 0) {
        unsigned long first = variations.GetFirstVariationID();
        encoding = encoding->m_variants[first];
        variations = variations.GetRemainingVariationIDs();
    }
    return encoding;
}

// --- registry --------------------------------------------------------------

unsigned long TextEncoding::Count() { return AllEncodings().size(); }

TextEncoding* TextEncoding::Lookup(unsigned long index) {
    auto& all = AllEncodings();
    return index < all.size() ? all[index] : nullptr;
}

TextEncoding* TextEncoding::Lookup(TextEncodingID id) {
    TextEncoding* base = BaseEncodings()[static_cast<unsigned long>(id.GetBaseEncodingID())];
    if (base == nullptr)
        return nullptr;
    return const_cast<TextEncoding*>(base->LookupVariant(id.GetVariationIDs()));
}

TextEncoding* TextEncoding::Lookup(const char* name, unsigned long tokenSize) {
    if (name == nullptr)
        return nullptr;
    const char* end = name + std::strlen(name);
    const char* colon = LastColon(name, end);
    for (TextEncoding* encoding : AllEncodings()) {
        if (!encoding->HasTokenSize(tokenSize))
            continue;
        bool match = colon != nullptr ? encoding->HasVariantName(name, colon, colon + 1, end)
                                      : encoding->HasSimpleName(name, end);
        if (match)
            return encoding;
    }
    return nullptr;
}

TextEncoding* TextEncoding::Lookup(const unsigned int* name, unsigned long tokenSize) {
    std::string bytes;
    if (!name_text::Narrow(name, bytes) || bytes.empty())
        return nullptr;
    return Lookup(bytes.c_str(), tokenSize);
}

TextEncoding* TextEncoding::Lookup(const unsigned short* name, unsigned long tokenSize) {
    std::string bytes;
    if (!name_text::Narrow(name, bytes))
        return nullptr;
    return Lookup(bytes.c_str(), tokenSize);
}

TextEncoding* TextEncoding::LookupCodePage(unsigned int codePage) {
    for (TextEncoding* encoding : AllEncodings())
        if (encoding->m_codePage == codePage)
            return encoding;
    return nullptr;
}
