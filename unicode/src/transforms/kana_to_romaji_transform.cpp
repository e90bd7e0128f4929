// Kana to romaji, one kana at a time with three pieces of state: the held
// last letter of the previous syllable, a pending small tsu, and whether
// the previous syllable was shi/chi ('h') or ji ('j'), after which small
// ya, yu, yo write no 'y' (sha, ja).
#include "kana_to_romaji_transform.h"

#include "transforms/romaji_tables.h"

using qd::unicode::internal::gHebonRomajiTable;
using qd::unicode::internal::gKunreiRomajiTable;

namespace {

const unsigned int kSmallTsu = 0x30C3;
const unsigned int kLongMark = 0x30FC;

// The hiragana letters U+3041 to U+3096 lie 0x60 below their katakana. The
// marks and iteration marks after them (U+3099 to U+309F) have katakana of
// other meanings at the same distance (U+309C, the semi-voiced mark, would
// become the long mark), so they are not folded.
unsigned int Folded(unsigned int c) { return c >= 0x3041 && c <= 0x3096 ? c + 0x60 : c; }

} // namespace

KanaToRomajiTransform::KanaToRomajiTransform(Char16Source& source, const CharacterTest* test,
                                             bool hepburn)
    : UnicodeTransform(source, test), table_(hepburn ? gHebonRomajiTable : gKunreiRomajiTable) {}

KanaToRomajiTransform::KanaToRomajiTransform(Char32Source& source, const CharacterTest* test,
                                             bool hepburn)
    : UnicodeTransform(source, test), table_(hepburn ? gHebonRomajiTable : gKunreiRomajiTable) {}

// Five positions stay free: one character writes at most four.
bool KanaToRomajiTransform::FillBuffer() { return Refill(kBufferSize - 5); }

const unsigned int* KanaToRomajiTransform::Consume(const unsigned int* p, const unsigned int* end,
                                                   unsigned int*& out, const unsigned int* stop) {
  for (; p < end && out < stop; ++p) Romanise(*p, out);
  return p;
}

void KanaToRomajiTransform::Romanise(unsigned int ch, unsigned int*& out) {
  const auto flushHeld = [&] {
    if (held_ != 0) *out++ = held_;
    held_ = 0;
  };
  if (!Selected(ch)) {
    context_ = 0;
    if (sokuon_ != 0) *out++ = kSmallTsu;
    sokuon_ = 0;
    flushHeld();
    *out++ = ch;
    return;
  }
  const unsigned int k = Folded(ch);
  switch (k) {
  case kLongMark:
    if (held_ != 0) {
      *out++ = held_;
      *out++ = held_;
      held_ = 0;
    } else {
      *out++ = kLongMark;
    }
    context_ = 0;
    return;
  case 0x30E3: // small ya, yu, yo
  case 0x30E5:
  case 0x30E7:
    if (context_ != 'h' && context_ != 'j') *out++ = 'y';
    held_ = k == 0x30E3 ? 'a' : k == 0x30E5 ? 'u' : 'o';
    context_ = 0;
    return;
  case 0x30A1: // small a, i, e, o
  case 0x30A3:
  case 0x30A7:
  case 0x30A9:
    if (held_ != 0 && held_ != 'u') *out++ = held_;
    held_ = k == 0x30A1 ? 'a' : k == 0x30A3 ? 'i' : k == 0x30A7 ? 'e' : 'o';
    context_ = 0;
    return;
  case kSmallTsu:
    flushHeld();
    if (sokuon_ != 0) *out++ = kSmallTsu;
    sokuon_ = kSmallTsu;
    context_ = 0;
    return;
  default: break;
  }
  context_ = 0;
  flushHeld();
  const char* s = k >= 0x30A0 && k <= 0x30FF ? table_[k - 0x30A0] : nullptr;
  if (s == nullptr) {
    if (sokuon_ != 0) *out++ = kSmallTsu;
    sokuon_ = 0;
    *out++ = k;
    return;
  }
  if (sokuon_ != 0) *out++ = static_cast<unsigned char>(s[0]); // the doubled consonant
  sokuon_ = 0;
  const char* last = s;
  while (last[1] != '\0') *out++ = static_cast<unsigned char>(*last++);
  held_ = static_cast<unsigned char>(*last);
  if (s[1] == 'h')
    context_ = 'h';
  else if (s[0] == 'j')
    context_ = 'j';
}

// The held letter is written; a small tsu at the very end writes nothing.
void KanaToRomajiTransform::AtEnd(unsigned int*& out) {
  if (held_ != 0) *out++ = held_;
  held_ = 0;
}

KanaToHebonRomajiTransform::KanaToHebonRomajiTransform(Char16Source& source,
                                                       const CharacterTest* test)
    : KanaToRomajiTransform(source, test, true) {}
KanaToHebonRomajiTransform::KanaToHebonRomajiTransform(Char32Source& source,
                                                       const CharacterTest* test)
    : KanaToRomajiTransform(source, test, true) {}
KanaToKunreiRomajiTransform::KanaToKunreiRomajiTransform(Char16Source& source,
                                                         const CharacterTest* test)
    : KanaToRomajiTransform(source, test, false) {}
KanaToKunreiRomajiTransform::KanaToKunreiRomajiTransform(Char32Source& source,
                                                         const CharacterTest* test)
    : KanaToRomajiTransform(source, test, false) {}
