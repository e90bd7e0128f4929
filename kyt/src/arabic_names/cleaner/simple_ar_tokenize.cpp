/*
 * Cuts a text into alternating runs of Arabic letters and other characters, and derives the
 * cleaner's token list from those runs. SplitAtArabicWords keeps every character by offset, while
 * simple_ar_tokenize keeps the words and reduces what stands before them to an empty marker.
 */
#include "arabic_names/cleaner/simple_ar_tokenize.h"

namespace QD_VORLIX {

// A row holds at most three letters, since the fourth place is needed for the terminating zero.
const unsigned short DontWantTheseResidues[5][4] = {{0x0627, 0x0648, 0x064A, 0},
                                                    {0x0627, 0x0648, 0x0649, 0},
                                                    {0x0627, 0x0646, 0, 0},
                                                    {0x0627, 0x0646, 0x064A, 0},
                                                    {0x064A, 0x0627, 0x0646, 0}};

bool IsArabicLetter(unsigned short unit) {
  return unit >= 0x0620 && unit <= 0x06D5 && !(unit >= 0x0660 && unit <= 0x066F);
}

std::vector<TextPiece> SplitAtArabicWords(const qd_ustring& text) {
  std::vector<TextPiece> pieces;
  size_t i = 0;
  while (i < text.size()) {
    const bool word = IsArabicLetter(text[i]);
    size_t end = i + 1;
    while (end < text.size() && IsArabicLetter(text[end]) == word) {
      ++end;
    }
    pieces.push_back({i, end - i, word});
    i = end;
  }
  return pieces;
}

void simple_ar_tokenize(const qd_ustring& text, std::vector<qd_ustring>& tokens,
                        std::vector<bool>& isWord) {
  const std::vector<TextPiece> pieces = SplitAtArabicWords(text);
  for (size_t k = 0; k < pieces.size(); ++k) {
    if (!pieces[k].isWord) {
      continue;
    }
    // Runs alternate, so a word at k > 0 always follows a separator. A text of word, space, word,
    // full stop gives the flags true, false, true: the trailing run leaves no token.
    if (k > 0) {
      tokens.emplace_back();
      isWord.push_back(false);
    }
    tokens.push_back(text.substr(pieces[k].start, pieces[k].length));
    isWord.push_back(true);
  }
}

bool ForeignNameP(const QD_UTIL::GenCString<unsigned short, qd_us_char_traits>& gloss) {
  return gloss.find(static_cast<unsigned short>('|')) != gloss.npos &&
         gloss.find(static_cast<unsigned short>('@')) != gloss.npos;
}

} // namespace QD_VORLIX
