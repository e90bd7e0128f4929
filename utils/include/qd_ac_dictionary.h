// Aho-Corasick dictionary: finds, in one left-to-right pass over a UTF-16
// text, every occurrence of many patterns at once (a gazetteer: lists of
// names, each list stored under a file index with a named-entity tag).
// Patterns and text are compared after a configurable normalisation of
// each unit (diacritics, width, kana, case, control characters).
#ifndef QD_AC_DICTIONARY_H
#define QD_AC_DICTIONARY_H

#include "qd_char16buf.h"
#include "qd_utils_export.h"

#include <cstdint>

struct QD_UTILS_EXPORT AC_Options {
  AC_Options() = default;
  AC_Options(bool controls, bool case_, bool diacritics, bool width, bool kana)
      : mapControlsToSpace(controls),
        foldCase(case_),
        stripDiacritics(diacritics),
        foldWidth(width),
        foldKana(kana) {}

  // The first four flags fill one 32-bit word.
  uint8_t mapControlsToSpace = 0; // units below U+0020 become spaces
  uint8_t foldCase = 0;
  uint8_t stripDiacritics = 0;
  uint8_t foldWidth = 0;
  bool foldKana = false; // hiragana to katakana
};

struct x_AC_TreeNode;
class x_AC_Tree;

// The caller's search cursor, one per search; SearchInit fills it.
struct QD_UTILS_EXPORT AC_State {
  const unsigned short* text = nullptr;
  uint32_t length = 0;
  uint32_t position = 0;
  uint32_t started = 0; // 1 once initialised
  uint32_t done = 0;
  uint32_t extra = 0; // spaces skipped inside the current match
  const x_AC_TreeNode* current = nullptr;
  const x_AC_TreeNode* pending = nullptr; // last reported node; its suffix matches follow
  // Set by the caller: inside a match, a run of spaces in the text matches
  // one space of a pattern. SearchInit leaves it alone.
  uint8_t skipSpaces = 0;
};

class QD_UTILS_EXPORT QD_AC_Dictionary {
 public:
  explicit QD_AC_Dictionary(AC_Options options);
  virtual ~QD_AC_Dictionary();
  QD_AC_Dictionary(const QD_AC_Dictionary&) = delete;
  QD_AC_Dictionary& operator=(const QD_AC_Dictionary&) = delete;

  // Adds one pattern; its units are normalised in the caller's buffer.
  // Returns 1, -51 for a null buffer with a length, -50 without tree.
  int AddLexeme(unsigned fileIndex, QD_Char16Buf text, unsigned value);
  // Records the tag of a file index unless it has one. The text is not
  // copied: it must live as long as the dictionary.
  void AddIndex2NE(unsigned fileIndex, QD_Char16Buf tag);
  // Links the patterns for searching: after the last AddLexeme, before the
  // first search. Returns 1, or -1 without tree.
  int PrepTree();

  virtual void SearchInit(QD_Char16Buf text, AC_State& state) const;
  // The start of the next match in the text, with the covered length (the
  // pattern's length plus spaces skipped inside), the pattern's match id
  // (1-based, in order of adding) and its file index and value; null when
  // the text is exhausted. Every occurrence of every pattern is reported;
  // matches that end at the same unit come longest first.
  virtual const unsigned short* SearchPatterns(AC_State& state, unsigned& length, unsigned& matchId,
                                               unsigned& fileIndex, unsigned& value) const;
  // 1 and the tag of the file index; -100 when it has none; -50 without tree.
  virtual int GetNETag(unsigned fileIndex, QD_Char16Buf& tag) const;

  // Writes the tree to the info log channel.
  void DumpDictionary() const;

 private:
  AC_Options options_;
  x_AC_Tree* tree_;
};

#endif
