/*
 * Collects the dictionary paths and instance options a coordinator is built from, set singly or
 * from an option file. The setters store what they are given without opening or checking it, and
 * IsValid accepts any state, so a missing or unusable path shows up only when the coordinator
 * loads.
 */
#include "qd_q7q_option_set.h"

#include "zh_converter/q7q_options_handler.h"

QD_Q7Q_OptionSet::QD_Q7Q_OptionSet() = default;
QD_Q7Q_OptionSet::~QD_Q7Q_OptionSet() = default;

// Null unsets the path; other text is copied into the string, so the caller's buffer need not
// outlive the call.
int QD_Q7Q_OptionSet::SetPath(std::optional<std::string>& target, const char* path) {
  ClearErrorString();
  if (path)
    target = path;
  else
    target.reset();
  return 1;
}

int QD_Q7Q_OptionSet::SetSegmentationDictionary(const char* path) {
  return SetPath(segmentation_, path);
}

int QD_Q7Q_OptionSet::SetSimplifiedConversionDictionary(const char* path) {
  return SetPath(simplified_, path);
}

int QD_Q7Q_OptionSet::SetTraditionalConversionDictionary(const char* path) {
  return SetPath(traditional_, path);
}

void QD_Q7Q_OptionSet::SetScriptOptions(QD_Q7Q_Locale sourceLocale, QD_Q7Q_Script sourceScript,
                                        QD_Q7Q_Locale destinationLocale,
                                        QD_Q7Q_Script destinationScript) {
  options_.sourceLocale = sourceLocale;
  options_.sourceScript = sourceScript;
  options_.destinationLocale = destinationLocale;
  options_.destinationScript = destinationScript;
}

void QD_Q7Q_OptionSet::SetConversionLevel(QD_Q7Q_Level level) { options_.conversionLevel = level; }

bool QD_Q7Q_OptionSet::IsValid() const { return true; }

int QD_Q7Q_OptionSet::ReadAndSetOptions(const char* path) {
  ClearErrorString();
  if (!path || !*path) {
    SetErrorString("Invalid option file pathname.");
    return -1;
  }
  x_Q7Q_OptionsHandler handler(*this);
  QD_OptionsParser parser(path, handler);
  try {
    parser.ProcessOptions();
  } catch (const x_OptionMappingException& e) {
    SetErrorString(e.message);
    return -1;
  }
  return 1;
}
