// The regular-expression rewrite mechanism: groups of substitutions read
// from the cleaning rules (XML), offered one group at a time in document
// order. A group's priority ranks this mechanism's queue against other
// mechanisms'; its confidence decides whether the coordinator takes its
// rewrite over without a rise in score.
//
// The rules:
//   <group priority="N" confidence="certainty|high|...">
//     <exp maxapplications="*|N"><match>pattern</match><result>template</result></exp>
//   </group>
// Every other element, the root included, is ignored. Patterns are in the
// advanced regular-expression syntax; before compiling, optional vowel marks
// are allowed after every Arabic letter (harakatize).
#ifndef KYT_ARABIC_NAMES_CLEANER_REGEXP_MECHANISM_H
#define KYT_ARABIC_NAMES_CLEANER_REGEXP_MECHANISM_H

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "arabic_names/cleaner/cleaner_exception.h"
#include "arabic_names/cleaner/cleaner_mechanism.h"
#include "arabic_names/cleaner/regexp_rule.h"
#include "qd_ustring.h"

namespace QD_VORLIX {

// "[" sukun fatha damma kasra shadda "]*".
extern const unsigned short HarakatRegexp[8];

// The pattern with HarakatRegexp after every character in U+0621..U+064A
// and after every "S" that directly follows another "S".
qd_ustring harakatize(const qd_ustring& pattern);

class Regexp_Mechanism : public Mechanism {
 public:
  // `rules` is the whole UTF-8 rules text. Throws Exception when the rules
  // are malformed; no mechanism is made then.
  static std::unique_ptr<Regexp_Mechanism> Create(const std::string& rules);
};

class xRegexp_Group {
 public:
  xRegexp_Group(int priority, OperationConfidence confidence)
      : priority_(priority), confidence_(confidence) {}

  int Priority() const { return priority_; }
  OperationConfidence Confidence() const { return confidence_; }

  // Compiles and appends a rule; throws when it does not compile.
  void Add(const qd_ustring& match, const qd_ustring& result, int cap);
  // The rules in document order, each over the previous one's output.
  qd_ustring Apply(const qd_ustring& text, bool& changed) const;

 private:
  int priority_;
  OperationConfidence confidence_;
  std::vector<std::unique_ptr<xRegexp_Item>> rules_;
};

class xRegexp_Mechanism : public Regexp_Mechanism {
 public:
  explicit xRegexp_Mechanism(std::deque<std::unique_ptr<xRegexp_Group>> groups)
      : groups_(std::move(groups)) {}

  std::unique_ptr<Queue> CreateQueue() const override;
  std::string DescriptiveString() const override { return "Regular expressions"; }
  bool OperatesOnWords() const override { return false; }

 private:
  std::deque<std::unique_ptr<xRegexp_Group>> groups_;
};

// Shares the mechanism's groups: must not outlive it.
class xRegexpQueue : public Queue {
 public:
  xRegexpQueue(const Mechanism* parent, std::deque<const xRegexp_Group*> groups)
      : parent_(parent), groups_(std::move(groups)) {}

  const Mechanism* ParentMechanism() const override { return parent_; }
  bool Empty() const override { return groups_.empty(); }
  int TopPriority() const override { return groups_.front()->Priority(); }
  OperationConfidence TopConfidence() const override { return groups_.front()->Confidence(); }
  qd_ustring Apply(const qd_ustring& text, bool& changed) override {
    return groups_.front()->Apply(text, changed);
  }
  void Pop() override { groups_.pop_front(); }

 private:
  const Mechanism* parent_;
  std::deque<const xRegexp_Group*> groups_;
};

} // namespace QD_VORLIX

#endif
