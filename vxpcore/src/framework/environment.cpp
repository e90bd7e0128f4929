// The environment handle and its shared, reference-counted implementation.
#include "framework/context_imp.h"
#include "qd_regular_file.h"
#include "framework/environment_imp.h"
#include "framework/environment_parser.h"
#include "framework/log_level.h"
#include "qd_error_string.h"
#include "qd_log.h"
#include "qd_utils_exception.h"
#include "qd_vxp_language_processor.h"
#include "qd_vxp_netypes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Guards the singleton, its count, its creation, last release and
// initialisation.
QD_UTIL::Mutex& EnvMutex() {
  // Keeps one environment implementation shared by all handles and counted by reference.
  // Initialising it parses a configuration, loads each declared processor's dynamic object and
  // records the factory made from it; contexts can be created only after that has succeeded.
  // Creating a context parses its definition, which calls back into FindLPByName for each
  // processor named. One mutex guards the instance and its initialisation, a second the creation
  // of contexts and a third the factories' creation of processors.
  static QD_UTIL::Mutex mutex;
  return mutex;
}
QD_VXP_EnvironmentImp* m_instance = nullptr;
int m_ref_count = 0;

} // namespace

namespace qd::vxpcore::internal {

void CopyTruncated(const std::string& text, char* buffer, unsigned size) {
  if (buffer == nullptr || size == 0) return;
  // One byte is kept for the terminator: "hello" into a size of 4 becomes "hel". A size of 0 has
  // to be refused above, since size - 1 would wrap around.
  const size_t n = std::min<size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

} // namespace qd::vxpcore::internal

// The handle.

QD_VXP_Environment* QD_VXP_Environment::Create() {
  // Owns the handle until the instance is attached, so it is freed if GetInstance throws.
  std::unique_ptr<QD_VXP_Environment> handle(new QD_VXP_Environment);
  handle->imp_ = QD_VXP_EnvironmentImp::GetInstance();
  return handle.release();
}

QD_VXP_Environment::~QD_VXP_Environment() {
  // Destroy only gives up this handle's reference and reports how many remain. The handle that
  // brings the count to 0 deletes the implementation, after Destroy has let go of the mutex.
  if (imp_ != nullptr && imp_->Destroy() == 0) delete imp_;
}

int QD_VXP_Environment::InitializeFromFile(const char* path) {
  return imp_->InitializeFromFile(path);
}
int QD_VXP_Environment::InitializeFromBuffer(const char* buffer, unsigned length) {
  return imp_->InitializeFromBuffer(buffer, length);
}
int QD_VXP_Environment::GetContextFromFile(const char* path, QD_VXP_Context** out) {
  return imp_->GetContextFromFile(path, out);
}
int QD_VXP_Environment::GetContextFromBuffer(const char* buffer, unsigned length,
                                             QD_VXP_Context** out) {
  return imp_->GetContextFromBuffer(buffer, length, out);
}
void QD_VXP_Environment::DestroyContext(QD_VXP_Context* context) { imp_->DestroyContext(context); }
void QD_VXP_Environment::GetProcessorReport(char* buffer, unsigned size) {
  imp_->GetProcessorReport(buffer, size);
}

// The implementation.

QD_VXP_EnvironmentImp::QD_VXP_EnvironmentImp() {
  // The channels are set up before the first message below is logged.
  QD_Log::InitStandardChannels();
  // A level chosen explicitly beforehand is kept; only otherwise is the default applied.
  if (!qd::vxpcore::internal::log_level_set_explicitly) SetLogNoiseLevel(nullptr);
  QD_Log::LogMsg(QD_Log::kInfoChannel, "VXP processing framework, %s\n",
                 QD_VXP_Library::VersionString());
}

QD_VXP_EnvironmentImp::~QD_VXP_EnvironmentImp() = default;

// Creates the instance on first use and adds a reference on each call, so each call must be
// matched by one Destroy. Both steps share one lock, so two threads cannot create two instances or
// lose a count.
QD_VXP_EnvironmentImp* QD_VXP_EnvironmentImp::GetInstance() {
  QD_UTIL::WithMutex lock(EnvMutex());
  if (m_instance == nullptr) m_instance = new QD_VXP_EnvironmentImp;
  ++m_ref_count;
  return m_instance;
}

int QD_VXP_EnvironmentImp::Destroy() {
  QD_Log::LogMsg(QD_Log::kInfoChannel, "Environment: Running destructor.\n");
  QD_UTIL::WithMutex lock(EnvMutex());
  const int left = --m_ref_count;
  if (left == 0) {
    QD_Log::LogMsg(QD_Log::kInfoChannel, "Environment: destroying processor lists.\n");
    ReleaseFactories();
    // Forgets the instance while still under the lock, so a later GetInstance builds a new one
    // instead of returning an object about to be deleted.
    m_instance = nullptr;
    m_ref_count = 0;
  }
  return left;
}

void QD_VXP_EnvironmentImp::ReleaseFactories() {
  for (QD_VXP_Language_Processor_Factory* factory : factories_) {
    // Fetched before Release, after which the factory may no longer exist. The object is deleted
    // last because the factory's code came from it.
    QD_VXP_DynamicObject* object = factory->GetDynamicObject();
    factory->Release();
    delete object;
  }
  factories_.clear();
  factory_map_.clear();
}

int QD_VXP_EnvironmentImp::InitializeFromFile(const char* path) {
  if (path == nullptr || *path == '\0') return QD_RESULT_INVALID_ARGUMENT;
  // Checked before the file is read, so a missing root is reported as such and not as a file or
  // parse error.
  if (RootDirectory() == nullptr) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "No VXP root directory available. QD_VXP_Environment::InitializeFromFile "
                   "fails.\n");
    return -10008;
  }
  QD_Log::LogMsg(QD_Log::kInfoChannel, "Reading options from %s\n", path);
  std::string text;
  if (!QD_ReadRegularFile(path, text)) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "%s: %s\n", std::strerror(errno), path);
    return QD_RESULT_SYSTEM_ERROR;
  }
  int result = QD_RESULT_INVALID_ARGUMENT;
  // The buffer call takes a 32-bit length; a longer text keeps the invalid-argument result instead
  // of being cut.
  if (text.size() <= 0xFFFFFFFFu) {
    result = InitializeFromBuffer(text.data(), static_cast<unsigned>(text.size()));
  }
  if (result != 1) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "Environment: Error parsing configuration file %s\n",
                   path);
  }
  return result;
}

