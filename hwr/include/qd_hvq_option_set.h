// The Korean analyzer's option set: the paths its coordinator loads from
// and the per-analyzer switches, set one by one or read from an options
// file ("name value" lines, see qd_opts.h).
//
// Options-file keys (names compared exactly; others are ignored):
//   Dictionary, DictionaryPath     SetDictionaryPath
//   UtilitiesDataPath              SetUtilitiesDataPath
//   UserDictionaryPath             "%e" -> "LE", then SetUserDictionaryPath
//   ConfigurationPath              "%e" -> "LE", then SetConfigurationPath
//   ConsistentLatinSegmentation, IgnoreStopwords,
//   ForeignWhitespaceTokenization  booleans
//
// Option sets are not copied: each owns its strings.
#ifndef QD_HVQ_OPTION_SET_H
#define QD_HVQ_OPTION_SET_H

#include <string>

#include "qd_hvq_instance_options.h"
#include "qd_hwr_export.h"
#include "qd_opts.h"

// The paths, each empty until set.
struct QD_HWR_EXPORT QD_HVQ_GlobalOptions {
  std::string dictionaryPath; // always ends in "/" once set
  std::string utilitiesDataPath;
  std::string userDictionaryPath;
  std::string configurationPath;
};

class QD_HWR_EXPORT QD_HVQ_OptionSet : public QD_OptionSet {
 public:
  QD_HVQ_OptionSet();
  ~QD_HVQ_OptionSet() override;
  QD_HVQ_OptionSet(const QD_HVQ_OptionSet&) = delete;
  QD_HVQ_OptionSet& operator=(const QD_HVQ_OptionSet&) = delete;

  // True when both the dictionary path and the utilities data path are set.
  bool IsValid() const override;
  // Applies an options file: 1; -1 with "Invalid option file pathname." for
  // a null or empty path, -1 with "Unable to open options file" when the
  // file cannot be opened (settings made before stay).
  int ReadAndSetOptions(const char* path) override;

  // Each setter first clears the error text. 1 on success; "/" is appended
  // to a dictionary path that does not end in one. A null or empty path:
  // -1 ("You must specify a dictionary pathname").
  int SetDictionaryPath(const char* path);
  // 1, stored unchanged; null or empty: -1 ("You must specify a utilities
  // data path"). The directory of the character-set tables.
  int SetUtilitiesDataPath(const char* path);
  // 1; a null or empty path clears the stored one.
  int SetUserDictionaryPath(const char* path);
  int SetConfigurationPath(const char* path);

  // Null when not set.
  const char* GetDictionaryPath() const { return Get(global_.dictionaryPath); }
  const char* GetUtilitiesDataPath() const { return Get(global_.utilitiesDataPath); }
  const char* GetUserDictionaryPath() const { return Get(global_.userDictionaryPath); }
  const char* GetConfigurationPath() const { return Get(global_.configurationPath); }

  QD_HVQ_InstanceOptions& GetInstanceOptions() { return options_; }
  const QD_HVQ_InstanceOptions& GetInstanceOptions() const { return options_; }

 private:
  static const char* Get(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

  QD_HVQ_GlobalOptions global_;
  QD_HVQ_InstanceOptions options_;
};

#endif
