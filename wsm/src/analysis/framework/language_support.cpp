/*
 * Supplies the default cost comparison, in which only equal costs count as almost the same, and a
 * separator test against a fixed set of code units.
 */
#include "qd_language_support.h"

QD_LanguageSupport::~QD_LanguageSupport() = default;

bool QD_LanguageSupport::CostAlmostTheSame(unsigned a, unsigned b) const { return a == b; }

bool QD_LanguageSupport::IsSeparator(unsigned short c) {
  switch (c) {
  case 0x0009:
  case 0x000A:
  case 0x000D:
  case 0x0020:
  case 0x0085:
  case 0x00A0:
  case 0x00B7:
  case 0x2028:
  case 0x3000:
  case 0x30FB: return true;
  default: return false;
  }
}
