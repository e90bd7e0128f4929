/*
 * Compiles one substitution rule and applies it to a text. The constructor compiles the pattern
 * first, because the number of groups found there bounds the references the result template may
 * make. The template is split into literal units and group references, which are filled in from
 * the match offsets at every replacement. Applying a rule walks through the subject from left to
 * right, copying the text between matches and delivering the template for each match until no
 * match is left or the cap is reached.
 */
#include "arabic_names/cleaner/regexp_rule.h"

#include <cstdlib>
#include <string>

#include "arabic_names/cleaner/cleaner_exception.h"
#include "arabic_names/cleaner/cleaner_text.h"
#include "qd_regexec.h"

namespace QD_VORLIX {

namespace {

// The whole match and nine groups.
constexpr int kMatchSlots = 10;
// The advanced syntax: extended with the advanced extensions.
constexpr int kAdvancedSyntax = REG_EXTENDED | REG_AREFEATURES;

constexpr unsigned short kBackslash = '\\';

[[noreturn]] void Malformed(const qd_ustring& text, const char* what) {
  Exception::Throw("Malformed regular expression substitution string %s; %s",
                   Utf16ToUtf8(text).c_str(), what);
}

} // namespace

xRegexp_Result_Character xRegexp_Result_Character::Literal(unsigned short unit) {
  xRegexp_Result_Character element;
  element.kind_ = kLiteral;
  element.literal_.assign(1, unit);
  return element;
}

xRegexp_Result_Character xRegexp_Result_Character::Group(int group) {
  xRegexp_Result_Character element;
  element.kind_ = kGroup;
  element.group_ = group;
  return element;
}

qd_ustring xRegexp_Result_Character::deliver(const qd_ustring& subject,
                                             const regmatch_t* matches) const {
  if (kind_ == kLiteral) {
    return literal_;
  }
  const regmatch_t& slot = matches[group_];
  // A group that took no part in the match has offset -1 and delivers nothing.
  if (slot.rm_so < 0 || slot.rm_eo < slot.rm_so ||
      static_cast<size_t>(slot.rm_eo) > subject.size()) {
    return qd_ustring();
  }
  return subject.substr(static_cast<size_t>(slot.rm_so),
                        static_cast<size_t>(slot.rm_eo - slot.rm_so));
}

// Splits the template: "\\" stands for one backslash, "\g<n>" for group n, and other units for
// themselves. "a\g<1>" becomes the literal "a" and a reference to group 1.
xRegexp_Result::xRegexp_Result(const qd_ustring& text, int groups) {
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    if (text[i] != kBackslash) {
      elements_.push_back(xRegexp_Result_Character::Literal(text[i]));
      ++i;
      continue;
    }
    // A single backslash at the very end is dropped.
    if (i + 1 == n) {
      ++i;
      continue;
    }
    if (text[i + 1] == kBackslash) {
      elements_.push_back(xRegexp_Result_Character::Literal(kBackslash));
      i += 2;
      continue;
    }
    // The shortest reference, "\g<1>", has four units after the backslash. This check also makes
    // the reads up to text[i + 3] below stay within the text.
    if (n - 1 - i <= 3) {
      Malformed(text, "unsupported \\ sequence.");
    }
    if (text[i + 1] != 'g') {
      Malformed(text, "\\ not followed by g<ref>");
    }
    if (text[i + 2] != '<') {
      Malformed(text, "\\g not followed by <ref>");
    }
    if (text[i + 3] == '>') {
      Malformed(text, "empty \\g<ref>");
    }
    size_t close = i + 3;
    while (close < n && text[close] != '>') {
      ++close;
    }
    if (close == n) {
      Malformed(text, "\\g<ref> not terminated.");
    }
    const std::string digits = Utf16ToUtf8(text.substr(i + 3, close - (i + 3)));
    const int group = static_cast<int>(std::strtoul(digits.c_str(), nullptr, 10));
    // strtoul gives 0 when there is no number to read, so "\g<x>" is refused here along with
    // "\g<0>". The whole match cannot be referenced.
    if (group < 1) {
      Malformed(text, "\\g<n>, n must be > 0.");
    }
    if (group > groups) {
      Exception::Throw(
          "Malformed regular expression substitution string %s; undefined \\g<n> "
          "references %d, which is too large.",
          Utf16ToUtf8(text).c_str(), group);
    }
    elements_.push_back(xRegexp_Result_Character::Group(group));
    i = close + 1;
  }
}

