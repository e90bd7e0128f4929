// The characters and part-of-speech codes that the extended analyzer's
// analysis, vocalisation and filters test for, and their classes.
#ifndef KYT_ARABIC_MORPH_EXT_TARN_CHARS_H
#define KYT_ARABIC_MORPH_EXT_TARN_CHARS_H

#include <cstdint>

#include "arabic_morph/arab_records.h"

namespace ext_tarn {
namespace chars {

constexpr uint16_t kTatweel = 0x0640;
constexpr uint16_t kAlef = 0x0627;
constexpr uint16_t kAlefMadda = 0x0622;
constexpr uint16_t kHamzaAboveAlef = 0x0623;
constexpr uint16_t kHamzaBelowAlef = 0x0625;
constexpr uint16_t kAlefWasla = 0x0671;
constexpr uint16_t kSuperscriptAlef = 0x0670;
constexpr uint16_t kAlefMaksura = 0x0649;
constexpr uint16_t kBeh = 0x0628;
constexpr uint16_t kTehMarbuta = 0x0629;
constexpr uint16_t kTeh = 0x062A;
constexpr uint16_t kFeh = 0x0641;
constexpr uint16_t kKaf = 0x0643;
constexpr uint16_t kLam = 0x0644;
constexpr uint16_t kHeh = 0x0647;
constexpr uint16_t kWaw = 0x0648;
constexpr uint16_t kYeh = 0x064A;
constexpr uint16_t kFarsiYeh = 0x06CC;
constexpr uint16_t kKeheh = 0x06A9;
constexpr uint16_t kSwashKaf = 0x06AA;
constexpr uint16_t kHehGoal = 0x06C1;
constexpr uint16_t kFathatan = 0x064B;
constexpr uint16_t kKasratan = 0x064D;
constexpr uint16_t kFatha = 0x064E;
constexpr uint16_t kDamma = 0x064F;
constexpr uint16_t kKasra = 0x0650;
constexpr uint16_t kShadda = 0x0651;
constexpr uint16_t kSukun = 0x0652;

// The three tanwin marks, the three short vowels, shadda and sukun.
inline bool IsMark(uint16_t u) { return u >= 0x064B && u <= kSukun; }
inline bool IsVowelMark(uint16_t u) { return u >= 0x064B && u <= kKasra; }
inline bool IsVowelMarkOrSukun(uint16_t u) { return IsVowelMark(u) || u == kSukun; }
inline bool IsLetter(uint16_t u) { return u >= kAlef && u <= kYeh; }
// Whether a text, up to its first 0 unit, carries a vowel mark or a
// superscript alef: only such a text can disagree with an analysis's
// vocalisation.
inline bool HasVocalizationMarks(const uint16_t* text) {
  if (!text) return false;
  for (; *text != 0; ++text)
    if (IsMark(*text) || *text == kSuperscriptAlef) return true;
  return false;
}
inline bool IsAlefForm(uint16_t u) {
  return u == kAlefMadda || u == kHamzaAboveAlef || u == kHamzaBelowAlef || u == kAlef ||
         u == kAlefWasla;
}
// Teh, theh, dal, thal, reh, zain, seen, sheen, sad, dad, tah, zah, lam, noon.
bool IsSunLetter(uint16_t u);

} // namespace chars

namespace pos {

constexpr uint16_t kAdj = 0x0601;
constexpr uint16_t kConj = 0x0603;
constexpr uint16_t kCv = 0x0604;
constexpr uint16_t kDet = 0x060C;
constexpr uint16_t kEmphPart = 0x060D;
constexpr uint16_t kIv = 0x0615;
constexpr uint16_t kIvPass = 0x0616;
constexpr uint16_t kNegPart = 0x0617;
constexpr uint16_t kNoun = 0x0618;
constexpr uint16_t kNounProp = 0x0619;
constexpr uint16_t kPrep = 0x061E;
constexpr uint16_t kPv = 0x062C;
constexpr uint16_t kPvPass = 0x062D;
constexpr uint16_t kRcPart = 0x062E;
constexpr uint16_t kSubConj = 0x0631;
constexpr uint16_t kCaseDefAcc = 0x0633;
constexpr uint16_t kCaseDefGen = 0x0634;
constexpr uint16_t kCaseDefNom = 0x0635;
constexpr uint16_t kCaseIndefAcc = 0x0636;
constexpr uint16_t kIvSuffMoodI = 0x065D;
constexpr uint16_t kIvSuffMoodJ = 0x065E;
constexpr uint16_t kIvSuffMoodS = 0x065F;
constexpr uint16_t kNoFunc = 0x0671;
constexpr uint16_t kNsuffFemDuAcc = 0x0672;
constexpr uint16_t kNsuffFemDuAccPoss = 0x0673;
constexpr uint16_t kNsuffFemDuGenPoss = 0x0675;
constexpr uint16_t kNsuffFemPl = 0x0678;
constexpr uint16_t kNsuffMascDuAcc = 0x067A;
constexpr uint16_t kNsuffMascDuAccPoss = 0x067B;
constexpr uint16_t kNsuffMascDuGen = 0x067C;
constexpr uint16_t kNsuffMascDuGenPoss = 0x067D;
constexpr uint16_t kNsuffMascDuNomPoss = 0x067F;
constexpr uint16_t kNsuffMascPlAcc = 0x0680;
constexpr uint16_t kNsuffMascPlGen = 0x0682;

// The segments a record counts: its first segment_count, at most four.
inline int SegmentCount(const arab_dictionary::category_info& c) {
  return c.segment_count > 4 ? 4 : c.segment_count;
}
inline bool HasSegment(const arab_dictionary::category_info& c, uint16_t code) {
  for (int s = 0; s < SegmentCount(c); ++s)
    if (c.segments[s].pos == code) return true;
  return false;
}

} // namespace pos
} // namespace ext_tarn

#endif
