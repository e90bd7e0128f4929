// The engine's 16-bit syllable code and the byte ranges of the codes it
// converts from.
//
// A CombinationCode is a Johab code (KS C 5601-1992 annex 3): bit 15 set,
// the initial consonant in bits 14-10, the medial vowel in bits 9-5 and the
// final consonant in bits 4-0, each with a "fill" value for an absent part,
// so that the engine tests and changes the parts of a syllable with shifts
// and masks. Engine text is a NUL-terminated byte string: a byte below 0x80
// is ASCII, 0xFF begins a 3-byte unit that every conversion copies
// unchanged (a UTF-16 unit the EUC-KR transcoder could not map), and any
// other byte with the top bit set begins a 2-byte code, high byte first.
#ifndef QD_HWR_ENGINE_COMBINATION_CODE_H
#define QD_HWR_ENGINE_COMBINATION_CODE_H

#include <cstdint>

namespace qd::hwr::engine {

using CombinationCode = std::uint16_t;

// Complete syllables lie between these codes.
constexpr CombinationCode kFirstSyllableCode = 0x8861; // 가
constexpr CombinationCode kLastSyllableCode = 0xD3BD;
// The Johab codes of the non-Hangul KS X 1001 rows 0xA1-0xAC.
constexpr CombinationCode kFirstSymbolCode = 0xD931;
constexpr CombinationCode kLastSymbolCode = 0xDEF1;

// The byte that begins a 3-byte unit copied unchanged.
constexpr unsigned char kEscapeByte = 0xFF;

// Walks a NUL-terminated text in place and hands every two-byte character
// to rewrite(p), which may change its two bytes; single bytes and escaped
// units stay as they are, and a lead byte cut by the NUL ends the walk.
template <typename Rewrite>
char* RewriteDoubleBytesInPlace(char* text, Rewrite rewrite) {
  auto* p = reinterpret_cast<unsigned char*>(text);
  while (*p != 0) {
    if (*p == kEscapeByte) {
      // The escaped unit is copied as it stands; a NUL inside it ends the text.
      ++p;
      for (int i = 0; i < 2 && *p != 0; ++i) ++p;
      continue;
    }
    if (*p < 0x80) {
      ++p;
      continue;
    }
    if (p[1] == 0) break;
    rewrite(p);
    p += 2;
  }
  return text;
}

// Bit fields of a code.
constexpr unsigned InitialField(CombinationCode code) { return (code >> 10) & 0x1F; }
constexpr unsigned MedialField(CombinationCode code) { return (code >> 5) & 0x1F; }
constexpr unsigned FinalField(CombinationCode code) { return code & 0x1F; }
constexpr CombinationCode WithInitial(CombinationCode code, unsigned initial) {
  return static_cast<CombinationCode>((code & ~(0x1Fu << 10)) | ((initial & 0x1Fu) << 10));
}

// Byte ranges of EUC-KR and CP949.
constexpr bool IsKsHangulLead(unsigned char lead) { return lead >= 0xB0 && lead <= 0xC8; }
constexpr bool IsKsHanjaLead(unsigned char lead) { return lead >= 0xCA && lead <= 0xFD; }
constexpr bool IsKsTrail(unsigned char trail) { return trail >= 0xA1 && trail <= 0xFE; }
constexpr bool IsKsSymbolLead(unsigned char lead) { return lead >= 0xA1 && lead <= 0xAC; }
constexpr bool IsExtensionArea1(unsigned char lead, unsigned char trail) {
  return lead >= 0x81 && lead <= 0xA0 && trail >= 0x41 && trail <= 0xFE;
}
constexpr bool IsExtensionArea2(unsigned char lead, unsigned char trail) {
  return lead >= 0xA1 && lead <= 0xC6 && trail >= 0x41 && trail <= 0xA0;
}

// The code of a KS X 1001 Hangul syllable; 0 when lead is outside 0xB0-0xC8
// or trail outside 0xA1-0xFE.
CombinationCode KsSyllableToCombination(unsigned char lead, unsigned char trail);

// The KS X 1001 syllable code (lead 0xB0-0xC8, trail 0xA1-0xFE) of a code;
// 0 when the code is outside 0x8861-0xD3BD or has no KS X 1001 syllable.
std::uint16_t CombinationToKsSyllable(CombinationCode code);

// True when lead is 0xB0-0xC8 (whatever the trail), or the pair lies in a
// CP949 extension area.
bool IsCp949HangulCode(unsigned char lead, unsigned char trail);

} // namespace qd::hwr::engine

#endif
