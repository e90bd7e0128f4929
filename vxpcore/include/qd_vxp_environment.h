// The process-wide environment: the root directory, the log level, the
// library's version, and the reference-counted environment through which a
// caller declares language processors and creates contexts.
#ifndef QD_VXP_ENVIRONMENT_H
#define QD_VXP_ENVIRONMENT_H

#include "qd_vxpcore_export.h"

class QD_VXP_Context;
class QD_VXP_EnvironmentImp;

// The platform tag of this build; processor declarations name it.
#define QD_VXP_PLATFORM_TAG "amd64-glibc231-gcc93"

// Applies a level text: "all", "none", "off" or a comma-separated list of
// channel words ("warning", "error", "info", "memory", "performance") and
// decimal channel numbers, case-insensitive; the list only unmutes. Null or
// empty: QD_VXP_LOG_LEVEL, else OQA_LOG_LEVEL; neither (or empty): errors only.
QD_VXPCORE_EXPORT void SetLogNoiseLevel(const char* level);

class QD_VXPCORE_EXPORT QD_VXP_Library {
 public:
  static unsigned VersionNumber();
  static const char* VersionString();
  static bool VersionIsCompatible(unsigned long version);
};

class QD_VXPCORE_EXPORT QD_VXP_Environment {
 public:
  // The first call sets the root; later calls with another root are logged
  // and change nothing.
  static void SetQDRootDirectory(const char* root);
  // The root followed by "/vxp", or null before SetQDRootDirectory.
  static const char* RootDirectory();
  // A new handle on the shared implementation; delete it to release it.
  static QD_VXP_Environment* Create();
  static void SetLogLevel(const char* level);
  static void SetLogCallbackFunction(void* context, void (*callback)(void*, int, const char*));

  virtual ~QD_VXP_Environment();
  virtual int InitializeFromFile(const char* path);
  virtual int InitializeFromBuffer(const char* buffer, unsigned length);
  virtual int GetContextFromFile(const char* path, QD_VXP_Context** out);
  virtual int GetContextFromBuffer(const char* buffer, unsigned length, QD_VXP_Context** out);
  virtual void DestroyContext(QD_VXP_Context* context);
  virtual void GetProcessorReport(char* buffer, unsigned size);

  QD_VXP_Environment(const QD_VXP_Environment&) = delete;
  QD_VXP_Environment& operator=(const QD_VXP_Environment&) = delete;

 protected:
  QD_VXP_Environment() = default;

 private:
  QD_VXP_EnvironmentImp* imp_ = nullptr;
};

#endif
