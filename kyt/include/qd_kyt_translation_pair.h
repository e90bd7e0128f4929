// A translation pair: the source and target text domains of a translation,
// with a list of languages of origin. The registry keys its language
// factories by the two domains only; the list tells which languages of
// origin a registered pair serves, or carries a caller's request.
#ifndef QD_KYT_TRANSLATION_PAIR_H
#define QD_KYT_TRANSLATION_PAIR_H

#include "qd_kyt_export.h"
#include "qd_text_domain.h"

#include <vector>

namespace qd {
namespace kyt {

class QD_KYT_EXPORT TranslationPair {
 public:
  // Both domains Zyyy, unknown language, native; no languages.
  TranslationPair();
  // The first count ids of languages (none when count is 0; languages may
  // then be null).
  TranslationPair(const QD_Text_Domain& source, const QD_Text_Domain& target,
                  const unsigned* languages, unsigned count);

  const QD_Text_Domain& GetSourceDomain() const { return source_; }
  const QD_Text_Domain& GetTargetDomain() const { return target_; }
  const std::vector<unsigned>& GetLanguagesOfOrigin() const { return languages_; }

  // The registry's key order: source domain, then target domain; the
  // languages take no part.
  bool operator<(const TranslationPair& other) const;
  // Equal source and target domains, whatever the languages.
  bool SameDomains(const TranslationPair& other) const;

 private:
  QD_Text_Domain source_;
  QD_Text_Domain target_;
  std::vector<unsigned> languages_;
};

} // namespace kyt
} // namespace qd

#endif
