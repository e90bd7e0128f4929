// Romaji written as hiragana or katakana, the reverse of kana-to-romaji:
// Hepburn and Kunrei forms alike (shi and si し), contracted syllables
// (kya きゃ), doubled consonants (gakkou がっこう), syllabic n and m
// (shimbun しんぶん) and, in katakana, long vowels (tookyoo トーキョー).
// Letters that form no syllable come out unchanged.
//
//   StringChar16Source latin(u"konnichiwa");
//   RomajiToHiraganaTransform kana(latin, nullptr);  // こんにちわ
#ifndef QD_UNICODE_ROMAJI_TO_KANA_TRANSFORMS_H
#define QD_UNICODE_ROMAJI_TO_KANA_TRANSFORMS_H

#include "qd_unicode_export.h"
#include "unicode_transform.h"

namespace qd::unicode::internal {
class RomajiToKanaParser;
}

// What the two transforms share: the reading of the parser's actions.
class QD_UNICODE_EXPORT RomajiToKanaTransform : public UnicodeTransform {
 public:
  bool FillBuffer() override;

 protected:
  // The kana of one script: small tsu, the bases of the small vowels
  // (base + 1, 3, 5, 7, 9) and of small ya, yu, yo (base + 1, 3, 5), ん.
  struct Script {
    unsigned int smallTsu;
    unsigned int smallVowelBase;
    unsigned int smallYBase;
    unsigned int syllabicN;
  };
  RomajiToKanaTransform(Char16Source& source, const CharacterTest* test,
                        const qd::unicode::internal::RomajiToKanaParser& parser,
                        const Script& script);
  RomajiToKanaTransform(Char32Source& source, const CharacterTest* test,
                        const qd::unicode::internal::RomajiToKanaParser& parser,
                        const Script& script);

 private:
  static const unsigned int kPendingRoom = 8;

  const unsigned int* Consume(const unsigned int* begin, const unsigned int* end,
                              unsigned int*& out, const unsigned int* stop) override;
  void AtEnd(unsigned int*& out) override;
  void Parse(unsigned int ch, unsigned int*& out);
  // Carries out one action for the input ch; false when nothing more is to
  // be done with ch.
  bool Act(unsigned int action, unsigned int ch, unsigned int*& out);
  void WritePending(unsigned int*& out);

  const qd::unicode::internal::RomajiToKanaParser& parser_;
  Script script_;
  unsigned int pending_[kPendingRoom] = {}; // letters of a syllable not complete yet
  unsigned int pendingCount_ = 0;
  unsigned short state_ = 0;
};

class QD_UNICODE_EXPORT RomajiToHiraganaTransform : public RomajiToKanaTransform {
 public:
  // A null test converts every character; a rejected one is written as it
  // is and breaks the syllable in progress.
  RomajiToHiraganaTransform(Char16Source& source, const CharacterTest* test);
  RomajiToHiraganaTransform(Char32Source& source, const CharacterTest* test);
};

class QD_UNICODE_EXPORT RomajiToKatakanaTransform : public RomajiToKanaTransform {
 public:
  RomajiToKatakanaTransform(Char16Source& source, const CharacterTest* test);
  RomajiToKatakanaTransform(Char32Source& source, const CharacterTest* test);
};

#endif
