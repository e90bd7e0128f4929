#include "engine/combination_code.h"

#include "engine/code_tables.h"

namespace qd::hwr::engine {

CombinationCode KsSyllableToCombination(unsigned char lead, unsigned char trail) {
  if (!IsKsHangulLead(lead) || !IsKsTrail(trail)) {
    return 0;
  }
  return kKsHangulToCombination[(lead - 0xB0) * 94 + (trail - 0xA1)];
}

std::uint16_t CombinationToKsSyllable(CombinationCode code) {
  if (code < kFirstSyllableCode || code > kLastSyllableCode) {
    return 0;
  }
  const std::uint16_t ks = kCombinationToCp949[code - kFirstSyllableCode];
  // The table also holds CP949-only syllables and, for the lone initials,
  // the compatibility jamo of row 0xA4: neither is a KS X 1001 syllable.
  if (!IsKsHangulLead(static_cast<unsigned char>(ks >> 8)) ||
      !IsKsTrail(static_cast<unsigned char>(ks & 0xFF))) {
    return 0;
  }
  return ks;
}

bool IsCp949HangulCode(unsigned char lead, unsigned char trail) {
  return IsKsHangulLead(lead) || IsExtensionArea1(lead, trail) || IsExtensionArea2(lead, trail);
}

} // namespace qd::hwr::engine
