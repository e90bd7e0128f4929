// The grammars of romaji as finite-state machines over lower-case ASCII
// letters. Each transition's action word tells the transform what to write:
//
//   bits 0-15   command: 0 nothing; 1 write the input character; 2 keep it
//               pending; 3 keep it and write out everything pending (the
//               syllable cannot be completed); 4 write the last pending
//               letter; 5 or more: write this kana
//   bit 22      read the same input again in the new state
//   bit 23      write a small tsu first (a doubled consonant)
//   bits 24-27  n: then write small ya (1), yu (3) or yo (5)
//   bits 28-31  n: before that, write the small vowel of offset n
//
// Writing a kana clears the pending letters. The hiragana and katakana
// grammars differ in f, v and in the long vowels of katakana (kaa カー).
#ifndef QD_UNICODE_TRANSFORMS_ROMAJI_TO_KANA_PARSER_H
#define QD_UNICODE_TRANSFORMS_ROMAJI_TO_KANA_PARSER_H

#include "finite_state_machine.h"

namespace qd::unicode::internal {

namespace romaji_action {
const unsigned int kNothing = 0;
const unsigned int kWrite = 1;
const unsigned int kPend = 2;
const unsigned int kDrain = 3;
const unsigned int kWriteLastPending = 4;
const unsigned int kCommandMask = 0xFFFF;
const unsigned int kReexamine = 1u << 22;
const unsigned int kSmallTsuFirst = 1u << 23;
inline unsigned int SmallY(unsigned int action) { return (action >> 24) & 0xF; }
inline unsigned int SmallVowel(unsigned int action) { return action >> 28; }
} // namespace romaji_action

class RomajiToKanaParser : public FiniteStateMachine<unsigned char, unsigned int> {
 public:
  unsigned short NState() const { return nState_; }

 protected:
  RomajiToKanaParser();

  struct Pair {
    unsigned short single;
    unsigned short doubled; // its actions write a small tsu first
  };
  // Two states for c and cc, entered from state 0.
  Pair AddPair(char c);
  unsigned short VowelState(char v) const { return vowelStates_[v - 'a']; }
  void SetVowelState(char v, unsigned short state) { vowelStates_[v - 'a'] = state; }

  void AddConsonantSingle(unsigned short state, unsigned int step, unsigned int base,
                          unsigned int tsu = 0);
  void AddConsonant(char c, unsigned int base, unsigned int step);
  void AddConsonantVowel(char c, const char* vowels, unsigned int base, unsigned int step);
  void S2(unsigned short state, unsigned int base, char c, unsigned int tsu = 0);
  void SZ(char c, char second, unsigned int base);
  void T2(unsigned short state, unsigned int base, unsigned int tsuKana, unsigned int tsu = 0);
  void T(unsigned int base, unsigned int tsuKana);
  void D2(unsigned short state, unsigned int base, unsigned int tsu = 0);
  void D(unsigned int base);
  void CHJ2(char c, unsigned short state, unsigned int base, bool loop, unsigned int tsu = 0);
  void CHJ(unsigned int base, char c, char second, bool loop);
  void NandM(unsigned int n, unsigned int na, unsigned int ma);
  void FV2(unsigned short state, unsigned int base, unsigned int tsu = 0);
  void FV(char c, unsigned int base);
  void X();
  void Set(unsigned short state, char input, unsigned int action, unsigned short next);

 private:
  // a, u, o to base with small ya, yu, yo.
  void Contracted(unsigned short state, unsigned int base, unsigned int tsu);
  // A state that writes out what is pending on any other input.
  unsigned short AddSyllableState();

  unsigned short nState_ = 0;
  unsigned short vowelStates_[26] = {};
};

class RomajiToHiraganaParser : public RomajiToKanaParser {
 public:
  RomajiToHiraganaParser();
};

class RomajiToKatakanaParser : public RomajiToKanaParser {
 public:
  RomajiToKatakanaParser();
};

// The process-wide parsers, built on first use and then only read.
const RomajiToKanaParser& gRomajiToHiraganaFSM();
const RomajiToKanaParser& gRomajiToKatakanaFSM();

} // namespace qd::unicode::internal

#endif
