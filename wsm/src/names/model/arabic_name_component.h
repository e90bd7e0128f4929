// The Arabic-script component: a stem, a shadow type (1 for name words, 2
// for honorifics, modifiers and tagged words) and two romanisation
// generators prepared by the Arabic parser once the whole name is known:
// one for the word alone and, before certain right neighbours, one for the
// word joined to its neighbour. Every thread that matches the reference
// uses the same generators (arabic_variant_generator.h says how).
#ifndef QD_WSM_NAMES_MODEL_ARABIC_NAME_COMPONENT_H
#define QD_WSM_NAMES_MODEL_ARABIC_NAME_COMPONENT_H

#include "names/variants/arabic/arabic_variant_generator.h"
#include "names/model/name_component.h"

#include <memory>

namespace QDNM {

class ArabicNameComponent : public NameComponentImpl {
 public:
  ArabicNameComponent();
  ~ArabicNameComponent() override;

  // With attribute 2 (the word for God) the fixed vowelled spelling,
  // otherwise String().
  const unsigned short* CanonString() const override;
  ArabicNameComponent* Copy() const override;
  // Base members, stem and shadow type; never the generators.
  virtual void CopyMembers(ArabicNameComponent* out) const;
  using NameComponentImpl::CopyMembers;

  const qd_ustring& StemString() const { return stem_; }
  void SetStemString(const qd_ustring& stem) { stem_ = stem; }
  // The normalised text without the article's two units when attribute 1
  // is set (never more than the text holds).
  qd_ustring NoAlNormalizedString() const;
  unsigned ComputeShadowType();
  unsigned ShadowType() const { return shadowType_; }
  // Builds the generators; the second only before a neighbour with
  // attribute 10, 12, 14, 13 or 2, or when this is a modifier (type 5).
  void ComputeOrthomatchVectors(const NameComponent* rightNeighbour, int flags, int neighbourFlags);

  ArabicVariantGeneratorBase* Avg() const { return m_Avg.get(); }
  ArabicVariantGeneratorBase* AvgWithRightBrother() const { return m_AvgWithRightBrother.get(); }

 private:
  unsigned shadowType_ = 1;
  std::unique_ptr<ArabicVariantGeneratorBase> m_Avg;
  std::unique_ptr<ArabicVariantGeneratorBase> m_AvgWithRightBrother;
  qd_ustring stem_;
};

} // namespace QDNM

#endif
