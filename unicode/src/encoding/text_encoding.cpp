// Construction, registration, names and lookups of encodings.
#include "text_encoding.h"

#include <cctype>
#include <cstring>

#include "encoding/encoding_registry.h"
#include "encoding/table_load_lock.h"
#include "encoding/name_text.h"
#include "encoding_not_loaded.h"
#include "encoding_variation.h"
#include "unicode_lib_loader.h"

using namespace qd::unicode::internal::encoding_registry;
namespace name_text = qd::unicode::internal::name_text;

namespace {

// Names are compared without these characters, so "UTF-8", "utf 8" and "UTF_8" count as one name.
bool ignored(char c) { return c == ' ' || c == '-' || c == '_'; }

const char* end_of(const char* begin, const char* end) {
  return end != nullptr ? end : begin + std::strlen(begin);
}

} // namespace

// The loaded flag starts out true, so an encoding that depends on tables has to clear it before
// Load has anything to do. The substitute is measured up to its first zero byte and therefore
// cannot contain one.
TextEncoding::TextEncoding(TextEncodingID id, const unsigned char* substitute, const char** names,
                           const char* mimeName, unsigned int codePage, void (*installHook)(),
                           const char* tableLibrary)
    : loaded_(true),
      id_(id),
      parentEncoding_(nullptr),
      parentVariation_(nullptr),
      substitute_(substitute),
      substituteLength_(
          substitute != nullptr ? std::strlen(reinterpret_cast<const char*>(substitute)) : 0),
      names_(names),
      mimeName_(mimeName),
      codePage_(codePage),
      isUTF32InUnicode_(false),
      variants_(),
      installHook_(installHook),
      tableLibrary_(tableLibrary) {
  // An encoding with the Unknown identifier enters neither registry, so no lookup finds it. For
  // the others a later encoding with the same base number replaces the earlier one in its slot,
  // while both stay in the list.
  if (id_ != TextEncodingID::Unknown()) {
    BaseEncodings()[static_cast<unsigned long>(id_.GetBaseEncodingID())] = this;
    AllEncodings().push_back(this);
  }
}

// The identifier is the parent's plus the variation's. The sum is formed in the initialiser list,
// so if it exceeds the limit it throws before the variant is registered.
TextEncoding::TextEncoding(const TextEncoding& parent, const EncodingVariation& variation,
                           const char** names, const char* mimeName, unsigned int codePage)
    : loaded_(true),
      id_(parent.id_ + variation.GetEncodingVariationID()),
      parentEncoding_(&parent),
      parentVariation_(&variation),
      substitute_(nullptr),
      substituteLength_(0),
      names_(names),
      mimeName_(mimeName),
      codePage_(codePage),
      isUTF32InUnicode_(false),
      variants_(),
      installHook_(nullptr),
      tableLibrary_(nullptr) {
  // The parent fills in the pointer through the reference and returns the length. The bytes are
  // not copied, so they must live as long as the variant.
  substituteLength_ = parent.SubstituteChars(substitute_, 0);
  if (parent.id_ != TextEncodingID::Unknown()) {
    unsigned long slot = variation.GetEncodingVariationID();
    // The variant hangs from its direct parent under the variation's own number, which is the path
    // that LookupVariant follows. A variant of a variant is therefore not reachable from the base
    // in one step.
    if (slot < static_cast<unsigned long>(kVariantSlots)) parent.variants_[slot] = this;
    AllEncodings().push_back(this);
  }
}

TextEncoding::~TextEncoding() = default;

bool TextEncoding::IsValidForInput() const { return true; }
bool TextEncoding::IsValidForOutput() const { return true; }

unsigned long TextEncoding::SubstituteChars(const unsigned char*& bytes, unsigned long) const {
  bytes = substitute_;
  return substituteLength_;
}

bool TextEncoding::IsLoadable() const {
  if (loaded_.load(std::memory_order_acquire)) return true;
  std::lock_guard<std::recursive_mutex> lock(qd::unicode::internal::TableLoadMutex());
  if (loaded_) return true;
  // The hook returns nothing, so its success is read from IsLoaded. It runs under the recursive
  // lock and may itself load encodings.
  if (installHook_ != nullptr) {
    installHook_();
    if (IsLoaded()) return true;
  }
  // Loads the library: the answer is true for any library that opens and
  // initialises, even one that does not serve this encoding.
  return tableLibrary_ != nullptr && UnicodeLibLoader::IsLoadable(tableLibrary_);
}

