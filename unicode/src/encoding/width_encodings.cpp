// The three families of encodings by token size: their registration and
// their typed lookups.
#include "encoding/encoding_registry.h"
#include "encoding_impl.h"
#include "encoding_variation.h"
#include "text_encoding.h"

using namespace qd::unicode::internal::encoding_registry;

namespace {

// The substitution of the 16-bit and 32-bit encodings: two bytes, whatever
// the mode.
const unsigned char kWideSubstitute[] = {0xFF, 0xFD, 0};

// Turns an index past the end into nullptr, so callers can probe without asking for the count
// first. With three entries, index 2 gives the last and index 3 gives nullptr. The index is
// unsigned, so there is no lower bound to test.
template <class T>
T* at(qd_vector<T*>& list, unsigned long index) {
  return index < list.size() ? list[index] : nullptr;
}

} // namespace

// --- CharEncoding ----------------------------------------------------------

CharEncoding::CharEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
                           const char* mimeName, unsigned int codePage)
    : TextEncoding(id, substitute, names, mimeName, codePage) {
  // An encoding with the Unknown identifier skips Register, so it is neither listed nor given
  // variations.
  if (id != TextEncodingID::Unknown()) Register();
}

CharEncoding::CharEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
                           const char* mimeName, unsigned int codePage, void (*installHook)(),
                           const char* tableLibrary)
    : TextEncoding(id, substitute, names, mimeName, codePage, installHook, tableLibrary) {
  if (id != TextEncodingID::Unknown()) Register();
}

// A variation passes through the same Register as a directly built encoding: it gets its own place
// in the list and is itself handed to GenerateVariantsOf.
CharEncoding::CharEncoding(const TextEncoding& parent, const EncodingVariation& variation,
                           const char** names, const char* mimeName, unsigned int codePage)
    : TextEncoding(parent, variation, names, mimeName, codePage) {
  // The identifier tested is the parent's, whereas the 16-bit and 32-bit classes test the new
  // object's own inside Register.
  if (parent.GetTextEncodingID() != TextEncodingID::Unknown()) Register();
}

// Runs from the constructors, when the TextEncoding part is complete but any class derived from
// this one is not yet built. Code called from here must not rely on overrides or fields of such a
// class. The list keeps the bare pointer, so a registered encoding has to outlive the use of the
// list.
void CharEncoding::Register() {
  // Listed before its variations are generated, so it stands ahead of any that register during the
  // next call.
  AllCharEncodings().push_back(this);
  EncodingVariation::GenerateVariantsOf(*this);
}

// In bytes; the same 1 is what the lookups by name below pass to TextEncoding::Lookup.
unsigned long CharEncoding::TokenSize() const { return 1; }
bool CharEncoding::IsBasedOnASCII() const { return true; }
// Agrees with GetCandidateEncoding, which gives nullptr for every index: a loop over the
// candidates runs zero times.
unsigned long CharEncoding::CountCandidateEncodings() const { return 0; }
const CharEncoding* CharEncoding::GetCandidateEncoding(unsigned long) const { return nullptr; }

// The cast is unchecked, so it holds only if each object of this class was really created as a
// CharEncodingImpl.
const CharEncodingImpl* CharEncoding::GetImplementation() const {
  return static_cast<const CharEncodingImpl*>(this);
}

unsigned long CharEncoding::Count() { return AllCharEncodings().size(); }
CharEncoding* CharEncoding::Lookup(unsigned long index) { return at(AllCharEncodings(), index); }
// The search by identifier is not told a token size; AsCharEncoding narrows the result to this
// family, and its answer is returned as it is.
CharEncoding* CharEncoding::Lookup(TextEncodingID id) {
  TextEncoding* e = TextEncoding::Lookup(id);
  return e != nullptr ? e->AsCharEncoding() : nullptr;
}
CharEncoding* CharEncoding::Lookup(const char* name) {
  TextEncoding* e = TextEncoding::Lookup(name, 1);
  return e != nullptr ? e->AsCharEncoding() : nullptr;
}
// The 16-bit units are those of the name's own text. The encoding sought still has one-byte
// tokens, hence the 1.
CharEncoding* CharEncoding::Lookup(const unsigned short* name) {
  TextEncoding* e = TextEncoding::Lookup(name, 1);
  return e != nullptr ? e->AsCharEncoding() : nullptr;
}
CharEncoding* CharEncoding::LookupCodePage(unsigned int codePage) {
  TextEncoding* e = TextEncoding::LookupCodePage(codePage);
  return e != nullptr ? e->AsCharEncoding() : nullptr;
}

// --- Char16Encoding --------------------------------------------------------

Char16Encoding::Char16Encoding(TextEncodingID id, const char** names, const char* mimeName,
                               unsigned int codePage)
    : TextEncoding(id, kWideSubstitute, names, mimeName, codePage) {
  Register();
}

Char16Encoding::Char16Encoding(const TextEncoding& parent, const EncodingVariation& variation,
                               const char** names, const char* mimeName, unsigned int codePage)
    : TextEncoding(parent, variation, names, mimeName, codePage) {
  Register();
}

