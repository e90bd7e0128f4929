// The Japanese analyzer's option set: its switches and limits (a public
// member, written directly), the ordered lists of segmentation, reading and
// normalisation dictionaries and the stop-word file, set by calls or read
// from an options file of "name value" lines.
//
// Options-file keys (names compared exactly; any other name is ignored):
//   Dictionary, DictionaryPath        path, "%e" -> "LE"; each adds one
//   ReadingDictionaryPath             path, "%e" -> "LE"; each adds one
//   NormalizationDictionaryPath       path, "%e" -> "LE"; each adds one
//   StopwordsPath, StopwordPath, StopWords, Stopwords   path as written
//   LockDictionary                    boolean, for the last segmentation dictionary
//   IgnoreStopWords, IgnoreStopwords, SeparateNumbersFromCounters,
//   DeepCompoundDecomposition, FavorUserDictionary, NormalizeResultToken,
//   SeparatePlaceNameFromSuffix, IgnoreSeparators, SegmentNonJapanese,
//   ConsistentLatinSegmentation, WhitespaceTokenization,
//   ForeignWhitespaceTokenization     booleans
//   LimitParseLength, FreeMemoryInterval   unsigned integers
// After a file, a true WhitespaceTokenization turns IgnoreSeparators off.
#ifndef QD_YZT_OPTION_SET_H
#define QD_YZT_OPTION_SET_H

#include "qd_dict_spec.h"
#include "qd_kyt_export.h"
#include "qd_opts.h"
#include "qd_yzt_instance_options.h"

#include <optional>
#include <string>
#include <vector>

class QD_KYT_EXPORT QD_YZT_OptionSet : public QD_OptionSet {
 public:
  QD_YZT_OptionSet();
  ~QD_YZT_OptionSet() override;

  // Each appends a copy of the path (lock flag false) to its list, clears
  // the error text and returns 1; a null path is refused with -51.
  int SetDictionaryPath(const char* path);
  int SetReadingDictionaryPath(const char* path);
  int SetNormalizeDictionaryPath(const char* path);
  // Replaces the stop-word path (null clears it); returns 1.
  int SetStopwordsPath(const char* path);
  // The lock flag of the most recently added segmentation dictionary;
  // without one, nothing.
  void SetLockDictionary(bool lock);

  // True when at least one segmentation dictionary is set.
  bool IsValid() const override;
  // Applies the options of a file. -1 with "Invalid pathname" for a null or
  // empty path and -1 with "Unable to open options file" when the file
  // cannot be read (the set is then unchanged), else 1.
  int ReadAndSetOptions(const char* path) override;

  // Null when not set.
  const char* GetStopwordsPath() const { return stopwords_ ? stopwords_->c_str() : nullptr; }
  // In the order of addition, which is the order of opening.
  const std::vector<QD_dict_spec>& GetDictionaries() const { return dictionaries_; }
  const std::vector<QD_dict_spec>& GetReadingDictionaries() const { return reading_; }
  const std::vector<QD_dict_spec>& GetNormalizeDictionaries() const { return normalize_; }

  QD_YZT_InstanceOptions m_InstanceOptions;

 private:
  std::optional<std::string> stopwords_;
  std::vector<QD_dict_spec> reading_;
  std::vector<QD_dict_spec> dictionaries_;
  std::vector<QD_dict_spec> normalize_;
};

#endif
