// The Japanese morpheme's cost model. The primary cost is a ladder of
// cases, the first that applies wins: separators are free, invalid words
// and unknown text are dear, user words are cheap when the user asked for
// them, and dictionary words are priced by their part of speech and their
// frequency class (FLAGS bits 0x2 to 0x10, most frequent first). All
// arithmetic is unsigned 32-bit and wraps, as the theories' sums do.
//
// The modifiers are signed: a word at the start or the end of a sentence,
// and a pair of neighbours, may be rewarded (negative) or penalised. The
// connective cost of a pair is the first matching rule of the table chosen
// for it (japanese_connection_rules.cpp): a share of the pair's primary
// costs, S / factor, as a reward, or S times a negative factor as a
// penalty.
#include "ja_analyzer/japanese_connection_rules.h"
#include "ja_analyzer/japanese_morpheme.h"
#include "qd_japanese_language_support.h"

#include <cmath>

namespace {

using JLS = QD_JapaneseLanguageSupport;

// The primary cost of a frequency class of FLAGS, or 0 when the flags have
// none.
struct FrequencyCost {
  uint32_t flag;
  uint32_t cost;
};

// Verbs: the malus triple for hiragana verbs (which the dictionary's
// kana-only stems make cheap to mistake), the stem triple, the plain triple.
constexpr uint32_t kHiraganaVerbCosts[3] = {122000, 124000, 126000};
constexpr uint32_t kVerbStemCosts[3] = {102000, 104000, 106000};
constexpr uint32_t kVerbCosts[3] = {42000, 44000, 46000};
constexpr uint32_t kVerbFlags[3] = {0x4, 0x8, 0x10};

constexpr FrequencyCost kDefaultCosts[] = {{0x2, 90000}, {0x4, 98500}, {0x8, 99000}, {0x10, 99500}};

} // namespace

unsigned QD_JapaneseMorpheme::ComputePrimaryCost() const {
  const uint32_t lns = lengthNoSeparator_;
  const unsigned short first = Units() != 0 ? word_[0] : 0;

  // 1, 2: separators and invalid words.
  if (pos_ == 0) return 0;
  if (invalid_) return 500000;

  // 3: user words.
  if (userDictionary_ || ((pos_ & 0x4000000) && subpos_ == 0x40000)) {
    if ((optionBits_ & kFavorUserDictionary) == 0) return 99999;
    return lns >= 5001 ? 0 : 5000 - lns;
  }

  // 4: unknown text, by its class.
  if (pos_ == 0x4000000) {
    switch (subpos_) {
    case 0x8000:
    case 0x1:
      if (Units() != 0 && JLS::IsInvalidStartHiraganaCharacter(first)) return 10000000;
      return 100000u * lns + 200000u;
    case 0x2000:
    case 0x10000: return 100000u * lns + 200000u;
    case 0x4000: {
      if (lns == 1 && Units() != 0 && JLS::IsInvalidStartKatakanaCharacter(first)) return 500000;
      uint32_t v = VoicedMarkPairs();
      if (v >= lns) v = 0;
      return 80000u * (lns - v) + 110000u;
    }
    default: return 300000u * (lns + 1u);
    }
  }

  // 5, 6: inflection endings of する and ずる, and copula-like auxiliaries.
  if ((pos_ & 0x20) && (subpos_ & 0x1000) && (conjug_ & 0x40000)) return 30000;
  if ((pos_ & 0x20) && (subpos_ & 0x10)) return 90000;

  // 7: full verb forms.
  if (pos_ & 0x40000) {
    if (conjug_ & 0xC0000) return 30000;
    if (flags_ & 0x2) return 40000;
    const uint32_t* triple = kVerbCosts;
    if (IsHiragana() && ApplyHiraganaVerbMalus())
      triple = kHiraganaVerbCosts;
    else if (IsVerbStem())
      triple = kVerbStemCosts;
    for (int i = 0; i < 3; ++i)
      if (flags_ & kVerbFlags[i]) return triple[i];
  }

  // 8, 9: adjectival-noun suffixes and adjective endings.
  if ((pos_ & 0x4) && (conjug_ & 0x200000)) return first == u'が' ? 50000 : 40000;
  if ((pos_ & 0x2) && (conjug_ & 0x20000)) return lns == 2 && StartsWith(u"いく") ? 120000 : 40000;

  // 10, 11: particles, and the short words that are easy to misread.
  if (lns == 1) {
    if ((pos_ & 0x20000) && (subpos_ & (0x200 | 0x400)) && (flags_ & 0x2)) return 47000;
    if ((pos_ & 0x20000) && (subpos_ & 0x800)) return 40000;
    if ((TextIs(u"の") && (pos_ & 0x400)) || (TextIs(u"か") && (pos_ & 0xDC0000)) ||
        (TextIs(u"な") && (pos_ & 0x2)))
      return 150000;
  } else {
    if ((pos_ & 0x20000) && (subpos_ & 0x400) && (flags_ & 0x2)) return 47000;
    if ((pos_ & 0x20000) && (subpos_ & 0x800)) return 40000;
    if (lns == 2 && (pos_ & 0x2000) && TextIs(u"よう")) return 150000;
    if (lns == 3 && (pos_ & 0x2000400) && (TextIs(u"とおり") || TextIs(u"どおり"))) return 80000;
  }

  // 12: the default by part of speech and frequency class.
  if (pos_ & 0xD00000) return 130000;
  for (const FrequencyCost& row : kDefaultCosts)
    if (flags_ & row.flag) return row.cost;
  return 100000;
}

