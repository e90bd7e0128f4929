// The two roles of the name cleaner that propose rewrites: a mechanism makes,
// for every cleaning run, a queue of rewrite operations, front first. The
// coordinator draws operations from the queues of all its mechanisms, highest
// front priority first.
#ifndef KYT_ARABIC_NAMES_CLEANER_MECHANISM_H
#define KYT_ARABIC_NAMES_CLEANER_MECHANISM_H

#include <memory>
#include <string>

#include "qd_ustring.h"

namespace QD_VORLIX {

// How sure a rewrite is; larger is surer. The coordinator takes a rewrite
// above ordinary over even when it does not raise the score.
enum OperationConfidence : int { kOrdinary = 1, kHigh = 2, kCertainty = 3 };

class Mechanism;

class Queue {
 public:
  virtual ~Queue() = default;
  virtual const Mechanism* ParentMechanism() const = 0;
  virtual bool Empty() const = 0;
  // The front operation's priority and confidence; asked only of a
  // non-empty queue.
  virtual int TopPriority() const = 0;
  virtual OperationConfidence TopConfidence() const = 0;
  // The text as the front operation rewrites it; `changed` tells whether
  // the operation matched anything. Only on a non-empty queue.
  virtual qd_ustring Apply(const qd_ustring& text, bool& changed) = 0;
  // Drops the front operation.
  virtual void Pop() = 0;
};

class Mechanism {
 public:
  virtual ~Mechanism() = default;
  // One run's operations. The queue may share data with the mechanism, so
  // it must not outlive it.
  virtual std::unique_ptr<Queue> CreateQueue() const = 0;
  virtual std::string DescriptiveString() const = 0;
  // True when the operations rewrite one Arabic word at a time, false when
  // they rewrite the whole text.
  virtual bool OperatesOnWords() const = 0;
};

} // namespace QD_VORLIX

#endif
