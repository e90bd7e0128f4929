// An in-memory dictionary of words built at run time, such as a stop-word
// list loaded from a lexical data file. The words live in a character trie;
// analyzers may derive from it to attach their own data to every hit.
#ifndef QD_KEYWORD_DICTIONARY_H
#define QD_KEYWORD_DICTIONARY_H

#include "qd_char16buf.h"
#include "qd_dictionary.h"
#include "qd_utils_export.h"

class x_KeywordDictionary;

class QD_UTILS_EXPORT QD_KeywordDictionary : public QD_Dictionary {
 public:
  QD_KeywordDictionary();
  ~QD_KeywordDictionary() override;
  QD_KeywordDictionary(const QD_KeywordDictionary&) = delete;
  QD_KeywordDictionary& operator=(const QD_KeywordDictionary&) = delete;

  // Each lookup needs a text whose first unit is not 0, a length, result
  // records and a count above 0; otherwise it returns false and writes
  // nothing. Units in the options' input filter are skipped.
  bool FindExact(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                 unsigned& count, const QD_LookupOptions* options) const override;
  bool FindLongest(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                   unsigned& count, const QD_LookupOptions* options) const override;
  bool FindAllMatches(const unsigned short* text, unsigned length, void* userData, WordInfo* info,
                      unsigned& count, const QD_LookupOptions* options) const override;

  // Adds the first TAB-separated field of every line of a lexical data file;
  // lines starting with '%' are skipped. Returns 1; -51 for a null or empty
  // path; -50 without implementation; -100 when the file cannot be opened
  // or read (the words read until then stay).
  virtual int InitializeFromLDF(const char* path);
  // Adds one word. Returns 1; -51 for a null or empty word; -50 without
  // implementation.
  virtual int AddLexeme(const QD_Char16Buf& word);

  // The units analyzers split text at: TAB, LF, CR, SPACE, U+0085, U+00A0,
  // U+2028 and U+3000.
  static const unsigned short* GetDefaultSeparators(unsigned* count);

 protected:
  // Called for every hit so that a subclass can fill value, format and the
  // flags; the base does nothing.
  virtual void SetLocalData(WordInfo& info) const;

 private:
  friend class x_KeywordDictionary;
  x_KeywordDictionary* impl_;
};

#endif
