// The connection rules of the Japanese lattice: which pairs of neighbouring
// morphemes are rewarded (or penalised) for standing side by side, as 28
// constant tables. GetConnectiveCost picks one table from the two
// morphemes' POS, SUBPOS and CONJUG, and the first rule of it that matches
// gives the cost.
#ifndef QD_KYT_JA_ANALYZER_JAPANESE_CONNECTION_RULES_H
#define QD_KYT_JA_ANALYZER_JAPANESE_CONNECTION_RULES_H

#include <cstddef>
#include <cstdint>
#include <string_view>

class QD_JapaneseMorpheme;

namespace qd::kyt::internal {

// A rule. Masks: -1 accepts anything; a SUBPOS or CONJUG mask of 0 accepts
// only 0, any other mask a value that shares a bit with it. A literal must
// be the whole text, an ending its last units; an empty one is not tested.
struct x_ConnectionRule {
  int id;
  std::u16string_view leftLiteral;
  std::u16string_view leftEnding;
  uint32_t leftPOSClass; // documents the table; not tested
  int32_t leftSUBPOS;
  int32_t leftCONJUG;
  std::u16string_view rightLiteral;
  std::u16string_view rightEnding;
  int32_t rightPOS;
  int32_t rightSUBPOS;
  int32_t rightCONJUG;
  double factor;
};

enum class ConnectionTable {
  kSI_TE_I_KU,
  kPL2,
  kNC,
  kNP_HS,
  kPL,
  kAJ,
  kD,
  kAA,
  kAN_TARU,
  kAN,
  kVN,
  kV5,
  kNN,
  kWS,
  kNR_PL_0,
  kWS_M_FS_M,
  kV_KA,
  kV_GA,
  kV_KARA,
  kV_KEREDO,
  kV_NONI,
  kV_SHI,
  kV_TO,
  kV,
  kNI_Verb,
  kCompound_Verb,
  kI,
  kSTEM,
  kNone, // no table: the cost is 0
};

inline constexpr std::size_t kConnectionTableCount = 28;

struct x_ConnectionRuleTable {
  const char* name;
  const x_ConnectionRule* rules;
  std::size_t count;
};

// The table of a choice other than kNone.
const x_ConnectionRuleTable& GetConnectionRuleTable(ConnectionTable table);

// The table for left followed by right.
ConnectionTable ChooseConnectionTable(const QD_JapaneseMorpheme& left,
                                      const QD_JapaneseMorpheme& right);
// Necessary conditions of ChooseConnectionTable, one bit per group of its
// tables: a choice other than kNone needs the left morpheme's classes as
// left and the right one's as right to share a bit. The morphemes keep
// theirs (QD_JapaneseMorpheme::ConnectionClassesAsLeft), so that most pairs
// that no table takes cost no search.
uint32_t ConnectionClassesAsLeft(const QD_JapaneseMorpheme& left);
uint32_t ConnectionClassesAsRight(const QD_JapaneseMorpheme& right);

// The index of the first rule of the table that matches, or -1.
int MatchConnectionRule(ConnectionTable table, const QD_JapaneseMorpheme& left,
                        const QD_JapaneseMorpheme& right);

// The text ends with ending (and is at least as long).
bool x_MatchEnding(const unsigned short* text, unsigned length, std::u16string_view ending);

} // namespace qd::kyt::internal

#endif
