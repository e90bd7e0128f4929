// The Japanese analyzer's coordinator: built once from an option set, it
// loads the stop words and opens the segmentation dictionaries (slot 0 the
// algorithmic dictionary, then the configured ones in order) for any number
// of analyzers, and makes the reading and normalisation environments when
// they are first asked for, under one process-wide mutex.
#ifndef QD_YZT_COORDINATOR_H
#define QD_YZT_COORDINATOR_H

#include "qd_dictionary_set.h"
#include "qd_keyword_dictionary.h"
#include "qd_kyt_export.h"
#include "qd_morphological_analyzer.h"
#include "qd_reading_interfaces.h"
#include "qd_thread.h"
#include "qd_yzt_instance_options.h"
#include "qd_yzt_option_set.h"

#include <memory>
#include <string>
#include <vector>

class QD_KYT_EXPORT QD_YZT_Coordinator : public QD_MA_Coordinator {
 public:
  // Never throws: failures leave the coordinator invalid with an error text.
  explicit QD_YZT_Coordinator(const QD_YZT_OptionSet& options);
  ~QD_YZT_Coordinator() override;
  QD_YZT_Coordinator(const QD_YZT_Coordinator&) = delete;
  QD_YZT_Coordinator& operator=(const QD_YZT_Coordinator&) = delete;

  bool IsValid() const override { return valid_; }

  // The dictionary set; null unless every dictionary was made.
  QD_Dictionary* GetDictionary() const { return set_.get(); }
  // Null when no stop-word path was given.
  QD_KeywordDictionary* GetStopwords() const { return stopwords_.get(); }
  const QD_YZT_InstanceOptions& GetInstanceOptions() const { return options_; }

  // The environments, made by the first call that completes; null when that
  // call found no paths (later calls then return null at once and leave the
  // error text alone) or when a dictionary did not open (the next call tries
  // again, with every path).
  QD_Reading_Environment* GetReadingEnvironment();
  QD_Normalize_Environment* GetNormalizeEnvironment();

  // The "!DICT_LABEL" metadata of the dictionary whose set index is id (a
  // token's dictionary id), cut to size - 1 units and terminated; an empty
  // string when it has none or id names no dictionary; nothing at all for a
  // null buffer or size 0.
  void GetDictionaryLabel(unsigned short* buffer, unsigned size, short id) const;

  // Guards the lazy environments of every coordinator and the first filling
  // of the separator set.
  // Made on first use, so that no static initialisation order matters.
  static QD_UTIL::Mutex& GetMutex();

 private:
  template <class Environment, class Create>
  Environment* MakeEnvironment(std::unique_ptr<Environment>& environment, bool& attempted,
                               const std::vector<std::string>& paths, Create create,
                               const char* noPaths, const char* noEnvironment,
                               const char* unopened);

  bool valid_ = false;
  QD_YZT_InstanceOptions options_;
  std::unique_ptr<QD_Dictionary*[]> array_;
  unsigned count_ = 0;
  // Declared after the array it reads, so it goes first.
  std::unique_ptr<QD_DictionarySet> set_;
  std::unique_ptr<QD_KeywordDictionary> stopwords_;
  std::unique_ptr<QD_Reading_Environment> reading_;
  bool reading_attempted_ = false;
  std::vector<std::string> reading_paths_;
  std::unique_ptr<QD_Normalize_Environment> normalize_;
  bool normalize_attempted_ = false;
  std::vector<std::string> normalize_paths_;
};

#endif
