// The text of a numeric token split into its five consecutive parts, each
// given as written or normalised to ASCII:
//   0 a leading affix ($, ¥, +, ...), 1 the integer run, 2 a fraction mark
//   (/, or a fraction word such as 分之), 3 the second number, 4 a trailing
//   affix (%, ...).
// Normalising writes digits of any supported script as ASCII digits, drops
// the group separator from the numbers, and writes numbers with Chinese
// multipliers (十, 百, 千, 万, 亿 ...) as plain decimal numbers:
// 三万五千 -> 35000, 一亿二千万 -> 120000000, 三分之一 -> 1/3.
#ifndef QD_NUMERIC_TOKEN_H
#define QD_NUMERIC_TOKEN_H

#include "qd_char16buf.h"
#include "qd_ustring.h"
#include "qd_wsm_export.h"
#include "qd_xma_result.h"

class QD_WSM_EXPORT QD_NumericToken {
 public:
  enum e_PartType {
    e_LeadingAffix = 0,
    e_IntegerPart = 1,
    e_FractionMark = 2,
    e_SecondNumber = 3,
    e_TrailingAffix = 4,
    e_AllParts = 5, // the five parts in order
  };
  enum e_NormalizeType { e_Raw = 0, e_Normalized = 1 };

  // Each constructor keeps the two separators and splits the text; the
  // group separator is dropped from the numbers when normalising, the
  // decimal separator is kept. A null text is empty.
  QD_NumericToken(const QD_Char16Buf& text, unsigned short groupSeparator,
                  unsigned short decimalSeparator);
  QD_NumericToken(const QD_XMA_Result& token, unsigned short groupSeparator,
                  unsigned short decimalSeparator);
  QD_NumericToken(const unsigned short* text, unsigned length, unsigned short groupSeparator,
                  unsigned short decimalSeparator);
  // A zero-terminated text.
  QD_NumericToken(const unsigned short* text, unsigned short groupSeparator,
                  unsigned short decimalSeparator);
  virtual ~QD_NumericToken();
  QD_NumericToken(const QD_NumericToken&) = default;
  QD_NumericToken& operator=(const QD_NumericToken&) = default;

  // Writes the selected part (or all parts) into out from its start, cut at
  // its capacity (its length on entry), sets its length to the units written
  // and returns that count. An unknown part or form, or a null out, writes
  // nothing and returns 0 (out's length becomes 0).
  unsigned getPart(e_PartType part, QD_Char16Buf* out, e_NormalizeType how) const;
  // The length getPart would write with unlimited capacity.
  unsigned getPartLength(e_PartType part, e_NormalizeType how) const;
  // Each part on the standard error stream as "<number>:<UTF-8 text>".
  void dump() const;

 private:
  enum { kParts = 5 };

  void parse(const unsigned short* text, unsigned length);
  // The selected text; false for an unknown part or form.
  bool Text(int part, int how, qd_ustring& out) const;
  void AppendNormalized(int part, qd_ustring& out) const;

  qd_ustring parts_[kParts];
  bool multiplierMarks_[kParts]; // the part holds a multiplier
  unsigned short groupSeparator_;
  [[maybe_unused]] unsigned short decimalSeparator_; // kept as given; normalising never reads it
};

#endif
