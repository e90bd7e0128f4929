// What the generators of the library's variations share.
//
// Besides its variation's own AlreadyAppliedTo, every generator asks
// CanTakeAnotherVariation: an identifier holds at most three variations, so
// a parent that carries three already gets no variant (building one would
// throw from inside the parent's constructor); and a parent that is not
// registered (identifier Unknown, as the tests' stand-in encodings are) gets
// none either, as its variant could be neither registered nor found, and
// would outlive a parent that is often a temporary.
#ifndef QD_UNICODE_UTF_VARIANT_GENERATION_H
#define QD_UNICODE_UTF_VARIANT_GENERATION_H

#include "text_encoding.h"

namespace qd::unicode::internal {

inline bool CanTakeAnotherVariation(const TextEncoding& parent) {
  TextEncodingID id = parent.GetTextEncodingID();
  if (id == TextEncodingID::Unknown()) return false;
  int count = 0;
  for (unsigned long list = id.GetVariationIDs(); list != 0; list >>= 5) ++count;
  return count < 3;
}

// Whether a variant of parent is a form of Unicode 1.1: the parent, or the
// parent's own parent, has identifier 1. Such forms take the MIME names of
// Unicode 1.1.
inline bool IsUnicode11Form(const TextEncoding& parent) {
  const TextEncodingID unicode11 = TextEncodingID::Unicode11();
  const TextEncoding* grandparent = parent.GetParentEncoding();
  return parent.GetTextEncodingID() == unicode11 ||
         (grandparent != nullptr && grandparent->GetTextEncodingID() == unicode11);
}

} // namespace qd::unicode::internal

#endif