// Nothing is remembered of a failure: the next call tries again.
// Checked once without the lock (the loaded flag is set after the tables,
// with release order), once more under it, so that one thread loads.
void TextEncoding::Load() const {
  if (loaded_.load(std::memory_order_acquire)) return;
  std::lock_guard<std::recursive_mutex> lock(qd::unicode::internal::TableLoadMutex());
  if (loaded_) return;
  if (installHook_ != nullptr) {
    installHook_();
    if (IsLoaded()) return;
  }
  // The three failures are kept apart: no library is named, the library does not open, or it opens
  // but leaves this encoding unloaded. The last can only be seen by asking IsLoaded again after
  // the library has run.
  if (tableLibrary_ == nullptr) throw NoEncodingLibraryRegistered(*this);
  if (!UnicodeLibLoader::Load(tableLibrary_))
    throw UnableToLoadEncodingLibrary(*this, tableLibrary_);
  if (!IsLoaded()) throw LibraryDoesNotImplementEncoding(*this, tableLibrary_);
}

const CharEncoding& TextEncoding::InternalNameEncoding() { return CharEncoding::ASCII(); }

// The caches are filled under std::call_once: encodings are shared by every
// thread of the process, and their const members may be called at once.
const unsigned short* TextEncoding::NameInUnicode() const {
  std::call_once(unicodeNameOnce_, [this] { unicodeNameCache_ = name_text::Widen(Name()); });
  return unicodeNameCache_.c_str();
}

const unsigned short* TextEncoding::MimeNameInUnicode() const {
  if (mimeName_ == nullptr) return nullptr;
  std::call_once(unicodeMimeNameOnce_,
                 [this] { unicodeMimeNameCache_ = name_text::Widen(mimeName_); });
  return unicodeMimeNameCache_.c_str();
}

const char* TextEncoding::Name() const {
  // An encoding without names of its own gets one composed of its parent's name, a colon and the
  // variation's name. With a parent "a:b" and a variation "c" the result is "a:b:c", the form that
  // HasName takes apart again.
  if (names_ != nullptr && names_[0] != nullptr) return names_[0];
  std::call_once(nameOnce_, [this] {
    if (parentEncoding_ != nullptr) nameCache_ = parentEncoding_->Name();
    nameCache_ += ':';
    if (parentVariation_ != nullptr) nameCache_ += parentVariation_->Name();
  });
  return nameCache_.c_str();
}

const char* TextEncoding::MimeName() const {
  if (mimeName_ != nullptr) return mimeName_;
  // A variant without its own MIME name uses its variation's, not its parent's. A base encoding
  // without one answers null.
  return parentVariation_ != nullptr ? parentVariation_->MimeName() : nullptr;
}

unsigned long TextEncoding::CountNicknames() const {
  unsigned long n = 0;
  if (names_ != nullptr)
    while (names_[n] != nullptr) ++n;
  return n;
}

const char* TextEncoding::GetNickname(unsigned long index) const {
  return index < CountNicknames() ? names_[index] : nullptr;
}

const CharEncoding* TextEncoding::AsCharEncoding() const {
  // The token size stands in for a run-time type check. A class that reports 1 must derive from
  // CharEncoding, or the cast is undefined; the same holds for 2 and 4 in the methods below.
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
  // Both names advance together, each skipping ignored characters before a comparison. For "UTF-8"
  // against "utf8" the hyphen is passed over after the F, the 8s match and both sides end
  // together.
  if (stored == nullptr || begin == nullptr) return false;
  end = end_of(begin, end);
  for (;;) {
    while (*stored != 0 && ignored(*stored)) ++stored;
    while (begin < end && ignored(*begin)) ++begin;
    // Ignored characters at the end have been skipped by now, so a trailing space or hyphen does
    // not spoil a match.
    if (*stored == 0) return begin == end;
    if (begin == end) return false;
    // The casts are needed because std::tolower is undefined for negative values other than EOF,
    // which a plain char above 0x7F may give.
    if (std::tolower(static_cast<unsigned char>(*stored)) !=
        std::tolower(static_cast<unsigned char>(*begin)))
      return false;
    ++stored;
    ++begin;
  }
}

