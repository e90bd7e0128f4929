// The Arabic parts of speech: 16-bit codes 0x0600 to 0x06AF, one UTF-16
// unit each in the dictionaries, with their names and the fixed groups of
// codes the analyzers test against.
#ifndef KYT_ARABIC_MORPH_ARAB_POS_H
#define KYT_ARABIC_MORPH_ARAB_POS_H

#include <cstdint>

namespace ar_pos {

// The first code; code c is named by pos_names[c - kFirstCode].
constexpr uint16_t kFirstCode = 0x0600;
// One past the last named code; its slot in pos_names is empty.
constexpr uint16_t kEndCode = 0x06B0;

// Every name, in code order (':' in a name is '_' in its identifier).
constexpr char ABBREV[] = "ABBREV";                                   // 0x0600
constexpr char ADJ[] = "ADJ";                                         // 0x0601
constexpr char ADV[] = "ADV";                                         // 0x0602
constexpr char CONJ[] = "CONJ";                                       // 0x0603
constexpr char CV[] = "CV";                                           // 0x0604
constexpr char DEM_PRON_F[] = "DEM_PRON_F";                           // 0x0605
constexpr char DEM_PRON_FD[] = "DEM_PRON_FD";                         // 0x0606
constexpr char DEM_PRON_FP[] = "DEM_PRON_FP";                         // 0x0607
constexpr char DEM_PRON_FS[] = "DEM_PRON_FS";                         // 0x0608
constexpr char DEM_PRON_MD[] = "DEM_PRON_MD";                         // 0x0609
constexpr char DEM_PRON_MP[] = "DEM_PRON_MP";                         // 0x060A
constexpr char DEM_PRON_MS[] = "DEM_PRON_MS";                         // 0x060B
constexpr char DET[] = "DET";                                         // 0x060C
constexpr char EMPH_PART[] = "EMPH_PART";                             // 0x060D
constexpr char EOS[] = "EOS";                                         // 0x060E
constexpr char EXCEPT_PART[] = "EXCEPT_PART";                         // 0x060F
constexpr char FOCUS_PART[] = "FOCUS_PART";                           // 0x0610
constexpr char FUNC_WORD[] = "FUNC_WORD";                             // 0x0611
constexpr char FUT_PART[] = "FUT_PART";                               // 0x0612
constexpr char INTERJ[] = "INTERJ";                                   // 0x0613
constexpr char INTERROG_PART[] = "INTERROG_PART";                     // 0x0614
constexpr char IV[] = "IV";                                           // 0x0615
constexpr char IV_PASS[] = "IV_PASS";                                 // 0x0616
constexpr char NEG_PART[] = "NEG_PART";                               // 0x0617
constexpr char NOUN[] = "NOUN";                                       // 0x0618
constexpr char NOUN_PROP[] = "NOUN_PROP";                             // 0x0619
constexpr char NUM[] = "NUM";                                         // 0x061A
constexpr char NUMERIC_COMMA[] = "NUMERIC_COMMA";                     // 0x061B
constexpr char OATH[] = "OATH";                                       // 0x061C
constexpr char PART[] = "PART";                                       // 0x061D
constexpr char PREP[] = "PREP";                                       // 0x061E
constexpr char PRON_1P[] = "PRON_1P";                                 // 0x061F
constexpr char PRON_1S[] = "PRON_1S";                                 // 0x0620
constexpr char PRON_2D[] = "PRON_2D";                                 // 0x0621
constexpr char PRON_2FP[] = "PRON_2FP";                               // 0x0622
constexpr char PRON_2FS[] = "PRON_2FS";                               // 0x0623
constexpr char PRON_2MP[] = "PRON_2MP";                               // 0x0624
constexpr char PRON_2MS[] = "PRON_2MS";                               // 0x0625
constexpr char PRON_3D[] = "PRON_3D";                                 // 0x0626
constexpr char PRON_3FP[] = "PRON_3FP";                               // 0x0627
constexpr char PRON_3FS[] = "PRON_3FS";                               // 0x0628
constexpr char PRON_3MP[] = "PRON_3MP";                               // 0x0629
constexpr char PRON_3MS[] = "PRON_3MS";                               // 0x062A
constexpr char PUNC[] = "PUNC";                                       // 0x062B
constexpr char PV[] = "PV";                                           // 0x062C
constexpr char PV_PASS[] = "PV_PASS";                                 // 0x062D
constexpr char RC_PART[] = "RC_PART";                                 // 0x062E
constexpr char REL_ADV[] = "REL_ADV";                                 // 0x062F
constexpr char REL_PRON[] = "REL_PRON";                               // 0x0630
constexpr char SUB_CONJ[] = "SUB_CONJ";                               // 0x0631
constexpr char VERB_PART[] = "VERB_PART";                             // 0x0632
constexpr char CASE_DEF_ACC[] = "CASE_DEF_ACC";                       // 0x0633
constexpr char CASE_DEF_GEN[] = "CASE_DEF_GEN";                       // 0x0634
constexpr char CASE_DEF_NOM[] = "CASE_DEF_NOM";                       // 0x0635
constexpr char CASE_INDEF_ACC[] = "CASE_INDEF_ACC";                   // 0x0636
constexpr char CASE_INDEF_GEN[] = "CASE_INDEF_GEN";                   // 0x0637
constexpr char CASE_INDEF_NOM[] = "CASE_INDEF_NOM";                   // 0x0638
constexpr char CVSUFF_DO_1P[] = "CVSUFF_DO:1P";                       // 0x0639
constexpr char CVSUFF_DO_1S[] = "CVSUFF_DO:1S";                       // 0x063A
constexpr char CVSUFF_DO_3D[] = "CVSUFF_DO:3D";                       // 0x063B
constexpr char CVSUFF_DO_3FP[] = "CVSUFF_DO:3FP";                     // 0x063C
constexpr char CVSUFF_DO_3FS[] = "CVSUFF_DO:3FS";                     // 0x063D
constexpr char CVSUFF_DO_3MP[] = "CVSUFF_DO:3MP";                     // 0x063E
constexpr char CVSUFF_DO_3MS[] = "CVSUFF_DO:3MS";                     // 0x063F
constexpr char CVSUFF_SUBJ_2FS[] = "CVSUFF_SUBJ:2FS";                 // 0x0640
constexpr char CVSUFF_SUBJ_2MP[] = "CVSUFF_SUBJ:2MP";                 // 0x0641
constexpr char CVSUFF_SUBJ_2MS[] = "CVSUFF_SUBJ:2MS";                 // 0x0642
constexpr char FUT[] = "FUT";                                         // 0x0643
constexpr char IV1P[] = "IV1P";                                       // 0x0644
constexpr char IV1S[] = "IV1S";                                       // 0x0645
constexpr char IV2D[] = "IV2D";                                       // 0x0646
constexpr char IV2FP[] = "IV2FP";                                     // 0x0647
constexpr char IV2FS[] = "IV2FS";                                     // 0x0648
constexpr char IV2MP[] = "IV2MP";                                     // 0x0649
constexpr char IV2MS[] = "IV2MS";                                     // 0x064A
constexpr char IV3FD[] = "IV3FD";                                     // 0x064B
constexpr char IV3FP[] = "IV3FP";                                     // 0x064C
constexpr char IV3FS[] = "IV3FS";                                     // 0x064D
constexpr char IV3MD[] = "IV3MD";                                     // 0x064E
constexpr char IV3MP[] = "IV3MP";                                     // 0x064F
constexpr char IV3MS[] = "IV3MS";                                     // 0x0650
constexpr char IVSUFF_DO_1P[] = "IVSUFF_DO:1P";                       // 0x0651
constexpr char IVSUFF_DO_1S[] = "IVSUFF_DO:1S";                       // 0x0652
constexpr char IVSUFF_DO_2D[] = "IVSUFF_DO:2D";                       // 0x0653
constexpr char IVSUFF_DO_2FP[] = "IVSUFF_DO:2FP";                     // 0x0654
constexpr char IVSUFF_DO_2FS[] = "IVSUFF_DO:2FS";                     // 0x0655
constexpr char IVSUFF_DO_2MP[] = "IVSUFF_DO:2MP";                     // 0x0656
constexpr char IVSUFF_DO_2MS[] = "IVSUFF_DO:2MS";                     // 0x0657
constexpr char IVSUFF_DO_3D[] = "IVSUFF_DO:3D";                       // 0x0658
constexpr char IVSUFF_DO_3FP[] = "IVSUFF_DO:3FP";                     // 0x0659
constexpr char IVSUFF_DO_3FS[] = "IVSUFF_DO:3FS";                     // 0x065A
constexpr char IVSUFF_DO_3MP[] = "IVSUFF_DO:3MP";                     // 0x065B
constexpr char IVSUFF_DO_3MS[] = "IVSUFF_DO:3MS";                     // 0x065C
constexpr char IVSUFF_MOOD_I[] = "IVSUFF_MOOD:I";                     // 0x065D
constexpr char IVSUFF_MOOD_J[] = "IVSUFF_MOOD:J";                     // 0x065E
constexpr char IVSUFF_MOOD_S[] = "IVSUFF_MOOD:S";                     // 0x065F
constexpr char IVSUFF_SUBJ_2FS_MOOD_I[] = "IVSUFF_SUBJ:2FS_MOOD:I";   // 0x0660
constexpr char IVSUFF_SUBJ_2FS_MOOD_SJ[] = "IVSUFF_SUBJ:2FS_MOOD:SJ"; // 0x0661
constexpr char IVSUFF_SUBJ_3D_MOOD_I[] = "IVSUFF_SUBJ:3D_MOOD:I";     // 0x0662
constexpr char IVSUFF_SUBJ_3D_MOOD_SJ[] = "IVSUFF_SUBJ:3D_MOOD:SJ";   // 0x0663
constexpr char IVSUFF_SUBJ_3FP[] = "IVSUFF_SUBJ:3FP";                 // 0x0664
constexpr char IVSUFF_SUBJ_3MP_MOOD_I[] = "IVSUFF_SUBJ:3MP_MOOD:I";   // 0x0665
constexpr char IVSUFF_SUBJ_3MP_MOOD_SJ[] = "IVSUFF_SUBJ:3MP_MOOD:SJ"; // 0x0666
constexpr char IVSUFF_SUBJ_D_MOOD_I[] = "IVSUFF_SUBJ:D_MOOD:I";       // 0x0667
constexpr char IVSUFF_SUBJ_D_MOOD_SJ[] = "IVSUFF_SUBJ:D_MOOD:SJ";     // 0x0668
constexpr char IVSUFF_SUBJ_FP[] = "IVSUFF_SUBJ:FP";                   // 0x0669
constexpr char IVSUFF_SUBJ_MP_MOOD_I[] = "IVSUFF_SUBJ:MP_MOOD:I";     // 0x066A
constexpr char IVSUFF_SUBJ_MP_MOOD_SJ[] = "IVSUFF_SUBJ:MP_MOOD:SJ";   // 0x066B
constexpr char JUS[] = "JUS";                                         // 0x066C
constexpr char NON_ALPHABETIC[] = "NON_ALPHABETIC";                   // 0x066D
constexpr char NON_ARABIC[] = "NON_ARABIC";                           // 0x066E
constexpr char NOUN_MP[] = "NOUN_MP";                                 // 0x066F
constexpr char NOUN_MS[] = "NOUN_MS";                                 // 0x0670
constexpr char NO_FUNC[] = "NO_FUNC";                                 // 0x0671
constexpr char NSUFF_FEM_DU_ACC[] = "NSUFF_FEM_DU_ACC";               // 0x0672
constexpr char NSUFF_FEM_DU_ACC_POSS[] = "NSUFF_FEM_DU_ACC_POSS";     // 0x0673
constexpr char NSUFF_FEM_DU_GEN[] = "NSUFF_FEM_DU_GEN";               // 0x0674
constexpr char NSUFF_FEM_DU_GEN_POSS[] = "NSUFF_FEM_DU_GEN_POSS";     // 0x0675
constexpr char NSUFF_FEM_DU_NOM[] = "NSUFF_FEM_DU_NOM";               // 0x0676
constexpr char NSUFF_FEM_DU_NOM_POSS[] = "NSUFF_FEM_DU_NOM_POSS";     // 0x0677
constexpr char NSUFF_FEM_PL[] = "NSUFF_FEM_PL";                       // 0x0678
constexpr char NSUFF_FEM_SG[] = "NSUFF_FEM_SG";                       // 0x0679
constexpr char NSUFF_MASC_DU_ACC[] = "NSUFF_MASC_DU_ACC";             // 0x067A
constexpr char NSUFF_MASC_DU_ACC_POSS[] = "NSUFF_MASC_DU_ACC_POSS";   // 0x067B
constexpr char NSUFF_MASC_DU_GEN[] = "NSUFF_MASC_DU_GEN";             // 0x067C
constexpr char NSUFF_MASC_DU_GEN_POSS[] = "NSUFF_MASC_DU_GEN_POSS";   // 0x067D
constexpr char NSUFF_MASC_DU_NOM[] = "NSUFF_MASC_DU_NOM";             // 0x067E
constexpr char NSUFF_MASC_DU_NOM_POSS[] = "NSUFF_MASC_DU_NOM_POSS";   // 0x067F
constexpr char NSUFF_MASC_PL_ACC[] = "NSUFF_MASC_PL_ACC";             // 0x0680
constexpr char NSUFF_MASC_PL_ACC_POSS[] = "NSUFF_MASC_PL_ACC_POSS";   // 0x0681
constexpr char NSUFF_MASC_PL_GEN[] = "NSUFF_MASC_PL_GEN";             // 0x0682
constexpr char NSUFF_MASC_PL_GEN_POSS[] = "NSUFF_MASC_PL_GEN_POSS";   // 0x0683
constexpr char NSUFF_MASC_PL_NOM[] = "NSUFF_MASC_PL_NOM";             // 0x0684
constexpr char NSUFF_MASC_PL_NOM_POSS[] = "NSUFF_MASC_PL_NOM_POSS";   // 0x0685
constexpr char POSS_PRON_1P[] = "POSS_PRON_1P";                       // 0x0686
constexpr char POSS_PRON_1S[] = "POSS_PRON_1S";                       // 0x0687
constexpr char POSS_PRON_2D[] = "POSS_PRON_2D";                       // 0x0688
constexpr char POSS_PRON_2FP[] = "POSS_PRON_2FP";                     // 0x0689
constexpr char POSS_PRON_2FS[] = "POSS_PRON_2FS";                     // 0x068A
constexpr char POSS_PRON_2MP[] = "POSS_PRON_2MP";                     // 0x068B
constexpr char POSS_PRON_2MS[] = "POSS_PRON_2MS";                     // 0x068C
constexpr char POSS_PRON_3D[] = "POSS_PRON_3D";                       // 0x068D
constexpr char POSS_PRON_3FP[] = "POSS_PRON_3FP";                     // 0x068E
constexpr char POSS_PRON_3FS[] = "POSS_PRON_3FS";                     // 0x068F
constexpr char POSS_PRON_3MP[] = "POSS_PRON_3MP";                     // 0x0690
constexpr char POSS_PRON_3MS[] = "POSS_PRON_3MS";                     // 0x0691
constexpr char PVSUFF_DO_1P[] = "PVSUFF_DO:1P";                       // 0x0692
constexpr char PVSUFF_DO_1S[] = "PVSUFF_DO:1S";                       // 0x0693
constexpr char PVSUFF_DO_2D[] = "PVSUFF_DO:2D";                       // 0x0694
constexpr char PVSUFF_DO_2FP[] = "PVSUFF_DO:2FP";                     // 0x0695
constexpr char PVSUFF_DO_2FS[] = "PVSUFF_DO:2FS";                     // 0x0696
constexpr char PVSUFF_DO_2MP[] = "PVSUFF_DO:2MP";                     // 0x0697
constexpr char PVSUFF_DO_2MS[] = "PVSUFF_DO:2MS";                     // 0x0698
constexpr char PVSUFF_DO_3D[] = "PVSUFF_DO:3D";                       // 0x0699
constexpr char PVSUFF_DO_3FP[] = "PVSUFF_DO:3FP";                     // 0x069A
constexpr char PVSUFF_DO_3FS[] = "PVSUFF_DO:3FS";                     // 0x069B
constexpr char PVSUFF_DO_3MP[] = "PVSUFF_DO:3MP";                     // 0x069C
constexpr char PVSUFF_DO_3MS[] = "PVSUFF_DO:3MS";                     // 0x069D
constexpr char PVSUFF_SUBJ_1P[] = "PVSUFF_SUBJ:1P";                   // 0x069E
constexpr char PVSUFF_SUBJ_1S[] = "PVSUFF_SUBJ:1S";                   // 0x069F
constexpr char PVSUFF_SUBJ_2D[] = "PVSUFF_SUBJ:2D";                   // 0x06A0
constexpr char PVSUFF_SUBJ_2FP[] = "PVSUFF_SUBJ:2FP";                 // 0x06A1
constexpr char PVSUFF_SUBJ_2FS[] = "PVSUFF_SUBJ:2FS";                 // 0x06A2
constexpr char PVSUFF_SUBJ_2MP[] = "PVSUFF_SUBJ:2MP";                 // 0x06A3
constexpr char PVSUFF_SUBJ_2MS[] = "PVSUFF_SUBJ:2MS";                 // 0x06A4
constexpr char PVSUFF_SUBJ_3FD[] = "PVSUFF_SUBJ:3FD";                 // 0x06A5
constexpr char PVSUFF_SUBJ_3FP[] = "PVSUFF_SUBJ:3FP";                 // 0x06A6
constexpr char PVSUFF_SUBJ_3FS[] = "PVSUFF_SUBJ:3FS";                 // 0x06A7
constexpr char PVSUFF_SUBJ_3MD[] = "PVSUFF_SUBJ:3MD";                 // 0x06A8
constexpr char PVSUFF_SUBJ_3MP[] = "PVSUFF_SUBJ:3MP";                 // 0x06A9
constexpr char PVSUFF_SUBJ_3MS[] = "PVSUFF_SUBJ:3MS";                 // 0x06AA
constexpr char SUB[] = "SUB";                                         // 0x06AB
constexpr char VERB_PASSIVE[] = "VERB_PASSIVE";                       // 0x06AC
constexpr char DEM_PRON[] = "DEM_PRON";                               // 0x06AD
constexpr char POSS_PRON[] = "POSS_PRON";                             // 0x06AE
constexpr char SUBSTANTIVE[] = "SUBSTANTIVE";                         // 0x06AF
// The names of the two reduced codes (0x060B, 0x0620).
constexpr char PRONOUN[] = "PRONOUN";

// 177 slots: the 176 names in code order, then null for 0x06B0.
extern const char* const pos_names[177];

// The name of a code; the reduced codes 0x060B and 0x0620 are "DEM_PRON"
// and "PRONOUN". Null for 0x06B0 and for any code outside the table.
const char* GetPOSString(uint16_t code);
// The first code from 0x0600 to 0x06AE whose name is `name`; 0 for none or
// a null name.
uint16_t LookupLikelyPOSString(const char* name);

// The seven demonstrative pronouns (the reduced code first), 0-terminated.
extern const uint16_t DemProns[8];
// The twelve personal pronouns, 0-terminated.
extern const uint16_t Pronouns[13];
// The 24 case-marking codes.
extern const uint16_t CasingPoses[24];
// The 43 personal-pronoun suffix codes.
extern const uint16_t PersonalPronounSuffixes[43];

} // namespace ar_pos

#endif
