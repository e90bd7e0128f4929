// The two page tables between Unicode 1.1 and 2.0: 256 pointers, by the
// high byte of a 16-bit value, to pages of 256 entries, by the low byte.
// An entry 0 means that the value maps to itself; the pages outside the two
// Hangul ranges hold only zeros and are all one shared page.
#include <array>

#include "unicode11_encoding.h"

namespace {

#include "unicode11_hangul.inc"

constexpr unsigned int kFirst11 = 0x3400; // the 1.1 syllables: U+3400 to U+4DFF
constexpr unsigned int kLast11 = 0x4DFF;
constexpr unsigned int kFirst20 = 0xAC00; // the 2.0 syllables: U+AC00 to U+D7A3
constexpr unsigned int kLast20 = 0xD7A3;
constexpr unsigned int kNone = 0xFFFD;

using Page = std::array<unsigned short, 256>;

class PageTable {
 public:
  PageTable() { pages_.fill(&zeros_); }
  unsigned int Lookup(unsigned int value) const {
    unsigned int entry = (*pages_[value >> 8 & 0xFF])[value & 0xFF];
    return entry != 0 ? entry : value;
  }
  void Set(unsigned int value, unsigned int entry) {
    Page*& page = pages_[value >> 8];
    if (page == &zeros_) {
      own_[value >> 8] = Page{};
      page = &own_[value >> 8];
    }
    (*page)[value & 0xFF] = static_cast<unsigned short>(entry);
  }

 private:
  Page zeros_{};
  std::array<Page*, 256> pages_;
  std::array<Page, 256> own_{}; // only the pages of the Hangul ranges are used
};

struct Tables {
  PageTable to20;
  PageTable to11;
  Tables() {
    for (unsigned int v = kFirst20; v <= kLast20; ++v) {
      to20.Set(v, kNone); // not assigned in 1.1
      to11.Set(v, kNone); // the syllables 1.1 lacks; the others are set below
    }
    for (unsigned int v = kFirst11; v <= kLast11; ++v) {
      unsigned int syllable = kUnicode11Hangul[v - kFirst11];
      to20.Set(v, syllable); // kNone where the row is not known
      to11.Set(v, kNone);    // CJK ideographs in 2.0, unknown to 1.1
      if (syllable != kNone) to11.Set(syllable, v);
    }
  }
};

const Tables& tables() {
  static const Tables built;
  return built;
}

} // namespace

namespace unicode11 {

unsigned int To20(unsigned int unit) { return tables().to20.Lookup(unit & 0xFFFF); }

unsigned int To11(unsigned int value) { return tables().to11.Lookup(value & 0xFFFF); }

} // namespace unicode11
