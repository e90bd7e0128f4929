/*
 * Keeps a word together with its compound pattern, which is not given, a single empty component,
 * or a list of component lengths. Both setters clear the old pattern before they look at the new
 * one, so a refused pattern leaves the morpheme with none.
 */
#include "qd_morpheme.h"

QD_Morpheme::QD_Morpheme(const unsigned short* word, unsigned length, bool flag)
    : word_(word), length_(length), flag_(flag), patternKind_(PatternKind::kNotGiven) {}

QD_Morpheme::~QD_Morpheme() = default;

const unsigned short* QD_Morpheme::Word() const { return word_; }

unsigned QD_Morpheme::Length() const { return length_; }

int QD_Morpheme::CalculateAdjacencyModifier(const QD_Morpheme*) const { return 0; }

void QD_Morpheme::Reset() {}

// The count sits in sense[3] and the lengths follow it, so for an accepted count the record must
// be readable up to sense[3 + count].
bool QD_Morpheme::SetCompoundPatternFromSense(const uint32_t* sense) {
  if (sense == nullptr) {
    ClearCompoundPattern();
    return true;
  }
  return SetCompoundPattern(sense[3], sense + 4);
}

bool QD_Morpheme::SetCompoundPattern(uint32_t count, const uint32_t* lengths) {
  ClearCompoundPattern();
  if (count == 0) return true;
  // The count has to fit the one byte at pattern_[0].
  if (count > 255 || lengths == nullptr) return false;
  if (count == 1 && lengths[0] == 0) {
    patternKind_ = PatternKind::kSingleEmpty;
    return true;
  }
  // Lengths 2 and 3 are stored as the bytes 2, 2, 3: the count, then the lengths in order.
  pattern_.resize(count + 1);
  pattern_[0] = static_cast<unsigned char>(count);
  for (uint32_t i = 0; i < count; ++i) pattern_[i + 1] = static_cast<unsigned char>(lengths[i]);
  patternKind_ = PatternKind::kComponents;
  return true;
}

void QD_Morpheme::ClearCompoundPattern() {
  patternKind_ = PatternKind::kNotGiven;
  pattern_.clear();
}

void QD_Morpheme::CopyCompoundPattern(const QD_Morpheme& other) {
  if (this == &other) return;
  patternKind_ = other.patternKind_;
  pattern_ = other.pattern_;
}
