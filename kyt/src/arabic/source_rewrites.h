// Rewrites of the Arabic source that run before it is transliterated:
//  - UnDoLFK puts the marks after a lam into the order the letter engines
//    read (the vowel of a lam-alef on the lam, a sukun before a hamza seat);
//  - the deity preprocessor vocalises the name Allah, or joins it to the
//    word before it (Abd Allah -> Abdallah);
//  - the construct-state preprocessor finds the teh marbuta that reads as t
//    (before a vowel mark, or before the words al-islam and al-din).
#ifndef KYT_ARABIC_SOURCE_REWRITES_H
#define KYT_ARABIC_SOURCE_REWRITES_H

#include <cstddef>
#include <cstdint>

#include "qd_gencstring.h"

namespace qd {
namespace kyt {
namespace internal {

// Rewrites the lam-alef marks in [start, end) of `text` (end -1: the
// string's size); returns whether anything changed.
bool UnDoLFK(QD_UTIL::GenCStringU16& text, int start, int end);

// The vocalised deity name: alef, fatha, lam, shadda, fatha, alef, heh. Its
// last five units are the form joined to a word before it.
extern const uint16_t DeityName1[7];

class ArtransDeityPreprocessor {
 public:
  // `join`: join a deity name to an Arabic word before it; `vowel`: the
  // vowel inserted before the joined name (fatha, or damma for BGN).
  ArtransDeityPreprocessor(const uint16_t* text, size_t length, bool join, uint16_t vowel);

  // Finds the next occurrence at or after `from` in `text` (length units):
  // alef, alef-hamza-above or wasla, an optional fatha, two lams, optional
  // shadda, fatha and superscript alef, and heh. Records its start and end.
  bool FindDeity(const uint16_t* text, size_t length, size_t from);
  // Rewrites the working text at the occurrence found last.
  void ProcessOneDeity();
  // Every occurrence in turn, each search one unit after the previous one.
  void ProcessAll();

  const QD_UTIL::GenCStringU16& Text() const { return text_; }
  size_t Start() const { return start_; }
  size_t End() const { return end_; }

 private:
  bool join_;
  uint16_t vowel_;
  QD_UTIL::GenCStringU16 text_;
  size_t start_ = 0;
  size_t end_ = 0;
};

class MarbutaConstructPreprocessor {
 public:
  // The next teh marbuta at or after `from` that reads as t: one followed
  // by fatha, damma or kasra, or one whose word does not begin with al-islam
  // or al-din while the next word does.
  static bool FindConvertibleMarbuta(const uint16_t* text, size_t length, size_t from,
                                     size_t* position);
  // Replaces every convertible teh marbuta of `text` by teh.
  static void ConvertAll(QD_UTIL::GenCStringU16& text);
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