qd_ustring xRegexp_Result::deliver(const qd_ustring& subject, const regmatch_t* matches) const {
  qd_ustring out;
  for (const xRegexp_Result_Character& element : elements_) {
    out += element.deliver(subject, matches);
  }
  return out;
}

void xRegexp_Item::Free::operator()(regex_t* re) const {
  // qd_regfree releases what the compiler attached to the structure; the structure itself came
  // from calloc and is freed separately.
  qd_regfree(re);
  std::free(re);
}

xRegexp_Item::xRegexp_Item(const qd_ustring& pattern, const qd_ustring& result, int cap)
    : cap_(cap) {
  regex_t* re = static_cast<regex_t*>(std::calloc(1, sizeof(regex_t)));
  if (re == nullptr) {
    Exception::Throw("malloc failed allocating regular expression");
  }
  const int code = qd_regcomp(re, pattern.data(), pattern.size(), kAdvancedSyntax);
  if (code != REG_OKAY) {
    char message[1024];
    // The message is fetched while `re` still exists; it is freed by hand because `re_` does not
    // own it yet.
    qd_regerror(code, re, message, sizeof message);
    std::free(re);
    Exception::Throw("Syntax error in regular expression '%s': %s", Utf16ToUtf8(pattern).c_str(),
                     message);
  }
  // Ownership passes before the template is parsed, so a malformed template that throws below does
  // not leak the compiled pattern.
  re_.reset(re);
  groups_ = static_cast<int>(re->re_nsub);
  result_ = std::make_unique<xRegexp_Result>(result, groups_);
}

xRegexp_Item::~xRegexp_Item() = default;

qd_ustring xRegexp_Item::Apply(const qd_ustring& subject, bool& changed) const {
  changed = false;
  // The slots hold the whole match and nine groups. A pattern with more groups compiles but throws
  // on its first use, even when its cap is 0.
  if (groups_ > kMatchSlots - 1) {
    Exception::Throw("maxMatches (%d) is too small, need %d", kMatchSlots, groups_);
  }
  // A cap of -1 means no limit; 0 and anything below -1 turn the rule off.
  if (cap_ == 0 || cap_ < -1) {
    return subject;
  }
  const size_t length = subject.size();
  qd_ustring out;
  size_t pos = 0;
  int applications = 0;
  for (;;) {
    regmatch_t matches[kMatchSlots];
    for (regmatch_t& slot : matches) {
      slot.rm_so = -1;
      slot.rm_eo = -1;
    }
    const int code =
        qd_regexec(re_.get(), subject.data() + pos, length - pos, nullptr, kMatchSlots, matches, 0);
    if (code == REG_NOMATCH) {
      break;
    }
    if (code != REG_OKAY) {
      char message[100];
      qd_regerror(code, re_.get(), message, sizeof message);
      Exception::Throw("Error %d applying regular expression: %s", code, message);
    }
    // Any match counts as a change, even if the replacement equals the text it replaces.
    changed = true;
    // Taken before the slots are shifted: `start` and `end` stay relative to `pos`, while the
    // template needs offsets into the whole subject.
    const size_t start = static_cast<size_t>(matches[0].rm_so);
    const size_t end = static_cast<size_t>(matches[0].rm_eo);
    for (regmatch_t& slot : matches) {
      if (slot.rm_so != -1) {
        slot.rm_so += static_cast<int32_t>(pos);
        slot.rm_eo += static_cast<int32_t>(pos);
      }
    }
    out.append(subject, pos, start);
    out += result_->deliver(subject, matches);
    // After an empty match the character at the position is copied and
    // skipped, so that the next search starts further on.
    if (end > 0) {
      pos += end;
      if (start == end) {
        if (pos < length) {
          out.push_back(subject[pos]);
        }
        ++pos;
      }
    } else {
      // With "x*" replaced by "-", "abc" becomes "-a-b-c-": each empty match delivers "-", then
      // one character is copied. Without the step forward the same empty match would be found
      // forever.
      if (pos < length) {
        out.push_back(subject[pos]);
      }
      ++pos;
    }
    // `pos` equal to `length` still allows one search, which finds an empty match at the end;
    // beyond it, `length - pos` would wrap around.
    if (pos > length) {
      break;
    }
    ++applications;
    if (cap_ != -1 && applications >= cap_) {
      break;
    }
  }
  // Copies what follows the last replacement. With "b" replaced by "x" and a cap of 1, "abb" gives
  // "ax" and then the remaining "b". Without a match, this is the whole subject.
  if (pos < length) {
    out.append(subject, pos, qd_ustring::npos);
  }
  return out;
}

} // namespace QD_VORLIX
