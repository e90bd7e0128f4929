// Nouns are confirmed by the noun lookup, and where it fails by the shapes
// a noun takes before its particle: the name suffix 이 (영식이가), bound
// nouns and plural or collective suffixes (학생들, 친구끼리, 그것 때문),
// an uninflected word read as a noun, and a nominalised predicate (먹음,
// 먹기). Readings found on the way are appended as copies, which this pass
// does not verify again.
#include "engine/candidate_verification.h"

#include <cstring>

#include "engine/candidate_appends.h"
#include "engine/candidate_lookups.h"
#include "engine/main_dictionary.h"
#include "engine/predicate_verification.h"
#include "engine/syllable_parts.h"
#include "engine/user_dictionary.h"
#include "engine/word_syllables.h"

namespace qd::hwr::engine {

using namespace parts;
using syllable::At;

namespace {

constexpr CombinationCode kI = 0xB7A1, kRi = 0x9FA1, kKki = 0x8FA1, kJja = 0xBC61; // 이 리 끼 짜
constexpr CombinationCode kDeul = 0x9769, kMun = 0xA285, kTtae = 0x9881;           // 들 문 때
constexpr CombinationCode kPpun = 0xAA85, kOe = 0xB641, kDeung = 0x9777;           // 뿐 외 등
constexpr CombinationCode kRang = 0x9C77, kJeok = 0xB8E2, kJung = 0xBA97;          // 랑 적 중
constexpr CombinationCode kKkeot = 0x8CF5, kNe = 0x9141, kDwi = 0x96E1;            // 껏 네 뒤
constexpr CombinationCode kMit = 0xA3B9, kSsi = 0xB3A1, kSsik = 0xB3A2;            // 및 씨 씩
constexpr CombinationCode kJjae = 0xBC81, kJjok = 0xBDA2, kJjeum = 0xBF71;         // 째 쪽 쯤
constexpr CombinationCode kCheuk = 0xC362, kGan = 0x8865, kGyeong = 0x8977;        // 측 간 경
constexpr CombinationCode kNae = 0x9081, kDang = 0x9477, kMyeon = 0xA165;          // 내 당 면
constexpr CombinationCode kByeol = 0xA569, kSang = 0xAC77, kSeong = 0xACF7;        // 별 상 성
constexpr CombinationCode kSok = 0xADA2, kSi = 0xAFA1, kSik = 0xAFA2;              // 속 시 식
constexpr CombinationCode kYong = 0xB677, kHyeong = 0xD177, kHwa = 0xD1C1;         // 용 형 화
constexpr CombinationCode kHu = 0xD281, kHa = 0xD061, kE = 0xB541, kGge = 0x8D41; // 후 하 에 께
constexpr CombinationCode kGi = 0x8BA1, kEum = 0xB771, kGe = 0x8941;              // 기 음 게
constexpr CombinationCode kA = 0xB461, kNi = 0x93A1;                              // 아 니

constexpr std::uint8_t kSuffixDeulPpun = 31, kSuffixKkiri = 32, kSuffixDeulKkiri = 33;
constexpr std::uint8_t kSuffixJjari = 34, kSuffixDeulGan = 35, kSuffixNe = 37;
constexpr std::uint8_t kSuffixTtaemun = 39, kSuffixDeulJung = 40;

template <typename... Codes>
bool OneOf(CombinationCode code, Codes... codes) {
  return ((code == codes) || ...);
}

int StemLength(const WordCandidate& candidate) {
  return static_cast<int>(strnlen(candidate.stem, kStemCapacity));
}

// True when the text is `length` bytes of 2-byte codes.
bool AllCodes(const char* text, int length) {
  if (length <= 0 || length % 2 != 0) {
    return false;
  }
  for (int i = 0; i < length; i += 2) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80 || byte == kEscapeByte) {
      return false;
    }
  }
  return true;
}

// The syllable `back` places before the stem's last one (0 for the last).
CombinationCode Back(const WordCandidate& c, int length, int back) {
  const int at = length - 2 * (back + 1);
  return at >= 0 ? At(c.stem + at) : 0;
}

int NounLookup(WordCandidate* c, int length) {
  c->category = static_cast<std::uint8_t>(
      length > 0 ? MainDictionaryLookupNoun(c->stem, static_cast<std::size_t>(length)) : 0);
  return c->category;
}

