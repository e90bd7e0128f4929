/*
 * Collects the paths and instance options that a coordinator is set up from, through single
 * setters or from an option file whose handler calls the same setters. A call that fails leaves a
 * message and returns a negative number; success is 1.
 */
#include "qd_hvq_option_set.h"

#include <new>

#include "hvq_options_handler.h"

namespace {

bool IsEmpty(const char* path) { return path == nullptr || *path == '\0'; }

} // namespace

QD_HVQ_OptionSet::QD_HVQ_OptionSet() = default;
QD_HVQ_OptionSet::~QD_HVQ_OptionSet() = default;

bool QD_HVQ_OptionSet::IsValid() const {
  return !global_.dictionaryPath.empty() && !global_.utilitiesDataPath.empty();
}

// A result of 1 means that the file was processed, not that it named both required paths; IsValid
// tells that.
int QD_HVQ_OptionSet::ReadAndSetOptions(const char* path) {
  ClearErrorString();
  if (IsEmpty(path)) {
    SetErrorString("Invalid option file pathname.");
    return -1;
  }
  qd::hwr::internal::x_HVQ_OptionsHandler handler(*this);
  QD_OptionsParser parser(path, handler);
  if (!parser.IsValid()) {
    // A file that cannot be read is a failure, not an empty success.
    SetErrorString(parser.GetLastErrorString());
    return -1;
  }
  parser.ProcessOptions();
  return 1;
}

int QD_HVQ_OptionSet::SetDictionaryPath(const char* path) {
  ClearErrorString();
  if (IsEmpty(path)) {
    SetErrorString("You must specify a dictionary pathname");
    return -1;
  }
  try {
    std::string stored = path;
    // The coordinator appends file names directly to this path, so "/data/dic" must be stored as
    // "/data/dic/". The empty path was refused above, which back() relies on.
    if (stored.back() != '/') {
      stored += '/';
    }
    global_.dictionaryPath = std::move(stored);
  } catch (const std::bad_alloc&) {
    SetErrorString("Unable to allocate memory for dictionary root pathname");
    return -1;
  }
  return 1;
}

int QD_HVQ_OptionSet::SetUtilitiesDataPath(const char* path) {
  ClearErrorString();
  if (IsEmpty(path)) {
    SetErrorString("You must specify a utilities data path");
    return -1;
  }
  try {
    global_.utilitiesDataPath = path;
  } catch (const std::bad_alloc&) {
    SetErrorString("Unable to allocate memory for utilities data path");
    return -1;
  }
  return 1;
}

int QD_HVQ_OptionSet::SetUserDictionaryPath(const char* path) {
  ClearErrorString();
  try {
    // This path is optional: null or empty clears it and still returns 1. Running out of memory
    // gives -101 here, not -1.
    global_.userDictionaryPath = IsEmpty(path) ? "" : path;
  } catch (const std::bad_alloc&) {
    SetErrorString("Unable to allocate memory for user dictionary path");
    return -101;
  }
  return 1;
}

int QD_HVQ_OptionSet::SetConfigurationPath(const char* path) {
  ClearErrorString();
  try {
    global_.configurationPath = IsEmpty(path) ? "" : path;
  } catch (const std::bad_alloc&) {
    SetErrorString("Unable to allocate memory for configuration path");
    return -101;
  }
  return 1;
}
