/*
 * Runs the cleaning loop over the mechanisms' queues, which are made afresh for each call and kept
 * in a heap with the highest front priority first. Each round applies one operation to the working
 * text, scores the candidate, keeps or drops it, and pops the operation, so the loop ends once the
 * queues are drained. Word-wise mechanisms go through a helper that rewrites the words one by one
 * and joins the pieces again.
 */
#include <algorithm>

#include "arabic_names/cleaner/cleaner_coordinator.h"
#include "arabic_names/cleaner/cleaner_exception.h"
#include "arabic_names/cleaner/simple_ar_tokenize.h"

namespace QD_VORLIX {

namespace {

// One-sided: 0.99995 passes, and so would a score above 1.
bool Perfect(double score) { return 1 - score < 0.0001; }

// Below this a candidate is no name at all (a residue word scores -20).
constexpr double kNonName = -10;

} // namespace

std::unique_ptr<Coordinator> Coordinator::Create(QD_ISO15924_Code_enum) {
  return std::make_unique<xCoordinator>();
}

qd_ustring xCoordinator::ApplyToWords(Queue& queue, const qd_ustring& text, bool& changed) const {
  changed = false;
  qd_ustring candidate;
  // The front operation is not popped here, so the same one serves all the words of the text.
  for (const TextPiece& piece : SplitAtArabicWords(text)) {
    const qd_ustring part = text.substr(piece.start, piece.length);
    if (!piece.isWord || Perfect(evaluator_->Score(part, false))) {
      candidate += part;
      continue;
    }
    bool wordChanged = false;
    candidate += queue.Apply(part, wordChanged);
    changed = changed || wordChanged;
  }
  return candidate;
}

qd_ustring xCoordinator::Process(const qd_ustring& text, OperationConfidence minimum, bool& changed,
                                 OperationConfidence& confidence) const {
  changed = false;
  confidence = kCertainty;
  qd_ustring working = text;
  if (evaluator_ == nullptr) {
    Exception::Throw("The name cleaner was asked to process a text before it had an evaluator");
  }
  // The starting score is the lenient one, while candidates are scored strictly below.
  double best = evaluator_->Score(text, false);
  if (Perfect(best) || mechanisms_.empty()) {
    return working;
  }
  std::vector<std::unique_ptr<Queue>> owned;
  std::vector<Queue*> heap;
  for (const Mechanism* mechanism : mechanisms_) {
    // `owned` keeps the queues alive; the heap reorders only plain pointers to them.
    owned.push_back(mechanism->CreateQueue());
    heap.push_back(owned.back().get());
  }
  const QueuePointerCompare compare;
  std::make_heap(heap.begin(), heap.end(), compare);
  for (;;) {
    Queue& queue = *heap.front();
    // Empty queues rank lowest, so an empty one at the front means that all are empty.
    if (queue.Empty()) {
      break;
    }
    const OperationConfidence c = queue.TopConfidence();
    if (c < minimum) {
      break;
    }
    bool stepChanged = false;
    const qd_ustring candidate = queue.ParentMechanism()->OperatesOnWords()
                                     ? ApplyToWords(queue, working, stepChanged)
                                     : queue.Apply(working, stepChanged);
    if (stepChanged) {
      const double g = evaluator_->Score(candidate, true);
      // The floor comes first: a candidate scoring -20 is dropped whatever its confidence.
      if (g >= kNonName) {
        if (g > best) {
          working = candidate;
          changed = true;
          confidence = std::min(confidence, c);
          if (Perfect(g)) {
            break;
          }
          best = g;
        } else if (c > kOrdinary) {
          // `best` and `confidence` stay as they are, so later candidates must still beat the
          // highest score reached, not the score of this text.
          working = candidate;
          changed = true;
        }
      }
    }
    queue.Pop();
    // The popped queue's front priority has changed: restore the heap order
    // so that every queue is drawn from in priority order.
    std::make_heap(heap.begin(), heap.end(), compare);
  }
  return working;
}

} // namespace QD_VORLIX