WordCandidate* AppendCopy(WordRecord* word, const WordCandidate& source) {
  const int slot = word->candidateCount;
  if (slot < 0 || slot >= MaxWordCandidates) {
    return nullptr;
  }
  WordCandidate* target = &word->candidates[slot];
  *target = WordCandidate{};
  CopyCandidate(target, source, slot);
  ++word->candidateCount;
  return target;
}

// An uninflected category: adverbs (B) confirm, determiners (D) and
// interjections (L) are marked but leave the word to other readings.
int MarkUninflectedClass(WordCandidate* c, int category) {
  c->tag = 'Z';
  if (category == 94 || category == 97 || category == 98) {
    c->subtag = 'B';
    return 1;
  }
  c->subtag = category == 95 || category == 99 ? 'D' : 'L';
  c->category = 0;
  return 0;
}

// 끼리 and 짜리, and 들끼리.
int SplitKkiriJjari(WordCandidate* c, int length) {
  const int count = length / 2;
  const CombinationCode before = Back(*c, length, 1);
  int cut = 4;
  std::uint8_t code = before == kKki ? kSuffixKkiri : kSuffixJjari;
  if (before == kKki && Back(*c, length, 2) == kDeul && count != 3) {
    cut = 6;
    code = kSuffixDeulKkiri;
  }
  c->stem[length - cut] = 0;
  c->suffixCode = code;
  return NounLookup(c, length - cut) != 0 ? 1 : 0;
}

int SplitTtaemun(WordCandidate* c, int length) {
  c->stem[length - 4] = 0;
  c->suffixCode = kSuffixTtaemun;
  return NounLookup(c, length - 4) != 0 ? 1 : 0;
}

// 1 for suffixes that confirm the noun before them, 2 for those that may
// also end a noun of their own, 0 for none.
int NounSuffixKind(const WordCandidate& c, int count, CombinationCode v) {
  if (OneOf(v, kDeul, kPpun, kOe)) {
    return 1;
  }
  if (OneOf(v, kDeung, kRang, kJeok, kJung)) {
    return 2;
  }
  if (count >= 2 && OneOf(v, kKkeot, kNe, kDwi, kMit, kSsi, kSsik, kJjae, kJjok, kJjeum, kCheuk)) {
    return 1;
  }
  if (count >= 3 && OneOf(v, kGan, kGyeong, kNae, kDang, kMyeon, kByeol, kSang, kSeong, kSok, kSi,
                          kSik, kYong, kHyeong, kHwa, kHu)) {
    return 2;
  }
  if (v == kHa && strnlen(c.josa, kJosaCapacity) >= 2 && At(c.josa) == kE) {
    return 2;
  }
  return 0;
}

// Before the copulas 하 and 되 only 껏, 시 and 화 stay suffixes.
bool SuffixSplitAllowed(const WordCandidate& c, CombinationCode v) {
  return (c.copulaCode != 2 && c.copulaCode != 3) || OneOf(v, kKkeot, kSi, kHwa);
}

// Cuts the suffix off; 1 for a 들 compound (들뿐, 들간, 들중) and 2 for a
// plain suffix when the rest is a noun, else 0.
int SplitNounSuffix(WordCandidate* c, int length, CombinationCode v) {
  const int count = length / 2;
  if (count >= 3 && Back(*c, length, 1) == kDeul && OneOf(v, kGan, kPpun, kJung)) {
    c->suffixCode = v == kGan ? kSuffixDeulGan : v == kPpun ? kSuffixDeulPpun : kSuffixDeulJung;
    c->stem[length - 4] = 0;
    return NounLookup(c, length - 4) != 0 ? 1 : 0;
  }
  c->suffixCode = static_cast<std::uint8_t>(NounSuffixIndex(v));
  int cut = 2;
  if (count == 4 && v == kNe && Back(*c, length, 1) == kI && HasFinal(At(c->stem + 2))) {
    cut = 4; // 영식이네: the name suffix and 네
  }
  c->stem[length - cut] = 0;
  return NounLookup(c, length - cut) != 0 ? 2 : 0;
}

