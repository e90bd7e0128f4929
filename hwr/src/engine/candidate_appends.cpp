/*
 * Turns a proposed reading of a word into a candidate at the end of that word's list. Each append
 * first claims a cleared slot, which already raises the count, then fills in the stem and the
 * particle or ending through the bounded copies, and last sets the pattern, the tags and the
 * codes. Nothing is undone after the claim, so a full list is the one case that returns null, and
 * it leaves the record unchanged. The returned pointer leads into the word's own list, where
 * callers may go on setting fields. Cuts and refusals that are reported share one status pair in
 * the options.
 */
#include "engine/candidate_appends.h"

#include <cstring>

#include "engine/candidate_codes.h"
#include "engine/predicate_split.h"
#include "engine/word_syllables.h"

namespace qd::hwr::engine {

using namespace syllable;

namespace {

// Position from which a long text is cut: whole characters are kept up to
// it, so the stem ends at byte 35 or 36.
constexpr std::size_t kTruncationPosition = 35;
// A cut stem takes at most 36 bytes of text, three dots and the NUL, 40 bytes in all, so it always
// comes out shorter than the text it replaces.
constexpr std::size_t kLongText = 40;
// The irregular code of a predicate candidate built from given codes.
constexpr std::uint8_t kGivenStemIrregular = 17;
// These two are eomiForm values: 14 when 니다 follows the jamo taken from the syllable, 13 for every
// other contracted ending, an empty one included.
constexpr std::uint8_t kEndingFromFinal = 13;
constexpr std::uint8_t kEndingBnida = 14;

// A cleared slot at the end of the candidates, or null when they are full.
WordCandidate* NextSlot(WordRecord* word) {
  if (word->candidateCount < 0 || word->candidateCount >= MaxWordCandidates) {
    return nullptr;
  }
  // The slot is wiped because the appends write only their own fields and count on zero in the
  // rest, whatever the slot held before.
  WordCandidate* slot = &word->candidates[word->candidateCount];
  *slot = WordCandidate{};
  ++word->candidateCount;
  return slot;
}

WordCandidate* NextSlotOrReport(WordRecord* word, EngineOptions* options) {
  WordCandidate* slot = NextSlot(word);
  if (slot == nullptr) {
    ReportWordStatus(options, kStatusCandidatesFull, *word);
  }
  return slot;
}

// A lead byte directly before the NUL counts as one byte, so a walk in these steps cannot jump
// over the end of the text.
std::size_t CharacterLength(const char* text) {
  return (static_cast<unsigned char>(*text) & 0x80) != 0 && text[1] != 0 ? 2 : 1;
}

// The stem of a text: whole when it fits, else truncated with status 152.
void StoreStem(WordCandidate* candidate, EngineOptions* options, const WordRecord& word,
               const char* text, std::size_t length) {
  // A text of 39 bytes still takes the plain copy and reports nothing; one of 40 is cut and
  // reported.
  if (length >= kLongText) {
    TruncateLongText(text, candidate->stem);
    ReportWordStatus(options, kStatusTruncated, word);
    return;
  }
  CopyField(candidate->stem, kStemCapacity, text, length);
}

} // namespace

// There is room for one status only: a later report replaces an earlier one. Without options the
// report is dropped and the append goes on as usual.
void ReportWordStatus(EngineOptions* options, int code, const WordRecord& word) {
  if (options == nullptr) {
    return;
  }
  options->statusCode = code;
  CopyField(options->statusText, sizeof options->statusText, word.text, std::strlen(word.text));
}

void TruncateLongText(const char* text, char* stem) {
  std::size_t position = 0;
  // The limit is tested before each character, so a 2-byte character starting at 34 is still taken
  // whole and the cut falls at 36. The stem field must hold 40 bytes.
  while (position < kTruncationPosition && text[position] != 0) {
    position += CharacterLength(text + position);
  }
  std::memcpy(stem, text, position);
  std::memcpy(stem + position, "...", 4);
}

bool CopyField(char* field, std::size_t capacity, const char* text, std::size_t length) {
  std::size_t copied = 0;
  while (copied < length && text[copied] != 0) {
    const std::size_t width = CharacterLength(text + copied);
    // A character is dropped if it crosses `length` or leaves no byte for the NUL. With length 3
    // and two 2-byte characters, 2 bytes are copied and the result is false. Capacity must be at
    // least 1, as the NUL is always written.
    if (copied + width > length || copied + width >= capacity) {
      break;
    }
    copied += width;
  }
  // memmove allows the text to lie in the same buffer as the field.
  std::memmove(field, text, copied);
  field[copied] = 0;
  return copied == length;
}

int TextToSyllableCodes(const char* text, std::size_t length, CombinationCode* codes,
                        int capacity) {
  int count = 0;
  // The text is read strictly in pairs, so it must consist of 2-byte characters up to `length`.
  // Five bytes give two codes, and one element of the array is kept for the closing 0.
  for (std::size_t i = 0; i + 1 < length && count + 1 < capacity; i += 2) {
    codes[count++] = At(text + i);
  }
  codes[count] = 0;
  return count;
}

void CodesToEngineText(const CombinationCode* codes, char* field, std::size_t capacity) {
  std::size_t at = 0;
  // A code is written whole or not at all: a field of 5 bytes takes two codes and the NUL, and so
  // does one of 6.
  for (; *codes != 0 && at + 2 < capacity; ++codes) {
    field[at++] = static_cast<char>(*codes >> 8);
    field[at++] = static_cast<char>(*codes & 0xFF);
  }
  field[at] = 0;
}

CombinationCode FinalToInitialJamo(CombinationCode code) {
  unsigned initial = InitialField(code);
  // Finals and initials number the same consonant differently, hence the table. Final 19 becomes
  // initial 9, which gives 0xA400 before the two fill values are added.
  switch (FinalField(code)) {
  case 5: initial = 4; break;  // ㄴ
  case 9: initial = 7; break;  // ㄹ
  case 17: initial = 8; break; // ㅁ
  case 19: initial = 9; break; // ㅂ
  default: break;
  }
  return static_cast<CombinationCode>(0x8000 | initial << 10 | kMedialFill << 5 | kFinalFill);
}

bool CopyCandidate(WordCandidate* target, const WordCandidate& source, int slot) {
  // `slot` is only checked against the limits and never used as an index; the caller must pass the
  // position that `target` really has.
  if (slot < 0 || slot >= MaxWordCandidates || target == &source) {
    return false;
  }
  target->pattern = source.pattern;
  std::memcpy(target->stem, source.stem, sizeof target->stem);
  target->tag = source.tag;
  target->subtag = source.subtag;
  target->suffixCode = source.suffixCode;
  target->copulaCode = source.copulaCode;
  std::memcpy(target->josa, source.josa, sizeof target->josa);
  std::memcpy(target->eomi, source.eomi, sizeof target->eomi);
  target->prefinal = source.prefinal;
  target->irregular = source.irregular;
  target->eomiForm = source.eomiForm;
  target->restoreType = source.restoreType;
  target->connective = source.connective;
  target->contraction = source.contraction;
  target->josaVariant = source.josaVariant;
  target->josaNormal = source.josaNormal;
  return true;
}

WordCandidate* AddNounWithSuffixCandidate(WordRecord* word, const char* text,
                                          std::size_t prefixLength, CombinationCode suffix) {
  WordCandidate* candidate = NextSlot(word);
  if (candidate == nullptr) {
    return nullptr;
  }
  CopyField(candidate->stem, kStemCapacity, text, prefixLength);
  candidate->pattern = kPatternNoun;
  candidate->tag = 'N';
  candidate->subtag = '@';
  candidate->category = kPresumedCategory;
  // The suffix is kept as a code only; its text appears in neither the stem nor another field.
  candidate->suffixCode = static_cast<std::uint8_t>(BoundNounSuffixCode(suffix));
  return candidate;
}

WordCandidate* AddNounCopulaEomiCandidate(WordRecord* word, const char* text,
                                          std::size_t stemLength, std::size_t endingStart) {
  WordCandidate* candidate = NextSlot(word);
  if (candidate == nullptr) {
    return nullptr;
  }
  CopyField(candidate->stem, kStemCapacity, text, stemLength);
  // Bytes between `stemLength` and `endingStart` go into no field; copulaCode stands for the
  // copula. `endingStart` must not lie beyond the end of the text.
  const char* ending = text + endingStart;
  CopyField(candidate->eomi, kEomiCapacity, ending, std::strlen(ending));
  candidate->pattern = kPatternNounCopula;
  candidate->tag = 'N';
  candidate->subtag = '$';
  candidate->copulaCode = 1;
  candidate->category = kPresumedCategory;
  return candidate;
}

WordCandidate* AddNounJosaCandidate(WordRecord* word, const char* text, std::size_t stemLength,
                                    int variantClass) {
  WordCandidate* candidate = NextSlot(word);
  if (candidate == nullptr) {
    return nullptr;
  }
  CopyField(candidate->stem, kStemCapacity, text, stemLength);
  const char* particle = text + stemLength;
  CopyField(candidate->josa, kJosaCapacity, particle, std::strlen(particle));
  candidate->pattern = kPatternNounJosa;
  candidate->tag = 'N';
  candidate->subtag = '$';
  candidate->josaVariant = static_cast<std::uint8_t>(variantClass);
  candidate->category = kPresumedCategory;
  return candidate;
}

WordCandidate* AddSplitCandidate(WordRecord* word, EngineOptions* options, const char* wordText,
                                 std::size_t splitLength, const char* stemText, int particleClass) {
  WordCandidate* candidate = NextSlotOrReport(word, options);
  if (candidate == nullptr) {
    return nullptr;
  }
  const std::size_t wordLength = std::strlen(wordText);
  // A split beyond the word is pulled back to its end, which leaves the particle empty and leads
  // to the plain noun pattern below.
  if (splitLength > wordLength) {
    splitLength = wordLength;
  }
  StoreStem(candidate, options, *word, stemText, std::strlen(stemText));
  const char* particle = wordText + splitLength;
  CopyField(candidate->josa, kJosaCapacity, particle, std::strlen(particle));
  if (candidate->josa[0] != 0) {
    candidate->pattern = kPatternNounJosa;
    candidate->tag = 'N';
    candidate->subtag = 'N';
  } else {
    candidate->pattern = kPatternNoun;
    candidate->tag = 'Z';
    candidate->subtag = '?';
  }
  const bool afterFirstSyllable = splitLength == 2;
  // Class 100 is stored as josaVariant 100, while 101 becomes josaNormal 1.
  if (particleClass <= 100) {
    const CombinationCode first = wordLength >= 2 ? At(wordText) : 0;
    const CombinationCode second = wordLength >= 4 ? At(wordText + 2) : 0;
    // For the whole word 내가 split after 2 bytes, the pronoun step sets josaVariant 1 itself and
    // the class passed in is not stored. Before 게 it sets josaNormal instead and josaVariant stays
    // 0.
    if (wordLength == 4 && afterFirstSyllable && (first == kNae || first == kNe || first == kJe) &&
        (second == kGa || second == kGe)) {
      RestorePronounBeforeJosa(candidate);
    } else {
      candidate->josaVariant = static_cast<std::uint8_t>(particleClass);
    }
  } else {
    candidate->josaNormal = static_cast<std::uint8_t>(particleClass - 100);
    // The word may be longer here: 내게는 with class 101 also gets the stem 나.
    if (candidate->josaNormal == 1 && afterFirstSyllable) {
      RestorePronounBeforeJosa(candidate);
    }
  }
  return candidate;
}

WordCandidate* AddPredicateCandidateFromText(WordRecord* word, EngineOptions* options,
                                             const char* wordText, int stemSyllables,
                                             const CombinationCode* endingCodes) {
  WordCandidate* candidate = NextSlotOrReport(word, options);
  if (candidate == nullptr) {
    return nullptr;
  }
  // A zero or negative count gives an empty stem; 3 syllables are 6 bytes, as each is a 2-byte
  // character.
  const std::size_t stemLength =
      stemSyllables > 0 ? 2 * static_cast<std::size_t>(stemSyllables) : 0;
  CopyField(candidate->stem, kStemCapacity, wordText, stemLength);
  CodesToEngineText(endingCodes, candidate->eomi, kEomiCapacity);
  candidate->pattern = kPatternPredicate;
  candidate->tag = 'V';
  candidate->subtag = '?';
  candidate->irregular = kGivenStemIrregular;
  return candidate;
}

WordCandidate* AddPredicateCandidate(WordRecord* word, EngineOptions* options, const char* wordText,
                                     const CombinationCode* codes, int split) {
  // `codes` must be the syllables of the same word text, ended by 0, and `split` must lie within
  // them, since it also serves as the offset of the ending.
  WordCandidate* candidate =
      AddPredicateCandidateFromText(word, options, wordText, split, codes + split);
  // This replaces the 17 that the shared append has just stored.
  if (candidate != nullptr) {
    candidate->irregular = static_cast<std::uint8_t>(EndingStemRequirement(codes, split));
  }
  return candidate;
}

WordCandidate* AddPredicateCandidateFromCodes(WordRecord* word, EngineOptions* options,
                                              const CombinationCode* stemCodes,
                                              const CombinationCode* endingCodes) {
  WordCandidate* candidate = NextSlotOrReport(word, options);
  if (candidate == nullptr) {
    return nullptr;
  }
  CodesToEngineText(stemCodes, candidate->stem, kStemCapacity);
  CodesToEngineText(endingCodes, candidate->eomi, kEomiCapacity);
  candidate->pattern = kPatternPredicate;
  candidate->tag = 'V';
  candidate->subtag = '?';
  candidate->irregular = kGivenStemIrregular;
  return candidate;
}

WordCandidate* AddContractedEomiCandidate(WordRecord* word, EngineOptions* options,
                                          const CombinationCode* stemCodes,
                                          const CombinationCode* endingCodes) {
  WordCandidate* candidate = NextSlotOrReport(word, options);
  if (candidate == nullptr) {
    return nullptr;
  }
  CodesToEngineText(stemCodes, candidate->stem, kStemCapacity);
  const std::size_t stemLength = std::strlen(candidate->stem);
  // Only the low five bits, the final, are replaced, so 갑 becomes 가. An empty stem has no syllable
  // to open.
  if (stemLength >= 2) {
    char* last = candidate->stem + stemLength - 2;
    const CombinationCode open = static_cast<CombinationCode>((At(last) & ~0x1Fu) | kFinalFill);
    last[0] = static_cast<char>(open >> 8);
    last[1] = static_cast<char>(open & 0xFF);
  }
  if (endingCodes[0] != 0) {
    CombinationCode ending[kEomiCapacity / 2 + 1];
    int count = 0;
    // The first ending code is the syllable that carries the final: 갑, 니, 다 becomes the jamo ㅂ, 니,
    // 다.
    ending[count++] = FinalToInitialJamo(endingCodes[0]);
    // The count stops one short of the array size, which keeps an element for the closing 0.
    for (const CombinationCode* code = endingCodes + 1; *code != 0 && count < kEomiCapacity / 2;
         ++code) {
      ending[count++] = *code;
    }
    ending[count] = 0;
    CodesToEngineText(ending, candidate->eomi, kEomiCapacity);
    // The jamo itself is not tested, and longer endings that continue after 니다 also get 14. A jamo
    // followed by 다 alone counts 2 codes and gets 13.
    candidate->eomiForm =
        count >= 3 && ending[1] == kNi && ending[2] == kDa ? kEndingBnida : kEndingFromFinal;
  } else {
    candidate->eomiForm = kEndingFromFinal;
  }
  candidate->pattern = kPatternPredicate;
  candidate->tag = 'V';
  candidate->subtag = '?';
  candidate->irregular = 0;
  return candidate;
}

void RestorePronounBeforeJosa(WordCandidate* candidate) {
  // The particle is marked before the stem is looked at, so the mark is set even when the stem
  // turns out to be no such pronoun.
  if (std::strlen(candidate->josa) >= 2) {
    const CombinationCode particle = At(candidate->josa);
    if (particle == kGe) {
      candidate->josaNormal = 1;
    } else if (particle == kGa) {
      candidate->josaVariant = 1;
    }
  }
  if (std::strlen(candidate->stem) < 2) {
    return;
  }
  // Only the first syllable is compared and overwritten; both forms take two bytes, so the length
  // of the stem does not change.
  CombinationCode own = 0;
  switch (At(candidate->stem)) {
  case kNae: own = kNa; break;
  case kNe: own = kNeo; break;
  case kJe: own = kJeo; break;
  default: return;
  }
  candidate->stem[0] = static_cast<char>(own >> 8);
  candidate->stem[1] = static_cast<char>(own & 0xFF);
}

} // namespace qd::hwr::engine
