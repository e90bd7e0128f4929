// The Chinese analyzer's option set: an ordered list of dictionary paths, a
// stop-word file, a reading-dictionary file and the ten switches, set by
// calls or read from an options file ("name value" lines).
//
// Options-file keys (names compared exactly; unknown names are ignored):
//   Dictionary, DictionaryPath                  path, "%e" -> "LE"; each adds one
//   StopwordsPath, StopwordPath, StopWords, Stopwords   path as written
//   LockDictionary                              boolean, for the last dictionary
//   ReadingDictionaryPath                       path, "%e" -> "LE"
//   IgnoreStopwords, DeepCompoundDecomposition, NormalizeResultToken,
//   WhitespaceIsNumberSeparator (WhitespaceIsNumberSep),
//   BreakAtIntraWordPunctuation (BreakAtAlphaNumIntraWordPunct),
//   FavorUserDictionary, ConsistentLatinSegmentation, SpecialCaseSingleHanzi,
//   ForeignWhitespaceTokenization               booleans
//   LimitParseLength                            unsigned integer
#ifndef QD_WUX_OPTION_SET_H
#define QD_WUX_OPTION_SET_H

#include "qd_dict_spec.h"
#include "qd_opts.h"
#include "qd_wsm_export.h"
#include "qd_wux_instance_options.h"

#include <optional>
#include <string>
#include <vector>

class QD_WSM_EXPORT QD_WUX_OptionSet : public QD_OptionSet {
 public:
  QD_WUX_OptionSet();
  ~QD_WUX_OptionSet() override;

  // Appends a dictionary (lock flag false); 1, or -51 for a null path.
  int SetDictionaryPath(const char* path);
  // Replace the stored path; null clears it. Return 1.
  int SetStopwordsPath(const char* path);
  int SetReadingDictionaryPath(const char* path);
  // The lock flag of the most recently added dictionary; none: nothing.
  void SetLockDictionary(bool lock);

  // True when at least one dictionary path is set.
  bool IsValid() const override;
  // Applies the options of a file. -1 with "Invalid pathname" for a null or
  // empty path, -1 with "Unable to open options file" when the file cannot
  // be opened (options set before stay), else 1.
  int ReadAndSetOptions(const char* path) override;

  QD_WUX_InstanceOptions& GetInstanceOptions() { return options_; }
  const QD_WUX_InstanceOptions& GetInstanceOptions() const { return options_; }
  // Null when not set.
  const char* GetStopwordsPath() const { return stopwords_ ? stopwords_->c_str() : nullptr; }
  const char* GetReadingDictionaryPath() const { return reading_ ? reading_->c_str() : nullptr; }
  const std::vector<QD_dict_spec>& GetDictionaries() const { return dictionaries_; }

 private:
  QD_WUX_InstanceOptions options_;
  std::optional<std::string> stopwords_;
  std::optional<std::string> reading_;
  std::vector<QD_dict_spec> dictionaries_;
};

#endif
