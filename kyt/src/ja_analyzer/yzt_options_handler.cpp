/*
 * Turns each named option of an options file into a setter call or a field of the option set it
 * refers to. Paths, the lock and the two numbers are matched by name in a chain of tests; other
 * names are looked up in a table of boolean switches. Options take effect in the order they
 * arrive, which matters for the dictionary lock. A name found in neither place is ignored without
 * an error.
 */
#include "ja_analyzer/yzt_options_handler.h"

namespace qd::kyt::internal {

namespace {

// The boolean switches, by every name an options file may give them.
struct BooleanKey {
  const char* name;
  bool QD_YZT_InstanceOptions::*field;
};

// A new switch needs just a line here, and an alias is a second line with the same field, as for
// the two spellings of the stopword switch.
constexpr BooleanKey kBooleanKeys[] = {
    {"IgnoreStopWords", &QD_YZT_InstanceOptions::IgnoreStopwords},
    {"IgnoreStopwords", &QD_YZT_InstanceOptions::IgnoreStopwords},
    {"SeparateNumbersFromCounters", &QD_YZT_InstanceOptions::SeparateNumbersFromCounters},
    {"DeepCompoundDecomposition", &QD_YZT_InstanceOptions::DeepCompoundDecomposition},
    {"FavorUserDictionary", &QD_YZT_InstanceOptions::FavorUserDictionary},
    {"NormalizeResultToken", &QD_YZT_InstanceOptions::NormalizeResultToken},
    {"SeparatePlaceNameFromSuffix", &QD_YZT_InstanceOptions::SeparatePlaceNameFromSuffix},
    {"IgnoreSeparators", &QD_YZT_InstanceOptions::IgnoreSeparators},
    {"SegmentNonJapanese", &QD_YZT_InstanceOptions::SegmentNonJapanese},
    {"ConsistentLatinSegmentation", &QD_YZT_InstanceOptions::ConsistentLatinSegmentation},
    {"WhitespaceTokenization", &QD_YZT_InstanceOptions::WhitespaceTokenization},
    {"ForeignWhitespaceTokenization", &QD_YZT_InstanceOptions::ForeignWhitespaceTokenization},
};

} // namespace

// The method is const, yet it changes the option set, which it holds by reference.
void x_YZT_OptionsHandler::ProcessOption(const QD_Option& option) const {
  auto path = [&option, this](bool expand) {
    qd_xstring value;
    option.AsUTF8String(value);
    if (expand) ExpandPath(value);
    return value;
  };
  QD_YZT_InstanceOptions& o = options_.m_InstanceOptions;
  if (option == "Dictionary" || option == "DictionaryPath") {
    options_.SetDictionaryPath(path(true).c_str());
  } else if (option == "ReadingDictionaryPath") {
    options_.SetReadingDictionaryPath(path(true).c_str());
  } else if (option == "NormalizationDictionaryPath") {
    options_.SetNormalizeDictionaryPath(path(true).c_str());
  } else if (option == "StopwordsPath" || option == "StopwordPath" || option == "StopWords" ||
             option == "Stopwords") {
    // Unlike the dictionary paths, this one is passed on without ExpandPath.
    options_.SetStopwordsPath(path(false).c_str());
  } else if (option == "LockDictionary") {
    // Applies to the dictionary added last, so in the file it must follow the path it belongs to.
    options_.SetLockDictionary(option.AsBoolean());
  } else if (option == "LimitParseLength") {
    o.LimitParseLength = option.AsUnsignedInteger();
  } else if (option == "FreeMemoryInterval") {
    o.FreeMemoryInterval = option.AsUnsignedInteger();
  } else {
    for (const BooleanKey& key : kBooleanKeys) {
      if (option == key.name) {
        o.*key.field = option.AsBoolean();
        return;
      }
    }
  }
}

} // namespace qd::kyt::internal
