/*
 * Carries each option of an option file into the option set. Paths go through the set's setters
 * and so get their checks, while the booleans are written directly into its instance options. An
 * option with another name is ignored.
 */
#include "hvq_options_handler.h"

namespace qd::hwr::internal {

void x_HVQ_OptionsHandler::ProcessOption(const QD_Option& option) const {
  auto value = [&option, this](bool expand) {
    qd_xstring text;
    option.AsUTF8String(text);
    // Only the user dictionary and configuration paths are expanded; the other two reach their
    // setters as written.
    if (expand) ExpandPath(text);
    return text;
  };
  QD_HVQ_InstanceOptions& o = options_.GetInstanceOptions();
  if (option == "Dictionary" || option == "DictionaryPath") {
    options_.SetDictionaryPath(value(false).c_str());
  } else if (option == "UtilitiesDataPath") {
    options_.SetUtilitiesDataPath(value(false).c_str());
  } else if (option == "UserDictionaryPath") {
    options_.SetUserDictionaryPath(value(true).c_str());
  } else if (option == "ConfigurationPath") {
    options_.SetConfigurationPath(value(true).c_str());
  } else if (option == "ConsistentLatinSegmentation") {
    o.ConsistentLatinSegmentation = option.AsBoolean();
  } else if (option == "IgnoreStopwords") {
    o.IgnoreStopwords = option.AsBoolean();
  } else if (option == "ForeignWhitespaceTokenization") {
    o.ForeignWhitespaceTokenization = option.AsBoolean();
  }
}

} // namespace qd::hwr::internal