// Sets up the shared environment once. A successful call fixes the definition: repeating it byte
// for byte returns 1 without doing anything, and any other text is refused.
int QD_VXP_EnvironmentImp::InitializeFromBuffer(const char* buffer, unsigned length) {
  if (buffer == nullptr || length == 0 || *buffer == '\0') return QD_RESULT_INVALID_ARGUMENT;
  const char* root = RootDirectory();
  if (root == nullptr) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "No VXP root directory available. QD_VXP_Environment::InitializeFromBuffer "
                   "fails.\n");
    return -10008;
  }
  QD_Log::LogMsg(QD_Log::kInfoChannel, "VXP Root Directory: %s\n", root);
  // Held through parsing and loading, so a second handle initialising at the same time waits and
  // then meets the finished definition.
  QD_UTIL::WithMutex lock(EnvMutex());
  if (initialized_) {
    // Only the very same definition is a repeat: another one could
    // declare other processors.
    if (definition_.compare(0, std::string::npos, buffer, length) == 0) return 1;
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "Environment: Attempt to redefine singleton environment (old length %d new "
                   "length %d).\n",
                   static_cast<int>(initialized_length_), static_cast<int>(length));
    return QD_RESULT_INVALID_ARGUMENT;
  }
  // Done after the repeat check, so initialising again with the same definition does not disturb
  // the instance in use.
  QD_CNET::Destroy();
  QD_CNET::GetInstance()->initBuiltIn();
  QD_Log::LogMsg(QD_Log::kInfoChannel, "Processing options from %d byte buffer\n",
                 static_cast<int>(length));
  // Every attempt starts from empty, whatever a failed one gathered.
  load_path_.clear();
  netype_path_.clear();
  declarations_.clear();
  int result;
  {
    qd::vxpcore::internal::EnvironmentParser parser(*this);
    result = parser.ParseBuffer(buffer, length, 1);
    // Errors flagged by the parser do not change the parse result, so they are turned into a
    // failure here.
    if (result == 1 && parser.GetErrorFlag()) result = QD_RESULT_INVALID_FILE_FORMAT;
  }
  if (result != 1) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "Environment: Error parsing configuration\n");
    return result;
  }
  // Loading waits until the whole configuration has been parsed, so the load path is complete and
  // a bad configuration loads nothing.
  for (const QD_VXP_Processor_Info& info : declarations_) {
    QD_VXP_Language_Processor_Factory* factory =
        CreateFactory(info.name, info.path, info.options_path);
    // A processor that cannot be loaded is left out and initialisation still succeeds; the failure
    // shows up later, when a context names it.
    if (factory == nullptr) continue;
    QD_Log::LogMsg(QD_Log::kInfoChannel, "Language processor %s ('%s') defined.\n",
                   info.name.c_str(), info.path.c_str());
    // If a name is declared twice, lookups get the later factory, while the list keeps both so
    // that both are released and reported.
    factory_map_[info.name] = factory;
    factories_.push_back(factory);
  }
  // Set only at the end, so a failed parse leaves the environment open to another attempt.
  initialized_ = true;
  initialized_length_ = length;
  definition_.assign(buffer, length);
  return 1;
}

