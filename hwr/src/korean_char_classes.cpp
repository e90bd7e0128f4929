/*
 * Answers class questions about one character, mostly from fixed ranges or the character property
 * tables. IsKoreanCharacter alone goes past these for Hanja, to the coordinator's EUC-KR encoder,
 * so its answer depends on a valid coordinator. The predicates on 16-bit units see no surrogate
 * pairs; those on cp take whole code points.
 */
#include "korean_char_classes.h"

#include "hvq_transcoders.h"
#include "qd_xcharprops.h"
#include "qd_xunicode_character.h"

namespace qd::hwr::internal {

bool IsKoreanCharacter(std::uint16_t u) {
  if ((u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x3131 && u <= 0x318E)) return true;
  if (!((u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFA0B))) return false;
  const void* table = nullptr;
  const QD_UTF16ToCharTranscoder encode = EucKrEncoder(&table);
  // Without an encoder a Hanja counts as not Korean, while Hangul has already passed by range.
  if (encode == nullptr) return false;
  unsigned char bytes[4] = {};
  const int n = encode(table, &u, 1, bytes);
  // A Hanja outside KS X 1001 gets no two-byte code with such a lead byte.
  return n == 2 && bytes[0] >= 0xCA && bytes[0] <= 0xFD;
}

bool IsLatinDigit(std::uint16_t u) {
  return qd_xunicode_character::GetCharacterCategory(u) == qd_xcc_Nd &&
         qd_xunicode_character::GetScriptSystem(u) == qd_xss_Latin;
}

bool IsLatinLetter(std::uint16_t u) {
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 0xFF21 && u <= 0xFF3A) ||
         (u >= 0xFF41 && u <= 0xFF5A);
}

bool IsKoreanWhiteSpace(std::uint16_t u) {
  return u == 0x09 || u == 0x0A || u == 0x0D || u == 0x20 || u == 0x85 || u == 0xA0 ||
         u == 0x2028 || u == 0x3000;
}

bool IsNumberSeparator(std::uint16_t u) {
  return u == ',' || u == '.' || u == 0xFF0C || u == 0xFF0E;
}

bool IsControl(std::uint32_t cp) {
  return qd_xunicode_character::GetCharacterCategory(cp) == qd_xcc_Cc;
}
bool IsPunctuation(std::uint32_t cp) { return qd_xAnyPunctuation(cp); }
bool IsSymbol(std::uint32_t cp) { return qd_xAnySymbol(cp); }
bool IsDefined(std::uint32_t cp) { return qd_xAnyDefinedCharacter(cp); }
int ScriptOf(std::uint32_t cp) {
  return static_cast<int>(qd_xunicode_character::GetScriptSystem(cp));
}

} // namespace qd::hwr::internal
