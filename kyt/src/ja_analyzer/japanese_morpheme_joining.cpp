// Joining two neighbouring Japanese morphemes into one. The lattice asks a
// morpheme L whether it joins the next one R (Joinable), makes a copy of L
// and turns the copy into the joined word (Join); the rule that joined
// them stays in the word, so that its dictionary form can be built from the
// stem and the rule's ending. When the joined word duplicates a dictionary
// entry of the same span, the decisions at the end of this file settle
// which of the two stays valid.
//
// The search tries the tables in a fixed order, each only when the pair
// looks like its kind (a numeral, a one-row stem, ...); a word followed by
// separators joins across them but stays invalid itself, so that the join
// can reach the word after the separators.
#include "ja_analyzer/japanese_join_rules.h"
#include "ja_analyzer/japanese_morpheme.h"
#include "qd_japanese_language_support.h"

namespace {

using JLS = QD_JapaneseLanguageSupport;
using namespace qd::kyt::internal;

bool Has(uint32_t value, uint32_t bits) { return (value & bits) != 0; }

bool Accepts(int32_t mask, uint32_t value) {
  return mask == -1 || Has(value, static_cast<uint32_t>(mask));
}

// The left CONJUG mask: 0 accepts only 0.
bool AcceptsConjug(int32_t mask, uint32_t value) {
  if (mask == 0) return value == 0;
  return Accepts(mask, value);
}

bool IsInflectionSuffix(const QD_JapaneseMorpheme& m, uint32_t conjug) {
  return Has(m.GetPOS(), 0x20) && Has(m.GetSUBPOS(), 0x1000) && Has(m.GetCONJUG(), conjug);
}

// Separators only, and no middle dot among them.
bool IsWhitespaceRun(const QD_JapaneseMorpheme& m) {
  const unsigned n = m.Word() == nullptr ? 0 : m.Length();
  for (unsigned i = 0; i < n; ++i) {
    const unsigned short u = m.Word()[i];
    if (!JLS::IsSeparator(u) || JLS::IsMiddleDotCharacter(u)) return false;
  }
  return true;
}

} // namespace

bool QD_JapaneseMorpheme::JoinUsing(int rule, int table, const QD_JapaneseMorpheme* next,
                                    x_internal_info* info, bool& ending, bool& second) const {
  const x_JoinRule* r = GetJoinRule(rule, table);
  if (r == nullptr || next == nullptr) return false;
  if ((optionBits_ & r->requiredOptionBits) != r->requiredOptionBits) return false;
  if (!Accepts(r->leftPOS, pos_) || !Accepts(r->rightPOS, next->pos_) ||
      !Accepts(r->leftSUBPOS, subpos_) || !Accepts(r->rightSUBPOS, next->subpos_) ||
      !AcceptsConjug(r->leftCONJUG, conjug_) || !Accepts(r->rightCONJUG, next->conjug_))
    return false;
  switch (r->mode) {
  case 1:
    // A place name joins one suffix only.
    if (placeSuffix_ || !Has(pos_, 0x2000) || !Has(subpos_, 0x80000)) return false;
    if (info != nullptr) {
      info->pos = 0x2000;
      info->subpos = 0x80000;
    }
    break;
  case 2:
    if (info != nullptr) {
      info->pos = r->resultPOS;
      info->conjug = r->resultCONJUG;
    }
    break;
  default: return false;
  }
  ending = r->endingFlag != 0;
  second = r->secondFlag != 0;
  return true;
}

