// A translator between two text domains, made by a factory handle
// (qd_kyt_translator_factory.h).
//
//   qd::kyt::TranslatorResult* results[5];
//   unsigned n = translator->TranslateName(name, entityType, 0, 5, results);
//   ... use results[0..n), then delete each ...
//
// Results come ranked by overall confidence, highest first; those below the
// minimum confidence are dropped. A name with no character of the source
// script comes back unchanged with confidence 0.
#ifndef QD_KYT_TRANSLATOR_H
#define QD_KYT_TRANSLATOR_H

#include "qd_kyt_export.h"
#include "qd_kyt_translator_result.h"
#include "qd_text_domain.h"

#include <cstddef>

namespace qd {
namespace kyt {

class QD_KYT_EXPORT Translator {
 public:
  // The name is NUL-terminated UTF-16; languageOfOrigin a language id (0
  // unknown). Writes at most capacity results, owned by the caller, and
  // returns how many.
  virtual unsigned TranslateName(const unsigned short* name, unsigned entityType,
                                 unsigned languageOfOrigin, unsigned capacity,
                                 TranslatorResult** results) const = 0;
  // With field information: one field type per span of the name, the
  // spans as offsets read in pairs, offsetCount offsets.
  virtual unsigned TranslateName(const unsigned short* name, unsigned entityType,
                                 unsigned languageOfOrigin, unsigned capacity,
                                 TranslatorResult** results, const unsigned* fieldTypes,
                                 const size_t* fieldTypeOffsets, size_t offsetCount) const = 0;
  virtual QD_Text_Domain GetSourceDomain() const = 0;
  virtual QD_Text_Domain GetTargetDomain() const = 0;
  virtual unsigned GetOptions() const = 0;
  virtual bool SetOptions(unsigned options) = 0;
  virtual double GetMinimumConfidence() const = 0;
  virtual void SetMinimumConfidence(double confidence) = 0;
  virtual double GetGmThreshold() const = 0;
  virtual void SetGmThreshold(double threshold) = 0;
  virtual ~Translator();

 protected:
  Translator() = default;
  Translator(const Translator&) = default;
  Translator& operator=(const Translator&) = default;
};

} // namespace kyt
} // namespace qd

#endif
