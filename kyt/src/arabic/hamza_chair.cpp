#include "arabic/hamza_chair.h"

#include "arabic/arabic_letters.h"

namespace qd {
namespace kyt {
namespace internal {

using namespace ar;

namespace {

// Rows by the preceding vowel, columns by the hamza's own vowel (fatha,
// damma, kasra).
constexpr uint16_t HamzMtx[3][3] = {
    {kAlefHamzaAbove, kWawHamza, kYehHamza},
    {kWawHamza, kWawHamza, kYehHamza},
    {kYehHamza, kYehHamza, kYehHamza},
};

// The long-vowel letter of a short vowel.
constexpr uint16_t GlideConsonant(uint16_t vowel) {
  return vowel == kFatha ? kAlef : vowel == kDamma ? kWaw : kYeh;
}

// The seat that a short vowel carries.
constexpr uint16_t SeatOf(uint16_t vowel) {
  return vowel == kFatha ? kAlefHamzaAbove : vowel == kDamma ? kWawHamza : kYehHamza;
}

} // namespace

uint16_t HamzaChair(const uint16_t* wordStart, const uint16_t* hamza, const uint16_t* end,
                    bool* fused) {
  if (fused != nullptr) *fused = false;
  // A hamza outside the word cannot be read: no seat.
  if (wordStart == nullptr || hamza == nullptr || end == nullptr || hamza < wordStart ||
      hamza >= end)
    return 0;
  // The unit k places from the hamza, 0 outside the word; indices rather
  // than pointers, so that nothing outside the word is even pointed at.
  auto offset = [&](long k) -> uint16_t {
    const long index = (hamza - wordStart) + k;
    if (index < 0 || index >= end - wordStart) return 0;
    return wordStart[index];
  };

  // Following context: the own mark, after a shadda.
  long f = 1;
  if (offset(f) == kShadda) ++f;
  const uint16_t x1 = offset(f), x2 = offset(f + 1), x3 = offset(f + 2);
  uint16_t own = 0;
  bool tanwin_pair = false; // alef + fathatan or fathatan + alef
  if (IsShortVowel(x1)) {
    own = x1;
  } else if (IsTanwin(x1)) {
    own = static_cast<uint16_t>(x1 + (kFatha - kFathatan));
    tanwin_pair = x1 == kFathatan && x2 == kAlef;
  } else if (x1 == kAlef && x2 == kFathatan) {
    own = kFatha;
    tanwin_pair = true;
  }
  const bool nothing_after = !IsArabicUnit(x1);

  // Preceding context.
  const bool at_start = hamza == wordStart;
  const uint16_t p1 = at_start ? kSukun : offset(-1);
  const uint16_t p2 = offset(-2), p3 = offset(-3);
  bool long_vowel = false;
  uint16_t prev = p1;
  if (!at_start && p1 == kSukun && IsShortVowel(p3) && p2 == GlideConsonant(p3)) {
    long_vowel = true;
    prev = p3;
  } else if (!at_start && IsShortVowel(p2) && p1 == GlideConsonant(p2)) {
    long_vowel = true;
    prev = p2;
  } else if (p1 == kAlefMadda || (p1 == kFatha && p2 == kAlef)) {
    long_vowel = true;
    prev = kFatha;
  }

  // Word end.
  if (own != 0 || x1 == kSukun || nothing_after) {
    const bool ends = nothing_after || !IsArabicUnit(tanwin_pair ? x3 : x2);
    if (ends) {
      if (long_vowel) return kHamza;
      return IsShortVowel(prev) ? SeatOf(prev) : kHamza;
    }
  }
  // Fusion with a following fatha and alef.
  if ((!IsShortVowel(p1) || (p1 == kFatha && !long_vowel)) && x1 == kFatha && x2 == kAlef) {
    if (fused != nullptr) *fused = true;
    return kAlefMadda;
  }
  // After a long a.
  if (prev == kFatha && long_vowel && IsShortVowel(x1) && (x2 == kAlef || x1 == kFatha))
    return kHamza;

  if (x1 == kSukun || nothing_after)
    own = kFatha;
  else if (own == 0)
    return *hamza; // a letter follows the hamza directly
  if (!IsShortVowel(prev)) prev = kFatha;

  if (own == kKasra && x2 == kYeh) return kYehHamza;
  if (((x2 == own || x2 == GlideConsonant(own)) && !IsArabicUnit(x3)) ||
      (prev == kDamma && long_vowel))
    return kHamza;
  return HamzMtx[prev - kFatha][own - kFatha];
}

} // namespace internal
} // namespace kyt
} // namespace qd
