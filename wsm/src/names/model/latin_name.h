// A Latin-script name with its canonical form: an 8-bit, lower-case text
// without diacritics, with tabs and line ends as spaces, runs of spaces
// shrunk to one and no trailing space, which the Latin matchers compare.
#ifndef QD_WSM_NAMES_MODEL_LATIN_NAME_H
#define QD_WSM_NAMES_MODEL_LATIN_NAME_H

#include "names/model/name_impl.h"

#include <string>

namespace QDNM {

class LatinName : public NameImpl {
 public:
  // Derives the canonical form of the full input text at once.
  explicit LatinName(const qd_ustring& text);
  ~LatinName() override;

  int GetImplType() const override { return 2; }

  // Zero-terminated; one byte per kept unit.
  const char* Canonical() const { return m_canonical.c_str(); }
  unsigned CanonicalLength() const { return static_cast<unsigned>(m_canonical.size()); }

  static unsigned GuessCanonicalSpaceRequirements(const qd_ustring& text) {
    return static_cast<unsigned>(text.size() + 1);
  }
  // The canonical form of a text. A unit that would give the byte 0 (any
  // unit whose low 8 bits are 0, such as U+0400 or U+4E00) gives '?', so
  // the zero-terminated form is never cut short.
  static std::string DeriveCanonical(const qd_ustring& text);

 private:
  std::string m_canonical;
};

} // namespace QDNM

#endif