bool QD_JapaneseMorpheme::internal_join(const QD_JapaneseMorpheme* next, x_internal_info* info,
                                        bool& ending, bool& second, int& rule, int& table,
                                        const QD_JapaneseMorpheme*) const {
  if (next == nullptr) return false;
  x_internal_info record{word_, length_, lengthNoSeparator_, 0, 0, 0, 0};
  const QD_JapaneseMorpheme& R = *next;
  bool joined = false;

  // Tries the rules first..last of one table; the table index is stored
  // whether or not one joins.
  auto tryRules = [&](int t, int first, int last) {
    table = t;
    for (int i = first; i <= last; ++i) {
      if (JoinUsing(i, t, next, &record, ending, second)) {
        rule = i;
        return true;
      }
    }
    return false;
  };

  if (rule != kNoRule) {
    joined = JoinUsing(rule, table, next, &record, ending, second);
  } else {
    const bool suffix = Has(R.pos_, 0x20) && Has(R.subpos_, 0x1000);
    const bool v5Left = Has(pos_, 0x100000) && Has(conjug_, 0x1FF);
    const bool vsLeft = Has(pos_, 0x400000) && Has(conjug_, 0x240);
    const bool vxLeft = Has(pos_, 0x800000) && Has(conjug_, 0xFC00);
    if (pos_ != 0x1000 && R.pos_ == 0 && !IsKatakana() && IsWhitespaceRun(R)) {
      table = kWHITESPACE_JoinRules;
      rule = 0;
      const x_JoinRule& ws = g_JoinRuleTables[table].rules[0];
      ending = ws.endingFlag != 0;
      second = ws.secondFlag != 0;
      record.pos = pos_;
      record.subpos = subpos_;
      record.conjug = conjug_;
      record.flags = flags_;
      joined = true;
    }
    if (!joined && Has(pos_, 0x1000) && Has(R.pos_, 0x8000 | 0x1000))
      joined = tryRules(kNN_JoinRules, 0, 1);
    if (!joined && ((Has(pos_, 0x80406) && Has(R.pos_, 0x40000) && Has(R.conjug_, 0x20)) ||
                    (Has(pos_, 0x80000) && Has(R.pos_, 0x20) && Has(R.conjug_, 0x10000))))
      joined = tryRules(kV1_JoinRules, 0, 1);
    if (!joined && Has(pos_, 0x2) && IsInflectionSuffix(R, 0x20000))
      joined = tryRules(kAJ_JoinRules, 0, 0);
    if (!joined && v5Left && Has(R.pos_, 0x20) && Has(R.conjug_, 0x1FF))
      joined = tryRules(kV5_JoinRules, 0, 8);
    if (!joined && vsLeft && IsInflectionSuffix(R, 0xC0000)) joined = tryRules(kVS_JoinRules, 0, 1);
    if (!joined && vxLeft && IsInflectionSuffix(R, 0xFC00)) joined = tryRules(kVX_JoinRules, 0, 5);
    if (!joined && Has(R.pos_, 0x2000000) && Has(pos_, 0x2000) && Has(subpos_, 0x80000))
      joined = tryRules(kWS_NP_P_JoinRules, 0, 0);
    if (!joined && Has(pos_, 0x4000000)) joined = tryRules(kUNKNOWN_JoinRules, 0, 0);
    if (!joined && Has(pos_, 0x2000000) && Has(subpos_, 0x80) && IsInflectionSuffix(R, 0x20000))
      joined = tryRules(kWS_A_JoinRules, 0, 0);
    if (!joined && suffix && Has(R.conjug_, 0x200000)) {
      if (!joined && Has(pos_, 0x80000)) joined = tryRules(kV1_AN_JoinRules, 0, 0);
      if (!joined && v5Left) joined = tryRules(kV5_AN_JoinRules, 0, 8);
      if (!joined && vsLeft) joined = tryRules(kVS_AN_JoinRules, 0, 1);
      if (!joined && vxLeft) joined = tryRules(kVX_AN_JoinRules, 0, 5);
    }
  }
  if (!joined) return false;

  record.length += R.length_;
  record.lengthNoSeparator += R.lengthNoSeparator_;
  record.flags = flags_;
  if (record.pos == 0) {
    record.pos = 0x4000000;
    record.subpos = 0x20000;
  }
  if (info != nullptr) *info = record;
  return true;
}

namespace {

// The groups of the join search, each a test of L and a test of R that
// internal_join needs before it tries the group's tables.
enum JoinClass : uint16_t {
  kJoinWhitespace = 1 << 0,   // R is a separator run
  kJoinNumeral = 1 << 1,      // NN
  kJoinOneRowVerb = 1 << 2,   // V1, a verb after L
  kJoinOneRowEnding = 1 << 3, // V1, an ending after a one-row stem
  kJoinAdjective = 1 << 4,    // AJ
  kJoinFiveRow = 1 << 5,      // V5
  kJoinSuru = 1 << 6,         // VS
  kJoinAuxiliary = 1 << 7,    // VX
  kJoinPlaceSuffix = 1 << 8,  // WS_NP_P
  kJoinUnknown = 1 << 9,      // UNKNOWN: any R
  kJoinWordSuffix = 1 << 10,  // WS_A
  kJoinAdjectival = 1 << 11,  // the four _AN tables
};

} // namespace

