// The deity name. Written without marks it would read letter by letter;
// the preprocessor replaces it by its vocalised spelling, or, when joining
// is on and an Arabic word stands before it, joins it to that word with a
// vowel before the doubled lam, so that Abd Allah reads as one name.
#include "arabic/arabic_letters.h"
#include "arabic/source_rewrites.h"

namespace qd {
namespace kyt {
namespace internal {

using namespace ar;

const uint16_t DeityName1[7] = {kAlef, kFatha, kLam, kShadda, kFatha, kAlef, kHeh};

ArtransDeityPreprocessor::ArtransDeityPreprocessor(const uint16_t* text, size_t length, bool join,
                                                   uint16_t vowel)
    : join_(join), vowel_(vowel), text_(text, text + length) {}

bool ArtransDeityPreprocessor::FindDeity(const uint16_t* text, size_t length, size_t from) {
  for (size_t i = from; i < length && length - i > 3; ++i) {
    const uint16_t u = text[i];
    if (u != kAlef && u != kAlefHamzaAbove && u != kWasla) continue;
    size_t k = i + 1;
    auto optional = [&](uint16_t mark) {
      if (k < length && text[k] == mark) ++k;
    };
    optional(kFatha);
    if (k + 1 >= length || text[k] != kLam || text[k + 1] != kLam) continue;
    k += 2;
    optional(kShadda);
    optional(kFatha);
    optional(kSuperscriptAlef);
    if (k >= length || text[k] != kHeh) continue;
    start_ = i;
    end_ = k + 1;
    return true;
  }
  return false;
}

void ArtransDeityPreprocessor::ProcessOneDeity() {
  if (join_) {
    // Look back over blanks, tabs and vowel marks; a line break stops.
    size_t q = start_;
    while (q > 0) {
      const uint16_t u = text_[q - 1];
      if (u == ' ' || u == '\t' || IsShortVowel(u) || u == kSukun) {
        --q;
      } else {
        break;
      }
    }
    if (q > 0 && text_[q - 1] == kHamza) --q;
    if (q > 0 && IsLetter(text_[q - 1])) {
      const size_t letter = q - 1;
      uint16_t& u = text_[letter];
      if (u == kTehMarbuta) u = kTeh;
      if (u == kAlefMaksura) u = kAlef;
      uint16_t joined[7];
      size_t n = 0;
      if (u == kYeh) joined[n++] = kShadda;
      if (u != kAlef) joined[n++] = vowel_;
      for (size_t k = 2; k < 7; ++k) joined[n++] = DeityName1[k];
      text_.replace(letter + 1, end_ - (letter + 1), joined, n);
      end_ = letter + 1 + n;
      return;
    }
  }
  text_.replace(start_, end_ - start_, DeityName1, 7);
  end_ = start_ + 7;
}

void ArtransDeityPreprocessor::ProcessAll() {
  size_t from = 0;
  while (FindDeity(text_.data(), text_.size(), from)) {
    const size_t found = start_;
    ProcessOneDeity();
    from = found + 1;
  }
}

} // namespace internal
} // namespace kyt
} // namespace qd
