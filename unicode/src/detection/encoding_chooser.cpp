// Scan, guess and tie-break of automatic detection.
//
// Both passes keep the best score and how many detectors hold it: a higher
// score replaces the choice and resets the count to 1, an equal one only
// adds to the count, so among equal scores the earliest candidate stays
// chosen. A unique best while scanning decides at once; at the end of the
// input a tie is broken the same way over the tie-break scores of the
// detectors that hold the best score, and only they take part.
#include "encoding_chooser.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <type_traits>

#include "char_encoding_detector.h"
#include "pipeline/encoding_factories.h"
#include "text_encoding.h"
#include "unicode_lib_behavior.h"

namespace {

const char* name_of(const CharEncoding& encoding) {
  const char* name = encoding.Name();
  return name != nullptr ? name : "";
}

// Messages name encodings from the registry's data: always through "%s".
__attribute__((format(printf, 1, 2))) qd_string detection_message(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  qd_string message;
  message.assign(text);
  return message;
}

// The longest byte-order mark: no decision is taken on fewer bytes.
const std::size_t kMarkBytes = 4;

// Best score and how many hold it, folded over the candidates in order,
// starting from the lowest score: an equal score adds one holder, a higher
// one becomes the best and moves the choice to its candidate.
struct Best {
  int score = INT_MIN;
  int count = 0;

  void Take(int value, const CharEncoding& candidate, const CharEncoding*& chosen) {
    if (value == score) {
      ++count;
    } else if (value > score) {
      score = value;
      count = 1;
      chosen = &candidate;
    }
  }
};

} // namespace

EncodingDetectionError::EncodingDetectionError(const qd_string& message) : message_(message) {}

const char* EncodingDetectionError::what() const { return message_.c_str(); }

EncodingChooser::EncodingChooser(const UnicodeLibActor& actor, const CharEncoding* const* encodings,
                                 int count, UnicodeLibAllocator& allocator,
                                 LanguageDetector* languageDetector)
    : UnicodeLibActor(actor),
      candidateCount_(0),
      detectors_{},
      chosenEncoding_(nullptr),
      languageDetector_(languageDetector) {
  if (count <= 0 || encodings == nullptr)
    throw EncodingDetectionError(
        detection_message("automatic encoding detection needs at least one candidate"));
  if (count > kMaxCandidates)
    throw EncodingDetectionError(detection_message(
        "automatic encoding detection takes at most %d candidates, not %d", kMaxCandidates, count));
  // Owned until every detector exists, so that a failure part-way returns
  // the ones already made to the allocator.
  std::unique_ptr<CharEncodingDetector> made[kMaxCandidates];
  for (int i = 0; i < count; ++i) {
    if (encodings[i] == nullptr)
      throw EncodingDetectionError(
          detection_message("candidate %d of automatic encoding detection is missing", i));
    made[i].reset(pipeline::EncodingFactories::Detector(*encodings[i], allocator));
    if (!made[i])
      throw EncodingDetectionError(detection_message(
          "the encoding \"%s\" gives no detector and cannot be a candidate of automatic "
          "detection",
          name_of(*encodings[i])));
  }
  for (int i = 0; i < count; ++i) detectors_[i] = made[i].release();
  candidateCount_ = count;
  chosenEncoding_ = &detectors_[0]->GetEncoding();
}

EncodingChooser::~EncodingChooser() {
  for (int i = 0; i < candidateCount_; ++i) delete detectors_[i];
}

const CharEncodingDetector* EncodingChooser::GetDetector(int index) const {
  return index >= 0 && index < candidateCount_ ? detectors_[index] : nullptr;
}

const CharEncoding* EncodingChooser::Scan(const char* begin, const char* end, int& rating) {
  std::size_t old = examined_.size();
  if (begin != nullptr && end != nullptr && begin < end)
    examined_.insert(examined_.end(), begin, end);
  if (candidateCount_ == 0) {
    rating = INT_MIN;
    return nullptr;
  }
  const char* all = examined_.data();
  Best best;
  for (int i = 0; i < candidateCount_; ++i) {
    detectors_[i]->Scan(all, all + old, all + examined_.size());
    best.Take(detectors_[i]->GetScore(), detectors_[i]->GetEncoding(), chosenEncoding_);
  }
  rating = best.score;
  if (best.count != 1) return nullptr;
  // A byte-order mark cut across windows must still be seen: the mark
  // detectors judge only once 2 (UTF-16) or 4 (UTF-32) bytes are there.
  if (examined_.size() < kMarkBytes) return nullptr;
  Report(true, false);
  return chosenEncoding_;
}

const CharEncoding* EncodingChooser::Guess(int& rating) {
  rating = INT_MIN;
  if (candidateCount_ == 0) return chosenEncoding_;
  const char* all = examined_.data();
  const char* end = all + examined_.size();
  Best best;
  for (int i = 0; i < candidateCount_; ++i) {
    detectors_[i]->Finish(all, end);
    best.Take(detectors_[i]->GetScore(), detectors_[i]->GetEncoding(), chosenEncoding_);
  }
  rating = best.score;
  int finalCount = best.count;
  if (best.count > 1) {
    unsigned char level = GetBehavior()->AutoDetectTieBreakLevel();
    Best tie;
    for (int i = 0; i < candidateCount_; ++i) {
      if (detectors_[i]->GetScore() != best.score) continue;
      detectors_[i]->TieBreak(all, all, end, level, languageDetector_);
      tie.Take(detectors_[i]->GetTieBreakScore(), detectors_[i]->GetEncoding(), chosenEncoding_);
    }
    finalCount = tie.count;
  }
  Report(finalCount == 1, true);
  return chosenEncoding_;
}

void EncodingChooser::Report(bool decided, bool withTieBreak) const {
  if (!GetBehavior()->DisplayAutoDetectMessages()) return;
  std::fprintf(stderr, decided ? "Chose encoding %s\n" : "Assuming encoding %s\n",
               name_of(*chosenEncoding_));
  std::fprintf(stderr, "  %zd bytes examined\n",
               static_cast<std::make_signed_t<std::size_t>>(examined_.size()));
  for (int i = 0; i < candidateCount_; ++i) {
    const CharEncodingDetector& d = *detectors_[i];
    if (withTieBreak)
      std::fprintf(stderr, "%15s: %11d, %11d tie-breaker\n", name_of(d.GetEncoding()), d.GetScore(),
                   d.GetTieBreakScore());
    else
      std::fprintf(stderr, "%15s: %11d\n", name_of(d.GetEncoding()), d.GetScore());
  }
}