void QD_JapaneseMorpheme::LearnJoinClasses() const {
  const bool v5Left = Has(pos_, 0x100000) && Has(conjug_, 0x1FF);
  const bool vsLeft = Has(pos_, 0x400000) && Has(conjug_, 0x240);
  const bool vxLeft = Has(pos_, 0x800000) && Has(conjug_, 0xFC00);
  uint16_t left = kJoinWhitespace;
  if (Has(pos_, 0x1000)) left |= kJoinNumeral;
  if (Has(pos_, 0x80406)) left |= kJoinOneRowVerb;
  if (Has(pos_, 0x80000)) left |= kJoinOneRowEnding | kJoinAdjectival;
  if (Has(pos_, 0x2)) left |= kJoinAdjective;
  if (v5Left) left |= kJoinFiveRow | kJoinAdjectival;
  if (vsLeft) left |= kJoinSuru | kJoinAdjectival;
  if (vxLeft) left |= kJoinAuxiliary | kJoinAdjectival;
  if (Has(pos_, 0x2000) && Has(subpos_, 0x80000)) left |= kJoinPlaceSuffix;
  if (Has(pos_, 0x4000000)) left |= kJoinUnknown;
  if (Has(pos_, 0x2000000) && Has(subpos_, 0x80)) left |= kJoinWordSuffix;

  uint16_t right = kJoinUnknown;
  if (pos_ == 0) right |= kJoinWhitespace;
  if (Has(pos_, 0x8000 | 0x1000)) right |= kJoinNumeral;
  if (Has(pos_, 0x40000) && Has(conjug_, 0x20)) right |= kJoinOneRowVerb;
  if (Has(pos_, 0x20) && Has(conjug_, 0x10000)) right |= kJoinOneRowEnding;
  if (IsInflectionSuffix(*this, 0x20000)) right |= kJoinAdjective | kJoinWordSuffix;
  if (Has(pos_, 0x20) && Has(conjug_, 0x1FF)) right |= kJoinFiveRow;
  if (IsInflectionSuffix(*this, 0xC0000)) right |= kJoinSuru;
  if (IsInflectionSuffix(*this, 0xFC00)) right |= kJoinAuxiliary;
  if (Has(pos_, 0x2000000)) right |= kJoinPlaceSuffix;
  if (Has(pos_, 0x20) && Has(subpos_, 0x1000) && Has(conjug_, 0x200000)) right |= kJoinAdjectival;

  leftJoinClasses_ = left;
  rightJoinClasses_ = right;
  joinClassesKnown_ = true;
}

uint32_t QD_JapaneseMorpheme::JoinClassesAsLeft() const {
  if (!joinClassesKnown_) LearnJoinClasses();
  return leftJoinClasses_;
}

uint32_t QD_JapaneseMorpheme::JoinClassesAsRight() const {
  if (!joinClassesKnown_) LearnJoinClasses();
  return rightJoinClasses_;
}

bool QD_JapaneseMorpheme::Joinable(const QD_JapaneseMorpheme* next, int& rule, int& table) const {
  rule = kNoRule;
  table = kNoRule;
  bool ending = false, second = false;
  return internal_join(next, nullptr, ending, second, rule, table, nullptr);
}

