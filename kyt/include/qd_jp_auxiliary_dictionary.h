// The Japanese user dictionary: the caller's own words from a UTF-8 text
// lexicon, one word per line with an optional TAB and the lengths of its
// parts ("東京都庁\t31"), kept in an in-memory character trie.
//
// Loading folds each line: fullwidth ASCII to ASCII, U+2018 to "`", U+2019
// to "'", then "A".."Z" and "[" up by 0x20. Lookups skip the eight optional
// separators (TAB, LF, CR, SPACE, U+0085, U+00A0, U+2028, U+3000; they count
// in the matched length) and follow a unit's own child first, then the child
// of its folded form. Every hit is a user hit with engine word 1, first flag
// byte 0, the word's decomposition pattern as pattern word
// (qd_japanese_word_info.h) and the value g_UnknownWordInfo for one unit,
// g_UnknownWordInfoCmpd for more.
//
// A line "%..." is a directive and adds nothing. A part pattern is valid
// when it holds only digits that add up to 0 or to the word's length; an
// invalid pattern or a single digit makes the word atomic (pattern none).
#ifndef QD_JP_AUXILIARY_DICTIONARY_H
#define QD_JP_AUXILIARY_DICTIONARY_H

#include "qd_char16buf.h"
#include "qd_dictionary.h"
#include "qd_kyt_export.h"

namespace qd::kyt::internal {
class x_JP_KeywordDictionary;
}

class QD_KYT_EXPORT QD_JP_AuxiliaryDictionary : public QD_Dictionary {
 public:
  QD_JP_AuxiliaryDictionary();
  ~QD_JP_AuxiliaryDictionary() override;
  QD_JP_AuxiliaryDictionary(const QD_JP_AuxiliaryDictionary&) = delete;
  QD_JP_AuxiliaryDictionary& operator=(const QD_JP_AuxiliaryDictionary&) = delete;

  // Each returns false at once unless the text is given, its first unit is
  // not 0, the length is not 0, the records are given and the count is not
  // 0. The user data and the lookup options are not used.
  // Exact: the walk consumes the whole text and ends on a word.
  bool FindExact(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                 unsigned& count, const QD_LookupOptions* options) const override;
  // The longest word that starts the text.
  bool FindLongest(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                   unsigned& count, const QD_LookupOptions* options) const override;
  // Every word that starts the text, shortest first, up to count.
  bool FindAllMatches(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                      unsigned& count, const QD_LookupOptions* options) const override;

  // Loads a lexicon: 1; -51 for a null or empty path; -100 when the file
  // cannot be opened or a line is not UTF-8 (the words before it stay).
  virtual int InitializeFromLDF(const char* path);
  // Adds one word as given (no folding, no pattern): 1; -51 for a null or
  // empty word.
  virtual int AddLexeme(const QD_Char16Buf& word);
  // Completes a hit: engine word 1, first flag byte 0 and the value by the
  // matched length.
  virtual void SetLocalData(WordInfo& info) const;

 private:
  qd::kyt::internal::x_JP_KeywordDictionary* keywords_;
};

#endif
