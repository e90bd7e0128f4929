/*
 * Rewrites the particle and ending texts of analysed word candidates in place, either to one
 * canonical allomorph or to the shape the surface shows. Each text rewrite copies a fixed-size
 * field into a string, swaps or adds whole units at its front and writes it back only when it fits
 * with its NUL. The connective, pre-final and copula are table rows, so they are mapped number to
 * number instead. Two sentence-wide passes apply these steps to the candidates of each word. The
 * passes change the texts but leave the form codes that steer them, so a pass is meant to run once
 * per analysis.
 */
#include "engine/josa_eomi_variants.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/syllable_parts.h"

namespace qd::hwr::engine {
namespace {

using parts::Make;

constexpr unsigned kIGG = 3; // ㄲ
// The fill values take the place of the absent part of a lone letter: kFill is the initial of a
// lone vowel, kMedialFill the medial of a lone consonant.
constexpr unsigned kFill = 1;
constexpr unsigned kMedialFill = 2;

constexpr CombinationCode kGa = Make(parts::kIG, parts::kVA);
constexpr CombinationCode kI = Make(parts::kIO, parts::kVI);
constexpr CombinationCode kNeun = Make(parts::kIN, parts::kVEu, parts::kFN);
constexpr CombinationCode kEun = Make(parts::kIO, parts::kVEu, parts::kFN);
constexpr CombinationCode kReul = Make(parts::kIR, parts::kVEu, parts::kFL);
constexpr CombinationCode kEul = Make(parts::kIO, parts::kVEu, parts::kFL);
constexpr CombinationCode kWa = Make(parts::kIO, parts::kVWa);
constexpr CombinationCode kGwa = Make(parts::kIG, parts::kVWa);
constexpr CombinationCode kYa = Make(parts::kIO, parts::kVYa);
constexpr CombinationCode kA = Make(parts::kIO, parts::kVA);
constexpr CombinationCode kEu = Make(parts::kIO, parts::kVEu);
constexpr CombinationCode kE = Make(parts::kIO, parts::kVE);
constexpr CombinationCode kGe = Make(parts::kIG, parts::kVE);
constexpr CombinationCode kKke = Make(kIGG, parts::kVE);
constexpr CombinationCode kSeo = Make(parts::kIS, parts::kVEo);
constexpr CombinationCode kEo = Make(parts::kIO, parts::kVEo);
constexpr CombinationCode kSeup = Make(parts::kIS, parts::kVEu, parts::kFB);
constexpr CombinationCode kDa = Make(parts::kID, parts::kVA);
constexpr CombinationCode kEum = Make(parts::kIO, parts::kVEu, parts::kFM);
constexpr CombinationCode kEup = Make(parts::kIO, parts::kVEu, parts::kFB);
constexpr CombinationCode kYeo = Make(parts::kIO, parts::kVYeo);
constexpr CombinationCode kReo = Make(parts::kIR, parts::kVEo);
constexpr CombinationCode kLoneN = Make(parts::kIN, kMedialFill);
constexpr CombinationCode kLoneR = Make(parts::kIR, kMedialFill);
constexpr CombinationCode kLoneM = Make(parts::kIM, kMedialFill);
constexpr CombinationCode kLoneB = Make(parts::kIB, kMedialFill);
constexpr CombinationCode LoneVowel(unsigned vowel) { return Make(kFill, vowel); }

// High byte first, the order in which CodeAt puts the two bytes together again.
std::string Text(CombinationCode code) {
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// The byte length of the unit at the start of `text` (0 at its end): a
// two-byte code, an escaped three-byte unit or one ASCII byte; a unit cut
// by the end counts only the bytes there are.
std::size_t UnitLength(const std::string& text, std::size_t at = 0) {
  // The 0 lets ReplaceStart step past the end harmlessly: its cut stays at the text size, where
  // substr gives an empty rest.
  if (at >= text.size()) {
    return 0;
  }
  const auto lead = static_cast<unsigned char>(text[at]);
  // The escape byte is tested before the top bit, so its unit counts three bytes whatever that bit
  // is.
  std::size_t length = lead == kEscapeByte ? 3 : (lead & 0x80) != 0 ? 2 : 1;
  return std::min(length, text.size() - at);
}

// The code of the syllable at `at`, or 0 when no two-byte code stands there.
CombinationCode CodeAt(const std::string& text, std::size_t at = 0) {
  // An escaped unit cut to two bytes by the end of the text also has length 2, so the lead byte is
  // tested as well.
  if (UnitLength(text, at) != 2 || static_cast<unsigned char>(text[at]) == kEscapeByte) {
    return 0;
  }
  // The casts to unsigned char stop a signed char from spreading its sign into the upper bits of
  // the code.
  return static_cast<CombinationCode>(static_cast<unsigned char>(text[at]) << 8 |
                                      static_cast<unsigned char>(text[at + 1]));
}

// `front` followed by what follows the first `syllables` units.
std::string ReplaceStart(const std::string& text, int syllables, const std::string& front) {
  std::size_t cut = 0;
  for (int i = 0; i < syllables; ++i) {
    cut += UnitLength(text, cut);
  }
  return front + text.substr(cut);
}

// Writes `text` into the field when it fits with its NUL.
bool Store(const std::string& text, char* field, std::size_t capacity) {
  // A text that does not fit leaves the field as it was; it is not cut, which could split a
  // two-byte code.
  if (text.size() + 1 > capacity) {
    return false;
  }
  std::memcpy(field, text.c_str(), text.size() + 1);
  return true;
}

// strnlen keeps the read inside the field even when it holds no NUL.
std::string FieldText(const char* field, std::size_t capacity) {
  return std::string(field, strnlen(field, capacity));
}

} // namespace

// Both switches edit local copies, and the second sees the text the first produced. An unlisted
// variant with an unlisted normal code writes the same text back and answers true.
bool NormaliseJosa(WordCandidate* candidate) {
  std::string josa = FieldText(candidate->josa, sizeof candidate->josa);
  std::uint8_t variant = candidate->josaVariant;
  switch (candidate->josaVariant) {
  case 1: {
    // Only the first syllable is exchanged and the tail stays: 는 becomes 은, 와 becomes 과. A
    // particle that starts with none of the five keeps its text.
    const CombinationCode first = CodeAt(josa);
    const CombinationCode canonical = first == kGa     ? kI
                                      : first == kNeun ? kEun
                                      : first == kReul ? kEul
                                      : first == kWa   ? kGwa
                                      : first == kYa   ? kA
                                                       : 0;
    if (canonical != 0) {
      josa = ReplaceStart(josa, 1, Text(canonical));
    }
    break;
  }
  // Variants 2 to 4 and 7 put a syllable in front, so the text grows by two bytes: 로 with variant
  // 2 gives 으로.
  case 2: josa = Text(kEu) + josa; break;
  case 3: josa = Text(kI) + josa; break;
  case 4:
  case 7: josa = Text(kE) + josa; break;
  default: break;
  }
  switch (candidate->josaNormal) {
  case 1: josa = Text(kE) + josa; break;
  case 2:
    // Only a particle starting with 께 is changed here; offsets 2 and 4 below are its second and
    // third syllables.
    if (CodeAt(josa) != kKke) {
      break;
    }
    // 께서 alone becomes 이 and 께서는 becomes 은, while another tail loses only the 께서: 께서도 gives 도.
    // Without 서 the 께 is spelled out, so 께는 gives 에게는, two bytes longer.
    if (CodeAt(josa, 2) == kSeo) {
      if (josa.size() == 4) {
        josa = Text(kI);
      } else if (CodeAt(josa, 4) == kNeun) {
        josa = Text(kEun);
        variant = 1;
      } else {
        josa = ReplaceStart(josa, 2, "");
      }
    } else {
      josa = ReplaceStart(josa, 1, Text(kE) + Text(kGe));
    }
    break;
  // Unlike case 2, the syllables are not checked: the first two units are replaced whatever they
  // are, and the tail stays.
  case 3: josa = ReplaceStart(josa, 2, Text(kE) + Text(kGe)); break;
  default: break;
  }
  if (!Store(josa, candidate->josa, sizeof candidate->josa)) {
    return false;
  }
  // The variant is set only after the text is stored, so a failed store cannot leave the two
  // disagreeing.
  candidate->josaVariant = variant;
  return true;
}

// An empty ending or an unlisted form counts as success with nothing to do; false comes only from
// a text that does not fit.
bool NormaliseEomi(WordCandidate* candidate) {
  std::string eomi = FieldText(candidate->eomi, sizeof candidate->eomi);
  if (eomi.empty()) {
    return true;
  }
  switch (candidate->eomiForm) {
  case 1: eomi = ReplaceStart(eomi, 1, Text(kEo)); break;
  // A lone final consonant at the start is merged with 으 into one syllable, so ㄹ becomes 을 and ㅁ
  // becomes 음 at the same length. Other endings get a separate 으 in front, as 면 giving 으면, and
  // grow by two bytes.
  case 13: {
    const CombinationCode first = CodeAt(eomi);
    if (first == kLoneN) {
      // The syllable after the lone ㄴ decides: ㄴ다 gives 는다, but ㄴ데 gives 은데.
      eomi = ReplaceStart(eomi, 1, Text(CodeAt(eomi, 2) == kDa ? kNeun : kEun));
    } else if (first == kLoneR) {
      eomi = ReplaceStart(eomi, 1, Text(kEul));
    } else if (first == kLoneM) {
      eomi = ReplaceStart(eomi, 1, Text(kEum));
    } else if (first == kLoneB) {
      eomi = ReplaceStart(eomi, 1, Text(kEup));
    } else {
      eomi = Text(kEu) + eomi;
    }
    break;
  }
  // The first unit is replaced unchecked: ㅂ니다 gives 습니다.
  case 14: eomi = ReplaceStart(eomi, 1, Text(kSeup)); break;
  default: return true;
  }
  return Store(eomi, candidate->eomi, sizeof candidate->eomi);
}

// Contractions 6 to 10 map to the row one below, so 6 gives 5 and 10 gives 9, while 4 and 5 share
// row 10.
std::uint8_t SurfaceConnectiveIndex(std::uint8_t contraction) {
  switch (contraction) {
  case 1: return 3;
  case 2: return 0;
  case 3: return 4;
  case 4:
  case 5: return 10;
  case 6:
  case 7:
  case 8:
  case 9:
  case 10: return static_cast<std::uint8_t>(contraction - 1);
  default:
    // A value past the table names no connective; it stays the default row.
    return contraction < kConnectiveRows ? contraction : 0;
  }
}

// Most restore types own a block of four rows that pastRow indexes from its first row: type 1 with
// pre-final 6 gives 16 + 2 = 18. Types 11 and 12 list their rows singly.
std::uint8_t SurfacePrefinalIndex(std::uint8_t restoreType, std::uint8_t prefinal) {
  // The rows for past 2/4, past with 겠 3/5, double past 6 and with 겠 7.
  auto pastRow = [prefinal](std::uint8_t first) -> int {
    switch (prefinal) {
    case 2:
    case 4: return first;
    case 3:
    case 5: return first + 1;
    case 6: return first + 2;
    case 7: return first + 3;
    default: return -1;
    }
  };
  int row = -1;
  switch (restoreType) {
  case 1: row = pastRow(16); break;
  case 3: row = pastRow(20); break;
  case 4: row = pastRow(35); break;
  case 5: row = pastRow(39); break;
  case 6: row = pastRow(43); break;
  case 7:
    // Type 7 has both kinds: the past rows 47 to 50 are tried first, and the single rows 31 to 34
    // only when the pre-final is not a past one.
    row = pastRow(47);
    if (row < 0) {
      row = prefinal == 11 || prefinal == 13 ? 32
            : prefinal == 12                 ? 31
            : prefinal == 14                 ? 33
            : prefinal == 15                 ? 34
                                             : -1;
    }
    break;
  case 8: row = pastRow(51); break;
  case 9: row = pastRow(55); break;
  case 10: row = pastRow(64); break;
  case 11:
    row = prefinal == 8                      ? 24
          : prefinal == 9                    ? 25
          : prefinal == 10 || prefinal == 12 ? 26
          : prefinal == 11 || prefinal == 13 ? 27
          : prefinal == 14                   ? 28
          : prefinal == 15                   ? 29
                                             : -1;
    break;
  case 12:
    row = prefinal == 10 || prefinal == 12   ? 60
          : prefinal == 11 || prefinal == 13 ? 61
          : prefinal == 14                   ? 62
          : prefinal == 15                   ? 63
                                             : -1;
    break;
  default: break;
  }
  // -1 marks an unlisted pair, and the pre-final then stays as it is.
  return row < 0 ? prefinal : static_cast<std::uint8_t>(row);
}

void SurfaceEomiStart(WordCandidate* candidate) {
  std::string eomi = FieldText(candidate->eomi, sizeof candidate->eomi);
  if (eomi.empty()) {
    return;
  }
  switch (candidate->eomiForm) {
  case 3: eomi = ReplaceStart(eomi, 1, Text(kYeo)); break;
  case 4:
  case 5:
    // The first unit is dropped and the rest kept: 어서 gives 서, while 어 alone leaves nothing and
    // gets the four letters NULL, so the ending does not look absent.
    eomi = ReplaceStart(eomi, 1, "");
    if (eomi.empty()) {
      eomi = "NULL";
    }
    break;
  case 6: eomi = ReplaceStart(eomi, 1, Text(LoneVowel(parts::kVA))); break;
  case 7: eomi = ReplaceStart(eomi, 1, Text(LoneVowel(parts::kVEo))); break;
  case 8: eomi = ReplaceStart(eomi, 1, Text(LoneVowel(parts::kVYeo))); break;
  case 9: eomi = ReplaceStart(eomi, 1, Text(LoneVowel(parts::kVAe))); break;
  case 10: eomi = ReplaceStart(eomi, 1, Text(LoneVowel(parts::kVWae))); break;
  case 11: eomi = ReplaceStart(eomi, 1, Text(kReo)); break;
  default: return;
  }
  // The result is ignored on purpose of the return type: a text that does not fit leaves the old
  // ending in the field.
  Store(eomi, candidate->eomi, sizeof candidate->eomi);
}

namespace {

// Both counts are clamped to their arrays, so a negative count visits nothing and a too large one
// stops at the last slot. `apply` gets a pointer into the sentence, so its edits stay.
template <typename Apply>
void ForEachCandidate(SentenceRecord* sentence, Apply apply) {
  const int words = std::max(0, std::min(sentence->wordCount, MaxSentenceWords));
  for (int w = 0; w < words; ++w) {
    WordRecord& word = sentence->words[w];
    const int count = std::max(0, std::min(word.candidateCount, MaxWordCandidates));
    for (int c = 0; c < count; ++c) {
      apply(&word.candidates[c]);
    }
  }
}

constexpr std::uint8_t kCopulaOmitted = 15;     // eomiForm of a dropped copula
constexpr std::uint8_t kCopulaPlaceholder = 14; // CopulaTable "null"

} // namespace

void NormaliseJosaEomiForms(SentenceRecord* sentence) {
  ForEachCandidate(sentence, [](WordCandidate* candidate) {
    // NormaliseJosa does not test for an empty particle: without this check variant 2 would turn a
    // missing particle into a lone 으.
    if (candidate->josa[0] != 0) {
      NormaliseJosa(candidate);
    }
    if (candidate->eomi[0] != 0) {
      NormaliseEomi(candidate);
    }
  });
}

// Running this twice would strip endings further, since forms 4 and 5 drop a unit each time: 어서
// gives 서, then NULL.
void SurfaceJosaEomiForms(SentenceRecord* sentence) {
  ForEachCandidate(sentence, [](WordCandidate* candidate) {
    if (candidate->copulaCode == 1 && candidate->eomiForm == kCopulaOmitted) {
      candidate->copulaCode = kCopulaPlaceholder;
    }
    // A connective that is already set is kept; the contraction is consulted only when an
    // auxiliary follows and no connective was recorded.
    if (candidate->auxiliary[0] != 0 && candidate->connective == 0) {
      candidate->connective = SurfaceConnectiveIndex(candidate->contraction);
    }
    if (candidate->prefinal != 0) {
      candidate->prefinal = SurfacePrefinalIndex(candidate->restoreType, candidate->prefinal);
    }
    SurfaceEomiStart(candidate);
  });
}

} // namespace qd::hwr::engine
