// The spacing diacritics and their combining marks, both ways.
#ifndef QD_UNICODE_TRANSFORMS_DIACRITIC_FORMS_H
#define QD_UNICODE_TRANSFORMS_DIACRITIC_FORMS_H

namespace qd::unicode::internal::diacritic_forms {

// The combining mark of a spacing diacritic (U+00B4 to U+0301), else 0.
unsigned int ToCombining(unsigned int c);
// The spacing form of a combining mark (U+0301 to U+00B4), else 0. Of two
// spacing forms of one mark the first is chosen: U+0301 gives U+00B4, not
// U+0384, and U+0313 gives U+1FBD, not U+1FBF.
unsigned int ToSpacing(unsigned int c);

} // namespace qd::unicode::internal::diacritic_forms

#endif
