// The shared implementation behind every environment handle.
#ifndef QD_VXPCORE_FRAMEWORK_ENVIRONMENT_IMP_H
#define QD_VXPCORE_FRAMEWORK_ENVIRONMENT_IMP_H

#include "qd_thread.h"
#include "qd_vxp_environment.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

class QD_VXP_Language_Processor;
class QD_VXP_Language_Processor_Factory;

struct QD_VXP_Processor_Info {
  std::string name;
  std::string path;
  std::string options_path;
};

class QD_VXP_EnvironmentImp : public QD_VXP_Environment {
 public:
  // A reference on the implementation, created when there is none.
  static QD_VXP_EnvironmentImp* GetInstance();
  // Gives back one reference; returns the count left. At 0 the factories
  // are released and the next GetInstance builds a fresh implementation.
  int Destroy();

  int InitializeFromFile(const char* path) override;
  int InitializeFromBuffer(const char* buffer, unsigned length) override;
  int GetContextFromFile(const char* path, QD_VXP_Context** out) override;
  int GetContextFromBuffer(const char* buffer, unsigned length, QD_VXP_Context** out) override;
  void DestroyContext(QD_VXP_Context* context) override;
  void GetProcessorReport(char* buffer, unsigned size) override;

  // A new processor of the declared name, or null.
  QD_VXP_Language_Processor* FindLPByName(const char* name);
  QD_VXP_Language_Processor_Factory* CreateFactory(const std::string& name, const std::string& path,
                                                   const std::string& options_path);

  // Filled by the definition's reader.
  std::string load_path_;
  std::string netype_path_;
  std::vector<QD_VXP_Processor_Info> declarations_;

  // Only once Destroy has given back the last reference.
  ~QD_VXP_EnvironmentImp() override;

 private:
  QD_VXP_EnvironmentImp();
  void ReleaseFactories();

  unsigned initialized_length_ = 0;
  // Read by context creation, which does not hold the environment's lock.
  std::atomic<bool> initialized_{false};
  // The definition that initialised it, to tell a repeat from a redefinition.
  std::string definition_;
  std::map<std::string, QD_VXP_Language_Processor_Factory*> factory_map_;
  std::vector<QD_VXP_Language_Processor_Factory*> factories_;
  QD_UTIL::Mutex factory_mutex_;
  QD_UTIL::Mutex context_mutex_;
};

namespace qd::vxpcore::internal {

// Copies `text` into buffer, cut to size - 1 characters; nothing for size 0.
void CopyTruncated(const std::string& text, char* buffer, unsigned size);

} // namespace qd::vxpcore::internal

#endif
