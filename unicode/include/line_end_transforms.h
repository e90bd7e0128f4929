// Line-end transforms: every line end (CR, LF, CR LF, U+0085, U+2028,
// U+2029) becomes one chosen line end. A LF straight after a CR belongs to
// it, also when the two arrive in different refills. The test is not used.
#ifndef QD_UNICODE_LINE_END_TRANSFORMS_H
#define QD_UNICODE_LINE_END_TRANSFORMS_H

#include "qd_unicode_export.h"
#include "unicode_transform.h"

// What the six share: the previous code point read, and the line end that
// replaces each one found.
class QD_UNICODE_EXPORT LineEndTransform : public UnicodeTransform {
 public:
  bool FillBuffer() override;

 protected:
  // The replacement is one or two code points (second 0 for one).
  LineEndTransform(Char16Source& source, const CharacterTest* test, unsigned int first,
                   unsigned int second);
  LineEndTransform(Char32Source& source, const CharacterTest* test, unsigned int first,
                   unsigned int second);

 private:
  const unsigned int* Consume(const unsigned int* begin, const unsigned int* end,
                              unsigned int*& out, const unsigned int* stop) override;

  unsigned int previous_ = 0;
  unsigned int first_;
  unsigned int second_;
};

// U+0085 NEXT LINE, the EBCDIC new line.
class QD_UNICODE_EXPORT ToEBCDICNewLineTransform : public LineEndTransform {
 public:
  ToEBCDICNewLineTransform(Char16Source& source, const CharacterTest* test);
  ToEBCDICNewLineTransform(Char32Source& source, const CharacterTest* test);
};

// U+2028 LINE SEPARATOR.
class QD_UNICODE_EXPORT ToLineSeparatorTransform : public LineEndTransform {
 public:
  ToLineSeparatorTransform(Char16Source& source, const CharacterTest* test);
  ToLineSeparatorTransform(Char32Source& source, const CharacterTest* test);
};

// U+2029 PARAGRAPH SEPARATOR.
class QD_UNICODE_EXPORT ToParagraphSeparatorTransform : public LineEndTransform {
 public:
  ToParagraphSeparatorTransform(Char16Source& source, const CharacterTest* test);
  ToParagraphSeparatorTransform(Char32Source& source, const CharacterTest* test);
};

class QD_UNICODE_EXPORT ToLFTransform : public LineEndTransform {
 public:
  ToLFTransform(Char16Source& source, const CharacterTest* test);
  ToLFTransform(Char32Source& source, const CharacterTest* test);
};

class QD_UNICODE_EXPORT ToCRTransform : public LineEndTransform {
 public:
  ToCRTransform(Char16Source& source, const CharacterTest* test);
  ToCRTransform(Char32Source& source, const CharacterTest* test);
};

class QD_UNICODE_EXPORT ToCRLFTransform : public LineEndTransform {
 public:
  ToCRLFTransform(Char16Source& source, const CharacterTest* test);
  ToCRLFTransform(Char32Source& source, const CharacterTest* test);
};

#endif
