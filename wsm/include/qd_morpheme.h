// The node of the segmentation lattice that the Chinese and the Japanese
// segmenters build over their input: one candidate word at one position,
// with its dictionary information, its costs and the rules by which it joins
// its neighbours. Each language derives its morpheme from this base.
#ifndef QD_MORPHEME_H
#define QD_MORPHEME_H

#include "qd_dictionary.h"
#include "qd_wsm_export.h"
#include "qd_xma_result.h"

#include <cstdint>
#include <vector>

// The allocator through which a morpheme copies itself; each language has its
// own, and the base only passes it on.
class QD_MorphemeAllocator;

class QD_WSM_EXPORT QD_Morpheme {
 public:
  // What the word information said about the word's compound components.
  enum class PatternKind {
    kNotGiven,    // no pattern in the word information (a new morpheme)
    kSingleEmpty, // exactly one component, of length 0
    kComponents,  // an array {n, length 1, ..., length n}
  };

  // The word is not owned; the flag is kept and read by no operation.
  QD_Morpheme(const unsigned short* word, unsigned length, bool flag);
  virtual ~QD_Morpheme();

  virtual QD_XMA_Result* CreateResult() const = 0;
  virtual QD_Morpheme* Copy(QD_MorphemeAllocator* allocator) const = 0;
  virtual unsigned GetPrimaryCost() const = 0;
  virtual const unsigned short* Word() const;
  virtual unsigned Length() const;
  virtual int Language() const = 0;
  virtual bool Joinable(const QD_Morpheme* next, int& index) const = 0;
  virtual void Join(const QD_Morpheme* next, int index) = 0;
  // The base rewards no pair: 0.
  virtual int CalculateAdjacencyModifier(const QD_Morpheme* next) const;
  virtual void SetInfo(const unsigned short* word, const QD_Dictionary::WordInfo& info) = 0;
  // The base does nothing.
  virtual void Reset();

  PatternKind GetPatternKind() const { return patternKind_; }
  // The bytes {n, length 1, ..., length n} for kComponents, else null.
  const unsigned char* GetCompoundPattern() const {
    return patternKind_ == PatternKind::kComponents ? pattern_.data() : nullptr;
  }

 protected:
  // The pattern from a sense of a value record: sense word 3 is the number
  // of components n, the n lengths follow. n = 0 gives kNotGiven, n = 1 with
  // a first length of 0 kSingleEmpty, otherwise the array of the low bytes
  // of n and of each length. A null sense gives kNotGiven. Returns false,
  // with kNotGiven, when n does not fit the array's count byte (above 255).
  bool SetCompoundPatternFromSense(const uint32_t* sense);
  // The same from the count and the lengths themselves.
  bool SetCompoundPattern(uint32_t count, const uint32_t* lengths);
  // Back to kNotGiven, freeing an array.
  void ClearCompoundPattern();
  // The same kind and a copy of the array of another morpheme.
  void CopyCompoundPattern(const QD_Morpheme& other);

  const unsigned short* word_;
  unsigned length_;
  bool flag_;

 private:
  PatternKind patternKind_;
  std::vector<unsigned char> pattern_;
};

#endif
