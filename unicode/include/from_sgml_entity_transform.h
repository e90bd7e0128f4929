// Decoding of character references: a transform that replaces "&name;" (the
// 252 character entity references of HTML 4.01, matched case-sensitively)
// and "&#digits;" / "&#xhex;" by the characters they name; everything else,
// and any reference it cannot decode, passes through as the text it was.
// Only ';' or a further '&' ends a reference; one that is still open when
// the source ends, or longer than 32 code points, is left as text. A
// numeric reference decodes only to a character of the BMP other than NUL
// and the surrogates.
//
//   StringChar16Source text(u"a&amp;b");
//   FromSGMLEntityTransform decoded(text);   // offers a & b
#ifndef QD_UNICODE_FROM_SGML_ENTITY_TRANSFORM_H
#define QD_UNICODE_FROM_SGML_ENTITY_TRANSFORM_H

#include "qd_unicode_export.h"
#include "unicode_transform.h"

class QD_UNICODE_EXPORT FromSGMLEntityTransform : public UnicodeNoTestTransform {
 public:
  explicit FromSGMLEntityTransform(Char16Source& source);
  explicit FromSGMLEntityTransform(Char32Source& source);

  bool FillBuffer() override;

  // Decodes the reference [first, last), which begins with '&' and does not
  // hold the ';'; true with its code point on success.
  static bool decodeAmp(const unsigned int* first, const unsigned int* last, unsigned int& value);

  // The table: names (ending with a null entry) and their code points.
  static const char* const entity_names[];
  static const unsigned int entity_values[];

 private:
  static const unsigned int kEntitySize = 32;

  const unsigned int* Consume(const unsigned int* begin, const unsigned int* end,
                              unsigned int*& out, const unsigned int* stop) override;
  void AtEnd(unsigned int*& out) override;
  // Writes the reference collected so far as plain text.
  void WriteCollected(unsigned int*& out);

  unsigned int entity_[kEntitySize];
  unsigned int entityEnd_ = 0;
  int state_ = 0; // 0 reading text, 1 collecting a reference
};

#endif
