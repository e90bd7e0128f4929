// The 28 connection rule tables of the Japanese lattice, the choice of one
// table for a pair of neighbours, and the rule match. The tables reward
// pairs that read naturally together (a noun and its case particle, a verb
// and its conjunctive particle) by a share of the pair's primary costs, and
// penalise a few misleading pairs by the whole of it (negative factors).
#include "ja_analyzer/japanese_connection_rules.h"

#include "ja_analyzer/japanese_morpheme.h"

#include <iterator>

namespace qd::kyt::internal {
namespace {

// In a SUBPOS or CONJUG field this differs from 0, which demands that the morpheme's value be
// exactly 0.
constexpr int32_t A = -1; // any value
using R = x_ConnectionRule;

// Fields: id, left literal, left ending, left POS class, left SUBPOS, left
// CONJUG, right literal, right ending, right POS, right SUBPOS, right CONJUG,
// factor.
constexpr R g_SI_TE_I_KU_ConnectionRules[] = {
    {0, u"して", u"", 0, A, A, u"いく", u"", A, A, A, 2.0},
};

// ChooseConnectionTable tests for this table before the general noun table, so a particle with
// SUBPOS bit 0x800 after a left word of POS 0x2400 is judged here and never reaches g_NC.
constexpr R g_PL2_ConnectionRules[] = {
    {0, u"", u"", 0x2400, A, A, u"という", u"", 0x20000, 0x800, A, 2.0},
    {1, u"", u"", 0x2400, A, A, u"にも", u"", 0x20000, 0x800, A, 2.0},
};

// Order decides, since MatchConnectionRule stops at the first match. 今 followed by や fails rules 0
// and 1 on the right literal and takes rule 2 with -1.0; the catch-all rule 12 would have given
// 2.0. Keep exceptions above the broad rules, as rules 3 to 6 stand above rule 7 for に.
constexpr R g_NC_ConnectionRules[] = {
    {0, u"", u"", 0x20EC84, A, A, u"の", u"", 0x20000, 0x400, 0x1000000, 3.0},
    {1, u"", u"", 0x20EC84, A, A, u"を", u"", 0x20000, 0x400, 0x1000000, 3.0},
    {2, u"今", u"", 0x20EC84, A, A, u"や", u"", 0x20000, 0x400, 0x1000000, -1.0},
    {3, u"現", u"", 0x400, A, A, u"に", u"", 0x20000, 0x400, 0x1000000, -1.0},
    {4, u"既", u"", 0x400, A, A, u"に", u"", 0x20000, 0x400, 0x1000000, -1.0},
    {5, u"実", u"", 0x400, A, A, u"に", u"", 0x20000, 0x400, 0x1000000, -1.0},
    {6, u"いか", u"", 0x400, A, A, u"に", u"", 0x20000, 0x400, 0x1000000, -1.0},
    {7, u"", u"", 0x20EC84, A, A, u"に", u"", 0x20000, 0x400, 0x1000000, 2.0},
    {8, u"", u"", 0x20EC84, A, A, u"だけ", u"", 0x20000, 0x400, A, 2.0},
    {9, u"", u"", 0x20EC84, A, A, u"あがら", u"", 0x20000, 0x400, A, 2.0},
    {10, u"", u"", 0x20EC84, A, A, u"です", u"", 0x40000, A, A, 2.0},
    {11, u"", u"", 0x20EC84, A, A, u"でも", u"", 0x20000, 0x400, A, 2.0},
    {12, u"", u"", 0x20EC84, A, A, u"", u"", 0x20000, 0x400, 0x1000000, 2.0},
};

constexpr R g_NP_HS_ConnectionRules[] = {
    {0, u"", u"", 0x2000, 0x200000, A, u"", u"", 0x80, A, A, 3.0},
    {1, u"", u"", 0x2000, 0x100000, A, u"", u"", 0x80, A, A, 3.0},
    {2, u"", u"", 0x400, A, A, u"", u"", 0x80, A, A, 3.0},
};

// Penalties for particle pairs. A pair of particles that none of these five rules names still gets
// this table, and then matches nothing.
constexpr R g_PL_ConnectionRules[] = {
    {0, u"と", u"", 0x20000, 0x400, A, u"か", u"", 0x20000, 0x400, A, -1.0},
    {1, u"も", u"", 0x20000, 0x400, A, u"も", u"", 0x20000, 0x400, A, -1.0},
    {2, u"も", u"", 0x20000, 0x400, A, u"ので", u"", 0x20000, A, A, -1.0},
    {3, u"も", u"", 0x20000, 0x400, A, u"のは", u"", 0x20000, A, A, -1.0},
    {4, u"も", u"", 0x20000, 0x400, A, u"のに", u"", 0x20000, A, A, -1.0},
};

// だけ has its own rule ahead of the broad one, so it earns 2.0 even when the left CONJUG has bit
// 0x20000, where other particles of SUBPOS 0x400 earn 3.0.
constexpr R g_AJ_ConnectionRules[] = {
    {0, u"", u"", 0x2, A, A, u"だけ", u"", 0x20000, 0x400, A, 2.0},
    {1, u"", u"", 0x2, A, 0x20000, u"", u"", 0x20000, 0x400, A, 3.0},
};

// The table is chosen for a right particle of any text, so a particle other than だけ ends with no
// match.
constexpr R g_D_ConnectionRules[] = {
    {0, u"", u"", 0x8, A, A, u"だけ", u"", 0x20000, 0x400, A, 2.0},
};

constexpr R g_AA_ConnectionRules[] = {
    {0, u"", u"", 0x1, A, A, u"が", u"", 0x20000, 0x400, A, 2.0},
    {1, u"", u"", 0x1, A, 0x20000, u"", u"", 0x20000, 0x400, A, 3.0},
};

// ChooseConnectionTable names the same two right texts before it picks this table. A rule for a
// third text would not be reached unless that test is extended too.
constexpr R g_AN_TARU_ConnectionRules[] = {
    {0, u"", u"", 0x4, 0x8000000, A, u"たる", u"", 0x20, 0x10, A, 2.0},
    {1, u"", u"", 0x4, 0x8000000, A, u"と", u"", 0x20, 0x10, A, 2.0},
};

// The rules split on the left SUBPOS: the first wants bit 0x8000000, the second wants SUBPOS and
// CONJUG both exactly 0. Each also asks for a different right CONJUG bit.
constexpr R g_AN_ConnectionRules[] = {
    {0, u"", u"", 0x4, 0x8000000, A, u"", u"", 0x20, 0x10, 0x400000, 2.0},
    {1, u"", u"", 0x4, 0, 0, u"", u"", 0x20, 0x10, 0x800000, 2.0},
};

// The two rules mirror the two alternatives in the choice of this table, so a change to one needs
// the same change in the other.
constexpr R g_VN_ConnectionRules[] = {
    {0, u"", u"", 0x200000, A, A, u"", u"", 0x20, 0x1000, 0x40000, 2.0},
    {1, u"", u"", 0x200000, A, A, u"", u"", 0x40000, A, 0x10000, 2.0},
};

constexpr R g_V5_ConnectionRules[] = {
    {0, u"", u"", 0x100000, A, A, u"", u"", 0x80000, A, A, -1.0},
};

// The text 日付 is also written in ChooseConnectionTable and ConnectionClassesAsRight; the three
// must stay the same.
constexpr R g_NN_ConnectionRules[] = {
    {0, u"", u"", 0x1000, A, A, u"", u"", 0x8000, A, A, 3.0},
    {1, u"", u"", 0x1000, A, A, u"日付", u"", 0x400, A, A, -2.0},
};

// The right CONJUG must be exactly 0, which the table choice does not test. A suffix with a CONJUG
// bit set therefore gets this table but no rule.
constexpr R g_WS_ConnectionRules[] = {
    {0, u"", u"", 0x2000, 0x80000, A, u"", u"", 0x2000000, 0x10000000, 0, 2.0},
};

constexpr R g_NR_PL_0_ConnectionRules[] = {
    {0, u"", u"", 0x4000, 0, 0, u"", u"", 0x20000, 0x400, A, 2.0},
};

constexpr R g_WS_M_FS_M_ConnectionRules[] = {
    {0, u"", u"", 0x2000000, 0x100, 0, u"", u"", 0x20, 0x10, A, 1.0},
};

constexpr R g_V_KA_ConnectionRules[] = {
    {0, u"", u"", 0x40000, 0, 0, u"か", u"", 0x20000, 0x400, A, 2.0},
};

// The six verb + conjunctive particle tables: one rule for each ending of
// a dictionary form.
constexpr char16_t str_GA[] = u"が";
constexpr char16_t str_KARA[] = u"から";
constexpr char16_t str_KEREDO[] = u"けれど";
constexpr char16_t str_NONI[] = u"のに";
constexpr char16_t str_SHI[] = u"し";
constexpr char16_t str_TO[] = u"と";

// The left word is recognised by its last unit and the right one by its whole text. 行く before が
// matches rule 0 and 食べる matches rule 7; a left word ending in た matches none, though the table is
// still chosen.
constexpr R g_V_GA_ConnectionRules[] = {
    {0, u"", u"く", 0xDC0000, A, A, str_GA, u"", 0x20000, 0x400, A, 2.0},
    {1, u"", u"う", 0xDC0000, A, A, str_GA, u"", 0x20000, 0x400, A, 2.0},
    {2, u"", u"す", 0xDC0000, A, A, str_GA, u"", 0x20000, 0x400, A, 2.0},
    {3, u"", u"つ", 0xDC0000, A, A, str_GA, u"", 0x20000, 0x400, A, 2.0},
    {4, u"", u"ぬ", 0xDC0000, A, A, str_GA, u"", 0x20000, 0x400, A, 2.0},
    {5, u"", u"む", 0xDC0000, A, A, str_GA, u"", 0x20000, 0x400, A, 2.0},
    {6, u"", u"ゆ", 0xDC0000, A, A, str_GA, u"", 0x20000, 0x400, A, 2.0},
    {7, u"", u"る", 0xDC0000, A, A, str_GA, u"", 0x20000, 0x400, A, 2.0},
};

constexpr R g_V_KARA_ConnectionRules[] = {
    {0, u"", u"く", 0xDC0000, A, A, str_KARA, u"", 0x20000, 0x400, A, 2.0},
    {1, u"", u"う", 0xDC0000, A, A, str_KARA, u"", 0x20000, 0x400, A, 2.0},
    {2, u"", u"す", 0xDC0000, A, A, str_KARA, u"", 0x20000, 0x400, A, 2.0},
    {3, u"", u"つ", 0xDC0000, A, A, str_KARA, u"", 0x20000, 0x400, A, 2.0},
    {4, u"", u"ぬ", 0xDC0000, A, A, str_KARA, u"", 0x20000, 0x400, A, 2.0},
    {5, u"", u"む", 0xDC0000, A, A, str_KARA, u"", 0x20000, 0x400, A, 2.0},
    {6, u"", u"ゆ", 0xDC0000, A, A, str_KARA, u"", 0x20000, 0x400, A, 2.0},
    {7, u"", u"る", 0xDC0000, A, A, str_KARA, u"", 0x20000, 0x400, A, 2.0},
};

constexpr R g_V_KEREDO_ConnectionRules[] = {
    {0, u"", u"く", 0xDC0000, A, A, str_KEREDO, u"", 0x20000, 0x400, A, 2.0},
    {1, u"", u"う", 0xDC0000, A, A, str_KEREDO, u"", 0x20000, 0x400, A, 2.0},
    {2, u"", u"す", 0xDC0000, A, A, str_KEREDO, u"", 0x20000, 0x400, A, 2.0},
    {3, u"", u"つ", 0xDC0000, A, A, str_KEREDO, u"", 0x20000, 0x400, A, 2.0},
    {4, u"", u"ぬ", 0xDC0000, A, A, str_KEREDO, u"", 0x20000, 0x400, A, 2.0},
    {5, u"", u"む", 0xDC0000, A, A, str_KEREDO, u"", 0x20000, 0x400, A, 2.0},
    {6, u"", u"ゆ", 0xDC0000, A, A, str_KEREDO, u"", 0x20000, 0x400, A, 2.0},
    {7, u"", u"る", 0xDC0000, A, A, str_KEREDO, u"", 0x20000, 0x400, A, 2.0},
};

constexpr R g_V_NONI_ConnectionRules[] = {
    {0, u"", u"く", 0xDC0000, A, A, str_NONI, u"", 0x20000, 0x400, A, 2.0},
    {1, u"", u"う", 0xDC0000, A, A, str_NONI, u"", 0x20000, 0x400, A, 2.0},
    {2, u"", u"す", 0xDC0000, A, A, str_NONI, u"", 0x20000, 0x400, A, 2.0},
    {3, u"", u"つ", 0xDC0000, A, A, str_NONI, u"", 0x20000, 0x400, A, 2.0},
    {4, u"", u"ぬ", 0xDC0000, A, A, str_NONI, u"", 0x20000, 0x400, A, 2.0},
    {5, u"", u"む", 0xDC0000, A, A, str_NONI, u"", 0x20000, 0x400, A, 2.0},
    {6, u"", u"ゆ", 0xDC0000, A, A, str_NONI, u"", 0x20000, 0x400, A, 2.0},
    {7, u"", u"る", 0xDC0000, A, A, str_NONI, u"", 0x20000, 0x400, A, 2.0},
};

constexpr R g_V_SHI_ConnectionRules[] = {
    {0, u"", u"く", 0xDC0000, A, A, str_SHI, u"", 0x20000, 0x400, A, 2.0},
    {1, u"", u"う", 0xDC0000, A, A, str_SHI, u"", 0x20000, 0x400, A, 2.0},
    {2, u"", u"す", 0xDC0000, A, A, str_SHI, u"", 0x20000, 0x400, A, 2.0},
    {3, u"", u"つ", 0xDC0000, A, A, str_SHI, u"", 0x20000, 0x400, A, 2.0},
    {4, u"", u"ぬ", 0xDC0000, A, A, str_SHI, u"", 0x20000, 0x400, A, 2.0},
    {5, u"", u"む", 0xDC0000, A, A, str_SHI, u"", 0x20000, 0x400, A, 2.0},
    {6, u"", u"ゆ", 0xDC0000, A, A, str_SHI, u"", 0x20000, 0x400, A, 2.0},
    {7, u"", u"る", 0xDC0000, A, A, str_SHI, u"", 0x20000, 0x400, A, 2.0},
};

constexpr R g_V_TO_ConnectionRules[] = {
    {0, u"", u"く", 0xDC0000, A, A, str_TO, u"", 0x20000, 0x400, A, 2.0},
    {1, u"", u"う", 0xDC0000, A, A, str_TO, u"", 0x20000, 0x400, A, 2.0},
    {2, u"", u"す", 0xDC0000, A, A, str_TO, u"", 0x20000, 0x400, A, 2.0},
    {3, u"", u"つ", 0xDC0000, A, A, str_TO, u"", 0x20000, 0x400, A, 2.0},
    {4, u"", u"ぬ", 0xDC0000, A, A, str_TO, u"", 0x20000, 0x400, A, 2.0},
    {5, u"", u"む", 0xDC0000, A, A, str_TO, u"", 0x20000, 0x400, A, 2.0},
    {6, u"", u"ゆ", 0xDC0000, A, A, str_TO, u"", 0x20000, 0x400, A, 2.0},
    {7, u"", u"る", 0xDC0000, A, A, str_TO, u"", 0x20000, 0x400, A, 2.0},
};

// Rewards the one text みます, with CONJUG bit 0x10000 on both sides; other pairs that reach this
// table match nothing.
constexpr R g_V_ConnectionRules[] = {
    {0, u"", u"", 0x40000, A, 0x10000, u"みます", u"", 0x40000, A, 0x10000, 2.0},
};

// なる has to stand above the broad last rule. Its CONJUG bit 0x20 lies inside 0x1FFFF, so with
// SUBPOS 0 it would otherwise earn 2.0 instead of 1.0.
constexpr R g_NI_Verb_ConnectionRules[] = {
    {0, u"に", u"", 0x20000, 0x400, A, u"なる", u"", 0x40000, A, 0x20, 1.0},
    {1, u"に", u"", 0x20000, 0x400, A, u"は", u"", A, A, A, -1.0},
    {2, u"に", u"", 0x20000, 0x400, A, u"ついて", u"", A, A, A, -1.0},
    {3, u"に", u"", 0x20000, 0x400, A, u"", u"", 0x40000, 0, 0x1FFFF, 2.0},
};

// The right verb needs at least one of the low 17 CONJUG bits. The three rules share the factor
// 4.0, so which one matches changes the returned index and not the reward.
constexpr R g_Compound_Verb_ConnectionRules[] = {
    {0, u"", u"", 0x80000, A, A, u"", u"", 0x40000, A, 0x1FFFF, 4.0},
    {1, u"き", u"", 0x20, 0x1000, 0x800, u"", u"", 0x40000, A, 0x1FFFF, 4.0},
    {2, u"来", u"", 0x20, 0x1000, 0x800, u"", u"", 0x40000, A, 0x1FFFF, 4.0},
};

constexpr R g_I_ConnectionRules[] = {
    {0, u"", u"", 0x100, A, A, u"", u"", 0x20000, A, A, -2.0},
};

constexpr R g_STEM_ConnectionRules[] = {
    {0, u"", u"", 0, A, A, u"を", u"", 0x20000, A, A, -2.0},
};

// Takes the name, the rules and the count from one identifier, so the count follows when rules are
// added to or removed from a table.
#define QD_TABLE(name) \
  { #name, name, std::size(name) }

// In the order of ConnectionTable.
constexpr x_ConnectionRuleTable kTables[] = {
    QD_TABLE(g_SI_TE_I_KU_ConnectionRules), QD_TABLE(g_PL2_ConnectionRules),
    QD_TABLE(g_NC_ConnectionRules),         QD_TABLE(g_NP_HS_ConnectionRules),
    QD_TABLE(g_PL_ConnectionRules),         QD_TABLE(g_AJ_ConnectionRules),
    QD_TABLE(g_D_ConnectionRules),          QD_TABLE(g_AA_ConnectionRules),
    QD_TABLE(g_AN_TARU_ConnectionRules),    QD_TABLE(g_AN_ConnectionRules),
    QD_TABLE(g_VN_ConnectionRules),         QD_TABLE(g_V5_ConnectionRules),
    QD_TABLE(g_NN_ConnectionRules),         QD_TABLE(g_WS_ConnectionRules),
    QD_TABLE(g_NR_PL_0_ConnectionRules),    QD_TABLE(g_WS_M_FS_M_ConnectionRules),
    QD_TABLE(g_V_KA_ConnectionRules),       QD_TABLE(g_V_GA_ConnectionRules),
    QD_TABLE(g_V_KARA_ConnectionRules),     QD_TABLE(g_V_KEREDO_ConnectionRules),
    QD_TABLE(g_V_NONI_ConnectionRules),     QD_TABLE(g_V_SHI_ConnectionRules),
    QD_TABLE(g_V_TO_ConnectionRules),       QD_TABLE(g_V_ConnectionRules),
    QD_TABLE(g_NI_Verb_ConnectionRules),    QD_TABLE(g_Compound_Verb_ConnectionRules),
    QD_TABLE(g_I_ConnectionRules),          QD_TABLE(g_STEM_ConnectionRules),
};
#undef QD_TABLE
// This catches a missing or extra table but not two swapped ones: the enum value is used directly
// as the index, so the order has to be kept by hand.
static_assert(std::size(kTables) == kConnectionTableCount, "one entry per table");
static_assert(static_cast<std::size_t>(ConnectionTable::kNone) == kConnectionTableCount,
              "kNone follows the tables");

// True when a single bit is shared, not when all of them are: 0x4 passes against 0x20EC84. With
// bits equal to 0 the result is false.
bool Has(uint32_t value, uint32_t bits) { return (value & bits) != 0; }

// A SUBPOS or CONJUG mask: -1 any, 0 exactly 0, else a shared bit.
bool MaskAccepts(int32_t mask, uint32_t value) {
  if (mask == A) return true;
  // Needs its own case, because Has with a mask of 0 would refuse every value, including 0.
  if (mask == 0) return value == 0;
  return Has(value, static_cast<uint32_t>(mask));
}

// Here 0 has no special meaning as it has in MaskAccepts: a POS mask of 0 accepts nothing.
bool PosAccepts(int32_t mask, uint32_t value) {
  return mask == A || Has(value, static_cast<uint32_t>(mask));
}

// A morpheme without text counts as empty whatever its length says, which keeps the comparisons
// below from reading through a null pointer.
unsigned Units(const QD_JapaneseMorpheme& m) { return m.Word() == nullptr ? 0 : m.Length(); }

// Compares the whole text, not a prefix. An empty literal equals an empty word only, which is why
// MatchesRule skips the call when a rule leaves the literal blank.
bool TextIs(const QD_JapaneseMorpheme& m, std::u16string_view literal) {
  // The size test also bounds the loop, since both texts are then equally long.
  if (Units(m) != literal.size()) return false;
  for (std::size_t i = 0; i < literal.size(); ++i)
    if (m.Word()[i] != literal[i]) return false;
  return true;
}

// The conditions are joined by "and", so the first refusal ends the test. On each side the masks
// are compared before the texts, which leaves the unit-by-unit work to pairs that already fit.
// Blank literals and endings put no condition on the pair.
bool MatchesRule(const x_ConnectionRule& r, const QD_JapaneseMorpheme& left,
                 const QD_JapaneseMorpheme& right) {
  if (!MaskAccepts(r.leftSUBPOS, left.GetSUBPOS())) return false;
  if (!MaskAccepts(r.leftCONJUG, left.GetCONJUG())) return false;
  if (!r.leftLiteral.empty() && !TextIs(left, r.leftLiteral)) return false;
  if (!r.leftEnding.empty() && !x_MatchEnding(left.Word(), Units(left), r.leftEnding)) return false;
  if (!PosAccepts(r.rightPOS, right.GetPOS())) return false;
  if (!MaskAccepts(r.rightSUBPOS, right.GetSUBPOS())) return false;
  if (!MaskAccepts(r.rightCONJUG, right.GetCONJUG())) return false;
  if (!r.rightLiteral.empty() && !TextIs(right, r.rightLiteral)) return false;
  if (!r.rightEnding.empty() && !x_MatchEnding(right.Word(), Units(right), r.rightEnding))
    return false;
  return true;
}

// The right side of the last WS_M_FS_M test: a copula-like auxiliary after
// a word suffix of SUBPOS 0x100.
bool WordSuffixBeforeCopula(uint32_t lpos, uint32_t lsub, uint32_t rpos, uint32_t rsub) {
  return Has(lpos, 0x2000000) && Has(lsub, 0x100) && Has(rpos, 0x20) && Has(rsub, 0x10);
}

} // namespace

// The caller must not pass kNone: its value is 28, one past the last entry, and there is no bounds
// check.
const x_ConnectionRuleTable& GetConnectionRuleTable(ConnectionTable table) {
  return kTables[static_cast<std::size_t>(table)];
}

// Compares the last units of the text with the ending. For 食べる and る the length is 3 and the
// ending 1, so the comparison starts at index 2.
bool x_MatchEnding(const unsigned short* text, unsigned length, std::u16string_view ending) {
  // Has to come before the subtraction below: with a text shorter than the ending, the unsigned
  // difference would wrap to a huge offset.
  if (length < ending.size() || (ending.size() != 0 && text == nullptr)) return false;
  const unsigned short* tail = text + (length - ending.size());
  for (std::size_t i = 0; i < ending.size(); ++i)
    if (tail[i] != ending[i]) return false;
  return true;
}

// The tests run from specific to general and the first that holds decides, so moving one changes
// which table a pair gets. The result promises no reward: MatchConnectionRule may still find no
// rule, and no second table is tried. Conditions changed here must be carried over to
// ConnectionClassesAsLeft and ConnectionClassesAsRight.
ConnectionTable ChooseConnectionTable(const QD_JapaneseMorpheme& left,
                                      const QD_JapaneseMorpheme& right) {
  using T = ConnectionTable;
  const uint32_t lpos = left.GetPOS(), lsub = left.GetSUBPOS(), lconj = left.GetCONJUG();
  const uint32_t rpos = right.GetPOS(), rsub = right.GetSUBPOS(), rconj = right.GetCONJUG();

  if (TextIs(left, u"して") && TextIs(right, u"いく")) return T::kSI_TE_I_KU;
  // Both left bits are also in the 0x20EC84 of the next test, so a particle with SUBPOS bits 0x800
  // and 0x400 would go to kNC if the two were swapped.
  if (Has(lpos, 0x2400) && Has(rpos, 0x20000) && Has(rsub, 0x800)) return T::kPL2;
  // The second alternative is there for です, which has two units, but it accepts any right word of
  // POS 0x40000 with SUBPOS 0 and length 2. Such a pair ends here and no longer reaches kVN, even
  // when its CONJUG would fit.
  if (Has(lpos, 0x20EC84) && ((Has(rpos, 0x20000) && Has(rsub, 0x400)) ||
                              (Has(rpos, 0x40000) && rsub == 0 && right.Length() == 2)))
    return T::kNC;
  if (((Has(lpos, 0x2000) && Has(lsub, 0x300000)) || Has(lpos, 0x400)) && Has(rpos, 0x80))
    return T::kNP_HS;
  // Comes before the block for right particles, so two particles in a row are settled here. に
  // followed by another particle therefore gets kPL and not kNI_Verb.
  if (Has(lpos, 0x20000) && Has(rpos, 0x20000)) return T::kPL;
  if (Has(rpos, 0x20000)) {
    if (Has(lpos, 0x2)) return T::kAJ;
    if (Has(lpos, 0x8)) return T::kD;
    if (Has(lpos, 0x1)) return T::kAA;
  }
  // Both ways out of this block return, so a left word with this bit never reaches the tests
  // further down, whatever stands on the right. That is why ConnectionClassesAsLeft gives it
  // kConnectAny.
  if (Has(lpos, 0x4)) {
    if (Has(lsub, 0x8000000) && Has(rpos, 0x20) && Has(rsub, 0x10) &&
        (TextIs(right, u"たる") || TextIs(right, u"と")))
      return T::kAN_TARU;
    return T::kAN;
  }
  if (Has(lpos, 0x200000) && ((Has(rpos, 0x20) && Has(rsub, 0x1000) && Has(rconj, 0x40000)) ||
                              (Has(rpos, 0x40000) && Has(rconj, 0x10000))))
    return T::kVN;
  if (Has(lpos, 0x100000) && Has(rpos, 0x80000)) return T::kV5;
  if (Has(lpos, 0x1000) && (Has(rpos, 0x8000) || (Has(rpos, 0x400) && TextIs(right, u"日付"))))
    return T::kNN;
  // This choice alone depends on an option, and the option is read from the right morpheme.
  // Without it the pair goes on to the later tests.
  if (Has(right.GetOptionBits(), QD_JapaneseMorpheme::kSeparatePlaceNameFromSuffix) &&
      Has(lpos, 0x2000) && Has(lsub, 0x80000) && Has(rpos, 0x2000000) && Has(rsub, 0x10000000))
    return T::kWS;

  // Plain means that neither a SUBPOS nor a CONJUG bit is set, the same condition that the rule
  // for か puts on its left side.
  const bool verb = Has(lpos, 0x40000) && lsub == 0 && lconj == 0;
  // Neither branch has to return. A plain verb before a particle other than か, for example, can go
  // on to the particle texts below.
  if (!verb) {
    if (Has(lpos, 0x4000) && Has(rpos, 0x20000) && Has(rsub, 0x400)) return T::kNR_PL_0;
    if (WordSuffixBeforeCopula(lpos, lsub, rpos, rsub)) return T::kWS_M_FS_M;
  } else if (Has(rpos, 0x20000) && Has(rsub, 0x400)) {
    if (TextIs(right, u"か")) return T::kV_KA;
    if (Has(lpos, 0x4000)) return T::kNR_PL_0;
  } else if (Has(rpos, 0x20000) && Has(lpos, 0x4000)) {
    if (WordSuffixBeforeCopula(lpos, lsub, rpos, rsub)) return T::kWS_M_FS_M;
  }

  // The mask joins five POS bits, 0x40000, 0x80000, 0x100000, 0x400000 and 0x800000. When the
  // right text is none of the six particles, control falls through to the later tests.
  if (Has(lpos, 0xDC0000) && Has(rpos, 0x20000)) {
    struct Particle {
      const char16_t* text;
      ConnectionTable table;
    };
    // Uses the same string constants as the rule tables, so the text that picks a table and the
    // text its rules expect cannot drift apart.
    static constexpr Particle kParticles[] = {
        {str_GA, T::kV_GA},     {str_KARA, T::kV_KARA}, {str_KEREDO, T::kV_KEREDO},
        {str_NONI, T::kV_NONI}, {str_SHI, T::kV_SHI},   {str_TO, T::kV_TO},
    };
    for (const Particle& p : kParticles)
      if (TextIs(right, p.text)) return p.table;
  }
  // Stands before the compound test, so a left word with both 0x40000 and 0x80000 gets kV.
  if (Has(lpos, 0x40000) && Has(rpos, 0x40000)) return T::kV;
  if (Has(lpos, 0x20000) && Has(lsub, 0x400) && TextIs(left, u"に") && Has(rpos, 0xDC0000))
    return T::kNI_Verb;
  if (Has(lpos, 0x80020) && Has(rpos, 0x40000) && Has(rconj, 0x1FFFF)) return T::kCompound_Verb;
  if (Has(lpos, 0x100) && Has(rpos, 0x20000)) return T::kI;
  // Asked last, so a verb stem gets this table only if no earlier test claimed the pair.
  if (left.IsVerbStem()) return T::kSTEM;
  return T::kNone;
}

namespace {

// The groups of ChooseConnectionTable's choices, by the tests each needs of
// the left and of the right morpheme.
enum ConnectionClass : uint32_t {
  // One bit stands for one group of tables. When ChooseConnectionTable returns a table, the left
  // and the right mask both have the bit of its group; if the masks share no bit, the answer is
  // kNone. The reverse does not hold: a shared bit only says that a table is possible.
  kConnectSiTe = 1 << 0,       // SI_TE_I_KU
  kConnectPL2 = 1 << 1,        // PL2
  kConnectNC = 1 << 2,         // NC
  kConnectNP_HS = 1 << 3,      // NP_HS
  // Several tables share this bit because they have the same need on the right side, POS 0x20000;
  // which one applies depends on the left word and the texts.
  kConnectParticle = 1 << 4,   // PL, AJ, D, AA, the verb particles, I
  kConnectAny = 1 << 5,        // AN, AN_TARU and STEM: any right morpheme
  kConnectVN = 1 << 6,         // VN
  kConnectV5 = 1 << 7,         // V5
  kConnectNN = 1 << 8,         // NN
  kConnectWS = 1 << 9,         // WS
  kConnectNR_PL_0 = 1 << 10,   // NR_PL_0
  kConnectWS_M_FS_M = 1 << 11, // WS_M_FS_M
  kConnectV_KA = 1 << 12,      // V_KA
  kConnectV = 1 << 13,         // V
  kConnectNI_Verb = 1 << 14,   // NI_Verb
  kConnectCompound = 1 << 15,  // Compound_Verb
};

} // namespace

// Repeats the left half of each test in ChooseConnectionTable, without its order. A word can
// collect several bits, as a left POS of 0x2000 sets both kConnectPL2 and kConnectNC. A test may
// be looser than the original but never stricter, or pairs that have a table would seem to have
// none.
uint32_t ConnectionClassesAsLeft(const QD_JapaneseMorpheme& left) {
  const uint32_t lpos = left.GetPOS(), lsub = left.GetSUBPOS(), lconj = left.GetCONJUG();
  uint32_t classes = 0;
  if (TextIs(left, u"して")) classes |= kConnectSiTe;
  if (Has(lpos, 0x2400)) classes |= kConnectPL2;
  if (Has(lpos, 0x20EC84)) classes |= kConnectNC;
  if ((Has(lpos, 0x2000) && Has(lsub, 0x300000)) || Has(lpos, 0x400)) classes |= kConnectNP_HS;
  // The union of the left masks for PL, AJ, D, AA, the six verb particles and I, in that order.
  if (Has(lpos, 0x20000 | 0x2 | 0x8 | 0x1 | 0xDC0000 | 0x100)) classes |= kConnectParticle;
  // These two cases can yield a table with no condition on the right word, so the matching bit is
  // set for every right morpheme.
  if (Has(lpos, 0x4) || left.IsVerbStem()) classes |= kConnectAny;
  if (Has(lpos, 0x200000)) classes |= kConnectVN;
  if (Has(lpos, 0x100000)) classes |= kConnectV5;
  if (Has(lpos, 0x1000)) classes |= kConnectNN;
  if (Has(lpos, 0x2000) && Has(lsub, 0x80000)) classes |= kConnectWS;
  if (Has(lpos, 0x4000)) classes |= kConnectNR_PL_0;
  if (Has(lpos, 0x2000000) && Has(lsub, 0x100)) classes |= kConnectWS_M_FS_M;
  // Has to stay the same as the plain verb test in ChooseConnectionTable, or at least as wide.
  if (Has(lpos, 0x40000) && lsub == 0 && lconj == 0) classes |= kConnectV_KA;
  if (Has(lpos, 0x40000)) classes |= kConnectV;
  if (Has(lpos, 0x20000) && Has(lsub, 0x400) && TextIs(left, u"に")) classes |= kConnectNI_Verb;
  if (Has(lpos, 0x80020)) classes |= kConnectCompound;
  return classes;
}

// The right half of the same tests. The result is never 0, because kConnectAny is set from the
// start to meet left words of the AN and STEM tables.
uint32_t ConnectionClassesAsRight(const QD_JapaneseMorpheme& right) {
  const uint32_t rpos = right.GetPOS(), rsub = right.GetSUBPOS(), rconj = right.GetCONJUG();
  uint32_t classes = kConnectAny;
  if (TextIs(right, u"いく")) classes |= kConnectSiTe;
  if (Has(rpos, 0x20000) && Has(rsub, 0x800)) classes |= kConnectPL2;
  // The length of 2 is copied from the kNC test; if it is relaxed there it must be relaxed here.
  if ((Has(rpos, 0x20000) && Has(rsub, 0x400)) ||
      (Has(rpos, 0x40000) && rsub == 0 && right.Length() == 2))
    classes |= kConnectNC;
  if (Has(rpos, 0x80)) classes |= kConnectNP_HS;
  // Texts and SUBPOS are not looked at, so a particle that no verb table names still gets the bit.
  if (Has(rpos, 0x20000)) classes |= kConnectParticle;
  if ((Has(rpos, 0x20) && Has(rsub, 0x1000) && Has(rconj, 0x40000)) ||
      (Has(rpos, 0x40000) && Has(rconj, 0x10000)))
    classes |= kConnectVN;
  if (Has(rpos, 0x80000)) classes |= kConnectV5;
  if (Has(rpos, 0x8000) || (Has(rpos, 0x400) && TextIs(right, u"日付"))) classes |= kConnectNN;
  // The option bit WS also needs is left out: a class may be wider than
  // its tables.
  if (Has(rpos, 0x2000000) && Has(rsub, 0x10000000)) classes |= kConnectWS;
  // One test serves two groups. The text か that V_KA also needs is not checked, which makes that
  // class wider than its table.
  if (Has(rpos, 0x20000) && Has(rsub, 0x400)) classes |= kConnectNR_PL_0 | kConnectV_KA;
  if (Has(rpos, 0x20) && Has(rsub, 0x10)) classes |= kConnectWS_M_FS_M;
  if (Has(rpos, 0x40000)) classes |= kConnectV;
  if (Has(rpos, 0xDC0000)) classes |= kConnectNI_Verb;
  if (Has(rpos, 0x40000) && Has(rconj, 0x1FFFF)) classes |= kConnectCompound;
  return classes;
}

// Returns the position of the first matching rule, or -1 for no table or no match. In the tables
// above the position equals the rule's id, and the caller can use it to find the factor through
// GetConnectionRuleTable.
int MatchConnectionRule(ConnectionTable table, const QD_JapaneseMorpheme& left,
                        const QD_JapaneseMorpheme& right) {
  // Keeps kNone away from GetConnectionRuleTable, which would index past the end of the array.
  if (table == ConnectionTable::kNone) return -1;
  const x_ConnectionRuleTable& t = GetConnectionRuleTable(table);
  for (std::size_t i = 0; i < t.count; ++i)
    if (MatchesRule(t.rules[i], left, right)) return static_cast<int>(i);
  return -1;
}

} // namespace qd::kyt::internal
