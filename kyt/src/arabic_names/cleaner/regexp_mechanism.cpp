/*
 * Turns the rules text into groups of compiled substitutions and hands them out through queues.
 * Each queue has its own list of pointers to the mechanism's groups, so popping uses up one run's
 * list and leaves the mechanism ready for the next.
 */
#include "arabic_names/cleaner/regexp_mechanism.h"

#include "arabic_names/cleaner/regexp_rules_reader.h"

namespace QD_VORLIX {

const unsigned short HarakatRegexp[8] = {'[', 0x0652, 0x064E, 0x064F, 0x0650, 0x0651, ']', '*'};

qd_ustring harakatize(const qd_ustring& pattern) {
  qd_ustring out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const unsigned short unit = pattern[i];
    out.push_back(unit);
    // The look back is into `pattern`, not `out`, so marks already inserted do not hide a
    // preceding "S". In "SSS" the class follows the second and the third "S".
    if ((unit >= 0x0621 && unit <= 0x064A) || (unit == 'S' && i > 0 && pattern[i - 1] == 'S')) {
      // The array has no terminator, hence the explicit length.
      out.append(HarakatRegexp, 8);
    }
  }
  return out;
}

std::unique_ptr<Regexp_Mechanism> Regexp_Mechanism::Create(const std::string& rules) {
  xRegexp_Configuration_Parser parser;
  return std::make_unique<xRegexp_Mechanism>(parser.Parse(rules));
}

void xRegexp_Group::Add(const qd_ustring& match, const qd_ustring& result, int cap) {
  rules_.push_back(std::make_unique<xRegexp_Item>(match, result, cap));
}

qd_ustring xRegexp_Group::Apply(const qd_ustring& text, bool& changed) const {
  changed = false;
  qd_ustring current = text;
  for (const std::unique_ptr<xRegexp_Item>& rule : rules_) {
    bool ruleChanged = false;
    current = rule->Apply(current, ruleChanged);
    // One matching rule is enough to mark the whole group as changed.
    changed = changed || ruleChanged;
  }
  return current;
}

std::unique_ptr<Queue> xRegexp_Mechanism::CreateQueue() const {
  std::deque<const xRegexp_Group*> groups;
  for (const std::unique_ptr<xRegexp_Group>& group : groups_) {
    groups.push_back(group.get());
  }
  return std::make_unique<xRegexpQueue>(this, std::move(groups));
}

} // namespace QD_VORLIX
