// The Korean components: a Hangul letter (jamo) and a Hangul syllable
// (eumjeol) holding up to three jamo. Both point at the Korean variant
// generator of their unit, which the factory's singleton owns.
#ifndef QD_WSM_NAMES_MODEL_KOREAN_NAME_COMPONENT_H
#define QD_WSM_NAMES_MODEL_KOREAN_NAME_COMPONENT_H

#include "names/variants/korean/korean_variant_generator.h"
#include "names/model/name_component.h"

#include <array>
#include <memory>

namespace QDNM {

class KoreanNameComponentJamo : public NameComponentImpl {
 public:
  KoreanNameComponentJamo() = default;
  explicit KoreanNameComponentJamo(unsigned short letter);

  KoreanNameComponentJamo* Copy() const override;
  // Base members and the generator pointer.
  virtual void CopyMembers(KoreanNameComponentJamo* out) const;
  using NameComponentImpl::CopyMembers;

  KoreanVariantGenerator* Generator() const { return generator_; }

 private:
  KoreanVariantGenerator* generator_ = nullptr;
};

class KoreanNameComponentEumjeol : public NameComponentImpl {
 public:
  KoreanNameComponentEumjeol();
  explicit KoreanNameComponentEumjeol(unsigned short syllable);
  ~KoreanNameComponentEumjeol() override;

  KoreanNameComponentEumjeol* Copy() const override;
  // Base members, a copy of each jamo, and the generator pointer.
  virtual void CopyMembers(KoreanNameComponentEumjeol* out) const;
  using NameComponentImpl::CopyMembers;

  // The three slots; those beyond JamoCount() are null.
  KoreanNameComponentJamo* const* getJamo() const { return jamo_.data(); }
  unsigned JamoCount() const { return jamoCount_; }
  // Takes over j (null is an internal assertion); a fourth jamo is deleted.
  void addJamo(KoreanNameComponentJamo* j);
  void ComputeOrthomatchVectors(const NameComponent*, int, int) {}

  KoreanVariantGenerator* Generator() const { return generator_; }

 private:
  KoreanVariantGenerator* generator_ = nullptr;
  // Owned jamo, and the plain three-slot view that getJamo hands out.
  std::array<std::unique_ptr<KoreanNameComponentJamo>, 3> owned_;
  std::array<KoreanNameComponentJamo*, 3> jamo_{};
  unsigned jamoCount_ = 0;
};

} // namespace QDNM

#endif
