// The letter and alternative tables of the Arabic variant generator: the
// default Latin letter of every Arabic-block character, the lists of Latin
// alternatives that strings nodes choose from, and the letter classes the
// letter engine tests (sun letters, letters never given a bogus doubling).
#ifndef QD_WSM_NAMES_VARIANTS_ARABIC_ARABIC_VARIANT_TABLES_H
#define QD_WSM_NAMES_VARIANTS_ARABIC_ARABIC_VARIANT_TABLES_H

namespace QDNM {

// A list of alternatives: null-terminated, in choice order.
using AVStringList = const char* const*;

extern const char* const A_STRINGS[];
extern const char* const I_STRINGS[];
extern const char* const U_STRINGS[];
extern const char* const AA_STRINGS[];
extern const char* const AAfinal_STRINGS[];
extern const char* const II_STRINGS[];
extern const char* const IIY_STRINGS[];
extern const char* const UU_STRINGS[];
extern const char* const UWW_STRINGS[];
extern const char* const AW_STRINGS[];
extern const char* const AWW_STRINGS[];
extern const char* const AY_STRINGS[];
extern const char* const AYY_STRINGS[];
extern const char* const AY_WITH_I_STRINGS[];
extern const char* const A_AYN_SUKUN_STRINGS[];
extern const char* const AYN_STRINGS[];
extern const char* const J_STRINGS[];
extern const char* const KH_STRINGS[];
extern const char* const DH_STRINGS[];
extern const char* const Demph_STRINGS[];
extern const char* const SH_STRINGS[];
extern const char* const G_STRINGS[];
extern const char* const Q_STRINGS[];
extern const char* const K_STRINGS[];
extern const char* const W_STRINGS[];
extern const char* const W_EXOTO_STRINGS[];
extern const char* const CH_STRINGS[];
extern const char* const Fhack_STRINGS[];
extern const char* const EZAFE_STRINGS[];
extern const char* const JEH_STRINGS[];
extern const char* const HEH_WITH_YEH_ABOVE_STRINGS[];
extern const char* const DDAL_STRINGS_URDU[];
extern const char* const ZHE_STRINGS_PASHTO[];
extern const char* const HAH_WITH_THREE_DOTS_ABOVE_STRINGS_PASHTO[];
extern const char* const SEEN_WITH_DOT_BELOW_AND_DOT_ABOVE_STRINGS_PASHTO[];
extern const char* const YEH_WITH_TAIL_STRINGS_PASHTO[];
extern const char* const PASHTO_IYv_STRINGS[];
extern const char* const PASHTO_UWv_STRINGS[];
extern const char* const W_STRINGS_ALT[];

// The default letter table: up to three Latin letters for U+0621..U+06FF,
// "" for characters it does not list and for every other code unit.
const char* FRuleGVN(unsigned short c);

// The alternative list of a character, null when it has none.
AVStringList CLists_ARABIC(unsigned short c);

// The class code a strings node writes in the code form, null for lists
// that write their current alternative there.
const char* AVStringListCode(AVStringList list);

bool IsSunLetter(unsigned short c);    // the table Sunar
bool IsNoBogoshadda(unsigned short c); // the table NoBogoshadda

} // namespace QDNM

#endif
