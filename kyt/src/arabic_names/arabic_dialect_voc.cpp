// The dialect vocalising translator: the diacritisation service's
// candidates become the results, each of confidence 1/n; a name it cannot
// vocalise comes back as it was, with confidence 0 when the vocalising step
// ran and 1 when it did not.
#include "arabic_names/arabic_dialect_voc.h"

#include "arabic/arab_singleton.h"
#include "arabic/arabic_script_transliterator.h"
#include "framework/registry.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

// Options 391 is 0x187, so bits 0x1 and 0x80 are set and 0x8 is clear: a translator with that
// value vocalises and infers but keeps the vowel marks the name came with.
constexpr unsigned kVocalise = 0x1;
constexpr unsigned kStripVowels = 0x8;
constexpr unsigned kInfer = 0x80;
constexpr int kVocalisedScheme = 199;

} // namespace

qd_ustring ArabicDialectVoc::preTranslateProcess(const unsigned short* name) const {
  return ArabicScriptTransliterator::persianLetterForms(BaseTranslator::preTranslateProcess(name),
                                                        GetSourceDomain().getLanguage());
}

// The name is prepared, stripped of vowels if asked, then offered to the diacritisation service;
// when that adds nothing an echo stands in, so at least one result is appended before
// postTranslateProcess gets the list.
void ArabicDialectVoc::TranslateName(
    const unsigned short* name, unsigned entityType, unsigned, unsigned capacity,
    std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  const unsigned options = GetOptions();
  qd_ustring text = preTranslateProcess(name);
  if ((options & kStripVowels) != 0) text = ArabSingleton::stripVowels(text);

  // The caller's vector may already hold results, so the echo below depends on growth, not on
  // emptiness.
  const size_t before = results.size();
  double echoConfidence = 1.0;
  if ((options & kVocalise) != 0 && (GetTargetDomain().getLanguage() == QD_LANGUAGE_URDU ||
                                     GetTargetDomain().getXlitScheme() == kVocalisedScheme)) {
    std::vector<ImprovedResult> candidates;
    ArabSingleton::GetTheSingleton()->DiacritizeName(GetSourceDomain().getLanguage(), text,
                                                     entityType, capacity, candidates,
                                                     (options & kInfer) != 0);
    // Four candidates get 0.25 each; with none, the zero only avoids the division, as the loop
    // does not run.
    const double share = candidates.empty() ? 0.0 : 1.0 / static_cast<double>(candidates.size());
    for (const ImprovedResult& candidate : candidates) {
      auto result = std::make_unique<TranslatorResult>(candidate.text, share, candidate.text, 0.0);
      result->setUnknownIndices(candidate.offsets.data(), candidate.offsets.size());
      results.push_back(std::move(result));
    }
    // Matters only when no candidate was appended.
    echoConfidence = 0.0;
  }
  if (results.size() == before) {
    // The stripped echo also carries the letter changes of preTranslateProcess, while the
    // unstripped one is the caller's text untouched.
    const qd_ustring echo = (options & kStripVowels) != 0 ? text : qd_ustring(name);
    const qd_ustring improved = (options & kVocalise) != 0 ? echo : qd_ustring();
    results.push_back(std::make_unique<TranslatorResult>(echo, echoConfidence, improved, 0.0));
  }
  postTranslateProcess(results);
}

ArabicDialectVocFactory::~ArabicDialectVocFactory() {
  Singleton::GetTheSingleton()->UnregisterFactory(this);
}

qd::kyt::Translator* ArabicDialectVocFactory::CreateTranslator(
    const qd::kyt::TranslationPair& pair) {
  return new ArabicDialectVoc(pair.GetSourceDomain(), pair.GetTargetDomain());
}

// Built on the first call and destroyed at program exit, when its destructor unregisters it.
ArabicDialectVocFactory& TheArabicDialectVocFactory() {
  static ArabicDialectVocFactory factory;
  return factory;
}

} // namespace internal
} // namespace kyt
} // namespace qd