void QD_JapaneseMorpheme::Join(const QD_JapaneseMorpheme* next, int rule, int table,
                               const QD_JapaneseMorpheme* existing) {
  const int given = table;
  if (table == kWHITESPACE_JoinRules || table == kUNKNOWN_JoinRules) rule = table = kNoRule;
  x_internal_info record{};
  bool ending = false, second = false;
  if (!internal_join(next, &record, ending, second, rule, table, existing)) return;

  if (ending) {
    dictionaryForm_ = true;
    unsigned stem = Units();
    while (stem > 0 && JLS::IsSeparator(word_[stem - 1])) --stem;
    stemLength_ = word_ == nullptr ? length_ : stem;
    joinRule_ = rule;
    joinTable_ = table;
  }
  if (second) inflectedForm_ = true;
  word_ = record.text;
  length_ = record.length;
  lengthNoSeparator_ = record.lengthNoSeparator;
  pos_ = record.pos;
  subpos_ = record.subpos;
  conjug_ = record.conjug;
  flags_ = record.flags;
  ForgetFacts();
  joinClassesKnown_ = false;
  // A place name joined with the separators after it has joined no suffix
  // yet: it keeps its own byte, so that it can still reach the suffix
  // across the separators.
  if (given != kWHITESPACE_JoinRules && Has(pos_, 0x2000) && Has(subpos_, 0x80000))
    placeSuffix_ = true;
  if (given == kWHITESPACE_JoinRules)
    Invalidate();
  else
    Validate();
}

void QD_JapaneseMorpheme::JoinSingleKatakanaChar(const QD_JapaneseMorpheme* next) {
  if (next == nullptr) return;
  length_ += next->length_;
  lengthNoSeparator_ += next->lengthNoSeparator_;
  ForgetFacts();
}

bool QD_JapaneseMorpheme::OKToJoinAdjacentLexemes(const QD_JapaneseMorpheme*, int rule,
                                                  int table) const {
  const x_JoinRule* r = GetJoinRule(rule, table);
  if (r == nullptr) return false;
  if (r->requiredOptionBits == 1) return Has(optionBits_, kNumbersJoinCounters);
  if (table == kWS_NP_P_JoinRules && r->id == 22)
    return !Has(optionBits_, kSeparatePlaceNameFromSuffix);
  return true;
}

bool QD_JapaneseMorpheme::MatchPOS(const QD_JapaneseMorpheme* existing, int rule, int table) const {
  const x_JoinRule* r = GetJoinRule(rule, table);
  if (r == nullptr || existing == nullptr) return false;
  return Has(existing->pos_, r->resultPOS) && Has(existing->conjug_, r->resultCONJUG);
}

bool QD_JapaneseMorpheme::OKToJoinExistingAdjacentLexemes(
    const QD_JapaneseMorpheme*, int rule, int table, const QD_JapaneseMorpheme* existing) const {
  const x_JoinRule* r = GetJoinRule(rule, table);
  if (r == nullptr || existing == nullptr || Has(existing->pos_, 0x1000)) return false;
  switch (table) {
  case kV5_JoinRules:
  case kVS_JoinRules:
  case kVX_JoinRules:
  case kAJ_JoinRules:
  case kWS_A_JoinRules: return true;
  case kV1_JoinRules: return r->id == 3 || r->id == 4;
  case kUNKNOWN_JoinRules: return r->id == 24;
  default: return false;
  }
}

void QD_JapaneseMorpheme::PerformJoinableAlreadyExists(QD_JapaneseMorpheme* next,
                                                       QD_JapaneseMorpheme* existing, int rule,
                                                       int table) {
  const x_JoinRule* r = GetJoinRule(rule, table);
  if (r == nullptr || next == nullptr || existing == nullptr) return;
  if (existing->subpos_ == 0x40000) return;
  if (table == kWS_NP_P_JoinRules &&
      !(Has(optionBits_, kSeparatePlaceNameFromSuffix) && existing->compoundp()))
    return;
  if (Has(existing->pos_, 0x1000)) return;
  if (table == kNN_JoinRules && (r->id == 1 || r->id == 2)) return;
  if (table >= kV1_AN_JoinRules && table <= kVX_AN_JoinRules) return;

  existing->Invalidate();
  Validate();
  next->Validate();
  // A katakana piece that cannot start a word stays out of the lattice on
  // its own, unless it is a single character.
  if (table == kUNKNOWN_JoinRules && r->id == 24 && Has(next->pos_, 0x4000000) &&
      Has(next->subpos_, 0x4000) && next->Units() != 0 &&
      JLS::IsInvalidStartKatakanaCharacter(next->word_[0]) && next->lengthNoSeparator_ != 1)
    next->Invalidate();
}
