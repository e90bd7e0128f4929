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
#include "detection/falling_scores.h"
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

// How far a detector left behind reads at a time when it is brought up to
// date: the one with the highest score reads on first.
const std::size_t kStep = 512;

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
  for (int i = 0; i < count; ++i) {
    detectors_[i] = made[i].release();
    falls_[i] = qd::unicode::internal::ScoreNeverRises(*detectors_[i]);
  }
  candidateCount_ = count;
  chosenEncoding_ = &detectors_[0]->GetEncoding();
}

EncodingChooser::~EncodingChooser() {
  for (int i = 0; i < candidateCount_; ++i) delete detectors_[i];
}

const CharEncodingDetector* EncodingChooser::GetDetector(int index) const {
  if (index < 0 || index >= candidateCount_) return nullptr;
  CatchUp(index);
  return detectors_[index];
}

void EncodingChooser::CatchUp(int i) const {
  const char* all = examined_.data();
  if (!Current(i)) {
    detectors_[i]->Scan(all, all + scanned_[i], all + examined_.size());
    scanned_[i] = examined_.size();
  }
  if (ended_ && !finished_[i]) {
    detectors_[i]->Finish(all, all + examined_.size());
    finished_[i] = true;
  }
  if (tieBreakPending_[i]) {
    tieBreakPending_[i] = false;
    detectors_[i]->TieBreak(all, all, all + examined_.size(), tieBreakLevel_, languageDetector_);
  }
}

// A detector whose score only falls holds at most its current score, so
// once that is below a score known in full it cannot be among the best and
// is read no further for now. The others are always brought up to date;
// then the highest of those left behind reads on, a step at a time, until
// each is up to date or below the best known. Which detectors hold the best
// score, and that score, come out as if every detector had read every byte.
void EncodingChooser::Advance() {
  const bool everything = GetBehavior()->DisplayAutoDetectMessages();
  const char* all = examined_.data();
  const std::size_t size = examined_.size();
  long long known = LLONG_MIN; // the best score known in full
  for (int i = 0; i < candidateCount_; ++i) {
    if (falls_[i] && !everything) continue;
    CatchUp(i);
    if (detectors_[i]->GetScore() > known) known = detectors_[i]->GetScore();
  }
  for (;;) {
    int next = -1;
    for (int i = 0; i < candidateCount_; ++i)
      if (!Current(i) && (next < 0 || detectors_[i]->GetScore() > detectors_[next]->GetScore()))
        next = i;
    if (next < 0 || detectors_[next]->GetScore() < known) return;
    std::size_t to = size - scanned_[next] > kStep ? scanned_[next] + kStep : size;
    detectors_[next]->Scan(all, all + scanned_[next], all + to);
    scanned_[next] = to;
    if (to == size && detectors_[next]->GetScore() > known) known = detectors_[next]->GetScore();
  }
}

// Finish only lowers a falling score, so the same rule holds: a detector
// left behind is brought up to date and finished only while its current
// score reaches the best finished one.
void EncodingChooser::FinishAll() {
  ended_ = true;
  long long known = LLONG_MIN;
  for (int i = 0; i < candidateCount_; ++i) {
    if (!Current(i)) continue;
    CatchUp(i);
    if (detectors_[i]->GetScore() > known) known = detectors_[i]->GetScore();
  }
  for (;;) {
    int next = -1;
    for (int i = 0; i < candidateCount_; ++i)
      if (!finished_[i] && (next < 0 || detectors_[i]->GetScore() > detectors_[next]->GetScore()))
        next = i;
    if (next < 0 || detectors_[next]->GetScore() < known) return;
    CatchUp(next);
    if (detectors_[next]->GetScore() > known) known = detectors_[next]->GetScore();
  }
}

const CharEncoding* EncodingChooser::Scan(const char* begin, const char* end, int& rating) {
  if (begin != nullptr && end != nullptr && begin < end)
    examined_.insert(examined_.end(), begin, end);
  if (candidateCount_ == 0) {
    rating = INT_MIN;
    return nullptr;
  }
  Advance();
  // Those left behind are below the best: they change neither the best
  // score nor who holds it.
  Best best;
  for (int i = 0; i < candidateCount_; ++i)
    if (Current(i))
      best.Take(detectors_[i]->GetScore(), detectors_[i]->GetEncoding(), chosenEncoding_);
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
  if (GetBehavior()->DisplayAutoDetectMessages())
    for (int i = 0; i < candidateCount_; ++i) CatchUp(i);
  FinishAll();
  const char* all = examined_.data();
  const char* end = all + examined_.size();
  Best best;
  for (int i = 0; i < candidateCount_; ++i)
    if (finished_[i])
      best.Take(detectors_[i]->GetScore(), detectors_[i]->GetEncoding(), chosenEncoding_);
  rating = best.score;
  int finalCount = best.count;
  if (best.count > 1) {
    unsigned char level = GetBehavior()->AutoDetectTieBreakLevel();
    tieBreakLevel_ = level;
    const bool everything = GetBehavior()->DisplayAutoDetectMessages();
    Best tie;
    for (int i = 0; i < candidateCount_; ++i) {
      if (!finished_[i] || detectors_[i]->GetScore() != best.score) continue;
      // A later candidate whose tie-break can only lower a score it starts
      // no higher than the best so far cannot win: the earlier one keeps
      // equal scores. Its tie-break waits until someone asks for it.
      if (!everything && tie.count > 0 && detectors_[i]->GetTieBreakScore() <= tie.score &&
          qd::unicode::internal::TieBreakNeverRises(*detectors_[i], languageDetector_, level)) {
        tieBreakPending_[i] = true;
        continue;
      }
      detectors_[i]->TieBreak(all, all, end, level, languageDetector_);
      tie.Take(detectors_[i]->GetTieBreakScore(), detectors_[i]->GetEncoding(), chosenEncoding_);
    }
    finalCount = tie.count;
  }
  Report(finalCount == 1, true);
  return chosenEncoding_;
}

void EncodingChooser::Report(bool decided, bool withTieBreak) {
  if (!GetBehavior()->DisplayAutoDetectMessages()) return;
  for (int i = 0; i < candidateCount_; ++i) CatchUp(i); // every score in full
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
