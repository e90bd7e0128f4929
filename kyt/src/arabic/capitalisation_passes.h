// The capitalisation passes of the FBIS and BGN schemes, run on the Latin
// output when the caller asks for name style (option 0x04000000): the first
// letter of each word becomes a capital, the article stays lower case or
// keeps its assimilated form, and the name particles are joined by hyphens
// (Abu-Bakr, Nur-al-Din, Salah-ad-Din).
#ifndef KYT_ARABIC_CAPITALISATION_PASSES_H
#define KYT_ARABIC_CAPITALISATION_PASSES_H

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// BGN: changes letters in place; the length stays.
void BGNCapitalise(qd_ustring& text);
// FBIS: capitalises in place, then joins the particles (izz, bin, ibn, abd,
// abu, bu, bani, banu, bint) to the next word, which shortens the text.
void FBISCapitalise(qd_ustring& text);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
