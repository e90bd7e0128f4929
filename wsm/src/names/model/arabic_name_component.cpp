/*
 * Holds what Arabic matching needs to know about one word: its canonical spelling, its shadow type
 * and its prepared variant generators. The canonical spelling feeds both generators, so a word
 * with attribute 2 is expanded from the fixed spelling and not from its own text. Attributes and
 * type must be set before the shadow type and generators are computed, since both are derived from
 * them once and not refreshed.
 */
#include "names/model/arabic_name_component.h"

#include "qd_arabic_letters.h"
#include "qd_nm_util.h"

#include <algorithm>

namespace QDNM {

namespace {

namespace ar = qd::arabic;

// Alef, fatha, lam, lam, shadda, fatha, superscript alef, heh.
const unsigned short kAllah[] = {ar::kAlef,  ar::kFatha,           ar::kLam, ar::kLam, ar::kShadda,
                                 ar::kFatha, ar::kSuperscriptAlef, ar::kHeh, 0};

std::unique_ptr<ArabicVariantGeneratorBase> Generator(const qd_ustring& text, int flags) {
  std::unique_ptr<ArabicVariantGeneratorBase> generator(
      ArabicVariantGeneratorBase::ConstructArabicVariantGeneratorImplementation());
  generator->Generate(text.c_str(), static_cast<unsigned>(flags));
  return generator;
}

} // namespace

ArabicNameComponent::ArabicNameComponent() = default;
ArabicNameComponent::~ArabicNameComponent() = default;

const unsigned short* ArabicNameComponent::CanonString() const {
  return HasAttribute(2) ? kAllah : String();
}

ArabicNameComponent* ArabicNameComponent::Copy() const {
  auto copy = std::make_unique<ArabicNameComponent>();
  CopyMembers(copy.get());
  return copy.release();
}

// The copy's generators are left unset, so a fresh copy can still go through
// ComputeOrthomatchVectors.
void ArabicNameComponent::CopyMembers(ArabicNameComponent* out) const {
  if (out == nullptr) ThrowAssert("out != NULL", "nm_arabic_name_component", 56);
  NameComponentImpl::CopyMembers(out);
  out->stem_ = stem_;
  out->shadowType_ = shadowType_;
}

qd_ustring ArabicNameComponent::NoAlNormalizedString() const {
  const qd_ustring& normalized = stlNormalizedString();
  if (!HasAttribute(1)) return normalized;
  // substr throws when the start lies past the end, hence the minimum: five units leave three, one
  // unit leaves an empty string.
  return normalized.substr(std::min<size_t>(2, normalized.size()));
}

// Until this runs, ShadowType() returns the initial 1, whatever the attributes say.
unsigned ArabicNameComponent::ComputeShadowType() {
  const NameComponentType type = Type();
  if (type == 4 || type == 5 || HasAttribute(8) || HasAttribute(9) || HasAttribute(2)) {
    shadowType_ = 2;
  } else if (HasAttribute(6)) {
    shadowType_ = 2;
  } else {
    shadowType_ = 1;
  }
  return shadowType_;
}

void ArabicNameComponent::ComputeOrthomatchVectors(const NameComponent* rightNeighbour, int flags,
                                                   int neighbourFlags) {
  // The generators are built once per component; a second call is an assertion and does not
  // replace those already handed out.
  if (m_Avg != nullptr) ThrowAssert("m_Avg == NULL", "nm_arabic_name_component", 90);
  if (m_AvgWithRightBrother != nullptr) {
    ThrowAssert("m_AvgWithRightBrother == NULL", "nm_arabic_name_component", 91);
  }
  m_Avg = Generator(CanonString(), flags);
  if (rightNeighbour == nullptr) return;
  // The neighbour's attributes decide, except that a type 5 word is joined to whatever follows it.
  const bool joined = rightNeighbour->HasAttribute(10) || rightNeighbour->HasAttribute(12) ||
                      rightNeighbour->HasAttribute(14) || rightNeighbour->HasAttribute(13) ||
                      rightNeighbour->HasAttribute(2) || Type() == 5;
  if (!joined) return;
  qd_ustring text = CanonString();
  // The two words are separated by one space, and the joined text is generated with neighbourFlags
  // instead of flags.
  text += static_cast<unsigned short>(0x20);
  text += rightNeighbour->CanonString();
  m_AvgWithRightBrother = Generator(text, neighbourFlags);
}

} // namespace QDNM
