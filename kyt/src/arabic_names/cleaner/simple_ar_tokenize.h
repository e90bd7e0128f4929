// The name cleaner's view of a text: runs of Arabic letters are its words,
// everything else separates them. Also the gloss test for the dictionary's
// entries of foreign names, and the residues never accepted as a word of a
// name.
#ifndef KYT_ARABIC_NAMES_CLEANER_SIMPLE_AR_TOKENIZE_H
#define KYT_ARABIC_NAMES_CLEANER_SIMPLE_AR_TOKENIZE_H

#include <cstddef>
#include <vector>

#include "qd_gencstring.h"
#include "qd_ustring.h"

namespace QD_VORLIX {

// U+0620..U+06D5 without the digits and signs U+0660..U+066F.
bool IsArabicLetter(unsigned short unit);

// Appends each run of Arabic letters as a token flagged true, preceded by an
// empty token flagged false when other characters stand before the run.
void simple_ar_tokenize(const qd_ustring& text, std::vector<qd_ustring>& tokens,
                        std::vector<bool>& isWord);

// The text cut into pieces that join back to it: runs of Arabic letters
// (isWord) and the runs of other characters between them.
struct TextPiece {
  size_t start;
  size_t length;
  bool isWord;
};
std::vector<TextPiece> SplitAtArabicWords(const qd_ustring& text);

// True when the gloss holds both "|" and "@", in either order.
bool ForeignNameP(const QD_UTIL::GenCString<unsigned short, qd_us_char_traits>& gloss);

// Alef waw yeh, alef waw alef maksura, alef noon, alef noon yeh, yeh alef
// noon; each zero-terminated.
extern const unsigned short DontWantTheseResidues[5][4];

} // namespace QD_VORLIX

#endif
