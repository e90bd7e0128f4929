/*
 * Builds Hangul letter and syllable components and copies them deeply. Constructing one from a
 * character looks up its generator in the shared factory and stores the character as the
 * component's text. Copies share the generator pointer, but a copied syllable gets jamo of its
 * own, since each syllable deletes the ones it holds.
 */
#include "names/model/korean_name_component.h"

#include "qd_nm_util.h"

namespace QDNM {

KoreanNameComponentJamo::KoreanNameComponentJamo(unsigned short letter)
    : generator_(KoreanVariantGeneratorFactory::getInstance()->getKVG(letter)) {
  SetString(qd_ustring(1, letter));
}

KoreanNameComponentJamo* KoreanNameComponentJamo::Copy() const {
  auto copy = std::make_unique<KoreanNameComponentJamo>();
  CopyMembers(copy.get());
  return copy.release();
}

void KoreanNameComponentJamo::CopyMembers(KoreanNameComponentJamo* out) const {
  if (out == nullptr) ThrowAssert("out != NULL", "nm_korean_name_component_jamo", 38);
  NameComponentImpl::CopyMembers(out);
  // Only the pointer is copied; the component does not own the generator.
  out->generator_ = generator_;
}

KoreanNameComponentEumjeol::KoreanNameComponentEumjeol() = default;

KoreanNameComponentEumjeol::KoreanNameComponentEumjeol(unsigned short syllable)
    : generator_(KoreanVariantGeneratorFactory::getInstance()->getKVG(syllable)) {
  SetString(qd_ustring(1, syllable));
}

KoreanNameComponentEumjeol::~KoreanNameComponentEumjeol() = default;

KoreanNameComponentEumjeol* KoreanNameComponentEumjeol::Copy() const {
  auto copy = std::make_unique<KoreanNameComponentEumjeol>();
  CopyMembers(copy.get());
  return copy.release();
}

void KoreanNameComponentEumjeol::CopyMembers(KoreanNameComponentEumjeol* out) const {
  if (out == nullptr) ThrowAssert("out != NULL", "nm_korean_name_component_eumjeol", 44);
  NameComponentImpl::CopyMembers(out);
  // The jamo are appended to whatever out already holds, so out should start empty or the surplus
  // beyond three is lost.
  for (unsigned i = 0; i < jamoCount_; ++i) {
    if (jamo_[i] == nullptr) ThrowAssert("jamo[i] != NULL", "nm_korean_name_component_eumjeol", 47);
    out->addJamo(jamo_[i]->Copy());
  }
  out->generator_ = generator_;
}

void KoreanNameComponentEumjeol::addJamo(KoreanNameComponentJamo* j) {
  if (j == nullptr) ThrowAssert("j!=NULL", "nm_korean_name_component_eumjeol", 58);
  // Ownership is taken before the capacity test, so the early return deletes the surplus jamo.
  std::unique_ptr<KoreanNameComponentJamo> owned(j);
  if (jamoCount_ == jamo_.size()) return; // dropped
  // The plain pointer is recorded before the move, after which owned is null. Both arrays use the
  // same index, which keeps them in step.
  jamo_[jamoCount_] = owned.get();
  owned_[jamoCount_++] = std::move(owned);
}

} // namespace QDNM