// Loads the processor's dynamic object, asks it for its create function and calls that with the
// options path. Any failure returns null, and the object is then freed by its unique_ptr.
QD_VXP_Language_Processor_Factory* QD_VXP_EnvironmentImp::CreateFactory(
    const std::string& name, const std::string& path, const std::string& options_path) {
  std::unique_ptr<QD_VXP_DynamicObject> object;
  try {
    object.reset(QD_VXP_DynamicObject::Create(load_path_.c_str(), path.c_str()));
  } catch (const QD_VXP_DynamicObject::DO_Exception& e) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "Error defining processor %s: %s\n", name.c_str(),
                   e.what());
    return nullptr;
  }
  QD_VXP_Processor_Create_Function create = object->GetCreateFunction();
  if (create == nullptr) return nullptr;
  QD_VXP_Language_Processor_Factory* factory = create(options_path.c_str());
  if (factory == nullptr) return nullptr;
  // From here the factory carries the object, and ReleaseFactories deletes it after releasing the
  // factory.
  factory->SetDynamicObject(object.release());
  factory->SetDeclaredName(name.c_str());
  return factory;
}

// Creates a processor for a name in a context definition. Null covers both an unknown name and a
// factory that failed; only the second is logged here, as the definition's reader logs the name in
// either case.
QD_VXP_Language_Processor* QD_VXP_EnvironmentImp::FindLPByName(const char* name) {
  auto found = factory_map_.find(name);
  if (found == factory_map_.end()) return nullptr;
  QD_VXP_Language_Processor_Factory* factory = found->second;
  QD_VXP_Language_Processor* processor = nullptr;
  int result;
  {
    // One lock serves all factories, so processors are created one at a time, and it is released
    // before the result is examined.
    QD_UTIL::WithMutex lock(factory_mutex_);
    result = factory->CreateProcessor(processor);
  }
  if (result != 1) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "Failed to obtain a processor for %s\n",
                   factory->GetName());
    return nullptr;
  }
  return processor;
}

int QD_VXP_EnvironmentImp::GetContextFromFile(const char* path, QD_VXP_Context** out) {
  if (out == nullptr || path == nullptr || *path == '\0') return QD_RESULT_INVALID_ARGUMENT;
  QD_Log::LogMsg(QD_Log::kInfoChannel, "Reading context from %s\n", path);
  std::string text;
  if (!QD_ReadRegularFile(path, text)) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "%s: %s\n", std::strerror(errno), path);
    return QD_RESULT_FILE_NOT_FOUND;
  }
  if (text.size() > 0xFFFFFFFFu) return QD_RESULT_INVALID_ARGUMENT;
  return GetContextFromBuffer(text.data(), static_cast<unsigned>(text.size()), out);
}

int QD_VXP_EnvironmentImp::GetContextFromBuffer(const char* buffer, unsigned length,
                                                QD_VXP_Context** out) {
  if (buffer == nullptr || length == 0 || out == nullptr) return QD_RESULT_INVALID_ARGUMENT;
  // Contexts are built one after another, with the lock held through the whole parse of the
  // definition.
  QD_UTIL::WithMutex lock(context_mutex_);
  if (!initialized_) return -10010;
  try {
    // The pointer is released to the caller only when the status is 1; otherwise the half-built
    // context is deleted here and the caller gets null with the error code.
    std::unique_ptr<QD_VXP_ContextImp> context(new QD_VXP_ContextImp(this, buffer, length));
    const int status = context->Status();
    *out = status == 1 ? context.release() : nullptr;
    return status;
  } catch (const QD_FileSystemException& e) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "Context creation failed with QD_FileSystemException %d\n", e.Error());
    *out = nullptr;
    return e.Error();
  } catch (...) {
    // Catches, among others, the exception the context throws for an unusable memory size, so it
    // reaches the caller as -3 and not as an exception.
    QD_Log::LogMsg(QD_Log::kErrorChannel, "Context creation failed; see previous log messages.\n");
    *out = nullptr;
    return -3;
  }
}

void QD_VXP_EnvironmentImp::DestroyContext(QD_VXP_Context* context) { delete context; }

// Same format as the context's report but over all loaded processors, in the order declared: "A"
// with info "x" and "B" with none give "A|x|B|||". No null check is needed, because failed
// factories never enter the list.
void QD_VXP_EnvironmentImp::GetProcessorReport(char* buffer, unsigned size) {
  std::string report;
  for (const QD_VXP_Language_Processor_Factory* factory : factories_) {
    report += factory->GetDeclaredName();
    report += '|';
    if (const char* info = factory->GetInfo()) report += info;
    report += '|';
  }
  report += '|';
  qd::vxpcore::internal::CopyTruncated(report, buffer, size);
}
