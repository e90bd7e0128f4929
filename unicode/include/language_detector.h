// Language evidence for breaking ties between candidate encodings.
//
// When several encodings fit the examined bytes equally well, the detectors
// that decode weigh the text each of them decodes: a language detector adds
// the weights of the character patterns (n-grams of one to three
// characters) that it finds in the text. A language's patterns form a table
// whose order matters: a tie-break level below 100 admits only the first
// level * N / 100 of its N patterns.
//
// Collections are shared by every thread once built: matching keeps its
// level and position in the call, never in the collection.
#ifndef QD_UNICODE_LANGUAGE_DETECTOR_H
#define QD_UNICODE_LANGUAGE_DETECTOR_H

#include "qd_unicode_export.h"

class QD_UNICODE_EXPORT LanguageDetector {
 public:
  virtual ~LanguageDetector();
  // Adds the evidence found in count decoded code points to score at
  // tie-break level (0 to 100) and returns the new score.
  virtual int TieBreak(int& score, const unsigned int* chars, unsigned long count,
                       unsigned char level) = 0;
};

// Inclusive range of code points.
struct DetectNGramCharRange {
  unsigned int first;
  unsigned int last;
};

// One weighted pattern of 1 to 3 consecutive characters, each in a range.
struct QD_UNICODE_EXPORT DetectNGram {
  enum DetectMatchQualifier {
    MatchAnywhere = 0,
    MatchAtStart = 1, // the pattern starts at the first character
    MatchAtEnd = 2    // the pattern ends at the last character
  };

  DetectNGram(DetectNGramCharRange r0, short weight, DetectMatchQualifier qualifier);
  DetectNGram(DetectNGramCharRange r0, DetectNGramCharRange r1, short weight,
              DetectMatchQualifier qualifier);
  DetectNGram(DetectNGramCharRange r0, DetectNGramCharRange r1, DetectNGramCharRange r2,
              short weight, DetectMatchQualifier qualifier);

  // True when the pattern's characters match chars[0 .. length).
  bool Matches(const unsigned int* chars) const;

  unsigned short length;
  short weight;
  DetectNGramCharRange ranges[3];
  DetectMatchQualifier qualifier;
};

// The patterns of one language. The collection's own cursor (position and
// level) serves a single caller walking it with NextGram; MatchGrams walks
// a cursor of its own and leaves the collection untouched.
class QD_UNICODE_EXPORT DetectNGramCollection {
 public:
  struct GramCursor {
    unsigned long long position = 0;
    unsigned char level = 100;
  };

  DetectNGramCollection();
  virtual ~DetectNGramCollection();
  DetectNGramCollection(const DetectNGramCollection&) = delete;
  DetectNGramCollection& operator=(const DetectNGramCollection&) = delete;

  // The next pattern admitted at the cursor's level, advancing it; null
  // when none is left.
  virtual const DetectNGram* NextGram(GramCursor& cursor) const = 0;
  // How many patterns a level admits.
  virtual unsigned long NumberOfGrams(unsigned char level) const = 0;
  // The length of the shortest pattern.
  virtual unsigned short ShortestGram() const = 0;

  // The same on the collection's own cursor.
  const DetectNGram* NextGram() { return NextGram(cursor_); }
  unsigned long NumberOfGrams() const { return NumberOfGrams(cursor_.level); }
  // Stores the level (at most 100) and returns the previous one.
  unsigned char SetTieBreakLevel(unsigned char level);
  // Restarts the own cursor; returns 0.
  unsigned long long ResetGramIterator();

  // Adds the weights of every pattern match in chars[0 .. count) at level to
  // score and returns the number of matches. Overlapping matches and several
  // patterns at one position all count. Texts no longer than the shortest
  // pattern are not weighed.
  unsigned long MatchGrams(int& score, const unsigned int* chars, unsigned long count,
                           unsigned char level) const;

 private:
  GramCursor cursor_;
};

// A collection over a table of patterns, admitting the first
// level * N / 100 of its N patterns in table order.
class QD_UNICODE_EXPORT DetectNGramTable : public DetectNGramCollection {
 public:
  // The table is not copied and must outlive the collection.
  DetectNGramTable(const DetectNGram* grams, unsigned long count);

  const DetectNGram* NextGram(GramCursor& cursor) const override;
  unsigned long NumberOfGrams(unsigned char level) const override;
  unsigned short ShortestGram() const override;
  using DetectNGramCollection::NextGram;
  using DetectNGramCollection::NumberOfGrams;

 private:
  const DetectNGram* grams_;
  unsigned long count_;
  unsigned short shortest_;
};

// A language detector that weighs text with one pattern collection.
class QD_UNICODE_EXPORT NGramLanguageDetector : public LanguageDetector {
 public:
  explicit NGramLanguageDetector(const DetectNGramCollection& grams) : grams_(grams) {}
  int TieBreak(int& score, const unsigned int* chars, unsigned long count,
               unsigned char level) override;

 private:
  const DetectNGramCollection& grams_;
};

#endif
