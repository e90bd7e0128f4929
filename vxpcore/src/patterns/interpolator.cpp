// The interpolator: name validation, the check of substituted values and the
// recursive expansion of ${name} references.
#include "qd_interpolator.h"

#include <utility>

namespace {

// Expands ${name} references in UTF-16 text from an ordered list of scopes, each a QD_Interpolator
// with its own table. Symbol checks names both when a value is set and when it is looked up, while
// the values are checked only on lookup, in Get. Evaluate copies plain text through and calls
// itself on each value it finds, so values may refer to other names. Errors travel as exceptions
// derived from InterpolatorException, which the overloads taking an error string turn into text.
constexpr int kMaxDepth = 20;

bool IsAsciiLetter(unsigned short u) { return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'); }
bool IsAsciiDigit(unsigned short u) { return u >= '0' && u <= '9'; }

// Refuses a capturing group or a back reference in a value. A backslash
// escapes the unit after it; skipping that unit means a unit counts as
// escaped exactly when an odd run of backslashes precedes it, so "\\(" (an
// escaped backslash, then a group) is refused while "\\1" passes.
void CheckValue(const qd_ustring& name, const qd_ustring& value) {
  // As examples, "(a)" and "\1" throw, while "(?:a)" and "\0" pass.
  const size_t n = value.size();
  for (size_t i = 0; i < n; ++i) {
    const unsigned short u = value[i];
    if (u == '(') {
      if (i + 1 < n && value[i + 1] != '?') {
        throw InterpolatorParseException("value for name '" + qd_ustrtostr(name) +
                                         "' cannot contain capturing parens");
      }
    } else if (u == '\\') {
      if (i + 1 == n) break;
      const unsigned short next = value[i + 1];
      if (next >= '1' && next <= '9') {
        throw InterpolatorParseException("value for name '" + qd_ustrtostr(name) +
                                         "' cannot contain backrefs");
      }
      ++i; // the escaped unit is not examined
    }
  }
}

} // namespace

InterpolatorException::InterpolatorException(std::string message) : message_(std::move(message)) {}
InterpolatorException::~InterpolatorException() = default;
const char* InterpolatorException::what() const { return message_.c_str(); }

// Throws on a bad name, so a name that fails these checks never becomes a table key. Only ASCII
// letters, digits and '_' are accepted, with no digit in front: "_a1" passes and "1a" does not.
Symbol::Symbol(const qd_ustring& name) : text_(name) {
  if (name.empty()) throw InterpolatorSymbolException("empty name");
  if (!IsAsciiLetter(name[0]) && name[0] != '_') {
    throw InterpolatorSymbolException("invalid name: '" + qd_ustrtostr(name) +
                                      "': initial char must be alpha or '_'");
  }
  for (size_t i = 1; i < name.size(); ++i) {
    const unsigned short u = name[i];
    if (!IsAsciiLetter(u) && !IsAsciiDigit(u) && u != '_') {
      throw InterpolatorSymbolException("invalid name: '" + qd_ustrtostr(name) +
                                        "': non-initial char must be alphanum or '_'");
    }
  }
}

void QD_Interpolator::Set(const qd_ustring& name, const qd_ustring& value) {
  // The Symbol is built before the table is touched, so a bad name leaves the table as it was.
  // Setting a name again replaces its value.
  table_[Symbol(name)] = value;
}

// Writes error only on failure; a caller that tests it afterwards must pass it in empty.
void QD_Interpolator::Set(const qd_ustring& name, const qd_ustring& value, qd_xstring& error) {
  try {
    Set(name, value);
  } catch (const InterpolatorException& e) {
    error.assign(e.what());
  }
}

bool QD_Interpolator::Get(const qd_ustring& name, qd_ustring& value) const {
  const auto found = table_.find(Symbol(name));
  if (found == table_.end()) return false;
  // Checked before the assignment, so the caller's value is unchanged when this throws. An invalid
  // name has already thrown in Symbol, and an unknown one returns false.
  CheckValue(name, found->second);
  value = found->second;
  return true;
}

void QD_Interpolator::Evaluate(const Scopes& scopes, const qd_ustring& input, qd_ustring& output,
                               int& depth, bool strict) {
  // The outermost call counts as level 1, so 20 levels pass and the 21st throws. This is what ends
  // a cycle such as a value for "a" that itself contains "${a}".
  if (++depth > kMaxDepth) {
    char message[64];
    std::snprintf(message, sizeof message, "maximum recursion depth (%d) exceeded", kMaxDepth);
    throw InterpolatorRecusionDepthException(message);
  }
  // Input and output must be different strings, or this would wipe the text about to be read.
  output.clear();
  const size_t n = input.size();
  size_t i = 0;
  while (i < n) {
    const unsigned short u = input[i];
    if (u != '$') {
      output.push_back(u);
      ++i;
      continue;
    }
    // A final '$' or one after a backslash is literal text.
    if (i + 1 == n || (i > 0 && input[i - 1] == '\\')) {
      // The backslash was copied on the previous pass and stays in the output, so "\${a}" comes
      // out unchanged.
      output.push_back(u);
      ++i;
      continue;
    }
    if (input[i + 1] != '{') { // a stray '$' is dropped
      ++i;
      continue;
    }
    // For "x${ab}y", i is 1, the scan starts at 3 and stops at 5, the name is the 2 units from 3,
    // and reading resumes at 6 with "y".
    size_t close = i + 2;
    for (; close < n && input[close] != '}'; ++close) {
      if (input[close] == '$' || input[close] == '{') {
        throw InterpolatorParseException("illegal character inside name: " + qd_ustrtostr(input));
      }
    }
    if (close == n)
      throw InterpolatorParseException("closing '}' not found: " + qd_ustrtostr(input));

    const qd_ustring name = input.substr(i + 2, close - (i + 2));
    qd_ustring value;
    bool found = false;
    for (const QD_Interpolator* scope : scopes) {
      // The first scope that knows the name wins, and null scopes are skipped. Get throws on an
      // invalid name, so "${1a}" is an error even when strict is false, provided a scope is there
      // to ask.
      if (scope != nullptr && scope->Get(name, value)) {
        found = true;
        break;
      }
    }
    if (found) {
      qd_ustring expanded;
      // The value is expanded against the whole scope list again, not just the scope it came from.
      // It needs a string of its own because the nested call clears its output.
      Evaluate(scopes, value, expanded, depth, strict);
      output += expanded;
    } else if (strict) {
      throw InterpolatorParseException("name '" + qd_ustrtostr(name) +
                                       "' could not be substituted");
    } else {
      // Keeps the unknown reference as written, both braces included: for "x${ab}y" that is 5 + 1
      // - 1 = 5 units.
      output.append(input, i, close + 1 - i);
    }
    i = close + 1;
  }
  // Undoes the increment at the top, so references side by side do not add up; only nesting counts
  // towards the limit.
  --depth;
}

// Starts the depth count at 0 for each call. After a failure output holds whatever was expanded
// before the error, and error is written only in that case.
void QD_Interpolator::Evaluate(const Scopes& scopes, const qd_ustring& input, qd_ustring& output,
                               qd_xstring& error, bool strict) {
  int depth = 0;
  try {
    Evaluate(scopes, input, output, depth, strict);
  } catch (const InterpolatorException& e) {
    error.assign(e.what());
  }
}

void QD_Interpolator::Dump(FILE* stream, const char* indent) const {
  for (const auto& [symbol, value] : table_) {
    std::fprintf(stream, "%s'%s': '%s'\n", indent, qd_ustrtostr(symbol.Text()).c_str(),
                 qd_ustrtostr(value).c_str());
  }
}
