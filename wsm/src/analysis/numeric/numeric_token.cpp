// Splitting: one cursor runs through the text and each part, in order 0 to
// 4, takes the longest run at the cursor that it accepts:
//   parts 0 and 4: affix symbols and characters outside the table;
//   parts 1 and 3: members of a number (digits, multipliers, separators);
//   part 2: fraction marks.
// Characters after part 4 belong to no part. A multiplier marks its part. A
// fraction word that names the denominator first (三分之一, "one of three
// parts") makes parts 1 and 3 change places, so that part 1 always holds
// the numerator.
#include "qd_numeric_token.h"

#include "analysis/numeric/multiplier_number.h"
#include "analysis/numeric/numeric_char_table.h"
#include "qd_xstring.h"
#include "qd_xwchar.h"

#include <cstdio>
#include <utility>

using qd::wsm::internal::FindNumericChar;
using qd::wsm::internal::NumericCharRow;

namespace {

// row is null for a character outside the table, so it is tested before its bits. A table row
// carries exactly one of the affix, member and fraction bits, so the three kinds of part cannot
// compete for a character.
bool Accepts(int part, const NumericCharRow* row) {
  using namespace qd::wsm::internal;
  switch (part) {
  case 0:
  case 4: return row == nullptr || (row->bits & kAffixSymbol) != 0;
  case 1:
  case 3: return row != nullptr && (row->bits & kNumberMember) != 0;
  default: return row != nullptr && (row->bits & kFractionMark) != 0;
  }
}

} // namespace

// The constructors all lead to the one that takes a pointer and a length, where the text is
// parsed.
QD_NumericToken::QD_NumericToken(const QD_Char16Buf& text, unsigned short groupSeparator,
                                 unsigned short decimalSeparator)
    : QD_NumericToken(text.buffer, text.length, groupSeparator, decimalSeparator) {}

QD_NumericToken::QD_NumericToken(const QD_XMA_Result& token, unsigned short groupSeparator,
                                 unsigned short decimalSeparator)
    : QD_NumericToken(token.token, groupSeparator, decimalSeparator) {}

// Null is tested before the length is measured and counts as an empty text.
QD_NumericToken::QD_NumericToken(const unsigned short* text, unsigned short groupSeparator,
                                 unsigned short decimalSeparator)
    : QD_NumericToken(text, text != nullptr ? static_cast<unsigned>(qd_xwcslen(text)) : 0,
                      groupSeparator, decimalSeparator) {}

// length counts 16-bit units. The parts keep their own copies of the text, so the caller's buffer
// is not needed after construction.
QD_NumericToken::QD_NumericToken(const unsigned short* text, unsigned length,
                                 unsigned short groupSeparator, unsigned short decimalSeparator)
    : multiplierMarks_(), groupSeparator_(groupSeparator), decimalSeparator_(decimalSeparator) {
  parse(text, text != nullptr ? length : 0);
}

QD_NumericToken::~QD_NumericToken() = default;

// A part may stay empty, and the next one then tries the same character. "$12/5%" splits into "$",
// "12", "/", "5" and "%"; in "12%" parts 0, 2 and 3 are empty and "%" falls to part 4.
void QD_NumericToken::parse(const unsigned short* text, unsigned length) {
  unsigned cursor = 0;
  for (int part = 0; part < kParts; ++part) {
    parts_[part].clear();
    multiplierMarks_[part] = false;
    for (; cursor < length; ++cursor) {
      const NumericCharRow* row = FindNumericChar(text[cursor]);
      // The cursor stays on the refused character, so the next part starts there.
      if (!Accepts(part, row)) break;
      parts_[part].push_back(text[cursor]);
      // Only parts 1 and 3 can be marked, because the other parts do not accept multipliers.
      if (row != nullptr && (row->bits & qd::wsm::internal::kNumberMultiplier) != 0)
        multiplierMarks_[part] = true;
    }
  }
  if (!parts_[2].empty()) {
    const NumericCharRow* mark = FindNumericChar(parts_[2][0]);
    if (mark != nullptr && (mark->bits & qd::wsm::internal::kDenominatorFirst) != 0) {
      std::swap(parts_[1], parts_[3]);
      // The marks must move with their texts. In 十分之三 the mark belongs to 十, which ends up in part
      // 3; left behind, it would make AppendNormalized read 三 as the multiplier number.
      std::swap(multiplierMarks_[1], multiplierMarks_[3]);
    }
  }
}

// Adds to out without clearing it, which lets Text join several parts.
void QD_NumericToken::AppendNormalized(int part, qd_ustring& out) const {
  const qd_ustring& text = parts_[part];
  // One multiplier makes the whole part a spelled number, so it is read as a unit and not
  // character by character: 三万五千 gives 35000.
  if (multiplierMarks_[part]) {
    for (char digit : qd::wsm::internal::ReadMultiplierNumber(text.data(), text.size()))
      out.push_back(static_cast<unsigned short>(digit));
    return;
  }
  const bool number = part == 1 || part == 3;
  for (unsigned short c : text) {
    const NumericCharRow* row = FindNumericChar(c);
    // Characters outside the table have no normalised form and are dropped: "USD" before a number
    // is kept in the raw text but adds nothing here.
    if (row == nullptr) continue;
    // The separator is compared both as written and in normalised form. With ',' as group
    // separator a fullwidth comma is dropped too, and 1，200 gives 1200. Affix and fraction parts
    // are left alone.
    if (number && (c == groupSeparator_ || row->normalized == groupSeparator_)) continue;
    out.push_back(row->normalized);
    if (part == 2) break; // the fraction mark, once
  }
}

// Checks the part and the form before touching out, so a refused call leaves it unchanged.
// e_AllParts joins the parts in stored order, after any exchange: 三分之一 normalises to 1/3.
bool QD_NumericToken::Text(int part, int how, qd_ustring& out) const {
  if (part < 0 || part > e_AllParts || (how != e_Raw && how != e_Normalized)) return false;
  const int first = part == e_AllParts ? 0 : part;
  const int last = part == e_AllParts ? kParts - 1 : part;
  for (int p = first; p <= last; ++p) {
    if (how == e_Raw) {
      out += parts_[p];
    } else {
      AppendNormalized(p, out);
    }
  }
  return true;
}

// out->length is the room on entry and the number of units written on return. A longer text is cut
// to the room, and no terminating zero is added; getPartLength gives the full length.
unsigned QD_NumericToken::getPart(e_PartType part, QD_Char16Buf* out, e_NormalizeType how) const {
  if (out == nullptr) return 0;
  qd_ustring text;
  if (!Text(part, how, text) || out->buffer == nullptr) {
    out->length = 0;
    return 0;
  }
  const unsigned n = text.size() < out->length ? static_cast<unsigned>(text.size()) : out->length;
  text.copy(out->buffer, n);
  out->length = n;
  return n;
}

// Builds the whole text just to measure it, so the result matches what getPart would write given
// enough room.
unsigned QD_NumericToken::getPartLength(e_PartType part, e_NormalizeType how) const {
  qd_ustring text;
  if (!Text(part, how, text)) return 0;
  return static_cast<unsigned>(text.size());
}

// Prints the raw parts as stored, so a fraction with its denominator first shows its numbers
// already exchanged.
void QD_NumericToken::dump() const {
  for (int part = 0; part < kParts; ++part) {
    const qd_xstring utf8(parts_[part].data(), parts_[part].size());
    std::fprintf(stderr, "%d:%s\n", part, utf8.c_str());
  }
}