// 기 and 음 after a stem, or the ending ㅁ written as a final.
bool IsNominalEnding(CombinationCode v, int count) {
  return (count > 1 && (v == kGi || v == kEum)) || FinalField(v) == kFM || FinalField(v) == kFLM;
}

} // namespace

int NounSuffixIndex(CombinationCode syllable) {
  const char text[2] = {static_cast<char>(syllable >> 8), static_cast<char>(syllable & 0xFF)};
  for (int row = 1; row < kNounSuffixRows; ++row) {
    if (std::strncmp(NounSuffixTable[row], text, 2) == 0) {
      return row;
    }
  }
  return 0;
}

void VerifyCandidates(WordRecord* word) {
  const int count = word->candidateCount;
  bool confirmed = false;
  for (int index = 0; index < count && index < MaxWordCandidates; ++index) {
    if (VerifyCandidate(word, index) != 0) {
      confirmed = true;
    }
  }
  if (confirmed) {
    word->WordStatus = kWordAnalysed;
  }
}

int VerifyCandidate(WordRecord* word, int index) {
  WordCandidate* c = &word->candidates[index];
  const int length = StemLength(*c);
  if (length <= 1 || !AllCodes(c->stem, length)) {
    return 0;
  }
  const CombinationCode v = At(c->stem + length - 2);
  switch (c->tag) {
  case 'N': return VerifyNoun(word, index, length, v);
  case 'Z': return VerifyUninflected(word, index, length);
  case 'V': break;
  default: return 0;
  }
  if (c->irregular == 21) {
    return VerifyRaPredicate(c);
  }
  const int rc = VerifyPredicate(word, index, c, length, v);
  const int now = StemLength(*c);
  const CombinationCode last = now >= 2 ? At(c->stem + now - 2) : 0;
  const bool eu = strnlen(c->eomi, kEomiCapacity) >= 2 && Open(At(c->eomi)) == 0xB761; // 으
  // A ㄹ stem never keeps the 으 of an ending (살 + 으면 is 살면).
  if (rc > 0 && c->category != 0 && c->prefinal == 0 && c->copulaCode == 0 && eu &&
      FinalField(last) == kFL) {
    c->category = 0;
    return 0;
  }
  if (c->category != 0) {
    if (c->suffixCode != 0 && now > 4) {
      return 0;
    }
    if (c->category != kPresumedCategory) {
      return 1;
    }
  }
  return rc == -1 || rc == 3 || rc == 11 || rc == 12 ? 1 : 0;
}

int VerifyRaPredicate(WordCandidate* c) {
  const int length = StemLength(*c);
  const int count = length / 2;
  if (!AllCodes(c->stem, length)) {
    return 0;
  }
  const CombinationCode v = At(c->stem + length - 2);
  if (count == 2 && At(c->stem) == kA && v == kNi) {
    c->category = 13;
    c->eomiForm = 0;
    return 1;
  }
  if (!HasFinal(v)) {
    c->copulaCode = 1;
    c->tag = 'N';
    c->pattern = kPatternNounCopula;
    c->eomiForm = 15;
    if (NounLookup(c, length) != 0) {
      return 1;
    }
  }
  if (count >= 2 && v == kI && HasFinal(Back(*c, length, 1))) {
    c->stem[length - 2] = 0;
    c->copulaCode = 1;
    c->tag = 'N';
    c->pattern = kPatternNounCopula;
    c->eomiForm = 0;
    return NounLookup(c, length - 2) != 0 ? 1 : 0;
  }
  return 0;
}