// An encoding without an identifier (a caller's own, often short-lived) is
// kept out of the list, as byte encodings are: nothing could find it, and a
// variation created later would walk over it once it is gone.
void Char16Encoding::Register() {
  // The base constructor has already stored the identifier, so it can be read here while this
  // object is still being constructed.
  if (GetTextEncodingID() == TextEncodingID::Unknown()) return;
  AllChar16Encodings().push_back(this);
  EncodingVariation::GenerateVariantsOf(*this);
}

unsigned long Char16Encoding::TokenSize() const { return 2; }

// The count is in bytes and leaves out the terminating 0 of the array. The caller gets a pointer
// to static storage, which it must not free, and the mode argument has no effect.
unsigned long Char16Encoding::SubstituteChars(const unsigned char*& bytes, unsigned long) const {
  bytes = kWideSubstitute;
  return 2;
}

// Each unit is judged alone, after conversion to Unicode; the two halves of a surrogate pair are
// not joined here.
ScriptSystem Char16Encoding::GetCharacterScript(unsigned short unit) const {
  return UnicodeCharacter::GetScriptSystem(ToUnicode(unit));
}

// Unchecked, like the cast in CharEncoding: the object must be a Char16EncodingImpl.
const Char16EncodingImpl* Char16Encoding::GetImplementation() const {
  return static_cast<const Char16EncodingImpl*>(this);
}

unsigned long Char16Encoding::Count() { return AllChar16Encodings().size(); }
Char16Encoding* Char16Encoding::Lookup(unsigned long index) {
  return at(AllChar16Encodings(), index);
}
Char16Encoding* Char16Encoding::Lookup(TextEncodingID id) {
  TextEncoding* e = TextEncoding::Lookup(id);
  return e != nullptr ? e->AsChar16Encoding() : nullptr;
}
Char16Encoding* Char16Encoding::Lookup(const char* name) {
  TextEncoding* e = TextEncoding::Lookup(name, 2);
  return e != nullptr ? e->AsChar16Encoding() : nullptr;
}
Char16Encoding* Char16Encoding::Lookup(const unsigned short* name) {
  TextEncoding* e = TextEncoding::Lookup(name, 2);
  return e != nullptr ? e->AsChar16Encoding() : nullptr;
}
Char16Encoding* Char16Encoding::LookupCodePage(unsigned int codePage) {
  TextEncoding* e = TextEncoding::LookupCodePage(codePage);
  return e != nullptr ? e->AsChar16Encoding() : nullptr;
}

// Both names forward to UTF16(), so neither creates or registers an encoding of its own.
Char16Encoding& Char16Encoding::Unicode20() { return UTF16(); }
Char16Encoding& Char16Encoding::Unicode() { return UTF16(); }

// --- Char32Encoding --------------------------------------------------------

Char32Encoding::Char32Encoding(TextEncodingID id, const char** names, const char* mimeName,
                               unsigned int codePage)
    : TextEncoding(id, kWideSubstitute, names, mimeName, codePage) {
  Register();
}

Char32Encoding::Char32Encoding(const TextEncoding& parent, const EncodingVariation& variation,
                               const char** names, const char* mimeName, unsigned int codePage)
    : TextEncoding(parent, variation, names, mimeName, codePage) {
  Register();
}

void Char32Encoding::Register() {
  if (GetTextEncodingID() == TextEncodingID::Unknown()) return;
  AllChar32Encodings().push_back(this);
  EncodingVariation::GenerateVariantsOf(*this);
}

unsigned long Char32Encoding::TokenSize() const { return 4; }

// The result is again 2 bytes and does not follow TokenSize, so callers must go by the returned
// count.
unsigned long Char32Encoding::SubstituteChars(const unsigned char*& bytes, unsigned long) const {
  bytes = kWideSubstitute;
  return 2;
}

ScriptSystem Char32Encoding::GetCharacterScript(unsigned int unit) const {
  return UnicodeCharacter::GetScriptSystem(ToUnicode(unit));
}

const Char32EncodingImpl* Char32Encoding::GetImplementation() const {
  return static_cast<const Char32EncodingImpl*>(this);
}

unsigned long Char32Encoding::Count() { return AllChar32Encodings().size(); }
Char32Encoding* Char32Encoding::Lookup(unsigned long index) {
  return at(AllChar32Encodings(), index);
}
Char32Encoding* Char32Encoding::Lookup(const char* name) {
  TextEncoding* e = TextEncoding::Lookup(name, 4);
  return e != nullptr ? e->AsChar32Encoding() : nullptr;
}
// The 4 is the token size in bytes of the encoding sought, and is the same for a name in 8-bit
// characters.
Char32Encoding* Char32Encoding::Lookup(const unsigned int* name) {
  TextEncoding* e = TextEncoding::Lookup(name, 4);
  return e != nullptr ? e->AsChar32Encoding() : nullptr;
}
Char32Encoding* Char32Encoding::Lookup(TextEncodingID id) {
  TextEncoding* e = TextEncoding::Lookup(id);
  return e != nullptr ? e->AsChar32Encoding() : nullptr;
}
// A code page number carries no width, so the family is settled by AsChar32Encoding after the
// search.
Char32Encoding* Char32Encoding::LookupCodePage(unsigned int codePage) {
  TextEncoding* e = TextEncoding::LookupCodePage(codePage);
  return e != nullptr ? e->AsChar32Encoding() : nullptr;
}

Char32Encoding& Char32Encoding::Unicode20() { return UTF32(); }
Char32Encoding& Char32Encoding::Unicode() { return UTF32(); }
