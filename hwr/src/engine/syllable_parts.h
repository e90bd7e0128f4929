// The parts of a syllable code by name, for the analysis steps that undo
// the sound changes of predicates and particles: they test and rewrite a
// syllable's initial, vowel and final one at a time.
#ifndef QD_HWR_ENGINE_SYLLABLE_PARTS_H
#define QD_HWR_ENGINE_SYLLABLE_PARTS_H

#include "engine/combination_code.h"

namespace qd::hwr::engine::parts {

// Initial consonants.
enum Initial : unsigned {
  kIG = 2,
  kIN = 4,
  kID = 5,
  kIDD = 6,
  kIR = 7,
  kIM = 8,
  kIB = 9,
  kIS = 11,
  kISS = 12,
  kIO = 13,
  kIJ = 14,
  kICh = 16,
  kIK = 17,
  kIT = 18,
  kIP = 19,
  kIH = 20,
};
// Vowels.
enum Vowel : unsigned {
  kVA = 3,
  kVAe = 4,
  kVYa = 5,
  kVEo = 7,
  kVE = 10,
  kVYeo = 11,
  kVO = 13,
  kVWa = 14,
  kVWae = 15,
  kVOe = 18,
  kVYae = 6,
  kVU = 20,
  kVWo = 21,
  kVEu = 27,
  kVI = 29,
};
// Finals; kFNone is the fill of a syllable without one.
enum Final : unsigned {
  kFNone = 1,
  kFG = 2,
  kFN = 5,
  kFD = 8,
  kFL = 9,
  kFLM = 11,
  kFM = 17,
  kFB = 19,
  kFS = 21,
  kFSS = 22,
  kFNg = 23,
  kFH = 29,
  kFBS = 20,
  kFT = 27,
};

constexpr CombinationCode Make(unsigned initial, unsigned vowel, unsigned final = kFNone) {
  return static_cast<CombinationCode>(0x8000u | (initial << 10) | (vowel << 5) | final);
}
constexpr CombinationCode WithVowel(CombinationCode code, unsigned vowel) {
  return static_cast<CombinationCode>((code & ~(0x1Fu << 5)) | (vowel << 5));
}
constexpr CombinationCode WithFinal(CombinationCode code, unsigned final) {
  return static_cast<CombinationCode>((code & ~0x1Fu) | final);
}
constexpr CombinationCode Open(CombinationCode code) { return WithFinal(code, kFNone); }
constexpr bool HasFinal(CombinationCode code) { return FinalField(code) != kFNone; }
// ㅏ, ㅑ and ㅗ; every other vowel is dark.
constexpr bool IsBright(CombinationCode code) {
  return MedialField(code) == kVA || MedialField(code) == kVYa || MedialField(code) == kVO;
}

} // namespace qd::hwr::engine::parts

#endif
