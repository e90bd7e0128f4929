// The Levenshtein word-list mechanism: replaces one Arabic word by the
// nearest word of a fixed list when one lies within a maximum edit
// distance. Its single operation is of confidence 2, so the coordinator
// takes a replacement over unless it makes the text a non-name.
//
// The list is UTF-8 XML; each "w" element holds one word, white space
// included; every other element is ignored.
#ifndef KYT_ARABIC_NAMES_CLEANER_LEVENSHTEIN_MECHANISM_H
#define KYT_ARABIC_NAMES_CLEANER_LEVENSHTEIN_MECHANISM_H

#include <memory>
#include <string>
#include <vector>

#include "arabic_names/cleaner/cleaner_exception.h"
#include "arabic_names/cleaner/cleaner_mechanism.h"
#include "qd_ustring.h"

namespace QD_VORLIX {

class Levenshtein_Distance_Search_Mechanism : public Mechanism {
 public:
  // Reads the list at `path`; throws Exception when it cannot be read or
  // parsed.
  static std::unique_ptr<Levenshtein_Distance_Search_Mechanism> Create(const std::string& path,
                                                                       int priority,
                                                                       int maxDistance);
};

// The words in file order.
struct xLDWordList {
  std::vector<qd_ustring> words;
};

class xLDMechanism : public Levenshtein_Distance_Search_Mechanism {
 public:
  xLDMechanism(std::unique_ptr<xLDWordList> list, int priority, int maxDistance)
      : list_(std::move(list)), priority_(priority), maxDistance_(maxDistance) {}

  std::unique_ptr<Queue> CreateQueue() const override;
  std::string DescriptiveString() const override { return "Levenshtein Distance"; }
  bool OperatesOnWords() const override { return true; }

 private:
  std::unique_ptr<xLDWordList> list_;
  int priority_;
  int maxDistance_;
};

// One operation, offered until popped. Shares the mechanism's list: must
// not outlive it.
class xLDQueue : public Queue {
 public:
  xLDQueue(const Mechanism* parent, const xLDWordList* list, int priority, int maxDistance)
      : parent_(parent), list_(list), priority_(priority), maxDistance_(maxDistance) {}

  const Mechanism* ParentMechanism() const override { return parent_; }
  bool Empty() const override { return popped_; }
  int TopPriority() const override { return priority_; }
  OperationConfidence TopConfidence() const override { return kHigh; }
  // The nearest list word within the maximum distance (the earliest among
  // equals), reported as a change even when it is the word itself; the
  // word unchanged when there is none.
  qd_ustring Apply(const qd_ustring& word, bool& changed) override;
  void Pop() override { popped_ = true; }

 private:
  const Mechanism* parent_;
  const xLDWordList* list_;
  int priority_;
  int maxDistance_;
  bool popped_ = false;
};

} // namespace QD_VORLIX

#endif
