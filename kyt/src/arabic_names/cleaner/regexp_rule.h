// One substitution rule of the regular-expression rewrite mechanism: a
// compiled pattern, its substitution template and how many matches it may
// rewrite.
#ifndef KYT_ARABIC_NAMES_CLEANER_REGEXP_RULE_H
#define KYT_ARABIC_NAMES_CLEANER_REGEXP_RULE_H

#include <memory>
#include <vector>

#include "qd_regex.h"
#include "qd_ustring.h"

namespace QD_VORLIX {

// One element of a template: a literal character (kind 1) or the text of a
// group of the match (kind 2).
class xRegexp_Result_Character {
 public:
  static constexpr int kLiteral = 1;
  static constexpr int kGroup = 2;

  static xRegexp_Result_Character Literal(unsigned short unit);
  static xRegexp_Result_Character Group(int group);

  // `matches` holds offsets into the whole subject.
  qd_ustring deliver(const qd_ustring& subject, const regmatch_t* matches) const;

 private:
  int kind_ = kLiteral;
  qd_ustring literal_;
  int group_ = 0;
};

// A substitution template: "\\" is a backslash, "\g<n>" group n (n from 1
// to the pattern's group count), a final lone backslash is dropped, every
// other character stands for itself. Any other backslash throws.
class xRegexp_Result {
 public:
  xRegexp_Result(const qd_ustring& text, int groups);

  qd_ustring deliver(const qd_ustring& subject, const regmatch_t* matches) const;

 private:
  std::vector<xRegexp_Result_Character> elements_;
};

class xRegexp_Item {
 public:
  // Compiles the pattern in the advanced syntax and parses the template;
  // throws on either error. `cap` -1 rewrites every match.
  xRegexp_Item(const qd_ustring& pattern, const qd_ustring& result, int cap);
  ~xRegexp_Item();

  xRegexp_Item(const xRegexp_Item&) = delete;
  xRegexp_Item& operator=(const xRegexp_Item&) = delete;

  qd_ustring Apply(const qd_ustring& subject, bool& changed) const;

 private:
  struct Free {
    void operator()(regex_t* re) const;
  };
  std::unique_ptr<regex_t, Free> re_;
  std::unique_ptr<xRegexp_Result> result_;
  int groups_ = 0;
  int cap_ = -1;
};

} // namespace QD_VORLIX

#endif
