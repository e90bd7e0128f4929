// The romaji grammars. A consonant leads to a state of its own (and a
// second one when doubled, whose kana come after a small tsu); the vowel
// completes the syllable, 'y' leads to the contracted syllables. Any letter
// a state does not expect writes the pending letters out unchanged.
#include "transforms/romaji_to_kana_parser.h"

namespace qd::unicode::internal {

using namespace romaji_action;

namespace {
const char kVowels[] = "aiueo";
} // namespace

RomajiToKanaParser::RomajiToKanaParser() : FiniteStateMachine(1, kWrite) {}

void RomajiToKanaParser::Set(unsigned short state, char input, unsigned int action,
                             unsigned short next) {
  const unsigned char in = static_cast<unsigned char>(input);
  InternalSetTransition(state, &in, 1, action, next);
}

unsigned short RomajiToKanaParser::AddSyllableState() { return AddState(kDrain, 0); }

RomajiToKanaParser::Pair RomajiToKanaParser::AddPair(char c) {
  const Pair p{AddSyllableState(), AddSyllableState()};
  Set(0, c, kPend, p.single);
  Set(p.single, c, kPend, p.doubled);
  return p;
}

void RomajiToKanaParser::Contracted(unsigned short state, unsigned int base, unsigned int tsu) {
  Set(state, 'a', base | tsu | 1u << 24, VowelState('a'));
  Set(state, 'u', base | tsu | 3u << 24, VowelState('u'));
  Set(state, 'o', base | tsu | 5u << 24, VowelState('o'));
}

void RomajiToKanaParser::AddConsonantSingle(unsigned short state, unsigned int step,
                                            unsigned int base, unsigned int tsu) {
  for (unsigned i = 0; i < 5; ++i)
    Set(state, kVowels[i], (base + i * step) | tsu, VowelState(kVowels[i]));
  const unsigned short y = AddSyllableState();
  Set(state, 'y', kPend, y);
  Contracted(y, base + step, tsu);
}

void RomajiToKanaParser::AddConsonant(char c, unsigned int base, unsigned int step) {
  const Pair p = AddPair(c);
  AddConsonantSingle(p.single, step, base);
  AddConsonantSingle(p.doubled, step, base, kSmallTsuFirst);
}

void RomajiToKanaParser::AddConsonantVowel(char c, const char* vowels, unsigned int base,
                                           unsigned int step) {
  const Pair p = AddPair(c);
  for (unsigned i = 0; vowels[i] != '\0'; ++i) {
    Set(p.single, vowels[i], base + i * step, VowelState(vowels[i]));
    Set(p.doubled, vowels[i], (base + i * step) | kSmallTsuFirst, VowelState(vowels[i]));
  }
}

void RomajiToKanaParser::S2(unsigned short state, unsigned int base, char c, unsigned int tsu) {
  const unsigned short s = AddSyllableState();
  const unsigned char inputs[] = {'y', static_cast<unsigned char>(c)};
  InternalSetTransition(state, inputs, c != 0 ? 2 : 1, kPend, s);
  for (unsigned i = 0; i < 5; ++i)
    Set(state, kVowels[i], (base + 2 * i) | tsu, VowelState(kVowels[i]));
  Set(s, 'i', (base + 2) | tsu, VowelState('i'));
  Contracted(s, base + 2, tsu);
}

void RomajiToKanaParser::SZ(char c, char second, unsigned int base) {
  const Pair p = AddPair(c);
  S2(p.single, base, second);
  S2(p.doubled, base, second, kSmallTsuFirst);
}

namespace {
// The vowels of the t and d rows skip the small tsu (た ち っ つ て と).
const unsigned int kTRowOffsets[] = {0, 2, 5, 7, 9};
} // namespace

void RomajiToKanaParser::T2(unsigned short state, unsigned int base, unsigned int tsuKana,
                            unsigned int tsu) {
  const unsigned short y = AddSyllableState();
  const unsigned short z = AddSyllableState();
  Set(state, 'y', kPend, y);
  const unsigned char sz[] = {'s', 'z'};
  InternalSetTransition(state, sz, 2, kPend, z);
  Set(z, 'u', tsuKana | tsu, VowelState('u'));
  for (unsigned i = 0; i < 5; ++i)
    Set(state, kVowels[i], (base + kTRowOffsets[i]) | tsu, VowelState(kVowels[i]));
  Set(y, 'i', (base + 2) | tsu, VowelState('i'));
  Contracted(y, base + 2, tsu);
}

void RomajiToKanaParser::T(unsigned int base, unsigned int tsuKana) {
  const Pair p = AddPair('t');
  T2(p.single, base, tsuKana);
  T2(p.doubled, base, tsuKana, kSmallTsuFirst);
}

void RomajiToKanaParser::D2(unsigned short state, unsigned int base, unsigned int tsu) {
  for (unsigned i = 0; i < 5; ++i)
    Set(state, kVowels[i], (base + kTRowOffsets[i]) | tsu, VowelState(kVowels[i]));
  const unsigned short z = AddSyllableState();
  Set(state, 'z', kPend, z);
  Set(z, 'i', (base + 2) | tsu, VowelState('i'));
  Set(z, 'u', (base + 5) | tsu, VowelState('u'));
}

void RomajiToKanaParser::D(unsigned int base) {
  const Pair p = AddPair('d');
  D2(p.single, base);
  D2(p.doubled, base, kSmallTsuFirst);
}

void RomajiToKanaParser::CHJ2(char c, unsigned short state, unsigned int base, bool loop,
                              unsigned int tsu) {
  unsigned short from = state;
  if (c != 0) {
    from = loop ? state : AddSyllableState();
    Set(state, c, kPend, from);
  }
  Set(from, 'i', base | tsu, VowelState('i'));
  Contracted(from, base, tsu);
}

void RomajiToKanaParser::CHJ(unsigned int base, char c, char second, bool loop) {
  const Pair p = AddPair(c);
  CHJ2(second, p.single, base, loop);
  CHJ2(second, p.doubled, base, loop, kSmallTsuFirst);
}

// A syllable-initial n is ん unless a vowel or y follows; m is ん before
// p, b and m (shimbun), and the letter m before anything else.
void RomajiToKanaParser::NandM(unsigned int n, unsigned int na, unsigned int ma) {
  nState_ = AddState(n | kReexamine, 0);
  Set(0, 'n', kPend, nState_);
  AddConsonantSingle(nState_, 1, na);
  const unsigned short m = AddState(kWriteLastPending | kReexamine, 0);
  Set(0, 'm', kPend, m);
  AddConsonantSingle(m, 1, ma);
  const unsigned char pmb[] = {'p', 'm', 'b'};
  InternalSetTransition(m, pmb, 3, n | kReexamine, 0);
}

// fu; fa fi fe fo with a small vowel; fya fyu fyo.
void RomajiToKanaParser::FV2(unsigned short state, unsigned int base, unsigned int tsu) {
  Set(state, 'u', base | tsu, VowelState('u'));
  Set(state, 'a', base | tsu | 1u << 28, VowelState('a'));
  Set(state, 'i', base | tsu | 3u << 28, VowelState('i'));
  Set(state, 'e', base | tsu | 7u << 28, VowelState('e'));
  Set(state, 'o', base | tsu | 9u << 28, VowelState('o'));
  const unsigned short y = AddSyllableState();
  Set(state, 'y', kPend, y);
  Contracted(y, base, tsu);
}

void RomajiToKanaParser::FV(char c, unsigned int base) {
  const Pair p = AddPair(c);
  FV2(p.single, base);
  FV2(p.doubled, base, kSmallTsuFirst);
}

// xa xi xu xe xo: the small vowels.
void RomajiToKanaParser::X() {
  const unsigned short x = AddSyllableState();
  Set(0, 'x', kPend, x);
  for (unsigned i = 0; i < 5; ++i)
    Set(x, kVowels[i], kNothing | (2 * i + 1) << 28, VowelState(kVowels[i]));
}

RomajiToHiraganaParser::RomajiToHiraganaParser() {
  const unsigned int vowels[] = {0x3042, 0x3044, 0x3046, 0x3048, 0x304A};
  for (unsigned i = 0; i < 5; ++i) Set(0, kVowels[i], vowels[i], 0);
  AddConsonant('k', 0x304B, 2);
  AddConsonant('g', 0x304C, 2);
  AddConsonant('h', 0x306F, 3);
  AddConsonant('f', 0x306F, 3);
  AddConsonant('b', 0x3070, 3);
  AddConsonant('p', 0x3071, 3);
  AddConsonant('r', 0x3089, 1);
  NandM(0x3093, 0x306A, 0x307E);
  AddConsonantVowel('y', "auo", 0x3084, 2);
  AddConsonantVowel('w', "aieo", 0x308F, 1);
  AddConsonantVowel('v', "u", 0x3094, 1);
  SZ('s', 'h', 0x3055);
  SZ('z', 0, 0x3056);
  D(0x3060);
  T(0x305F, 0x3064);
  CHJ(0x3061, 'c', 'h', false);
  CHJ(0x3058, 'j', 'y', true);
  X();
}

// As hiragana, and a vowel repeated after a syllable that ends in it is the
// long mark: each vowel leads to a state of its own that writes ー on the
// same vowel and reads anything else again in state 0.
RomajiToKatakanaParser::RomajiToKatakanaParser() {
  for (unsigned i = 0; i < 5; ++i) {
    const unsigned short s = AddState(kReexamine, 0);
    Set(s, kVowels[i], 0x30FC, 0);
    SetVowelState(kVowels[i], s);
  }
  const unsigned int vowels[] = {0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA};
  for (unsigned i = 0; i < 5; ++i) Set(0, kVowels[i], vowels[i], VowelState(kVowels[i]));
  AddConsonant('h', 0x30CF, 3);
  AddConsonant('b', 0x30D0, 3);
  AddConsonant('p', 0x30D1, 3);
  AddConsonant('k', 0x30AB, 2);
  AddConsonant('g', 0x30AC, 2);
  NandM(0x30F3, 0x30CA, 0x30DE);
  AddConsonant('r', 0x30E9, 1);
  AddConsonantVowel('y', "auo", 0x30E4, 2);
  AddConsonantVowel('w', "aieo", 0x30EF, 1);
  SZ('s', 'h', 0x30B5);
  SZ('z', 0, 0x30B6);
  T(0x30BF, 0x30C4);
  D(0x30C0);
  CHJ(0x30C1, 'c', 'h', false);
  CHJ(0x30B8, 'j', 'y', true);
  FV('f', 0x30D5);
  FV('v', 0x30F4);
  X();
}

const RomajiToKanaParser& gRomajiToHiraganaFSM() {
  static const RomajiToHiraganaParser parser;
  return parser;
}

const RomajiToKanaParser& gRomajiToKatakanaFSM() {
  static const RomajiToKatakanaParser parser;
  return parser;
}

} // namespace qd::unicode::internal
