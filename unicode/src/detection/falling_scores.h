// Which detectors' scores can only fall as they read on. Such a detector,
// once its score is below one that is known in full, cannot hold the best
// score of the bytes examined so far, so the chooser may leave it behind
// and bring it up to date only when its score could matter again. In the
// same way a tie-break that can only lower a score cannot lift a later
// candidate above an earlier one that kept its starting score.
#ifndef QD_UNICODE_DETECTION_FALLING_SCORES_H
#define QD_UNICODE_DETECTION_FALLING_SCORES_H

class CharEncodingDetector;
class LanguageDetector;

namespace qd::unicode::internal {

// Carried, as a second base, by detectors of the library's own whose
// class has no public name and whose scans, Finish and tie-break only lower
// their scores.
class ScoreOnlyFalls {
 public:
  virtual ~ScoreOnlyFalls() = default;
};

// True for the multi-byte table detector, the UTF-8 detector (exactly
// those classes: a subclass may reward what it sees) and the detectors
// marked with ScoreOnlyFalls.
bool ScoreNeverRises(const CharEncodingDetector& detector);

// True when the detector's tie-break, weighing with this language detector
// (null for none) at this level, can only lower its tie-break score: the
// library's own detectors, with no language detector, level 0, or one of
// the Chinese, Japanese and Korean detectors, whose patterns all weigh
// less than nothing.
bool TieBreakNeverRises(const CharEncodingDetector& detector, const LanguageDetector* language,
                        unsigned char level);

} // namespace qd::unicode::internal

#endif
