// The Latin spellings under which a name written in Arabic script may be
// written, for Arabic, Pushto, Persian, Urdu, Dari and Western Farsi: a
// generator counts or lists them; the factory picks the generator by script
// and language.
#ifndef QD_NM_VARIANT_GENERATOR_H
#define QD_NM_VARIANT_GENERATOR_H

#include "qd_language_names.h"
#include "qd_wsm_export.h"

namespace QDNM {

// The caller's callback: Produce is called once per spelling.
class QD_WSM_EXPORT VariantProducer {
 public:
  virtual void Produce(const unsigned short* text, int length) = 0;
  virtual ~VariantProducer();
};

class QD_WSM_EXPORT VariantGenerator {
 public:
  // The number of spellings of the zero-terminated text.
  virtual int CountVariants(const unsigned short* text) = 0;
  // Hands each spelling to the producer; returns 0. Exceptions of the
  // producer pass through.
  virtual int ProduceVariants(const unsigned short* text, VariantProducer& producer) = 0;
  virtual ~VariantGenerator();
};

class QD_WSM_EXPORT VariantGeneratorFactory {
 public:
  // A new generator, owned by the caller. Arabic only with the Arab
  // script; the unknown language stands for Arabic; Pushto, Persian, Urdu,
  // Dari and Western Farsi with any script. Any other language throws
  // VariantGeneratorFactoryException.
  static VariantGenerator* Create(QD_ISO15924_Code_enum script, QD_LanguageID_enum language);
};

} // namespace QDNM

#endif
