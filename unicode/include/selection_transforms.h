// Transforms that drop characters: FilterTransform keeps what its test
// rejects (without a test, nothing), SelectTransform what its test accepts
// (without a test, everything).
#ifndef QD_UNICODE_SELECTION_TRANSFORMS_H
#define QD_UNICODE_SELECTION_TRANSFORMS_H

#include "qd_unicode_export.h"
#include "unicode_transform.h"

class QD_UNICODE_EXPORT FilterTransform : public UnicodeTransform {
 public:
  FilterTransform(Char16Source& source, const CharacterTest* test);
  FilterTransform(Char32Source& source, const CharacterTest* test);
  bool FillBuffer() override;

 private:
  const unsigned int* Consume(const unsigned int* begin, const unsigned int* end,
                              unsigned int*& out, const unsigned int* stop) override;
};

class QD_UNICODE_EXPORT SelectTransform : public UnicodeTransform {
 public:
  SelectTransform(Char16Source& source, const CharacterTest* test);
  SelectTransform(Char32Source& source, const CharacterTest* test);
  bool FillBuffer() override;

 private:
  const unsigned int* Consume(const unsigned int* begin, const unsigned int* end,
                              unsigned int*& out, const unsigned int* stop) override;
};

#endif
