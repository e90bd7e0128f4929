// The join rules of the Japanese lattice: fourteen constant tables that say
// which two neighbouring morphemes make one word (a stem and its ending, a
// numeral and a counter, a place name and its suffix), what the joined word
// is, and which ending gives its dictionary form.
#ifndef QD_KYT_JA_ANALYZER_JAPANESE_JOIN_RULES_H
#define QD_KYT_JA_ANALYZER_JAPANESE_JOIN_RULES_H

#include <cstddef>
#include <cstdint>

namespace qd::kyt::internal {

// A rule. Masks: -1 accepts anything, any other a value that shares a bit
// with it; a left CONJUG mask of 0 accepts only 0. Mode 0 never joins, 1 is
// the place-name rule, 2 an ordinary rule with a result POS and CONJUG.
struct x_JoinRule {
  int32_t id;
  int32_t leftPOS;
  int32_t leftSUBPOS;
  int32_t leftCONJUG;
  int32_t rightPOS;
  int32_t rightSUBPOS;
  int32_t rightCONJUG;
  int32_t mode;
  uint32_t resultPOS;
  uint32_t resultCONJUG;
  uint8_t endingFlag; // the joined word has a dictionary form: stem + ending
  uint8_t secondFlag; // the joined word is an inflected form
  const char16_t* ending;
  uint32_t endingLength;
  uint32_t requiredOptionBits; // all of them must be among the left word's option bits
};

struct x_JoinRuleTable {
  const char* name;
  const x_JoinRule* rules;
  int count;
};

// The indexes of the tables in g_JoinRuleTables, the join table index of a
// morpheme.
enum JoinTableIndex : int {
  kNN_JoinRules = 0,
  kV1_JoinRules = 1,
  kAJ_JoinRules = 2,
  kV5_JoinRules = 3,
  kVS_JoinRules = 4,
  kVX_JoinRules = 5,
  kWS_NP_P_JoinRules = 6,
  kUNKNOWN_JoinRules = 7,
  kWHITESPACE_JoinRules = 8,
  kWS_A_JoinRules = 9,
  kV1_AN_JoinRules = 10,
  kV5_AN_JoinRules = 11,
  kVS_AN_JoinRules = 12,
  kVX_AN_JoinRules = 13,
};

inline constexpr int kJoinRuleTableCount = 14;

extern const x_JoinRuleTable g_JoinRuleTables[kJoinRuleTableCount];

// The rule, or null when either index names none.
const x_JoinRule* GetJoinRule(int rule, int table);

} // namespace qd::kyt::internal

#endif
