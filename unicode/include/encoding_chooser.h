// The encoding chooser of automatic detection: one detector per candidate
// encoding scores the bytes read so far. As soon as one candidate alone
// holds the best score it is chosen; when the input ends without that, the
// earliest candidate with the best score is assumed, after a tie-break
// among the candidates that hold it (the detectors that decode weigh the
// decoded text, see language_detector.h).
//
// The chooser keeps every byte it examined, in order, so that the chosen
// encoding can decode them again. When its behaviour's auto-detect message
// switch is on, it writes its choice and the candidates' scores to the
// standard error stream.
#ifndef QD_UNICODE_ENCODING_CHOOSER_H
#define QD_UNICODE_ENCODING_CHOOSER_H

#include <cstddef>
#include <vector>

#include "qd_exception.h"
#include "qd_strings.h"
#include "qd_unicode_export.h"
#include "unicode_lib_actor.h"

class CharEncoding;
class CharEncodingDetector;
class LanguageDetector;
class UnicodeLibAllocator;

// Automatic detection cannot be set up or cannot go on: no candidate, too
// many, a candidate without a detector, or a chosen encoding without a
// decoder.
class QD_UNICODE_EXPORT EncodingDetectionError : public UnicodeLibraryException {
 public:
  explicit EncodingDetectionError(const qd_string& message);
  const char* what() const override;

 private:
  qd_string message_;
};

class QD_UNICODE_EXPORT EncodingChooser : public UnicodeLibActor {
 public:
  static const int kMaxCandidates = 8;

  // Takes the behaviour of actor and creates one detector per candidate, in
  // order, in allocator. Throws EncodingDetectionError for no candidate,
  // more than kMaxCandidates or a candidate without a detector, and passes
  // on the loading exception of a candidate whose tables cannot be loaded;
  // in every case the detectors made so far are deleted again. The
  // language detector is not owned.
  EncodingChooser(const UnicodeLibActor& actor, const CharEncoding* const* encodings, int count,
                  UnicodeLibAllocator& allocator, LanguageDetector* languageDetector);
  ~EncodingChooser() override;
  EncodingChooser(const EncodingChooser&) = delete;
  EncodingChooser& operator=(const EncodingChooser&) = delete;

  // Examines the next bytes of the input. Returns the chosen encoding when
  // one candidate alone holds the best score and at least 4 bytes (the
  // longest byte-order mark) have been examined, else null; rating is set
  // to the best score either way.
  const CharEncoding* Scan(const char* begin, const char* end, int& rating);
  // At the end of the input: finishes every detector, breaks a tie and
  // returns the choice; rating is the best primary score.
  const CharEncoding* Guess(int& rating);

  // Every byte examined, in order.
  const char* ExaminedBegin() const { return examined_.data(); }
  const char* ExaminedEnd() const { return examined_.data() + examined_.size(); }
  unsigned long ExaminedSize() const { return examined_.size(); }
  // The current choice: the first candidate until a better one was seen.
  const CharEncoding* ChosenEncoding() const { return chosenEncoding_; }
  int CountCandidates() const { return candidateCount_; }
  // The detector brought up to date with every byte examined (and
  // finished once the input has ended).
  const CharEncodingDetector* GetDetector(int index) const;

 private:
  // Brings up to date every detector that could hold the best score of the
  // bytes examined so far (all of them when messages are on); a detector
  // whose score only falls is left behind once it is below a score known
  // in full.
  void Advance();
  // Finishes the detectors at the end of the input, with the same rule.
  void FinishAll();
  // Scans detector i up to the end of the examined bytes (and finishes it
  // after the end of the input, and runs a tie-break passed over).
  void CatchUp(int i) const;
  bool Current(int i) const { return scanned_[i] == examined_.size(); }
  void Report(bool decided, bool withTieBreak);

  int candidateCount_;
  CharEncodingDetector* detectors_[kMaxCandidates];
  // How many examined bytes each detector has read, whether its score can
  // only fall, whether it was finished, and whether the input has ended.
  mutable std::size_t scanned_[kMaxCandidates] = {};
  bool falls_[kMaxCandidates] = {};
  mutable bool finished_[kMaxCandidates] = {};
  bool ended_ = false;
  // Tie-breaks passed over because they could not change the choice, run
  // at tieBreakLevel_ when the detector is asked for.
  mutable bool tieBreakPending_[kMaxCandidates] = {};
  unsigned char tieBreakLevel_ = 100;
  // Grown geometrically, so that examining n bytes costs O(n) however the
  // input is cut into windows.
  std::vector<char> examined_;
  const CharEncoding* chosenEncoding_;
  LanguageDetector* languageDetector_;
};

#endif
