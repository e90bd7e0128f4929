// Halfwidth and fullwidth katakana, with the voiced and semi-voiced marks
// written apart (halfwidth) or precomposed (fullwidth).
#include "katakana_width_transforms.h"

#include "properties/character_mapping.h"

namespace character_mapping = qd::unicode::internal::character_mapping;

namespace {

// Both marks lie just past kLast, so Holds is false for them: a mark that no kana takes is handled
// as an ordinary character and never waits.
const unsigned int kVoicedMark = 0xFF9E;     // halfwidth
const unsigned int kSemiVoicedMark = 0xFF9F; // halfwidth

// One flag byte for each halfwidth katakana U+FF66 to U+FF9D.
struct CHankakuZenkakuTable {
  static const unsigned int kFirst = 0xFF66;
  static const unsigned int kLast = 0xFF9D;
  static const unsigned char kVoiced = 1;     // the voiced mark adds 1
  static const unsigned char kSemiVoiced = 2; // the semi-voiced mark adds 2
  static const unsigned char kAlone = 4;      // never waits for a mark
  static const unsigned char Table[kLast - kFirst + 1];

  static bool Holds(unsigned int c) { return c >= kFirst && c <= kLast; }
};

// U+FF76 to U+FF84 (ka to to) take the voiced mark, U+FF8A to U+FF8E (ha
// to ho) both marks; U+FF70, the prolonged sound mark, stands alone.
const unsigned char CHankakuZenkakuTable::Table[] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

} // namespace

HankakuKatakanaToZenkakuTransform::HankakuKatakanaToZenkakuTransform(Char16Source& source,
                                                                     const CharacterTest* test)
    : UnicodeTransform(source, test) {}
HankakuKatakanaToZenkakuTransform::HankakuKatakanaToZenkakuTransform(Char32Source& source,
                                                                     const CharacterTest* test)
    : UnicodeTransform(source, test) {}

// One pass of the loop in Consume writes at most one code point, so the buffer needs no spare
// room.
bool HankakuKatakanaToZenkakuTransform::FillBuffer() { return Refill(kBufferSize); }

// A pending kana is completed by whatever follows, selected or not: a mark
// it takes is consumed with it, anything else is read again on its own.
const unsigned int* HankakuKatakanaToZenkakuTransform::Consume(const unsigned int* p,
                                                               const unsigned int* end,
                                                               unsigned int*& out,
                                                               const unsigned int* stop) {
  using Table = CHankakuZenkakuTable;
  // pending_ and pendingChar_ outlive the call, so a kana at the end of one window still meets its
  // mark at the start of the next.
  while (p < end && out < stop) {
    const unsigned int c = *p;
    if (pending_) {
      pending_ = false;
      // The index is in range because pendingChar_ is set only after Holds has accepted the
      // character.
      const unsigned char flags = Table::Table[pendingChar_ - Table::kFirst];
      const unsigned int full = character_mapping::ToFullwidth(pendingChar_);
      // In the fullwidth block the voiced form follows the plain kana and the semi-voiced one
      // comes next: ha U+30CF, ba U+30D0, pa U+30D1. The voiced forms of u, wo and wa lie
      // elsewhere, so these three have flag 0 in the table and are matched by their fullwidth
      // value.
      if (c == kSemiVoicedMark && (flags & Table::kSemiVoiced) != 0) {
        *out++ = full + 2;
        ++p;
      } else if (c == kVoicedMark && (flags & Table::kVoiced) != 0) {
        *out++ = full + 1;
        ++p;
      } else if (c == kVoicedMark && (full == 0x30A6 || full == 0x30F2 || full == 0x30EF)) {
        *out++ = full == 0x30A6 ? 0x30F4 : full == 0x30F2 ? 0x30FA : 0x30F7;
        ++p;
      } else {
        *out++ = full;
      }
      // Unless a branch above advanced p, c has not been consumed; the next pass reads it with
      // pending_ clear, after out has been checked against stop again.
      continue;
    }
    if (!Selected(c)) {
      *out++ = c;
    } else if (Table::Holds(c) && (Table::Table[c - Table::kFirst] & Table::kAlone) == 0) {
      // Nothing is written yet. Kana with flag 0 wait as well, which u, wo and wa depend on.
      pending_ = true;
      pendingChar_ = c;
    } else {
      *out++ = character_mapping::ToFullwidth(c);
    }
    ++p;
  }
  return p;
}

// A kana that ends the input has no mark to come, so it is written in its plain form.
void HankakuKatakanaToZenkakuTransform::AtEnd(unsigned int*& out) {
  if (pending_) *out++ = character_mapping::ToFullwidth(pendingChar_);
  pending_ = false;
}

ZenkakuKatakanaToHankakuTransform::ZenkakuKatakanaToHankakuTransform(Char16Source& source,
                                                                     const CharacterTest* test)
    : UnicodeTransform(source, ReadsLater(), test),
      decomposed_(source, NormalizationTransform::NFD, test) {
  // decomposed_ is a member and is constructed after the base class, so the base starts without
  // its input and is connected here. NFD splits ga U+30AC into U+30AB and U+3099, which lets
  // Consume see kana and mark apart.
  ReadFrom(decomposed_);
}

ZenkakuKatakanaToHankakuTransform::ZenkakuKatakanaToHankakuTransform(Char32Source& source,
                                                                     const CharacterTest* test)
    : UnicodeTransform(source, ReadsLater(), test),
      decomposed_(source, NormalizationTransform::NFD, test) {
  ReadFrom(decomposed_);
}

ZenkakuKatakanaToHankakuTransform::~ZenkakuKatakanaToHankakuTransform() = default;

// A kana with its mark writes two code points in one pass, so the limit is one lower.
bool ZenkakuKatakanaToHankakuTransform::FillBuffer() { return Refill(kBufferSize - 1); }

const unsigned int* ZenkakuKatakanaToHankakuTransform::Consume(const unsigned int* p,
                                                               const unsigned int* end,
                                                               unsigned int*& out,
                                                               const unsigned int* stop) {
  for (; p < end && out < stop; ++p) {
    const unsigned int c = *p;
    if (!Selected(c)) {
      *out++ = c;
      // An unselected character ends the run: a U+30FC right after it stays fullwidth.
      katakana_ = false;
    } else if (c == 0x30FC) {
      *out++ = katakana_ ? character_mapping::ToHalfwidth(c) : c;
      katakana_ = false;
    } else {
      *out++ = character_mapping::ToHalfwidth(c);
      if (c >= 0x30A1 && c <= 0x30FE) {
        katakana_ = true;
        // The mark is looked for only inside this window; p + 1 < end keeps the read in bounds.
        // The extra ++p consumes the mark together with its kana.
        if (p + 1 < end && (p[1] == 0x3099 || p[1] == 0x309A)) {
          ++p;
          *out++ = *p == 0x3099 ? kVoicedMark : kSemiVoicedMark;
        }
      }
    }
  }
  return p;
}
