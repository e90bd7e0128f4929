// The analyzers' shared language-support base: the cost comparison a
// segmenter breaks ties with, and the framework's separator test.
#ifndef QD_LANGUAGE_SUPPORT_H
#define QD_LANGUAGE_SUPPORT_H

#include "qd_wsm_export.h"

class QD_WSM_EXPORT QD_LanguageSupport {
 public:
  // Abstract: a language support derives from it.
  virtual ~QD_LanguageSupport() = 0;

  // True exactly when the two costs are equal.
  virtual bool CostAlmostTheSame(unsigned a, unsigned b) const;

  // True for TAB, LF, CR, SPACE, U+0085, U+00A0, the middle dots U+00B7 and
  // U+30FB, U+2028 and U+3000; false for every other unit (U+000B, U+000C,
  // U+2029 and U+FEFF included).
  static bool IsSeparator(unsigned short c);
};

#endif