int VerifyNoun(WordRecord* word, int index, int len, CombinationCode v) {
  WordCandidate* c = &word->candidates[index];
  const int count = len / 2;
  if (len < 2 || len > StemLength(*c) || !AllCodes(c->stem, len)) {
    return 0;
  }
  c->tag = 'N';
  LookupNounForCandidate(c->stem, static_cast<std::size_t>(len), c);
  const bool found = c->category != 0;

  // The name suffix 이 after a two-syllable name (영식이가).
  if (v == kI && count == 3) {
    if (c->suffixCode == kSuffixNe) {
      c->stem[4] = 0;
      c->subtag = 'O';
      c->category = kPresumedCategory;
      c->selectHint = 4;
      return 1;
    }
    if (c->pattern == kPatternNounJosa) {
      if (WordCandidate* name = AppendCopy(word, *c)) {
        name->stem[4] = 0;
        name->subtag = 'O';
        name->category = kPresumedCategory;
        name->selectHint = 4;
      }
    }
  }

  if (!found && c->pattern != kPatternNoun) {
    const int uninflected = MainDictionaryLookupUninflected(c->stem);
    if (uninflected != 0) {
      c->category = static_cast<std::uint8_t>(uninflected);
      // A stem of three or more syllables ending in 적 stays a noun too.
      if (!(len >= 6 && v == kJeok)) {
        return MarkUninflectedClass(c, uninflected);
      }
    }
  }

  if (c->category == 0) {
    const CombinationCode before = Back(*c, len, 1);
    if (len > 4 && v == kRi && (before == kKki || before == kJja)) {
      return SplitKkiriJjari(c, len);
    }
    if (len > 4 && v == kMun && before == kTtae) {
      return SplitTtaemun(c, len);
    }
    if (len >= 4) {
      const int kind = NounSuffixKind(*c, count, v);
      if (kind != 0 && SuffixSplitAllowed(*c, v)) {
        WordCandidate* unsplit = AppendCopy(word, *c);
        const int result = SplitNounSuffix(c, len, v);
        if (result == 2 && kind == 2) {
          if (unsplit != nullptr) {
            unsplit->category = kPresumedCategory;
          }
          return count == 3 ? 1 : 0;
        }
        return result != 0 ? 1 : 0;
      }
    }
  }

  // A noun that is a nominalised predicate (먹음을, 먹기가, 삶이).
  bool nominal = false;
  const bool josaGge = strnlen(c->josa, kJosaCapacity) >= 2 && At(c->josa) == kGge;
  if (c->pattern != kPatternNoun && IsNominalEnding(v, count) && c->eomi[0] == 0 && !josaGge &&
      !(count >= 3 && Back(*c, len, 1) == kGe) && word->candidateCount < MaxWordCandidates) {
    WordCandidate* copy = AppendCopy(word, *c);
    if (copy != nullptr) {
      copy->category = 0;
      const int copyIndex = static_cast<int>(copy - word->candidates);
      nominal = VerifyNominalizedPredicate(word, copyIndex, copy, v) != 0;
    }
  }
  return found || nominal ? 1 : 0;
}

int VerifyUninflected(WordRecord* word, int index, int len) {
  WordCandidate* c = &word->candidates[index];
  if (len < 2 || len > StemLength(*c) || !AllCodes(c->stem, len)) {
    return 0;
  }
  char entry[kStemCapacity];
  std::memcpy(entry, c->stem, sizeof entry);
  const int user = UserDictionaryLookup(c->stem);
  c->category = static_cast<std::uint8_t>(user);
  if (user >= 1 && user <= 12) {
    c->tag = 'N';
    c->subtag = 'n';
    c->userDictionaryMark = 1;
    return 1;
  }
  if (user >= 94 && user <= 99) {
    c->pattern = kPatternUninflected;
    c->tag = 'Z';
    c->subtag = '?';
    c->userDictionaryMark = 1;
    return 1;
  }
  if (user >= 100) {
    c->tag = 'N';
    c->subtag = 'C';
    c->userDictionaryMark = 1;
    return 2;
  }
  // A user predicate says nothing of a word read without an ending.
  c->category = 0;

  int result = 0;
  const int before = word->candidateCount;
  if (VerifyNoun(word, index, len, At(c->stem + len - 2)) != 0) {
    result = 1;
  }
  const bool appended = word->candidateCount != before;
  const int uninflected = MainDictionaryLookupUninflected(entry);
  if (uninflected != 0) {
    WordCandidate* target = c;
    if (!appended && word->candidateCount < MaxWordCandidates) {
      target = &word->candidates[word->candidateCount++];
      *target = WordCandidate{};
    } else if (appended) {
      c->suffixCode = 0;
    }
    std::memcpy(target->stem, entry, sizeof target->stem);
    target->category = static_cast<std::uint8_t>(uninflected);
    target->tag = 'Z';
    target->subtag = '?';
    target->pattern = kPatternUninflected;
    result = 5;
  }
  return result;
}

} // namespace qd::hwr::engine
