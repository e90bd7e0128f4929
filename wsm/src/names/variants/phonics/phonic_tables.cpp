// The letter-class tables of the phonic signatures: Latin a to z, the Arabic
// letters U+0621..U+067B (two readings: against Latin and against katakana
// patterns) and katakana U+30A1..U+30FA.
#include "names/variants/phonics/phonic_signature.h"

#include <array>

namespace QDNM {
namespace {

// Builds letter-class arrays at compile time and publishes them as PhonicTables, each a pointer to
// the classes with the inclusive unit range they cover. MakeArabic runs twice, so that one Arabic
// letter can have a different class depending on the script of the pattern it is matched against.
// A lookup subtracts the low end from the unit without a bounds check, so Contains has to hold
// before ClassOf is called.
constexpr int kArabicLow = 0x621;
constexpr int kArabicHigh = 0x67B;
constexpr int kKanaLow = 0x30A1;
constexpr int kKanaHigh = 0x30FA;

using EnglishClasses = std::array<int, 26>;
using ArabicClasses = std::array<int, kArabicHigh - kArabicLow + 1>;
using KanaClasses = std::array<int, kKanaHigh - kKanaLow + 1>;

// Indexed by letter minus 'a': h (7) and w (22) hold 8, and y (24) counts as a vowel with 0.
constexpr EnglishClasses kEnglish = {0, 1, 2, 3, 0, 1, 2, 8, 0, 2, 2, 5, 4,
                                     4, 0, 1, 2, 6, 7, 3, 0, 1, 8, 2, 0, 7};

// Both ends are inclusive and a later call overwrites an earlier one, so the order of calls
// matters. In these constexpr tables an index outside the array stops the build.
template <typename Table>
constexpr void Fill(Table& t, int low, int from, int to, int cls) {
  for (int u = from; u <= to; ++u) t[static_cast<std::size_t>(u - low)] = cls;
}

// Lam (0x644) gets 5 against Latin but 9 against katakana; 0x631 likewise gets 6 or 9.
constexpr ArabicClasses MakeArabic(bool katakana) {
  ArabicClasses t{};
  const int L = kArabicLow;
  Fill(t, L, 0x621, 0x627, 0);
  Fill(t, L, 0x628, 0x628, 1);
  Fill(t, L, 0x629, 0x629, 0);
  Fill(t, L, 0x62A, 0x62B, 3);
  Fill(t, L, 0x62C, 0x62C, katakana ? 7 : 2);
  Fill(t, L, 0x62D, 0x62D, katakana ? 10 : 0);
  Fill(t, L, 0x62E, 0x62E, katakana ? 10 : 2);
  Fill(t, L, 0x62F, 0x630, 3);
  Fill(t, L, 0x631, 0x631, katakana ? 9 : 6);
  Fill(t, L, 0x632, 0x635, 7);
  Fill(t, L, 0x636, 0x637, 3);
  Fill(t, L, 0x638, 0x638, 7);
  Fill(t, L, 0x639, 0x639, 0);
  Fill(t, L, 0x63A, 0x63A, 2);
  Fill(t, L, 0x63B, 0x63F, 11);
  Fill(t, L, 0x640, 0x640, 0);
  Fill(t, L, 0x641, 0x641, katakana ? 10 : 1);
  Fill(t, L, 0x642, 0x643, 2);
  Fill(t, L, 0x644, 0x644, katakana ? 9 : 5);
  Fill(t, L, 0x645, 0x646, 4);
  Fill(t, L, 0x647, 0x64A, 0);
  // Has to follow the range fill above, which has just set 0x647 to 0.
  if (katakana) Fill(t, L, 0x647, 0x647, 10);
  Fill(t, L, 0x64B, 0x64D, 4);
  Fill(t, L, 0x64E, 0x650, 0);
  Fill(t, L, 0x651, 0x652, 11);
  Fill(t, L, 0x653, 0x655, 0);
  Fill(t, L, 0x656, 0x66F, 11);
  Fill(t, L, 0x670, 0x678, 0);
  Fill(t, L, 0x679, 0x67A, 3);
  Fill(t, L, 0x67B, 0x67B, 1);
  return t;
}

constexpr KanaClasses MakeKana() {
  KanaClasses t{};
  const int L = kKanaLow;
  Fill(t, L, 0x30A1, 0x30AA, 0);
  Fill(t, L, 0x30AB, 0x30B4, 2);
  Fill(t, L, 0x30B5, 0x30BE, 7);
  Fill(t, L, 0x30BF, 0x30C2, 3);
  Fill(t, L, 0x30C3, 0x30C3, 11);
  Fill(t, L, 0x30C4, 0x30C9, 3);
  Fill(t, L, 0x30CA, 0x30CE, 4);
  Fill(t, L, 0x30CF, 0x30DD, 1); // ba and pa rows; ha row set below
  // The units between these keep their 1, for example 0x30D0 and 0x30D1.
  for (int u : {0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB}) Fill(t, L, u, u, 10);
  Fill(t, L, 0x30DE, 0x30E2, 4);
  Fill(t, L, 0x30E3, 0x30E8, 0);
  Fill(t, L, 0x30E9, 0x30ED, 9);
  Fill(t, L, 0x30EE, 0x30F2, 8);
  Fill(t, L, 0x30F3, 0x30F3, 4);
  Fill(t, L, 0x30F4, 0x30F4, 1);
  Fill(t, L, 0x30F5, 0x30F6, 2);
  Fill(t, L, 0x30F7, 0x30FA, 1);
  return t;
}

constexpr EnglishClasses kEnglishClasses = kEnglish;
constexpr ArabicClasses kEArabicClasses = MakeArabic(false);
constexpr ArabicClasses kJArabicClasses = MakeArabic(true);
constexpr KanaClasses kKanaClasses = MakeKana();

} // namespace

const PhonicTable EnglishTable = {kEnglishClasses.data(), 'a', 'z'};
const PhonicTable EArabicTable = {kEArabicClasses.data(), kArabicLow, kArabicHigh};
const PhonicTable JArabicTable = {kJArabicClasses.data(), kArabicLow, kArabicHigh};
const PhonicTable KatakanaTable = {kKanaClasses.data(), kKanaLow, kKanaHigh};

} // namespace QDNM
