// Which detectors' scores can only fall as they read on. Such a detector,
// once its score is below one that is known in full, cannot hold the best
// score of the bytes examined so far, so the chooser may leave it behind
// and bring it up to date only when its score could matter again.
#ifndef QD_UNICODE_DETECTION_FALLING_SCORES_H
#define QD_UNICODE_DETECTION_FALLING_SCORES_H

class CharEncodingDetector;

namespace qd::unicode::internal {

// Carried, as a second base, by detectors of the library's own whose
// class has no public name and whose scans and Finish only lower the score.
class ScoreOnlyFalls {
 public:
  virtual ~ScoreOnlyFalls() = default;
};

// True for the multi-byte table detector, the UTF-8 detector (exactly
// those classes: a subclass may reward what it sees) and the detectors
// marked with ScoreOnlyFalls.
bool ScoreNeverRises(const CharEncodingDetector& detector);

} // namespace qd::unicode::internal

#endif
