// The Chinese script converter's shared resources, loaded once from an
// option set: at levels 2 and 3 a Chinese analyzer coordinator over the
// segmentation lexicon and the two word-mapping dictionaries; at level 1
// nothing (the code-point tables are compiled in). Any number of converters
// (qd_chinese_script_converter.h) are built on one coordinator, which must
// outlive them; they only read it.
#ifndef QD_Q7Q_COORDINATOR_H
#define QD_Q7Q_COORDINATOR_H

#include "qd_kyt_export.h"
#include "qd_opts.h"
#include "qd_q7q_option_set.h"

#include <memory>

class QD_WUX_Coordinator;
class QD_MappingDictionary;

class QD_KYT_EXPORT QD_Q7Q_Coordinator : public QD_Validator {
 public:
  // Never throws: a failure leaves the coordinator invalid, with the reason
  // in its error text. Later changes to the option set do not reach it.
  explicit QD_Q7Q_Coordinator(const QD_Q7Q_OptionSet& options);
  ~QD_Q7Q_Coordinator() override;
  QD_Q7Q_Coordinator(const QD_Q7Q_Coordinator&) = delete;
  QD_Q7Q_Coordinator& operator=(const QD_Q7Q_Coordinator&) = delete;

  bool IsValid() const override { return valid_; }

  const QD_Q7Q_InstanceOptions& GetInstanceOptions() const { return options_; }
  // Null at level 1, and when loading stopped before them.
  QD_WUX_Coordinator* GetAnalyzerCoordinator() const { return analyzer_.get(); }
  const QD_MappingDictionary* GetSimplifiedDictionary() const { return simplified_.get(); }
  const QD_MappingDictionary* GetTraditionalDictionary() const { return traditional_.get(); }

 private:
  void Load(const QD_Q7Q_OptionSet& options);
  void Fail(const char* text, const char* path = nullptr);

  QD_Q7Q_InstanceOptions options_;
  std::unique_ptr<QD_WUX_Coordinator> analyzer_;
  std::unique_ptr<QD_MappingDictionary> simplified_;
  std::unique_ptr<QD_MappingDictionary> traditional_;
  bool valid_ = false;
};

#endif