int QD_JapaneseMorpheme::StartOfSentenceModifier() const {
  if ((pos_ & 0x4000) && Units() == 2 && word_[1] == u'れ') return -90000;
  return 0;
}

int QD_JapaneseMorpheme::EndOfSentenceModifier() const {
  int modifier = (pos_ & 0x20) && (subpos_ & 0x10) ? -50000 : 0;
  if (IsVerbStem() && length_ >= 2) modifier -= 20000;
  return modifier;
}

int QD_JapaneseMorpheme::CalculateAdjacencyModifier(const QD_Morpheme* previous) const {
  if (previous == nullptr || previous->Language() != kLanguage) return 0;
  // A prolonged sound mark cannot follow a word boundary.
  if (Units() != 0 && (word_[0] == 0x30FC || word_[0] == 0xFF70)) return 500000;
  const auto* prev = static_cast<const QD_JapaneseMorpheme*>(previous);
  uint32_t a = 0;
  if ((pos_ & 0x400) && (prev->GetPOS() & 0x40) && prev->Length() < Length()) {
    const uint32_t p = prev->GetPrimaryCost();
    a = 40000u - p - ((GetPrimaryCost() + p) >> 1);
  }
  return static_cast<int32_t>(a + static_cast<uint32_t>(GetConnectiveCost(prev)));
}

int QD_JapaneseMorpheme::GetConnectiveCost(const QD_JapaneseMorpheme* previous) const {
  using namespace qd::kyt::internal;
  if (previous == nullptr) return 0;
  // No table would be chosen for the pair.
  if ((previous->ConnectionClassesAsLeft() & ConnectionClassesAsRight()) == 0) return 0;
  const ConnectionTable table = ChooseConnectionTable(*previous, *this);
  const int rule = MatchConnectionRule(table, *previous, *this);
  if (rule < 0) return 0;
  const double factor = GetConnectionRuleTable(table).rules[rule].factor;
  const double sum = static_cast<double>(GetPrimaryCost() + previous->GetPrimaryCost());
  const double cost = factor > 0 ? -std::trunc(sum / factor) : -std::trunc(sum * factor);
  // Within ±2^33, so exact in 64 bits; kept to its low 32 bits as a signed
  // value.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(cost)));
}
