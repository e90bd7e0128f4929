// The context implementation and the reader of context definitions.
#ifndef QD_VXPCORE_FRAMEWORK_CONTEXT_IMP_H
#define QD_VXPCORE_FRAMEWORK_CONTEXT_IMP_H

#include "qd_blackboard.h"
#include "qd_resource_usage.h"
#include "qd_vxp_context.h"

#include <memory>
#include <vector>

class QD_VXP_EnvironmentImp;
class QD_VXP_Language_Processor_Factory;

class QD_VXP_ContextImp : public QD_VXP_Context, public QD_VXP_LookupNoticeInterface {
 public:
  // Reads the definition; Status() tells how. Throws when the memory limit
  // property is unusable (the blackboard is gone by then).
  QD_VXP_ContextImp(QD_VXP_EnvironmentImp* environment, const char* definition, unsigned length);
  ~QD_VXP_ContextImp() override;
  int Status() const { return status_; }

  void StartDocument() override;
  void EndDocument() override;
  int ProcessFile(const char* path, QD_LanguageID_enum language, const char* encoding,
                  const char* mime_type) override;
  int ProcessBuffer(const unsigned char* data, unsigned length, QD_LanguageID_enum language,
                    const char* encoding, const char* mime_type) override;
  int ProcessUTF16Buffer(const unsigned short* text, unsigned length,
                         QD_LanguageID_enum language) override;
  const unsigned* GetUnsignedIntegerArrayResults(unsigned type, unsigned& count) override;
  unsigned GetIntegerResult(unsigned type) override;
  const char* GetStringResult(unsigned type) override;
  const unsigned short* GetUTF16StringResult(unsigned type, unsigned& length) override;
  QD_VXP_ResultIterator* GetResultIterator(unsigned type) override;
  void DestroyResultIterator(QD_VXP_ResultIterator* iterator) override;
  void DestroyResultStorage() override;
  void SetPropertyValue(const char* name, const char* value) override;
  bool GetPropertyValue(const char* name, char* buffer, unsigned size) override;
  void GetProcessorReport(char* buffer, unsigned size) override;
  const QD_VXP_LookupNoticeInterface* GetLNI() override { return this; }
  const QD_Notice* LNI_FindNotice(unsigned type) const override;

  // Runs the processors over the blackboard as it is.
  int Process();
  QD_Blackboard& Blackboard() { return *blackboard_; }

  // Called by the definition's reader for each named processor.
  void AddProcessor(QD_VXP_Language_Processor* processor);

 private:
  void ResetBlackboard();
  int ProcessBytes(const unsigned char* data, unsigned length, QD_LanguageID_enum language,
                   const char* encoding, const char* mime_type, const char* path);
  void Snapshot(QD_ResourceUsageSnapshot& out);

  [[maybe_unused]] QD_VXP_EnvironmentImp* environment_; // the environment the context came from
  int status_ = 1;
  std::unique_ptr<QD_Blackboard> blackboard_;
  // The factories of the run list, for the report.
  std::vector<const QD_VXP_Language_Processor_Factory*> factories_;
  QD_ResourceUsageBaseline baseline_;
};

#endif
