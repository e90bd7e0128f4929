// The rule tables of the Latin-to-Arabic engine and the presentation forms it
// can write. A rule is a short Latin pattern (with optional word-start and
// word-end markers) and the Arabic units written for it; tables are searched
// in order, so longer patterns stand before their prefixes.
#ifndef KYT_ARABIC_REVERSE_RULES_H
#define KYT_ARABIC_REVERSE_RULES_H

#include <cstdint>

namespace qd {
namespace kyt {
namespace internal {

constexpr uint16_t kRuleWordStart = 0xE000, kRuleWordEnd = 0xE001;
constexpr int kRuleUnits = 7;

struct ReverseRule {
  uint16_t pattern[kRuleUnits]; // NUL-padded
  uint16_t output[kRuleUnits];  // NUL-padded; empty drops the Latin text
};

struct ReverseRuleTable {
  const ReverseRule* rules;
  int count;
};

// Generic Arabic, vocalised (97 rules) and not (78); Pashto (79); Persian (79).
ReverseRuleTable ArabicRulesVocalized();
ReverseRuleTable ArabicRulesNonvocalized();
ReverseRuleTable PashtoRules();
ReverseRuleTable PersianReverseRules();

// Replaces the letters of output[0, length) by their presentation forms.
void ApplyPresentationForms(uint16_t* output, int length);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
