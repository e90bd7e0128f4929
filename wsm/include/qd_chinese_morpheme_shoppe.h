// The lattice of the Chinese segmenter: for every position of a text, the
// candidate words that start there, taken from the dictionary set, joined
// by the joining rules, completed with unknown words and cleaned of
// invalid dates. The words belong to the morpheme allocator, which the
// shoppe resets at each scan and when it goes.
#ifndef QD_CHINESE_MORPHEME_SHOPPE_H
#define QD_CHINESE_MORPHEME_SHOPPE_H

#include "qd_dictionary.h"
#include "qd_wsm_export.h"

#include <vector>

class QD_ChineseLanguageSupport;
class QD_ChineseMorpheme;
class QD_ChineseMorphemeAllocator;

class QD_WSM_EXPORT QD_Chinese_MorphemeShoppe {
 public:
  // Room per position reserved at each scan, and for the hits of one
  // dictionary lookup.
  static constexpr unsigned kReservedPerPosition = 20;
  static constexpr unsigned kHitsPerLookup = 6;

  // None of the three is owned.
  QD_Chinese_MorphemeShoppe(const QD_ChineseLanguageSupport* support,
                            const QD_Dictionary* dictionary,
                            QD_ChineseMorphemeAllocator* allocator);
  virtual ~QD_Chinese_MorphemeShoppe();
  QD_Chinese_MorphemeShoppe(const QD_Chinese_MorphemeShoppe&) = delete;
  QD_Chinese_MorphemeShoppe& operator=(const QD_Chinese_MorphemeShoppe&) = delete;

  // Builds the candidate lists of text (the words of the previous scan are
  // given back first). options goes unchanged to every dictionary lookup as
  // its user data. A null text scans nothing.
  virtual void Scan(const unsigned short* text, unsigned length, void* options);

  unsigned GetLength() const { return length_; }
  // 0 and null outside the text or the list.
  unsigned GetMorphemeCountAtPos(unsigned pos) const {
    return pos < length_ ? static_cast<unsigned>(lists_[pos].size()) : 0;
  }
  QD_ChineseMorpheme* GetMorpheme(unsigned pos, unsigned k) const {
    return pos < length_ && k < lists_[pos].size() ? lists_[pos][k] : nullptr;
  }
  // A candidate of that length starts at pos.
  bool AlreadyExists(unsigned pos, unsigned length) const;
  // Frees the lists and resets the morpheme allocator.
  void Cleanup();
  // Whether the shortcuts are taken (by default they are); without them
  // every scan takes the general path, which the comparison tests hold the
  // shortcuts against.
  void SetShortcuts(bool on) { shortcuts_ = on; }

 private:
  void DoDictionaryScan(const unsigned short* text, void* options);
  // The words of one lookup's hits at pos; returns how far the scan moves.
  unsigned AddDictionaryWords(const unsigned short* text, unsigned pos,
                              const QD_Dictionary::WordInfo* hits, unsigned count);
  void JoinAdjacentLexemes();
  // The joins of the words at position i with the words after them.
  void JoinAt(unsigned i);
  void AddUnknownLexemes(const unsigned short* text);
  void DetectInvalidDateTime();
  void RemoveInvalidLexemes();
  // Records what a word put into a list brings (see dateWords_); for a
  // word of the dictionary scan at pos, also whether it joins others.
  void Note(const QD_ChineseMorpheme* word);
  void NoteScanned(const QD_ChineseMorpheme* word, unsigned pos);

  const QD_ChineseLanguageSupport* support_;
  const QD_Dictionary* dictionary_;
  unsigned length_;
  // Lists of the positions 0 to length - 1; those after them are spare.
  std::vector<std::vector<QD_ChineseMorpheme*>> lists_;
  std::vector<QD_ChineseMorpheme*> tiles_; // room for the unknown tiles
  QD_ChineseMorphemeAllocator* allocator_;
  bool shortcuts_ = true;
  // What this scan has put into the lists so far: a date word, and a word
  // marked invalid. Without the one the date check finds nothing to
  // examine, without the other the clean-up nothing to remove.
  bool dateWords_ = false;
  bool invalidated_ = false;
  // The positions, in order, where the scan put a word that joins others:
  // the only ones the joining pass has to visit.
  std::vector<unsigned> joinStarts_;
};

#endif
