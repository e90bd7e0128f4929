// Encoding detectors: one per candidate encoding of an automatic detection.
// The chooser hands each detector the bytes read so far and compares their
// scores; the one that fits best decodes the text. A detector is placed in
// the caller's allocator like every other pipeline object.
//
// Score conventions: a detector of an encoding that fits any input starts at
// 0 and loses 1 for every unit its encoding cannot decode; one that can only
// judge by a marker (a byte-order mark, an escape) starts at the lowest
// value and rises when it sees it. The tie-break score starts at 0 and only
// decides between equal scores.
#ifndef QD_UNICODE_CHAR_ENCODING_DETECTOR_H
#define QD_UNICODE_CHAR_ENCODING_DETECTOR_H

#include "qd_unicode_export.h"
#include "unicode_lib_placeable.h"

class CharEncoding;
class LanguageDetector;

class QD_UNICODE_EXPORT CharEncodingDetector : public UnicodeLibPlaceable {
 public:
  CharEncodingDetector(const CharEncoding& encoding, int score, int tieBreakScore);
  ~CharEncodingDetector() override;

  CharEncodingDetector(const CharEncodingDetector&) = delete;
  CharEncodingDetector& operator=(const CharEncodingDetector&) = delete;

  // All three pointers lie in one buffer holding every byte seen so far:
  // [begin, newData) was scanned by earlier calls, [newData, end) is new.
  virtual void Scan(const char* begin, const char* newData, const char* end) = 0;
  // Scans like Scan and returns where it stopped; the base scans nothing.
  virtual const char* ScanNew(const char* begin, const char* newData, const char* end);
  // Weighs [from, end) when candidates tie on the score; the base does
  // nothing.
  virtual void TieBreak(const char* begin, const char* from, const char* end, unsigned char level,
                        LanguageDetector* languageDetector);
  // Like TieBreak, but stops at the first bytes it cannot decode: success
  // says whether it reached end, the result is where it stopped. The base
  // sets success to false and returns null.
  virtual const char* TieBreakNew(const char* begin, const char* from, const char* end,
                                  unsigned char level, LanguageDetector* languageDetector,
                                  bool& success);
  // Called once when the input has ended; the base does nothing.
  virtual void Finish(const char* begin, const char* end);

  const CharEncoding& GetEncoding() const { return encoding_; }
  int GetScore() const { return score_; }
  int GetTieBreakScore() const { return tieBreakScore_; }

 protected:
  // The common part of the tie-break of the detectors that decode, for the
  // code points they decoded from the bytes to weigh: each private-use
  // character (U+E000 to U+F8FF) costs 1, then, at a level above 0, the
  // language detector (if any) adds its evidence.
  void WeighDecodedText(const unsigned int* chars, unsigned long count, unsigned char level,
                        LanguageDetector* languageDetector);

  const CharEncoding& encoding_;
  int score_;
  int tieBreakScore_;
};

#endif
