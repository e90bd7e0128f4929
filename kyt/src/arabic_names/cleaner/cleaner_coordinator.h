// The name cleaner's rewrite loop. It scores the name; when the score is
// not perfect it draws rewrite operations from its mechanisms' queues,
// highest front priority first, and keeps a rewrite when its strict score
// rises above the best so far, or, for rewrites surer than ordinary, unless
// the rewrite makes the text a non-name (score below -10).
//
// Calling order: Create, SetEvaluator, SetMechanisms, then Process as often
// as needed, from any number of threads at once.
#ifndef KYT_ARABIC_NAMES_CLEANER_COORDINATOR_H
#define KYT_ARABIC_NAMES_CLEANER_COORDINATOR_H

#include <memory>
#include <vector>

#include "arabic_names/cleaner/cleaner_evaluator.h"
#include "arabic_names/cleaner/cleaner_mechanism.h"
#include "qd_iso15924.h"
#include "qd_ustring.h"

namespace QD_VORLIX {

class Coordinator {
 public:
  // The script is accepted for the callers' sake and not used.
  static std::unique_ptr<Coordinator> Create(QD_ISO15924_Code_enum script);

  // Neither the evaluator nor the mechanisms become the coordinator's.
  virtual void SetEvaluator(const Evaluator* evaluator) = 0;
  virtual const Evaluator* GetEvaluator() const = 0;
  virtual void SetMechanisms(const std::vector<const Mechanism*>& mechanisms) = 0;
  virtual std::vector<const Mechanism*> GetMechanisms() const = 0;
  // The cleaned text. `changed`: whether any rewrite was taken over;
  // `confidence`: the least confidence among the rewrites taken over because
  // they raised the score (3 when none). Operations below `minimum` end the
  // loop. Needs an evaluator; a mechanism's exception passes through.
  virtual qd_ustring Process(const qd_ustring& text, OperationConfidence minimum, bool& changed,
                             OperationConfidence& confidence) const = 0;
  virtual ~Coordinator() = default;
};

class xCoordinator : public Coordinator {
 public:
  void SetEvaluator(const Evaluator* evaluator) override { evaluator_ = evaluator; }
  const Evaluator* GetEvaluator() const override { return evaluator_; }
  void SetMechanisms(const std::vector<const Mechanism*>& mechanisms) override {
    mechanisms_ = mechanisms;
  }
  std::vector<const Mechanism*> GetMechanisms() const override { return mechanisms_; }
  qd_ustring Process(const qd_ustring& text, OperationConfidence minimum, bool& changed,
                     OperationConfidence& confidence) const override;

 private:
  // One word-mode step: every word that does not already score as perfect
  // rewritten by the queue's front operation, the text between the words
  // kept as it stands.
  qd_ustring ApplyToWords(Queue& queue, const qd_ustring& text, bool& changed) const;

  const Evaluator* evaluator_ = nullptr;
  std::vector<const Mechanism*> mechanisms_;
};

// The heap order of the queues: an empty queue ranks below every other,
// non-empty ones by their front priority.
struct QueuePointerCompare {
  bool operator()(const Queue* a, const Queue* b) const {
    if (a->Empty()) {
      return !b->Empty();
    }
    return !b->Empty() && a->TopPriority() < b->TopPriority();
  }
};

} // namespace QD_VORLIX

#endif
