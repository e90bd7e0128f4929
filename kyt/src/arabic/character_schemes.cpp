/*
 * Two converters that work one unit at a time from tables indexed by the distance from hamza;
 * units that no rule covers are copied. Each builds its full result in a string, which
 * DeliverPrefix then cuts to the caller's buffer, so the capacity has no influence on the
 * conversion itself. SATTS can shorten or lengthen the text while Buckwalter keeps its length,
 * which is why their counting modes differ.
 */
#include "arabic/character_schemes.h"

#include <algorithm>

#include "arabic/arabic_letters.h"

namespace qd {
namespace kyt {
namespace internal {

using namespace ar;

// The bound is exclusive: 0x0620 + 51 is 0x0653, one past sukun. A smaller value lets the upper
// marks through unchanged; a larger one has no effect, as BuckwalterUnit also tests for sukun.
uint16_t NMappedChars = 51;

namespace {

// U+0621..U+0669; 0 copies the unit.
constexpr char kSatts[0x0669 - 0x0621 + 1] = {
    'E', 'A', 'A', 'W', 'A', 'I', 'A',                           // hamza .. alef
    'B', '?', 'T', 'C', 'J', 'H', 'O', 'D', 'Z', 'R', ';',       // beh .. zain
    'S', ':', 'X', 'V', 'U', 'Y', '"', 'G',                      // seen .. ghain
    0,   0,   0,   0,   0,   0,                                  // U+063B..U+0640
    'F', 'Q', 'K', 'L', 'M', 'N', '?', 'W', 'I', 'I',            // feh .. yeh
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0, 0, // U+064B..U+0657
    0,   0,   0,   0,   0,   0,   0,   0,   0,                   // U+0658..U+0660
    '1', '2', '3', '4', '5', '6', '7', '8', '9'};                // U+0661..U+0669
static_assert(sizeof(kSatts) == 73, "one SATTS entry per unit U+0621..U+0669");

// U+0621..U+0652; 0 leaves the unit unchanged (U+063B..U+063F).
constexpr char kBuckwalter[0x0652 - 0x0621 + 1] = {
    '\'', '|', '>', '&', '<', '}', 'A', 'b', 'p', 't', 'v', 'j', 'H', 'x', 'd', '*', 'r',
    'z',  's', '$', 'S', 'D', 'T', 'Z', 'E', 'g', 0,   0,   0,   0,   0,   '_', 'f', 'q',
    'k',  'l', 'm', 'n', 'h', 'w', 'Y', 'y', 'F', 'N', 'K', 'a', 'u', 'i', '~', 'o'};
static_assert(sizeof(kBuckwalter) == 50, "one Buckwalter entry per unit U+0621..U+0652");

// Looks at the source, not the output, so a dropped vowel mark before the unit still counts as
// part of the word.
bool SattsWordStart(const uint16_t* source, size_t i) {
  if (i == 0) return true;
  const uint16_t p = source[i - 1];
  return p < kHamza || p > 0x06FC || (p >= 0x0660 && p <= 0x066D);
}

} // namespace

void SattsConvert(const uint16_t* source, size_t count, qd_ustring& out) {
  for (size_t i = 0; i < count; ++i) {
    const uint16_t a = source[i];
    if ((a >= kFathatan && a <= kSukun) || a == kSuperscriptAlef) continue;
    if (a == kWasla) {
      out.push_back('A');
    } else if (a >= kHamza && a <= 0x0669 && kSatts[a - kHamza] != 0) {
      const char entry = kSatts[a - kHamza];
      out.push_back(static_cast<unsigned char>(entry));
      // Alef with hamza gives "A" at a word start and "AE" elsewhere; waw with hamza gives "WE" in
      // both places.
      if (a >= kAlefMadda && a <= kYehHamza && !(entry == 'A' && SattsWordStart(source, i))) {
        out.push_back('E');
      }
    } else {
      out.push_back(a);
    }
  }
}

uint16_t BuckwalterUnit(uint16_t u) {
  if (u >= kHamza && u < 0x0620 + NMappedChars && u <= kSukun) {
    const char c = kBuckwalter[u - kHamza];
    return c != 0 ? static_cast<unsigned char>(c) : u;
  }
  if (u >= 0x0660 && u <= 0x0669) return static_cast<uint16_t>('0' + (u - 0x0660));
  switch (u) {
  case kWasla: return '{';
  case kSuperscriptAlef: return '`';
  case kPeh: return 'P';
  case kTcheh: return 'J';
  case kVeh: return 'V';
  case kGaf: return 'G';
  default: return u;
  }
}

void BuckwalterConvert(const uint16_t* source, size_t count, qd_ustring& out) {
  out.reserve(out.size() + count);
  for (size_t i = 0; i < count; ++i) out.push_back(BuckwalterUnit(source[i]));
}

// The capacity includes the terminator: eight units into a capacity of 5 leave four and the zero.
size_t DeliverPrefix(const qd_ustring& full, uint16_t* output, size_t capacity) {
  if (output == nullptr || capacity == 0) return 0;
  const size_t n = std::min(full.size(), capacity - 1);
  std::copy(full.data(), full.data() + n, output);
  output[n] = 0;
  return n;
}

// Counting needs the whole conversion: beh, fatha, alef with hamza gives "BAE", so counting
// returns 4 and writing into 4 units returns 3.
unsigned ARTRANS_SATTS(const uint16_t* source, unsigned count, uint16_t* output,
                       unsigned capacity) {
  qd_ustring full;
  if (source != nullptr) SattsConvert(source, count, full);
  if (output == nullptr) return static_cast<unsigned>(full.size() + 1);
  return static_cast<unsigned>(DeliverPrefix(full, output, capacity));
}

// The return value does not show truncation: ten units into a capacity of 4 write three and still
// return 10.
unsigned ARTRANS_Buckwalter(const uint16_t* source, unsigned count, uint16_t* output,
                            unsigned capacity) {
  if (output == nullptr) return count + 1;
  qd_ustring full;
  if (source != nullptr) BuckwalterConvert(source, count, full);
  DeliverPrefix(full, output, capacity);
  return count;
}

} // namespace internal
} // namespace kyt
} // namespace qd
