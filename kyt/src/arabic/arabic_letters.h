// The Arabic letters and classes for the letter engines, which name them
// as ar::kAlef, ar::IsSunLetter and so on. The names and classes themselves
// are the utilities' (qd_arabic_letters.h), shared with the name matcher.
#ifndef KYT_ARABIC_ARABIC_LETTERS_H
#define KYT_ARABIC_ARABIC_LETTERS_H

#include "qd_arabic_letters.h"

namespace qd {
namespace kyt {
namespace internal {
namespace ar {

using namespace ::qd::arabic;

} // namespace ar
} // namespace internal
} // namespace kyt
} // namespace qd

#endif