const char* TextEncoding::LastColon(const char* begin, const char* end) {
  // The pointer stays one past the character it tests, so it never moves before begin, and an
  // empty range gives null.
  for (const char* p = end; p > begin; --p)
    if (p[-1] == ':') return p - 1;
  return nullptr;
}

bool TextEncoding::HasSimpleName(const char* begin, const char* end) const {
  if (names_ == nullptr) return false;
  for (const char** n = names_; *n != nullptr; ++n)
    if (SameName(*n, begin, end)) return true;
  return false;
}

bool TextEncoding::HasVariantName(const char* baseBegin, const char* baseEnd,
                                  const char* variationBegin, const char* variationEnd) const {
  // The base part goes back to HasName, which splits it again. For "a:b:c" this encoding's
  // variation must answer to c, its parent's to b, and the encoding above that to a. Each step
  // removes a colon, so the recursion ends.
  return parentEncoding_ != nullptr && parentVariation_ != nullptr &&
         parentVariation_->HasName(variationBegin, variationEnd) &&
         parentEncoding_->HasName(baseBegin, baseEnd);
}

bool TextEncoding::HasName(const char* name, const char* end) const {
  if (name == nullptr) return false;
  end = end_of(name, end);
  const char* colon = LastColon(name, end);
  // The last colon is the one to split at because the outermost variation was applied last. A name
  // with a colon is not compared with the encoding's own list of names.
  if (colon != nullptr) return HasVariantName(name, colon, colon + 1, end);
  return HasSimpleName(name, end);
}

bool TextEncoding::HasName(const unsigned short* name) const {
  std::string bytes;
  return name_text::Narrow(name, bytes) && HasName(bytes.c_str());
}

const TextEncoding* TextEncoding::LookupVariant(EncodingVariationID variations) const {
  const TextEncoding* encoding = this;
  // Each step takes the lowest group and goes down one level. The list 67 follows slot 3 from here
  // and slot 2 from there, so the order of the variations matters. A null slot ends the walk with
  // null, and an empty list returns this encoding.
  while (encoding != nullptr && static_cast<unsigned long>(variations) != 0) {
    unsigned long first = variations.GetFirstVariationID();
    encoding = encoding->variants_[first];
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
  // The base number was checked when the identifier was built and is at most 190, so it fits the
  // 191 slots.
  TextEncoding* base = BaseEncodings()[static_cast<unsigned long>(id.GetBaseEncodingID())];
  if (base == nullptr) return nullptr;
  // LookupVariant is const and returns a const pointer, while the registry hands out modifiable
  // encodings; the cast bridges the two.
  return const_cast<TextEncoding*>(base->LookupVariant(id.GetVariationIDs()));
}

TextEncoding* TextEncoding::Lookup(const char* name, unsigned long tokenSize) {
  if (name == nullptr) return nullptr;
  const char* end = name + std::strlen(name);
  // The name is split once, before the loop, since the position of the colon does not depend on
  // the encoding compared.
  const char* colon = LastColon(name, end);
  for (TextEncoding* encoding : AllEncodings()) {
    if (!encoding->HasTokenSize(tokenSize)) continue;
    // The two forms exclude each other: with a colon only variants can match, by parent and
    // variation, and without one only the listed names count, so a composed name is not needed for
    // the comparison.
    bool match = colon != nullptr ? encoding->HasVariantName(name, colon, colon + 1, end)
                                  : encoding->HasSimpleName(name, end);
    if (match) return encoding;
  }
  return nullptr;
}

TextEncoding* TextEncoding::Lookup(const unsigned int* name, unsigned long tokenSize) {
  std::string bytes;
  if (!name_text::Narrow(name, bytes) || bytes.empty()) return nullptr;
  return Lookup(bytes.c_str(), tokenSize);
}

TextEncoding* TextEncoding::Lookup(const unsigned short* name, unsigned long tokenSize) {
  std::string bytes;
  // After a failure bytes may hold the front part of the name, so it must not be looked up.
  if (!name_text::Narrow(name, bytes)) return nullptr;
  return Lookup(bytes.c_str(), tokenSize);
}

TextEncoding* TextEncoding::LookupCodePage(unsigned int codePage) {
  // Variants are in this list too, and if several encodings carry the same code page, the one
  // registered first is returned.
  for (TextEncoding* encoding : AllEncodings())
    if (encoding->codePage_ == codePage) return encoding;
  return nullptr;
}
