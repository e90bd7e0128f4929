/*
 * Collects the dictionary paths, the stopword path and the switches of a Japanese analyzer, set
 * one by one or read from an options file. Reading a file goes through a handler that calls the
 * same setters, so its paths are added to those already present. The error string is cleared at
 * the start of each path setter and of a file read.
 */
#include "qd_yzt_option_set.h"

#include "ja_analyzer/yzt_options_handler.h"
#include "qd_error_string.h"

QD_YZT_OptionSet::QD_YZT_OptionSet() = default;
QD_YZT_OptionSet::~QD_YZT_OptionSet() = default;

namespace {

int Append(std::vector<QD_dict_spec>& list, const char* path) {
  if (!path) return QD_RESULT_INVALID_ARGUMENT;
  list.push_back({path, false});
  return 1;
}

} // namespace

int QD_YZT_OptionSet::SetDictionaryPath(const char* path) {
  ClearErrorString();
  return Append(dictionaries_, path);
}

int QD_YZT_OptionSet::SetReadingDictionaryPath(const char* path) {
  ClearErrorString();
  return Append(reading_, path);
}

int QD_YZT_OptionSet::SetNormalizeDictionaryPath(const char* path) {
  ClearErrorString();
  return Append(normalize_, path);
}

int QD_YZT_OptionSet::SetStopwordsPath(const char* path) {
  ClearErrorString();
  stopwords_ = path ? std::optional<std::string>(path) : std::nullopt;
  return 1;
}

// Acts on the dictionary added last and does nothing when there is none, so the path has to be set
// first.
void QD_YZT_OptionSet::SetLockDictionary(bool lock) {
  if (!dictionaries_.empty()) dictionaries_.back().lock = lock;
}

bool QD_YZT_OptionSet::IsValid() const { return !dictionaries_.empty(); }

int QD_YZT_OptionSet::ReadAndSetOptions(const char* path) {
  ClearErrorString();
  if (!path || !*path) {
    SetErrorString("Invalid pathname");
    return -1;
  }
  qd::kyt::internal::x_YZT_OptionsHandler handler(*this);
  QD_OptionsParser parser(path, handler);
  if (!parser.IsValid()) {
    // A file that cannot be read is a failure, not an empty success.
    SetErrorString(parser.GetLastErrorString());
    return -1;
  }
  parser.ProcessOptions();
  // Done after the whole file is read, so the result does not depend on the order of the two
  // options in it.
  if (m_InstanceOptions.WhitespaceTokenization) m_InstanceOptions.IgnoreSeparators = false;
  return 1;
}
