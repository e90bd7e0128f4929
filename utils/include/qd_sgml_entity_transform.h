// Replaces SGML/HTML character references in UTF-16 text by the characters
// they stand for: the named references of HTML 4.01 ("&eacute;"), decimal
// ("&#233;") and hexadecimal ("&#xE9;", lower-case x) references up to
// U+FFFF. Anything that is not a complete, known reference is copied as it
// stands, so the transform never fails.
#ifndef QD_SGML_ENTITY_TRANSFORM_H
#define QD_SGML_ENTITY_TRANSFORM_H

#include "qd_utils_export.h"

class QD_UTILS_EXPORT SGML_Entity_Transform {
 public:
  // Writes the transformed `text` (`length` units) into the buffer *output,
  // which must hold `length` units (the output is never longer), and stores
  // the number of units written in *outputLength. The buffer pointer itself
  // is not advanced and no terminator is written.
  static void SGMLEntityTransform(const unsigned short* text, unsigned int length,
                                  unsigned short** output, unsigned int* outputLength);
};

#endif
