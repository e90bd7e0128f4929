/*
 * Keeps the variations in a table by number, finds them by name or identifier and has them create
 * variants of encodings. The work goes both ways: a given encoding can be offered to each
 * registered variation, or one variation can walk the encodings that exist already. Both ways end
 * in the same three hooks, one per character size, which do nothing by default.
 * RealEncodingVariation adds a list of the variants it owns.
 */
#include "encoding_variation.h"

#include <cstring>

#include "encoding/encoding_registry.h"
#include "encoding/name_text.h"
#include "text_encoding.h"

using namespace qd::unicode::internal::encoding_registry;
namespace name_text = qd::unicode::internal::name_text;

namespace {

// Slot n holds the variation numbered n; slot 0 stays empty.
EncodingVariation** AllVariations() {
  static EncodingVariation* slots[EncodingVariation::kSlots] = {};
  return slots;
}

} // namespace

EncodingVariation::EncodingVariation(EncodingVariationID id, const char** names,
                                     const char* mimeName)
    : id_(id), names_(names), mimeName_(mimeName) {
  unsigned long slot = id;
  // An identifier at or above kSlots is left out of the table, and a later variation with the same
  // number takes over the slot.
  if (slot < static_cast<unsigned long>(kSlots)) AllVariations()[slot] = this;
}

EncodingVariation::~EncodingVariation() = default;

const char* EncodingVariation::Name() const { return names_ != nullptr ? names_[0] : nullptr; }

const unsigned short* EncodingVariation::NameInUnicode() const {
  // Several threads may ask at once, so the name is widened under the once flag; the returned
  // pointer refers to the cache inside this object.
  std::call_once(unicodeNameOnce_, [this] { unicodeNameCache_ = name_text::Widen(Name()); });
  return unicodeNameCache_.c_str();
}

unsigned long EncodingVariation::CountNames() const {
  unsigned long n = 0;
  if (names_ != nullptr)
    while (names_[n] != nullptr) ++n;
  return n;
}

const char* EncodingVariation::GetName(unsigned long index) const {
  return index < CountNames() ? names_[index] : nullptr;
}

bool EncodingVariation::HasName(const char* name, const char* end) const {
  if (names_ == nullptr || name == nullptr) return false;
  // A null end means that the name runs to its zero byte; otherwise only the characters before end
  // are compared, as when a name is split at its colon.
  if (end == nullptr) end = name + std::strlen(name);
  for (const char** n = names_; *n != nullptr; ++n)
    if (TextEncoding::SameName(*n, name, end)) return true;
  return false;
}

EncodingVariation* EncodingVariation::Lookup(const char* name) {
  // The walk goes by number, so of two variations that share a name the lower number is found.
  for (int i = 0; i < kSlots; ++i)
    if (AllVariations()[i] != nullptr && AllVariations()[i]->HasName(name))
      return AllVariations()[i];
  return nullptr;
}

EncodingVariation* EncodingVariation::Lookup(EncodingVariationID id) {
  unsigned long value = id;
  // Zero is the empty list and names no variation. A list of several variations exceeds a single
  // group and is not split here.
  if (value == 0 || value >= static_cast<unsigned long>(kSlots)) return nullptr;
  return AllVariations()[value];
}

bool EncodingVariation::AlreadyAppliedTo(const TextEncoding& encoding) const {
  unsigned long own = id_;
  // The list is taken apart from the low end, five bits at a time: 67 yields 3 and then 2, so a
  // variation is found wherever it stands in the list.
  for (unsigned long list = encoding.GetTextEncodingID().GetVariationIDs(); list != 0; list >>= 5)
    if ((list & 31) == own) return true;
  return false;
}

void EncodingVariation::GenerateVariantsOf(const Char16Encoding& encoding) {
  for (int i = 0; i < kSlots; ++i)
    if (AllVariations()[i] != nullptr)
      AllVariations()[i]->GenerateVariantOfChar16Encoding(encoding);
}

void EncodingVariation::GenerateVariantsOf(const CharEncoding& encoding) {
  for (int i = 0; i < kSlots; ++i)
    if (AllVariations()[i] != nullptr) AllVariations()[i]->GenerateVariantOfCharEncoding(encoding);
}

void EncodingVariation::GenerateVariantsOf(const Char32Encoding& encoding) {
  for (int i = 0; i < kSlots; ++i)
    if (AllVariations()[i] != nullptr)
      AllVariations()[i]->GenerateVariantOfChar32Encoding(encoding);
}

// The count is read again before every step: variants created on the way
// are visited by the same walk.
void EncodingVariation::GenerateVariantsForExistingEncodings() {
  // Creating a variant can append to the list being walked, so the loop goes by index and not by
  // an iterator that growth could invalidate.
  for (unsigned long i = 0; i < AllChar16Encodings().size(); ++i)
    GenerateVariantOfChar16Encoding(*AllChar16Encodings()[i]);
  for (unsigned long i = 0; i < AllCharEncodings().size(); ++i)
    GenerateVariantOfCharEncoding(*AllCharEncodings()[i]);
  for (unsigned long i = 0; i < AllChar32Encodings().size(); ++i)
    GenerateVariantOfChar32Encoding(*AllChar32Encodings()[i]);
}

void EncodingVariation::GenerateVariantOfChar16Encoding(const Char16Encoding&) {}
void EncodingVariation::GenerateVariantOfCharEncoding(const CharEncoding&) {}
void EncodingVariation::GenerateVariantOfChar32Encoding(const Char32Encoding&) {}

// --- RealEncodingVariation -------------------------------------------------

RealEncodingVariation::RealEncodingVariation(EncodingVariationID id, const char** names,
                                             const char* mimeName)
    : EncodingVariation(id, names, mimeName) {}

RealEncodingVariation::~RealEncodingVariation() {
  for (TextEncoding* variant : variants_) delete variant;
}

unsigned long RealEncodingVariation::CountVariants() const { return variants_.size(); }

const TextEncoding* RealEncodingVariation::GetVariant(unsigned long index) const {
  return index < variants_.size() ? variants_[index] : nullptr;
}

// Takes ownership, since the destructor deletes each variant in the list. A variant must therefore
// be added once and deleted nowhere else.
void RealEncodingVariation::AddVariant(TextEncoding* variant) { variants_.push_back(variant); }
