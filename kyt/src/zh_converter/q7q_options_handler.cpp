/*
 * Turns one key and value of a converter options file into a change to the option set the handler
 * points to. ProcessOption picks the branch by key: dictionary keys hand an expanded path to a
 * setter, the others go through Lookup, which finds the enum value in a table of accepted texts. A
 * key that matches no branch is passed over without an error.
 */
#include "zh_converter/q7q_options_handler.h"

#include <cstring>

namespace {

template <class Enum>
struct Choice {
  const char* text;
  Enum value;
};

constexpr Choice<QD_Q7Q_Level> kLevels[] = {
    {"codepoint", QD_Q7Q_LEVEL_CODEPOINT},
    {"orthographic", QD_Q7Q_LEVEL_ORTHOGRAPHIC},
    {"lexemic", QD_Q7Q_LEVEL_LEXEMIC},
};
constexpr Choice<QD_Q7Q_Locale> kLocales[] = {
    {"cn", QD_Q7Q_LOCALE_CN}, {"tw", QD_Q7Q_LOCALE_TW}, {"hk", QD_Q7Q_LOCALE_HK},
    {"sg", QD_Q7Q_LOCALE_SG}, {"mo", QD_Q7Q_LOCALE_MO},
};
constexpr Choice<QD_Q7Q_Script> kScripts[] = {
    {"sc", QD_Q7Q_SCRIPT_SC},
    {"tc-tw", QD_Q7Q_SCRIPT_TC_TW},
};

constexpr const char* kLevelMessage =
    "Conversion level must be one of 'codepoint', 'orthographic', or 'lexemic'";
constexpr const char* kLocaleMessage = "Locale must be one of 'cn', 'tw', 'hk', 'sg', or 'mo'";
constexpr const char* kScriptMessage = "Script must be one of 'sc' or 'tc-tw'";

// The table passed in fixes the result type. The match is exact and case-sensitive: "tw" gives
// QD_Q7Q_LOCALE_TW, "TW" throws.
template <class Enum, size_t N>
Enum Lookup(const Choice<Enum> (&choices)[N], const char* value, const char* message) {
  for (const Choice<Enum>& choice : choices)
    if (std::strcmp(choice.text, value) == 0) return choice.value;
  // Only the pointer travels in the exception; it outlives the unwinding because the messages are
  // string literals.
  throw x_OptionMappingException{message};
}

} // namespace

x_Q7Q_OptionsHandler::~x_Q7Q_OptionsHandler() = default;

void x_Q7Q_OptionsHandler::ProcessOption(const QD_Option& option) const {
  qd_xstring value;
  option.AsUTF8String(value);
  QD_Q7Q_InstanceOptions& o = options_->options_;
  if (option == "WordDictionary") {
    // Rewrites value in place, so it has to run before the setter reads c_str().
    ExpandPath(value);
    options_->SetSegmentationDictionary(value.c_str());
  } else if (option == "SimplifiedMappingDictionary") {
    ExpandPath(value);
    options_->SetSimplifiedConversionDictionary(value.c_str());
  } else if (option == "TraditionalMappingDictionary") {
    ExpandPath(value);
    options_->SetTraditionalConversionDictionary(value.c_str());
  } else if (option == "ConversionLevel") {
    // Lookup throws before the assignment, so a bad value leaves the field as it was, and options
    // applied earlier stay applied.
    o.conversionLevel = Lookup(kLevels, value.c_str(), kLevelMessage);
  } else if (option == "SourceLocale") {
    o.sourceLocale = Lookup(kLocales, value.c_str(), kLocaleMessage);
  } else if (option == "SourceScript") {
    o.sourceScript = Lookup(kScripts, value.c_str(), kScriptMessage);
  } else if (option == "DestinationLocale") {
    o.destinationLocale = Lookup(kLocales, value.c_str(), kLocaleMessage);
  } else if (option == "DestinationScript") {
    o.destinationScript = Lookup(kScripts, value.c_str(), kScriptMessage);
  }
}
