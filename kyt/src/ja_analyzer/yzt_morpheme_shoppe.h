// The segmentation lattice of one Japanese text: for every position the
// list of candidate morphemes that start there. A scan fills the lists from
// the dictionary, joins stems with endings (and the other join rules),
// merges runs of one-character katakana unknowns, adds unknown-word
// candidates, applies the user-dictionary preferences and drops every
// morpheme marked invalid. The segmenter reads the lists by position.
//
// The lists hold pointers into the morpheme allocator's pool; the shoppe
// owns only the lists and its two byte arrays. Joins append to the lists
// they walk (so joins chain), which is why every walk goes by index.
#ifndef QD_KYT_JA_ANALYZER_YZT_MORPHEME_SHOPPE_H
#define QD_KYT_JA_ANALYZER_YZT_MORPHEME_SHOPPE_H

#include "qd_dictionary.h"
#include "qd_yzt_instance_options.h"

#include <cstdint>
#include <vector>

class QD_JapaneseLanguageSupport;
class QD_JapaneseMorpheme;
class QD_JapaneseMorphemeAllocator;

class QD_YZT_MorphemeShoppe {
 public:
  // Lookups return at most this many hits per position.
  static constexpr unsigned kMaxHits = 14;
  // Room reserved in every position's list.
  static constexpr unsigned kListReserve = 20;

  // Positions whose emptied lists a lattice keeps, with their room, for the
  // next scan; a longer text's lists are freed when it ends.
  static constexpr unsigned kKeptPositions = 4096;

  // The lists of all positions.
  using Lists = std::vector<std::vector<QD_JapaneseMorpheme*>>;

  // None of the three is owned. With spare, the lattice takes the lists
  // held there and puts its own back when it goes away, so that a segmenter
  // scanning run after run reuses one set of lists instead of allocating
  // one per position each time.
  QD_YZT_MorphemeShoppe(const QD_JapaneseLanguageSupport* support, const QD_Dictionary* dictionary,
                        QD_JapaneseMorphemeAllocator* allocator, Lists* spare = nullptr);
  virtual ~QD_YZT_MorphemeShoppe();
  QD_YZT_MorphemeShoppe(const QD_YZT_MorphemeShoppe&) = delete;
  QD_YZT_MorphemeShoppe& operator=(const QD_YZT_MorphemeShoppe&) = delete;

  // Builds the lattice of text. userData is the analyzer's
  // QD_YZT_InstanceOptions, handed to every lookup; subSegment is set when
  // the segmenter re-segments a part, which skips the user-dictionary
  // preferences. The text must stay alive while the lattice is read.
  virtual void Scan(const unsigned short* text, unsigned length, const QD_LookupOptions* options,
                    void* userData, bool subSegment);

  unsigned GetLength() const { return length_; }
  unsigned GetMorphemeCountAtPos(unsigned position) const;
  // Null for a position or index out of range.
  QD_JapaneseMorpheme* GetMorpheme(unsigned position, unsigned index) const;
  // The first morpheme of that length at position, if any.
  bool AlreadyExists(unsigned position, unsigned length, QD_JapaneseMorpheme*& found) const;
  // Empties the lists (freeing them past kKeptPositions) and the marks, and
  // resets the allocator.
  void Cleanup();

  // The steps of a scan.
  void DoDictionaryScan();
  void JoinAdjacentLexemes();
  void JoinSingleKatakanaChar();
  void AddUnknownLexemes();
  void CheckInvalidSegmentation();
  void InvalidateNonUserDictLexemes();
  void CheckCoverage();
  void RemoveInvalidLexemes();

 private:
  // What a position's list says about katakana runs.
  struct KatakanaRunInfo {
    unsigned longestOther = 0; // the longest morpheme that is no katakana unknown
    bool hasOther = false;
    bool run = false;                      // last word on one-unit katakana unknowns
    QD_JapaneseMorpheme* single = nullptr; // the last one-unit katakana unknown
  };
  KatakanaRunInfo RunInfoAt(unsigned position) const;
  const QD_YZT_InstanceOptions& Options() const;
  // Appends m to the list of its start position.
  void AppendAtStart(QD_JapaneseMorpheme* m);
  void AddUnknownsOver(unsigned start, unsigned end, bool unlessExisting);

  const QD_JapaneseLanguageSupport* support_;
  const QD_Dictionary* dictionary_;
  unsigned length_ = 0;
  // At least length_ lists; every list past length_ is empty.
  Lists lists_;
  Lists* spare_;
  std::vector<uint8_t> userMarks_;
  std::vector<uint8_t> coverageMarks_;
  QD_JapaneseMorphemeAllocator* allocator_;

  // The scan's arguments.
  const unsigned short* text_ = nullptr;
  const QD_LookupOptions* lookupOptions_ = nullptr;
  void* userData_ = nullptr;
};

#endif
