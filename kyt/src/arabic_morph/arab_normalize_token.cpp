// The spelling the dictionaries are keyed in: vowel marks (but fathatan),
// tatweel, spaces and invisible format characters go; a hamza written as
// a combining mark after its carrier becomes the precomposed letter; the
// variant letters of other Arabic-script orthographies become the Arabic
// ones; alef maksura inside a word becomes yeh, which is how the
// dictionaries spell it there.
#include "arabic_morph/arab_morph_analyzer.h"

namespace arab {

namespace {

constexpr uint16_t kHamzaAbove = 0x0654;
constexpr uint16_t kHamzaBelow = 0x0655;
constexpr uint16_t kMaddah = 0x0653;
constexpr uint16_t kZwnj = 0x200C;

bool Dropped(uint16_t u) {
  return u == 0x0640 || (u >= 0x064C && u <= 0x0652) || u == ' ' || u == 0x00A0 || u == 0x00AD ||
         u == 0x200D || u == 0x200E || u == 0x200F || u == 0xFEFF;
}

} // namespace

void MorphAnalyzer::NormalizeToken(const uint16_t* text, int length, qd_ustring& out, bool) const {
  if (!text || length <= 0) return;
  const int n = length;
  // A non-joiner at either end of the text joins nothing: all of them go.
  const bool drop_zwnj = text[0] == kZwnj || text[n - 1] == kZwnj;
  for (int i = 0; i < n; ++i) {
    const uint16_t u = text[i];
    const bool has_next = i + 1 < n;
    const uint16_t next = has_next ? text[i + 1] : 0;
    if (Dropped(u)) continue;
    switch (u) {
    case kZwnj:
      if (drop_zwnj) break;
      [[fallthrough]];
    case 0x0627:
      if (next == kHamzaAbove) {
        out += 0x0623;
        ++i;
      } else if (next == kHamzaBelow) {
        out += 0x0625;
        ++i;
      } else if (next == kMaddah) {
        out += 0x0622;
        ++i;
      } else {
        out += u;
      }
      break;
    case 0x0648:
      if (next == kHamzaAbove) {
        out += 0x0624;
        ++i;
      } else {
        out += u;
      }
      break;
    case 0x064A:
    case 0x06CC:
      if (next == kHamzaAbove) {
        out += 0x0626;
        ++i;
      } else {
        out += u;
      }
      break;
    case 0x0649:
      if (!has_next) {
        out += u;
      } else if (next == kHamzaAbove) {
        out += 0x0626;
        ++i;
      } else if (next == 0x0621) {
        out += u;
      } else {
        out += 0x064A;
      }
      break;
    case 0x0672:
    case 0x0675: out += 0x0623; break;
    case 0x0673: out += 0x0625; break;
    case 0x0676:
    case 0x0677: out += 0x0624; break;
    case 0x060F: out += 0x0639; break;
    case 0x06AA: out += 0x06A9; break;
    case 0x06D5: out += 0x0647; break;
    default: out += u;
    }
  }
}

} // namespace arab
