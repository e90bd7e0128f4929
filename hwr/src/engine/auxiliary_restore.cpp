// The connective 아/어 before an auxiliary either stands as its own
// syllable (먹어, 모아) or has contracted with the main stem's last
// syllable x. The cases are tried in a fixed order: the syllable 아/어
// itself, contraction kinds the predicate split has already undone (then
// nothing is left to restore), 퍼, the ㅂ stems (추워, 도와), the 르 stems
// (몰라, 이르러), 해 and 돼, and the plain vowel contractions (가, 서, 켜,
// 줘, 봐). `contraction` records the kind undone: 1 아, 2 어, 4 and 5 a
// vowel kept, 6 and 7 a vowel changed or 으 dropped, 8 ㅕ, 9 해, 10 돼.
#include "engine/auxiliary_restore.h"

#include "engine/candidate_appends.h"
#include "engine/main_dictionary.h"
#include "engine/predicate_verification.h"
#include "engine/stem_edits.h"
#include "engine/syllable_parts.h"

namespace qd::hwr::engine {

using namespace parts;

namespace {

constexpr CombinationCode kA = 0xB461, kEo = 0xB4E1, kEu = 0xB761, kMo = 0xA1A1; // 아 어 으 모
constexpr CombinationCode kDoe = 0x9641, kPeo = 0xCCE1, kPu = 0xCE81;            // 되 퍼 푸
constexpr CombinationCode kWo = 0xB6A1, kWa = 0xB5C1, kRa = 0x9C61, kReo = 0x9CE1; // 워 와 라 러
constexpr CombinationCode kReu = 0x9F61, kHae = 0xD081, kDwae = 0x95E1;            // 르 해 돼
constexpr CombinationCode kHa = 0xD061, kYeo = 0xB561, kKyeo = 0xC561,
                          kPyeo = 0xCD61; // 하 여 켜 펴

template <typename... Codes>
bool OneOf(CombinationCode code, Codes... codes) {
  return ((code == codes) || ...);
}

int LookupCodes(const CombinationCode* codes, int count, int (*lookup)(const char*, std::size_t)) {
  if (count <= 0 || count >= kStemCodeCapacity) {
    return 0;
  }
  CombinationCode copy[kStemCodeCapacity];
  for (int i = 0; i < count; ++i) {
    copy[i] = codes[i];
  }
  copy[count] = 0;
  char text[kStemCapacity];
  CodesToEngineText(copy, text, sizeof text);
  return lookup(text, 2 * static_cast<std::size_t>(count));
}

int Predicate(const CombinationCode* codes, int count) {
  return LookupCodes(codes, count, MainDictionaryLookupPredicate);
}

int Noun(const CombinationCode* codes, int count) {
  return LookupCodes(codes, count, MainDictionaryLookupNoun);
}

// Stems whose final ㄷ reads ㄹ before a vowel (들어 from 듣).
bool IsDieutStem(CombinationCode x) {
  return OneOf(x, 0x88E9, 0x8BA9, 0x9469, 0x9769, 0xA289, 0xA689, 0xAFA9, 0xC4E9);
}

// Stems whose final ㅅ drops before a vowel (그어 from 긋).
bool IsSiotStem(CombinationCode x) {
  return OneOf(x, 0x8B61, 0x9061, 0xA681, 0xB7A1, 0xB861, 0xB8E1, 0xBBA1);
}

// The connective as its own syllable: 먹어, 모아, 깨달아.
int RestoreStandingConnective(WordCandidate* c, CombinationCode* m, int* count, int* category) {
  int n = *count;
  c->contraction = m[n - 1] == kA ? 1 : 2;
  if (n == 2 && m[0] == kMo && m[1] == kA) {
    m[1] = kEu;
  } else {
    if (n == 1) {
      return 0;
    }
    --n;
  }
  *count = n;
  *category = Predicate(m, n);
  if (*category != 0) {
    return 0;
  }
  const CombinationCode last = m[n - 1];
  if (last == kDoe) {
    *category = n > 1 && Noun(m, n - 1) != 0 ? kPresumedCategory : 0;
    return 0;
  }
  if (IsDieutStem(last)) {
    m[n - 1] = WithFinal(last, kFD);
    *category = Predicate(m, n);
    return 1;
  }
  if (IsSiotStem(last)) {
    m[n - 1] = WithFinal(last, kFS);
    *category = Predicate(m, n);
    return 5;
  }
  return 0;
}

} // namespace

int RestoreBeforeAuxiliary(WordCandidate* c, CombinationCode* m, int* count) {
  int n = *count;
  int category = 0;
  int code = 0;
  if (n <= 0) {
    c->category = 0;
    return 0;
  }
  CombinationCode& x = m[n - 1];
  const unsigned vowel = MedialField(x);
  const bool wa = n == 2 && x == kWa && MedialField(m[0]) == kVO &&
                  (InitialField(m[0]) == kIG || InitialField(m[0]) == kID);
  if (x == kA || x == kEo) {
    code = RestoreStandingConnective(c, m, &n, &category);
  } else if (c->eomiForm >= 4 && c->eomiForm <= 12) {
    // The split has read the contraction already.
    c->category = 0;
    return 0;
  } else if (n == 1 && x == kPeo) {
    x = kPu;
    c->contraction = 7;
    code = 6;
    category = Predicate(m, n);
  } else if (x == kWo || wa) {
    c->contraction = x == kWo ? 7 : 6;
    x = WithVowel(x, kVU);
    category = Predicate(m, n);
    if (category == 0) {
      code = 2;
      if (n > 1) {
        m[n - 2] = WithFinal(m[n - 2], kFB);
        --n;
        category = Predicate(m, n);
      }
    }
  } else if (x == kRa || x == kReo) {
    c->contraction = x == kReo ? 7 : 6;
    if (n == 1) {
      x = kReu;
      code = 18;
    } else if (FinalField(m[n - 2]) == kFL) {
      m[n - 2] = Open(m[n - 2]);
      x = kReu;
      code = 3;
    } else if (n > 2 && m[n - 2] == kReu) {
      --n;
      code = 4;
    } else {
      x = kReu;
      code = 18;
    }
    category = Predicate(m, n);
  } else if (x == kHae || x == kDwae) {
    c->contraction = x == kHae ? 9 : 10;
    x = x == kHae ? kHa : kDoe;
    category = Predicate(m, n);
    if (category == 0 && n == 3 && Noun(m, 2) != 0) {
      category = kPresumedCategory;
    }
  } else if (HasFinal(x)) {
    category = 0;
  } else if (vowel == kVA || vowel == kVAe || vowel == kVEo || vowel == kVE) {
    const bool eo = vowel == kVEo;
    c->contraction = eo ? 5 : 4;
    category = Predicate(m, n);
    if (category == 0) {
      c->contraction = eo ? 7 : 6;
      if (vowel == kVA || eo) {
        x = WithVowel(x, kVEu);
        category = Predicate(m, n);
        code = category != 0 ? 18 : 0;
      }
    }
  } else if (vowel == kVYeo) {
    if (!(n == 1 && OneOf(x, kYeo, kKyeo, kPyeo))) {
      x = WithVowel(x, kVI);
    }
    c->contraction = 8;
    category = Predicate(m, n);
  } else if (vowel == kVWo) {
    x = WithVowel(x, kVU);
    c->contraction = 7;
    category = Predicate(m, n);
  } else if (vowel == kVWa) {
    x = WithVowel(x, kVO);
    c->contraction = 6;
    category = Predicate(m, n);
  }
  // Any other vowel holds no trace of the connective: nothing stands.
  *count = n;
  c->category = static_cast<std::uint8_t>(CategoryAllowsIrregular(code, c->prefinal, category));
  return code;
}

} // namespace qd::hwr::engine
