/*
 * Applies one named option to the bound option set: paths go through its setters, and the
 * remaining values, apart from the dictionary lock, are written straight into its instance
 * options. Some options answer to several names. A name that matches none of them changes nothing
 * and is not reported.
 */
#include "analysis/chinese/wux_options_handler.h"

namespace qd::wsm::internal {

void x_WUX_OptionsHandler::ProcessOption(const QD_Option& option) const {
  // Dictionary and reading paths go through ExpandPath, the stopwords path does not. The returned
  // string is a temporary that lives until the setter returns, which is enough because the setters
  // store their own std::string.
  auto path = [&option, this](bool expand) {
    qd_xstring value;
    option.AsUTF8String(value);
    if (expand) ExpandPath(value);
    return value;
  };
  // A reference, so the assignments below change the option set itself.
  QD_WUX_InstanceOptions& o = options_.GetInstanceOptions();
  if (option == "Dictionary" || option == "DictionaryPath") {
    options_.SetDictionaryPath(path(true).c_str());
  } else if (option == "StopwordsPath" || option == "StopwordPath" || option == "StopWords" ||
             option == "Stopwords") {
    options_.SetStopwordsPath(path(false).c_str());
  } else if (option == "LockDictionary") {
    // Marks the dictionary added last, so in a file this option has to come after the dictionary
    // it is meant for.
    options_.SetLockDictionary(option.AsBoolean());
  } else if (option == "ReadingDictionaryPath") {
    options_.SetReadingDictionaryPath(path(true).c_str());
  } else if (option == "IgnoreStopwords") {
    o.IgnoreStopwords = option.AsBoolean();
  } else if (option == "DeepCompoundDecomposition") {
    o.DeepCompoundDecomposition = option.AsBoolean();
  } else if (option == "NormalizeResultToken") {
    o.NormalizeResultToken = option.AsBoolean();
  } else if (option == "WhitespaceIsNumberSeparator" || option == "WhitespaceIsNumberSep") {
    o.WhitespaceIsNumberSeparator = option.AsBoolean();
  } else if (option == "BreakAtIntraWordPunctuation" || option == "BreakAtAlphaNumIntraWordPunct") {
    o.BreakAtIntraWordPunctuation = option.AsBoolean();
  } else if (option == "LimitParseLength") {
    o.LimitParseLength = option.AsUnsignedInteger();
  } else if (option == "FavorUserDictionary") {
    o.FavorUserDictionary = option.AsBoolean();
  } else if (option == "ConsistentLatinSegmentation") {
    o.ConsistentLatinSegmentation = option.AsBoolean();
  } else if (option == "SpecialCaseSingleHanzi") {
    o.SpecialCaseSingleHanzi = option.AsBoolean();
  } else if (option == "ForeignWhitespaceTokenization") {
    o.ForeignWhitespaceTokenization = option.AsBoolean();
  }
}

} // namespace qd::wsm::internal
