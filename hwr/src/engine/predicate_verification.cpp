// The checks run in a fixed order, and later shapes may start again from
// the stem as it came in (the saved state): the dictionary stem, the
// ㄹ-stem before 음, the 스럽 stem, a derivational suffix, the negation
// prefix, an auxiliary after 아/어, one after 게/고, and the negation 지 않 /
// 지 못하. Where a shape replaces a reading that already stood, that
// reading is kept as a copy (AppendVerifiedCopy) and the result rises by
// 10.
#include "engine/predicate_verification.h"

#include <cstring>

#include "engine/auxiliary_restore.h"
#include "engine/candidate_appends.h"
#include "engine/candidate_codes.h"
#include "engine/candidate_verification.h"
#include "engine/main_dictionary.h"
#include "engine/non_hangul_word.h"
#include "engine/prefinal_endings.h"
#include "engine/stem_edits.h"
#include "engine/syllable_parts.h"
#include "engine/word_syllables.h"

namespace qd::hwr::engine {

using namespace parts;
using syllable::At;

namespace {

constexpr CombinationCode kI = 0xB7A1, kHa = 0xD061, kGat = 0x887B, kDap = 0x9473; // 이 하 같 답
constexpr CombinationCode kDoe = 0x9641, kEop = 0xB4F4, kIss = 0xB7B6, kBat = 0xA468; // 되 없 있 받
constexpr CombinationCode kDang = 0x9477, kMan = 0xA065, kSeu = 0xAF61;               // 당 만 스
constexpr CombinationCode kReop = 0x9CF3, kSi = 0xAFA1, kKi = 0xC7A1, kDeu = 0x9761; // 럽 시 키 드
constexpr CombinationCode kRi = 0x9FA1, kGa = 0x8861, kNae = 0x9081, kNot = 0x91BD; // 리 가 내 놓
constexpr CombinationCode kDae = 0x9481, kDu = 0x9681, kBo = 0xA5A1, kO = 0xB5A1; // 대 두 보 오
constexpr CombinationCode kJu = 0xBA81, kJi = 0xBBA1, kDwae = 0x95E1, kNa = 0x9061; // 주 지 돼 나
constexpr CombinationCode kBeo = 0xA4E1, kTeo = 0xC8E1, kPpa = 0xA861, kChi = 0xC3A1; // 버 터 빠 치
constexpr CombinationCode kU = 0xB681, kGe = 0x8941, kGo = 0x89A1, kE = 0xB541; // 우 게 고 에
constexpr CombinationCode kKka = 0x8C61, kKkeu = 0x8F61, kGi = 0x8BA1, kSeo = 0xACE1; // 까 끄 기 서
constexpr CombinationCode kJa = 0xB861, kAnh = 0xB467, kMot = 0xA1B5, kAn = 0xB465; // 자 않 못 안
constexpr CombinationCode kReo = 0x9CE1, kRae = 0x9C81, kSo = 0xADA1, kEum = 0xB771; // 러 래 소 음
constexpr CombinationCode kRo = 0x9DA1, kBu = 0xA681, kEu = 0xB761;                  // 로 부 으
constexpr CombinationCode kLoneNieun = Make(kIN, syllable::kMedialFill);             // ㄴ
constexpr CombinationCode kLoneMieum = Make(kIM, syllable::kMedialFill);             // ㅁ

constexpr std::uint8_t kCopulaI = 1;
constexpr std::uint8_t kConnectiveJi = 11;
constexpr std::uint8_t kCopulaOmitted = 15;
constexpr std::uint8_t kEomiFromFinal = 13;

template <typename... Codes>
bool OneOf(CombinationCode code, Codes... codes) {
  return ((code == codes) || ...);
}

int StemLength(const WordCandidate& candidate) {
  return static_cast<int>(strnlen(candidate.stem, kStemCapacity));
}

CombinationCode FirstEomiSyllable(const WordCandidate& candidate) {
  return strnlen(candidate.eomi, kEomiCapacity) >= 2 ? At(candidate.eomi) : 0;
}

int PredicateOf(const char* text, int length) {
  return length > 0 ? MainDictionaryLookupPredicate(text, static_cast<std::size_t>(length)) : 0;
}

int NounOf(const char* text, int length) {
  return length > 0 ? MainDictionaryLookupNoun(text, static_cast<std::size_t>(length)) : 0;
}

int PredicateOfCodes(const CombinationCode* codes, int count) {
  char text[kStemCapacity];
  CombinationCode copy[kStemCodeCapacity];
  if (count <= 0 || count >= kStemCodeCapacity) {
    return 0;
  }
  std::memcpy(copy, codes, sizeof(CombinationCode) * static_cast<std::size_t>(count));
  copy[count] = 0;
  CodesToEngineText(copy, text, sizeof text);
  return PredicateOf(text, 2 * count);
}

// 11 and 12 read as a noun with a copula become 3 and 4.
std::uint8_t NounCopulaPattern(std::uint8_t pattern) {
  if (pattern == kPatternPredicate) {
    return kPatternNounCopula;
  }
  if (pattern == kPatternPredicateJosa) {
    return kPatternNounCopulaJosa;
  }
  return pattern;
}

// A copy of `source` in the next free slot, every field the copy does not
// carry zero; null when the word is full.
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

// The candidate's state on entry, which the auxiliary shapes start from.
struct SavedState {
  std::uint8_t pattern;
  char tag;
  std::uint8_t category;
  char stem[kStemCapacity];
  explicit SavedState(const WordCandidate& c)
      : pattern(c.pattern), tag(c.tag), category(c.category) {
    std::memcpy(stem, c.stem, sizeof stem);
  }
  void RestoreInto(WordCandidate* c) const {
    c->pattern = pattern;
    c->tag = tag;
    c->category = category;
    std::memcpy(c->stem, stem, sizeof stem);
  }
};

// The Hangul the word's analysis ran over: its text after the last
// one-byte character (a mixed word's tail).
const char* AnalysedHangul(const WordRecord& word) {
  const std::size_t length = strnlen(word.text, sizeof word.text);
  return word.text + (LastSingleBytePosition(word.text, length) + 1);
}

// The copula 이 may have been left out between a noun and the ending.
bool CopulaOmittedCandidate(const WordCandidate& c, CombinationCode v) {
  if (c.prefinal != 0 || c.copulaCode != 0 || c.josa[0] != 0 || c.eomi[0] == 0 || HasFinal(v)) {
    return false;
  }
  const CombinationCode first = FirstEomiSyllable(c);
  if (first == kGe || first == kRae) {
    return false;
  }
  return (c.irregular == 0 && EndingAfterCopulaAllowed(c.eomi)) || c.irregular == 21;
}

// The candidate read as a noun followed by the left-out copula 이, as a
// copy; a particle at the stem's end moves into the copy's josa. Returns 5
// when a noun reading is found (the word is then analysed), else 0.
int AddCopulaOmittedReading(WordRecord* word, int index) {
  WordCandidate* copy = AppendCopy(word, word->candidates[index]);
  if (copy == nullptr) {
    return 0;
  }
  copy->tag = 'N';
  copy->subtag = 'N';
  copy->copulaCode = kCopulaI;
  copy->eomiForm = kCopulaOmitted;
  int result = 0;
  const int length = StemLength(*copy);
  const int particle = FindTrailingParticle(copy->stem, length);
  if (particle > 0) {
    if (particle == length - 2 && At(copy->stem + particle) == kSeo) {
      if (WordCandidate* whole = AppendCopy(word, *copy)) {
        whole->pattern = NounCopulaPattern(whole->pattern);
        whole->category = static_cast<std::uint8_t>(NounOf(whole->stem, length));
        if (whole->category != 0) {
          result = 5;
        }
      }
      copy->josaVariant = 7;
    } else {
      copy->josaVariant = 6;
    }
    CopyField(copy->josa, kJosaCapacity, copy->stem + particle,
              static_cast<std::size_t>(length - particle));
    copy->stem[particle] = 0;
    copy->pattern = kPatternNounJosaCopula;
  } else {
    copy->pattern = NounCopulaPattern(copy->pattern);
  }
  copy->category = static_cast<std::uint8_t>(NounOf(copy->stem, StemLength(*copy)));
  if (copy->category != 0) {
    word->WordStatus = kWordAnalysed;
    result = 5;
  }
  return result;
}

// 스러 + ㄴ is the 스럽 stem before ㄴ (자연스러운 is written with 운, but
// a bare ㄴ reaches here as 스러 + ㄴ).
bool RestoreSeureopStem(WordCandidate* c, CombinationCode* codes, int count) {
  if (count < 2 || codes[count - 2] != kSeu || codes[count - 1] != kReo ||
      strnlen(c->eomi, kEomiCapacity) != 2 || At(c->eomi) != kLoneNieun) {
    return false;
  }
  codes[count - 1] = kReop;
  const int category = PredicateOfCodes(codes, count);
  if (category == 0) {
    codes[count - 1] = kReo;
    return false;
  }
  SetStemCodes(c, codes, count);
  c->category = static_cast<std::uint8_t>(category);
  return true;
}

// Noun + particle + the copula 이: the stem is cut before 이 already; the
// particle from `particle` moves into josa. 1 when the noun is found.
int SplitParticleBeforeCopula(WordRecord* word, WordCandidate* c, int particle) {
  c->tag = 'N';
  c->subtag = 'N';
  c->copulaCode = kCopulaI;
  const int length = StemLength(*c);
  if (particle == length - 2 && At(c->stem + particle) == kSeo) {
    if (WordCandidate* whole = AppendCopy(word, *c)) {
      whole->pattern = kPatternNounCopula;
      whole->category = static_cast<std::uint8_t>(NounOf(whole->stem, length));
    }
    c->josaVariant = 7;
  } else {
    c->josaVariant = 6;
  }
  c->pattern = kPatternNounJosaCopula;
  CopyField(c->josa, kJosaCapacity, c->stem + particle,
            static_cast<std::size_t>(length - particle));
  c->stem[particle] = 0;
  c->category = static_cast<std::uint8_t>(NounOf(c->stem, particle));
  if (c->category == 0) {
    return 0;
  }
  word->WordStatus = kWordAnalysed;
  return 1;
}

// A one-syllable main stem before an auxiliary may also be a ㄷ or ㅅ stem
// (들어 보다 from 듣, 나아 가다 from 낫): a copy for each.
void AddOneSyllableAuxAlternatives(WordRecord* word, const WordCandidate& c) {
  const CombinationCode x = At(c.stem);
  const CombinationCode kGeol = 0x88E9, kGil = 0x8BA9, kDal = 0x9469, kDeul = 0x9769;
  const CombinationCode kMul = 0xA289;
  CombinationCode changed = 0;
  std::uint8_t irregular = 0;
  if (OneOf(x, kGeol, kGil, kDal, kDeul, kMul)) {
    changed = WithFinal(x, kFD);
    irregular = 1;
  } else if (OneOf(x, kNa, kI, kJi)) {
    changed = WithFinal(x, kFS);
    irregular = 5;
  } else {
    return;
  }
  WordCandidate* copy = AppendCopy(word, c);
  if (copy == nullptr) {
    return;
  }
  const CombinationCode codes[2] = {changed, 0};
  CodesToEngineText(codes, copy->stem, kStemCapacity);
  copy->irregular = irregular;
  std::memcpy(copy->auxiliary, c.auxiliary, sizeof copy->auxiliary);
  copy->category = static_cast<std::uint8_t>(PredicateOf(copy->stem, 2));
}

// The last d bytes of the stem as an auxiliary after 아/어, the rest
// restored as the main stem. 3 when the main stem stands, else err.
int SplitAuxiliary(WordRecord* word, WordCandidate* c, int d, int err) {
  CombinationCode codes[kStemCodeCapacity];
  int count = StemCodes(*c, codes);
  const int mainCount = count - d / 2;
  if (mainCount <= 0) {
    return err;
  }
  const int length = StemLength(*c);
  CopyField(c->auxiliary, kAuxiliaryCapacity, c->stem + (length - d), static_cast<std::size_t>(d));
  const std::uint8_t contraction = c->contraction;
  count = mainCount;
  const int irregular = RestoreBeforeAuxiliary(c, codes, &count);
  if (c->category == 0) {
    c->auxiliary[0] = 0;
    c->contraction = contraction;
    return err;
  }
  SetStemCodes(c, codes, count);
  c->pattern = static_cast<std::uint8_t>(AuxiliaryPattern(c->pattern));
  c->tag = 'V';
  c->copulaCode = 0;
  c->irregular = static_cast<std::uint8_t>(irregular);
  c->connective = 0;
  if (count == 1) {
    AddOneSyllableAuxAlternatives(word, *c);
  }
  return 3;
}

// The last e bytes of the stem as an auxiliary after the connective 게 or
// 고. 4 when the shape stands, else err.
int SplitGeGoAuxiliary(WordCandidate* c, int e, int err) {
  CombinationCode codes[kStemCodeCapacity];
  const int count = StemCodes(*c, codes);
  const int auxStart = count - e / 2;
  const int connective = auxStart - 1;
  if (connective <= 0) {
    return err;
  }
  const int auxCategory = PredicateOf(c->stem + 2 * auxStart, e);
  const int mainCategory = PredicateOfCodes(codes, connective);
  const bool madeBy = connective > 1 && OneOf(codes[connective - 1], kDoe, kKi, kHa);
  if (!(auxCategory != 0 && mainCategory != 0) && !madeBy) {
    return err;
  }
  c->category = static_cast<std::uint8_t>(mainCategory);
  if (auxCategory != 0 && c->category == 0) {
    c->category = kPresumedCategory;
  }
  CopyField(c->auxiliary, kAuxiliaryCapacity, c->stem + 2 * auxStart, static_cast<std::size_t>(e));
  c->copulaCode = 0;
  c->tag = 'V';
  c->pattern = static_cast<std::uint8_t>(AuxiliaryPattern(c->pattern));
  c->connective = codes[connective] == kGe ? 2 : 1;
  SetStemCodes(c, codes, connective);
  return 4;
}

} // namespace

bool HasRegularReading(const char* s) {
  const std::size_t length = std::strlen(s);
  if (length == 0) {
    return false;
  }
  for (std::size_t i = 1; i <= length; i += 2) {
    if (i == length || (s[i] >= 'A' && s[i] <= 'Z')) {
      return true;
    }
  }
  return false;
}

int CategoryAllowsIrregular(int irregular, int prefinal, int category) {
  const char* s = CategoryString(category);
  static const char kChangeLetters[] = "dblrsuh";
  bool passes = true;
  if (irregular >= 1 && irregular <= 7) {
    passes = std::strchr(s, kChangeLetters[irregular - 1]) != nullptr;
  } else if (irregular == 18) {
    passes = HasRegularReading(s);
  } else if (irregular == 19 && prefinal == 0) {
    const std::size_t length = std::strlen(s);
    passes = !(length <= 2 && (s[0] == 'J' || s[0] == 'K') && !(s[1] >= 'A' && s[1] <= 'Z'));
  } else if (irregular == 20 && prefinal == 0) {
    passes = std::strpbrk(s, "JIK") != nullptr;
  }
  return passes ? category : 0;
}

int AppendVerifiedCopy(WordRecord* word, WordCandidate* candidate) {
  WordCandidate* copy = AppendCopy(word, *candidate);
  if (copy != nullptr) {
    copy->category = candidate->category;
    std::memcpy(copy->auxiliary, candidate->auxiliary, sizeof copy->auxiliary);
  }
  candidate->copulaCode = 0;
  candidate->auxiliary[0] = 0;
  return copy != nullptr ? 1 : 0;
}

int FindTrailingParticle(const char* stem, int length) {
  const int count = length / 2;
  if (count < 2) {
    return 0;
  }
  const CombinationCode last = At(stem + length - 2);
  const CombinationCode before = At(stem + length - 4);
  if ((before == kDae && last == kRo) || (before == kKka && last == kJi) ||
      (before == kE && last == kSeo)) {
    return length - 4;
  }
  if (last == kSeo && !HasFinal(before)) {
    return length - 2;
  }
  if (count >= 4 && before == kBu && last == kTeo) {
    const CombinationCode third = At(stem + length - 6);
    const CombinationCode fourth = At(stem + length - 8);
    if ((fourth == kE && third == kSeo) || (fourth == kEu && third == kRo)) {
      return length - 8;
    }
    if (third == kRo || (third == kSeo && !HasFinal(fourth))) {
      return length - 6;
    }
    return length - 4;
  }
  return 0;
}

int DerivationalSuffixLength(const WordCandidate& candidate) {
  CombinationCode codes[kStemCodeCapacity];
  const int n = StemCodes(candidate, codes);
  if (n < 2) {
    return 0;
  }
  const CombinationCode v = codes[n - 1];
  const CombinationCode before = codes[n - 2];
  if (n >= 4 && v == kHa && (before == kDang || before == kMan)) {
    return 4;
  }
  if (n >= 3 && ((before == kSeu && v == kReop) || (before == kSi && v == kKi) ||
                 (before == kDeu && v == kRi))) {
    return 4;
  }
  if (v == kI) {
    // An ending that begins with a lone jamo took the copula's final (이 +
    // ㅂ니다 is written 입니다, 이 + ㄴ가요 is 인가요): the copula stands.
    const bool loneJamo = strnlen(candidate.eomi, kEomiCapacity) >= 2 &&
                          syllable::IsLoneConsonant(At(candidate.eomi));
    return EndingAfterCopulaAllowed(candidate.eomi) || loneJamo ? 2 : 0;
  }
  if (v == kHa) {
    return n >= 3 ? 2 : 0;
  }
  return OneOf(v, kGat, kDap, kDoe, kEop, kIss, kBat) ? 2 : 0;
}

int SplitDerivation(WordRecord* word, int index, WordCandidate* c, int len, int k,
                    CombinationCode v) {
  const int p = len - k;
  if (p <= 0) {
    return 0;
  }
  const int particle = FindTrailingParticle(c->stem, p);
  if (particle > 0 && v == kI && len > 4) {
    c->stem[p] = 0;
    return SplitParticleBeforeCopula(word, c, particle);
  }
  c->pattern = NounCopulaPattern(c->pattern);
  c->tag = 'N';
  char suffix[kAuxiliaryCapacity] = {};
  std::memcpy(suffix, c->stem + p, static_cast<std::size_t>(k));
  c->copulaCode = static_cast<std::uint8_t>(CopulaPosition(suffix));
  c->stem[p] = 0;
  return VerifyNoun(word, index, p, At(c->stem + p - 2));
}

int AuxiliaryLength(const CombinationCode* codes, int count) {
  if (count < 2) {
    return 0;
  }
  const CombinationCode v = codes[count - 1];
  if (OneOf(v, kGa, kNae, kNot, kDae, kDu, kBat, kBo, kO, kIss, kJu, kJi, kHa)) {
    return count == 2 && codes[0] == kDwae ? 0 : 2;
  }
  if (count > 2) {
    const CombinationCode before = codes[count - 2];
    const bool listed = (before == kNa && (v == kGa || v == kO)) || (before == kDeu && v == kRi) ||
                        (before == kBeo && v == kRi) || (before == kGa && v == kJi) ||
                        (before == kTeo && v == kJi) || (before == kPpa && v == kJi) ||
                        (before == kChi && v == kU);
    if (listed) {
      return 4;
    }
  }
  return 0;
}

int AuxAfterGeGo(const CombinationCode* codes, int count) {
  if (count <= 2 || codes[count - 1] == kE) {
    return 0;
  }
  int connective = 0;
  int e = 0;
  if (OneOf(codes[count - 2], kGe, kGo)) {
    connective = count - 2;
    e = 2;
  } else if (count >= 4 && OneOf(codes[count - 3], kGe, kGo) && codes[count - 2] != kGi) {
    connective = count - 3;
    e = 4;
  } else {
    return 0;
  }
  const CombinationCode next = codes[connective + 1];
  if (codes[connective] == kGe && OneOf(next, kGa, kKka, kKkeu, kNa, kO)) {
    return 0;
  }
  if (codes[connective] == kGo && OneOf(next, kGi, kSeo, kI, kJa)) {
    return 0;
  }
  return e;
}

int AuxNegation(const CombinationCode* codes, int count) {
  if (count >= 2 && codes[count - 1] == kAnh && codes[count - 2] == kJi) {
    return 2;
  }
  if (count > 3 && codes[count - 1] == kHa && codes[count - 2] == kMot && codes[count - 3] == kJi) {
    return 4;
  }
  return 0;
}

int AuxiliaryPattern(int pattern) {
  if (pattern == kPatternNounCopula || pattern == kPatternPredicate) {
    return kPatternAuxiliary;
  }
  if (pattern == kPatternNounCopulaJosa || pattern == kPatternPredicateJosa) {
    return kPatternAuxiliaryJosa;
  }
  return pattern;
}

int VerifyPredicate(WordRecord* word, int index, WordCandidate* c, int len, CombinationCode v) {
  int err = 0;
  int b = 0;
  const SavedState saved(*c);
  if (c->category != 0 || len < 2 || len > StemLength(*c)) {
    return 0;
  }
  if (CopulaOmittedCandidate(*c, v)) {
    b = AddCopulaOmittedReading(word, index);
  }

  CombinationCode codes[kStemCodeCapacity];
  int count = StemCodes(*c, codes);
  if (count == 0) {
    return 0;
  }
  // The split of a final-consonant ending takes the whole final off (삶 +
  // 은 is written 삶은, split 사 + ㅁ...): a ㄻ leaves ㄹ behind.
  bool rieulRestored = false;
  if (c->eomiForm == kEomiFromFinal) {
    const char* own = AnalysedHangul(*word);
    if (strnlen(own, kWordTextBytes) >= static_cast<std::size_t>(2 * count) &&
        FinalField(At(own + 2 * (count - 1))) == kFLM) {
      codes[count - 1] = WithFinal(codes[count - 1], kFL);
      SetStemCodes(c, codes, count);
      v = codes[count - 1];
      rieulRestored = true;
    }
  }

  if (len <= 12) {
    const int found = PredicateOf(c->stem, len);
    if (found != 0) {
      c->category =
          static_cast<std::uint8_t>(CategoryAllowsIrregular(c->irregular, c->prefinal, found));
      if (c->category != 0) {
        if (rieulRestored) {
          return 1;
        }
        // A ㄹ stem takes 음 as ㅁ (살 + 음 is 삶).
        if (c->prefinal == 0 && FinalField(v) == kFL && FirstEomiSyllable(*c) == kEum) {
          c->category = 0;
        } else {
          err = 1;
        }
      }
      // 소 follows a consonant-final stem only in adjectives' old forms.
      const CombinationCode first = FirstEomiSyllable(*c);
      const std::size_t eomiLength = strnlen(c->eomi, kEomiCapacity);
      if (c->category != 0 && c->prefinal == 0 && HasFinal(v) && first == kSo &&
          (eomiLength == 2 || eomiLength == 4) && !CategoryHasLetter(c->category, 'J')) {
        c->category = 0;
        return 0;
      }
    }
  }
  if (count == 1) {
    return err;
  }
  if (v == kReo && RestoreSeureopStem(c, codes, count)) {
    return 1;
  }

  const int k = DerivationalSuffixLength(*c);
  if (k != 0 && c->copulaCode == 0) {
    if (err != 0 && AppendVerifiedCopy(word, c) != 0) {
      err += 10;
    }
    b = SplitDerivation(word, index, c, len, k, v);
    if (b == 0) {
      b = 2;
    }
  }

  // 되, 못 and 안 before a predicate stem.
  count = StemCodes(*c, codes);
  if (c->category == 0 && err == 0 && count >= 2 && OneOf(codes[0], kDoe, kMot, kAn)) {
    const int found = PredicateOf(c->stem + 2, StemLength(*c) - 2);
    if (found != 0) {
      c->category =
          static_cast<std::uint8_t>(CategoryAllowsIrregular(c->irregular, c->prefinal, found));
      c->selectHint = 6;
      if (c->category != 0) {
        err = 2;
      }
    }
  }

  CombinationCode savedCodes[kStemCodeCapacity];
  WordCandidate savedStem{};
  std::memcpy(savedStem.stem, saved.stem, sizeof savedStem.stem);
  const int savedCount = StemCodes(savedStem, savedCodes);
  const auto keepConfirmedReading = [&] {
    if ((err != 0 || b != 0) && AppendVerifiedCopy(word, c) != 0 && err == 2) {
      err = 12;
    }
  };

  bool auxiliaryRan = false;
  bool auxiliaryFailed = false;
  const int d = AuxiliaryLength(savedCodes, savedCount);
  const bool threeWithContraction = savedCount == 3 && c->eomiForm >= 4 && c->eomiForm <= 12;
  if (err != 1 && b != 1 && c->eomiForm != kEomiFromFinal && d != 0 &&
      !(savedCount - d / 2 == 1 && savedCodes[0] == kNa) && !threeWithContraction) {
    keepConfirmedReading();
    saved.RestoreInto(c);
    c->category = 0;
    err = SplitAuxiliary(word, c, d, err);
    auxiliaryRan = true;
    auxiliaryFailed = err == 0;
  }

  const int e = AuxAfterGeGo(savedCodes, savedCount);
  if (err != 1 && c->auxiliary[0] == 0 && c->irregular != 8 && e != 0) {
    if (!(auxiliaryRan && auxiliaryFailed)) {
      keepConfirmedReading();
    }
    saved.RestoreInto(c);
    err = SplitGeGoAuxiliary(c, e, err);
    if (c->category == kPresumedCategory && word->WordStatus != kWordAnalysed) {
      word->WordStatus = kWordGuessed;
    }
    if (err != 0) {
      b = 3;
    }
  }

  count = StemCodes(*c, codes);
  const int f = AuxNegation(codes, count);
  if (StemLength(*c) > 5 && f != 0) {
    const int length = StemLength(*c);
    CopyField(c->auxiliary, kAuxiliaryCapacity, c->stem + (length - f),
              static_cast<std::size_t>(f));
    const int mainCount = count - f / 2 - 1;
    SetStemCodes(c, codes, mainCount);
    c->pattern = static_cast<std::uint8_t>(AuxiliaryPattern(c->pattern));
    c->connective = kConnectiveJi;
    c->tag = 'V';
    c->copulaCode = 0;
    c->category = static_cast<std::uint8_t>(PredicateOfCodes(codes, mainCount));
    return c->category;
  }

  if (b == 1) {
    return -1;
  }
  if (err != 0) {
    return err;
  }
  if (b == 0 && v == kIss) {
    // A stem ending in 있 that no shape explains stays a plain predicate;
    // a word another reading confirmed keeps its status.
    saved.RestoreInto(c);
    c->tag = 'V';
    c->copulaCode = 0;
    c->category = 0;
    if (word->WordStatus != kWordAnalysed) {
      word->WordStatus = kWordFallback;
    }
  }
  return -b;
}

int VerifyNominalizedPredicate(WordRecord* word, int index, WordCandidate* c, CombinationCode v) {
  CombinationCode codes[kStemCodeCapacity];
  int count = StemCodes(*c, codes);
  if (count == 0) {
    return 0;
  }
  if (count > 1 && (v == kGi || v == kEum)) {
    const CombinationCode ending[2] = {v, 0};
    CodesToEngineText(ending, c->eomi, kEomiCapacity);
    --count;
  } else if (FinalField(v) == kFM || FinalField(v) == kFLM) {
    const CombinationCode ending[2] = {kLoneMieum, 0};
    CodesToEngineText(ending, c->eomi, kEomiCapacity);
    c->eomiForm = kEomiFromFinal;
    codes[count - 1] = WithFinal(v, FinalField(v) == kFLM ? kFL : kFNone);
  } else {
    return 0;
  }
  SetStemCodes(c, codes, count);
  c->tag = 'V';
  if (c->pattern == kPatternNoun) {
    c->pattern = kPatternPredicate;
  } else if (c->pattern == kPatternNounJosa) {
    c->pattern = kPatternPredicateJosa;
  }

  // The pre-final step reads the stem's syllables followed by the ending's.
  CombinationCode wordCodes[kStemCodeCapacity + kEomiCapacity / 2 + 1];
  int total = StemCodes(*c, wordCodes);
  total += TextToSyllableCodes(c->eomi, strnlen(c->eomi, kEomiCapacity), wordCodes + total,
                               kEomiCapacity / 2 + 1);
  wordCodes[total] = 0;
  const int before = word->candidateCount;
  int endingStart = count;
  SplitPrefinalEndings(wordCodes, word, index, index + 1, &endingStart);
  const int after = word->candidateCount;

  bool confirmed = false;
  int last = index;
  for (int j = index; j < after; j = j == index ? before : j + 1) {
    WordCandidate& candidate = word->candidates[j];
    last = j;
    if (candidate.tag != 'V') {
      continue;
    }
    const int length = StemLength(candidate);
    if (length < 2) {
      continue;
    }
    const int rc = VerifyPredicate(word, j, &candidate, length, At(candidate.stem + length - 2));
    confirmed = confirmed || rc > 0 || rc == -1;
    if (j == index && before == after) {
      break;
    }
  }
  if (confirmed) {
    return 1;
  }
  // 고움 is 곱 + 음: a 우 before the ending is the ㅂ stem's.
  WordCandidate& tail = word->candidates[last];
  CombinationCode tailCodes[kStemCodeCapacity];
  const int tailCount = StemCodes(tail, tailCodes);
  if (tailCount > 1 && tailCodes[tailCount - 1] == kU) {
    tailCodes[tailCount - 2] = WithFinal(tailCodes[tailCount - 2], kFB);
    SetStemCodes(&tail, tailCodes, tailCount - 1);
    tail.irregular = 2;
    tail.category = 0;
    tail.tag = 'V';
    const int length = StemLength(tail);
    const int rc = VerifyPredicate(word, last, &tail, length, At(tail.stem + length - 2));
    return rc % 10 == 1 ? 1 : 0;
  }
  return 0;
}

} // namespace qd::hwr::engine
