/*
 * Collects the dictionary, stopword and reading paths from which a coordinator is built.
 * Dictionary paths add up, while the other two keep the last value set and are cleared by null.
 * ReadAndSetOptions gives a parser a handler bound to this object, which calls the same setters,
 * so a file adds to what was set before.
 */
#include "qd_wux_option_set.h"

#include "analysis/chinese/wux_options_handler.h"
#include "qd_error_string.h"

QD_WUX_OptionSet::QD_WUX_OptionSet() = default;
QD_WUX_OptionSet::~QD_WUX_OptionSet() = default;

int QD_WUX_OptionSet::SetDictionaryPath(const char* path) {
  if (!path) return QD_RESULT_INVALID_ARGUMENT;
  dictionaries_.push_back({path, false});
  ClearErrorString();
  return 1;
}

int QD_WUX_OptionSet::SetStopwordsPath(const char* path) {
  stopwords_ = path ? std::optional<std::string>(path) : std::nullopt;
  ClearErrorString();
  return 1;
}

int QD_WUX_OptionSet::SetReadingDictionaryPath(const char* path) {
  reading_ = path ? std::optional<std::string>(path) : std::nullopt;
  ClearErrorString();
  return 1;
}

void QD_WUX_OptionSet::SetLockDictionary(bool lock) {
  // Applies to the dictionary added last, so it must follow its SetDictionaryPath; with no
  // dictionary yet it does nothing.
  if (!dictionaries_.empty()) dictionaries_.back().lock = lock;
}

bool QD_WUX_OptionSet::IsValid() const { return !dictionaries_.empty(); }

int QD_WUX_OptionSet::ReadAndSetOptions(const char* path) {
  ClearErrorString();
  if (!path || !*path) {
    SetErrorString("Invalid pathname");
    return -1;
  }
  qd::wsm::internal::x_WUX_OptionsHandler handler(*this);
  QD_OptionsParser parser(path, handler);
  if (!parser.IsValid()) {
    // A file that cannot be read is a failure, not an empty success.
    SetErrorString(parser.GetLastErrorString());
    return -1;
  }
  parser.ProcessOptions();
  return 1;
}
