// The fourteen join rule tables of the Japanese lattice, in the order of
// g_JoinRuleTables. Dictionary entries of inflecting words are stems and
// endings; these rules put them back together (and record the ending that
// makes the dictionary form), join numerals with numerals and counters,
// and place names with their suffixes.
#include "ja_analyzer/japanese_join_rules.h"

#include <iterator>

namespace qd::kyt::internal {
namespace {

// -1 is a wildcard and not a bit mask: it accepts a value of 0 too, which a shared-bit test would
// reject.
constexpr int32_t A = -1; // any value
using J = x_JoinRule;

// The rules keep plain pointers to these arrays, which have static storage. The length given
// beside each pointer counts UTF-16 units without the terminating zero: 1 for "る", 2 for "する".
constexpr char16_t s_V1_Ending[] = u"る";
constexpr char16_t s_AJ_Ending[] = u"い";
constexpr char16_t s_V5_B_Ending[] = u"ぶ";
constexpr char16_t s_V5_G_Ending[] = u"ぐ";
constexpr char16_t s_V5_K_Ending[] = u"く";
constexpr char16_t s_V5_M_Ending[] = u"む";
constexpr char16_t s_V5_N_Ending[] = u"ぬ";
constexpr char16_t s_V5_R_Ending[] = u"る";
constexpr char16_t s_V5_S_Ending[] = u"す";
constexpr char16_t s_V5_T_Ending[] = u"つ";
constexpr char16_t s_V5_W_Ending[] = u"う";
constexpr char16_t s_VS_S_Ending[] = u"する";
constexpr char16_t s_VS_Z_Ending[] = u"ずる";
constexpr char16_t s_VX_K1_Ending[] = u"く";
constexpr char16_t s_VX_K2_Ending[] = u"くる";
constexpr char16_t s_VX_R1_Ending[] = u"る";
constexpr char16_t s_VX_R2_Ending[] = u"る";
constexpr char16_t s_VX_R3_Ending[] = u"る";
constexpr char16_t s_VX_R4_Ending[] = u"る";

// Fields: id, left POS, left SUBPOS, left CONJUG, right POS, right SUBPOS,
// right CONJUG, mode, result POS, result CONJUG, ending flag, second flag,
// ending, ending length, required option bits.
constexpr J g_NN_JoinRules[] = {
    {0, 0x1000, A, A, 0x1000, A, A, 2, 0x1000, 0, 0, 0, nullptr, 0, 0},
    {1, 0x1000, A, A, 0x8000, A, A, 2, 0x400, 0, 0, 0, nullptr, 0, 0x1},
};

// The left mask 0x80406 of the second rule is four alternative POS bits (0x80000, 0x400, 0x4,
// 0x2). Its result takes CONJUG 0x10000 and not the 0x20 of the right word, so both rules give the
// same kind of word. Its id 4 occurs again in the next table, so an id alone does not name a rule.
constexpr J g_V1_JoinRules[] = {
    {3, 0x80000, A, A, 0x20, 0x1000, 0x10000, 2, 0x40000, 0x10000, 1, 0, s_V1_Ending, 1, 0},
    {4, 0x80406, A, A, 0x40000, A, 0x20, 2, 0x40000, 0x10000, 1, 0, s_V1_Ending, 1, 0},
};

// The left CONJUG mask is 0 and not A: a word that already has a CONJUG is refused. The result of
// this rule, POS 0x2 with CONJUG 0x20000, therefore cannot take a second ending here.
constexpr J g_AJ_JoinRules[] = {
    {4, 0x2, A, 0, 0x20, 0x1000, 0x20000, 2, 0x2, 0x20000, 1, 0, s_AJ_Ending, 1, 0},
};

// Each row repeats one CONJUG bit for stem, ending and result, so a stem joins only an ending of
// its own class. A stem with 0x4 and an ending with 0x4 match the row of id 7 and give POS
// 0x40000, CONJUG 0x4 and the ending "く".
constexpr J g_V5_JoinRules[] = {
    {5, 0x100000, A, 0x1, 0x20, 0x1000, 0x1, 2, 0x40000, 0x1, 1, 0, s_V5_B_Ending, 1, 0},
    {6, 0x100000, A, 0x2, 0x20, 0x1000, 0x2, 2, 0x40000, 0x2, 1, 0, s_V5_G_Ending, 1, 0},
    {7, 0x100000, A, 0x4, 0x20, 0x1000, 0x4, 2, 0x40000, 0x4, 1, 0, s_V5_K_Ending, 1, 0},
    {8, 0x100000, A, 0x8, 0x20, 0x1000, 0x8, 2, 0x40000, 0x8, 1, 0, s_V5_M_Ending, 1, 0},
    {9, 0x100000, A, 0x10, 0x20, 0x1000, 0x10, 2, 0x40000, 0x10, 1, 0, s_V5_N_Ending, 1, 0},
    {10, 0x100000, A, 0x20, 0x20, 0x1000, 0x20, 2, 0x40000, 0x20, 1, 0, s_V5_R_Ending, 1, 0},
    {11, 0x100000, A, 0x40, 0x20, 0x1000, 0x40, 2, 0x40000, 0x40, 1, 0, s_V5_S_Ending, 1, 0},
    {12, 0x100000, A, 0x80, 0x20, 0x1000, 0x80, 2, 0x40000, 0x80, 1, 0, s_V5_T_Ending, 1, 0},
    {13, 0x100000, A, 0x100, 0x20, 0x1000, 0x100, 2, 0x40000, 0x100, 1, 0, s_V5_W_Ending, 1, 0},
};

// Unlike the table above, stem and ending use different CONJUG bits (0x40 with 0x40000, 0x200 with
// 0x80000), and the result keeps the stem's. The first result equals that of rule 11 in POS and
// CONJUG; the recorded ending, "する" against "す", tells them apart.
constexpr J g_VS_JoinRules[] = {
    {14, 0x400000, A, 0x40, 0x20, 0x1000, 0x40000, 2, 0x40000, 0x40, 1, 0, s_VS_S_Ending, 2, 0},
    {15, 0x400000, A, 0x200, 0x20, 0x1000, 0x80000, 2, 0x40000, 0x200, 1, 0, s_VS_Z_Ending, 2, 0},
};

// The last four rows record the same text "る" but stay separate, because the result has to keep
// its own CONJUG bit. "くる" is the one ending here of length 2.
constexpr J g_VX_JoinRules[] = {
    {16, 0x800000, A, 0x400, 0x20, 0x1000, 0x400, 2, 0x40000, 0x400, 1, 0, s_VX_K1_Ending, 1, 0},
    {17, 0x800000, A, 0x800, 0x20, 0x1000, 0x800, 2, 0x40000, 0x800, 1, 0, s_VX_K2_Ending, 2, 0},
    {18, 0x800000, A, 0x1000, 0x20, 0x1000, 0x1000, 2, 0x40000, 0x1000, 1, 0, s_VX_R1_Ending, 1, 0},
    {19, 0x800000, A, 0x2000, 0x20, 0x1000, 0x2000, 2, 0x40000, 0x2000, 1, 0, s_VX_R2_Ending, 1, 0},
    {20, 0x800000, A, 0x4000, 0x20, 0x1000, 0x4000, 2, 0x40000, 0x4000, 1, 0, s_VX_R3_Ending, 1, 0},
    {21, 0x800000, A, 0x8000, 0x20, 0x1000, 0x8000, 2, 0x40000, 0x8000, 1, 0, s_VX_R4_Ending, 1, 0},
};

constexpr J g_WS_NP_P_JoinRules[] = {
    {22, 0x2000, 0x80000, A, 0x2000000, 0x10000000, A, 1, 0x2000, 0, 0, 1, nullptr, 0, 0},
};

// Mode 0 makes this row join nothing. It is still needed, as C++ has no arrays of length zero and
// the table has to hold its place in the index order.
constexpr J g_UNKNOWN_JoinRules[] = {
    {24, 0x4000000, 0x400, A, 0x4000000, 0x400, A, 0, 0, 0, 0, 1, nullptr, 0, 0},
};

constexpr J g_WHITESPACE_JoinRules[] = {
    {24, 0x4000000, 0x400, A, 0x4000000, 0x400, A, 0, 0, 0, 0, 1, nullptr, 0, 0},
};

// The result is the same as in g_AJ_JoinRules, but the left CONJUG is not restricted here.
constexpr J g_WS_A_JoinRules[] = {
    {25, 0x2000000, 0x80, A, 0x20, 0x1000, 0x20000, 2, 0x2, 0x20000, 1, 0, s_AJ_Ending, 1, 0},
};

// The left side is that of the first g_V1_JoinRules row; the ending's CONJUG, 0x200000 in place of
// 0x10000, decides between them. No ending is recorded, so the joined word gets no dictionary form
// from the rule.
constexpr J g_V1_AN_JoinRules[] = {
    {5, 0x80000, A, A, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
};

// The nine rows differ only in the left CONJUG bit and give one result, so it does not matter
// which of them matches. A single row with A would also let in a stem whose CONJUG is 0.
constexpr J g_V5_AN_JoinRules[] = {
    {5, 0x100000, A, 0x1, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
    {5, 0x100000, A, 0x2, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
    {5, 0x100000, A, 0x4, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
    {5, 0x100000, A, 0x8, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
    {5, 0x100000, A, 0x10, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
    {5, 0x100000, A, 0x20, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
    {5, 0x100000, A, 0x40, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
    {5, 0x100000, A, 0x80, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
    {5, 0x100000, A, 0x100, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
};

constexpr J g_VS_AN_JoinRules[] = {
    {5, 0x400000, A, 0x40, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
    {5, 0x400000, A, 0x200, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
};

constexpr J g_VX_AN_JoinRules[] = {
    {5, 0x800000, A, 0x400, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
    {5, 0x800000, A, 0x800, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
    {5, 0x800000, A, 0x1000, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
    {5, 0x800000, A, 0x2000, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
    {5, 0x800000, A, 0x4000, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
    {5, 0x800000, A, 0x8000, 0x20, 0x1000, 0x200000, 2, 0x4, 0x200000, 0, 0, nullptr, 0, 0},
};

} // namespace

// Name, rules and count all come from one identifier, so they cannot drift apart when a table
// grows.
#define QD_TABLE(name) \
  { #name, name, static_cast < int>(std::size(name)) }

// The order has to follow JoinTableIndex, since morphemes store a table as its position here. A
// swap would compile and apply the wrong rules; a missing entry would compile too and leave a
// table with null rules and count 0.
const x_JoinRuleTable g_JoinRuleTables[kJoinRuleTableCount] = {
    QD_TABLE(g_NN_JoinRules),      QD_TABLE(g_V1_JoinRules),      QD_TABLE(g_AJ_JoinRules),
    QD_TABLE(g_V5_JoinRules),      QD_TABLE(g_VS_JoinRules),      QD_TABLE(g_VX_JoinRules),
    QD_TABLE(g_WS_NP_P_JoinRules), QD_TABLE(g_UNKNOWN_JoinRules), QD_TABLE(g_WHITESPACE_JoinRules),
    QD_TABLE(g_WS_A_JoinRules),    QD_TABLE(g_V1_AN_JoinRules),   QD_TABLE(g_V5_AN_JoinRules),
    QD_TABLE(g_VS_AN_JoinRules),   QD_TABLE(g_VX_AN_JoinRules),
};
#undef QD_TABLE

// Both arguments are positions, not ids: rule 1 of table 1 is the row whose id is 4. The result
// points into constant data and is not to be freed.
const x_JoinRule* GetJoinRule(int rule, int table) {
  if (table < 0 || table >= kJoinRuleTableCount) return nullptr;
  const x_JoinRuleTable& t = g_JoinRuleTables[table];
  // This also turns kNoRule, the largest int, into null.
  if (rule < 0 || rule >= t.count) return nullptr;
  return &t.rules[rule];
}

} // namespace qd::kyt::internal
