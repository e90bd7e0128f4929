// The Chinese analyzer's coordinator: built once from an option set, it
// loads the stop words and opens the dictionaries (slot 0 the numeric
// pseudo-dictionary, then the configured ones in order) for any number of
// analyzers, and creates the reading environment on first request.
#ifndef QD_WUX_COORDINATOR_H
#define QD_WUX_COORDINATOR_H

#include "qd_chinese_reading.h"
#include "qd_dictionary_set.h"
#include "qd_keyword_dictionary.h"
#include "qd_morphological_analyzer.h"
#include "qd_wsm_export.h"
#include "qd_wux_option_set.h"

#include <memory>
#include <optional>
#include <string>

class QD_WSM_EXPORT QD_WUX_Coordinator : public QD_MA_Coordinator {
 public:
  // Never throws: failures leave the coordinator invalid with an error text.
  explicit QD_WUX_Coordinator(const QD_WUX_OptionSet& options);
  ~QD_WUX_Coordinator() override;
  QD_WUX_Coordinator(const QD_WUX_Coordinator&) = delete;
  QD_WUX_Coordinator& operator=(const QD_WUX_Coordinator&) = delete;

  bool IsValid() const override { return valid_; }

  // The reading environment, created and opened by the first call (under
  // one mutex shared by all Chinese coordinators); null when that failed,
  // and later calls then return null at once.
  QD_Chinese_Reading_Environment* GetReadingEnvironment();

  const QD_WUX_InstanceOptions& GetInstanceOptions() const { return options_; }
  // The dictionary set; null unless valid.
  const QD_DictionarySet* GetDictionarySet() const { return set_.get(); }
  // Slots of the set: the pseudo-dictionary, then the configured ones.
  unsigned GetDictionaryCount() const { return set_ ? count_ : 0; }
  const QD_Dictionary* GetDictionary(unsigned slot) const {
    return set_ && slot < count_ ? array_[slot] : nullptr;
  }
  // Null when no stop-word path was given.
  const QD_KeywordDictionary* GetStopwords() const { return stopwords_.get(); }
  // The path kept for the reading environment; null once it was opened or
  // failed, or when none was set.
  const char* GetReadingDictionaryPath() const {
    return reading_path_ ? reading_path_->c_str() : nullptr;
  }

 private:
  bool valid_ = false;
  QD_WUX_InstanceOptions options_;
  std::unique_ptr<QD_Dictionary*[]> array_;
  unsigned count_ = 0;
  // Declared after the array it reads, so it goes first.
  std::unique_ptr<QD_DictionarySet> set_;
  std::unique_ptr<QD_KeywordDictionary> stopwords_;
  std::unique_ptr<QD_Chinese_Reading_Environment> reading_;
  bool reading_attempted_ = false;
  std::optional<std::string> reading_path_;
};

#endif
