// Processor and factory bases, the registration database and the dynamic
// objects that find (and if need be load) a processor's registration.
#include "qd_vxp_language_processor.h"

#include <cstring>
#include <dlfcn.h>
#include <string>

QD_VXP_Language_Processor::~QD_VXP_Language_Processor() {}
QD_VXP_Language_Processor_Factory::~QD_VXP_Language_Processor_Factory() {}

void QD_VXP_Static_Processor_Registration_Database::RegisterProcessor(
    const char* name, const char* info, QD_VXP_Processor_Create_Function create) {
  entries_.push_back(Registration{name != nullptr ? name : "", info, create});
}

void QD_VXP_Static_Processor_Registration_Database::UnregisterProcessor(const char* name) {
  if (name == nullptr) return;
  for (Registration& r : entries_) {
    if (std::strcmp(r.name, name) == 0) {
      r = Registration{"", "", nullptr};
      return;
    }
  }
}

const QD_VXP_Static_Processor_Registration_Database::Registration*
QD_VXP_Static_Processor_Registration_Database::Find(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const Registration& r : entries_) {
    if (std::strcmp(r.name, name) == 0) return &r;
  }
  return nullptr;
}

QD_VXP_Static_Processor_Registration_Database& QD_Get_VXP_Static_Processors() {
  // Never destroyed: static destructors of processor libraries unregister
  // from it during process exit, in any order.
  static auto* database = new QD_VXP_Static_Processor_Registration_Database();
  return *database;
}

QD_VXP_Processor_Create_Function find_processor_in_registration(const char* name) {
  const auto* r = QD_Get_VXP_Static_Processors().Find(name);
  return r != nullptr ? r->create : nullptr;
}

QD_VXP_Processor_Register::QD_VXP_Processor_Register(const char* name, const char* info,
                                                     QD_VXP_Processor_Create_Function create)
    : name_(name) {
  QD_Get_VXP_Static_Processors().RegisterProcessor(name, info, create);
}

QD_VXP_Processor_Register::~QD_VXP_Processor_Register() {
  QD_Get_VXP_Static_Processors().UnregisterProcessor(name_);
}

QD_VXP_DynamicObject::DO_Exception::DO_Exception(const char* text) {
  std::strncpy(text_, text != nullptr ? text : "", kTextSize - 1);
  text_[kTextSize - 1] = 0;
}

QD_VXP_DynamicObject::~QD_VXP_DynamicObject() {}

QD_VXP_Dynload_Unix::QD_VXP_Dynload_Unix(const char* path, const char* name)
    : QD_VXP_DynamicObject(nullptr) {
  dlerror(); // clear an earlier explanation
  // The handle is kept by the loader for the rest of the process: processor
  // libraries are never unloaded.
  if (dlopen(path, RTLD_NOW) == nullptr) {
    const char* why = dlerror();
    std::string text = std::string("Failed to open shared lib '") + path + "'." +
                       (why != nullptr ? why : "(no explanation from dlerror.)");
    throw DO_Exception(text.c_str());
  }
  create_ = find_processor_in_registration(name);
}

QD_VXP_DynamicObject* QD_VXP_DynamicObject::Create(const char* prefix, const char* name) {
  if (name == nullptr) throw DO_Exception("No processor path given.");
  if (QD_Get_VXP_Static_Processors().Find(name) != nullptr)
    return new QD_VXP_StaticDynamicObject(find_processor_in_registration(name));
  std::string file = prefix != nullptr ? prefix : "";
  file += name;
  file += ".so";
  return new QD_VXP_Dynload_Unix(file.c_str(), name);
}
