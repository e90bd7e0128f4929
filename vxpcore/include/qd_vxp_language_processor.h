// Language processors and their factories, the process-wide database in
// which processor libraries register their creation functions from static
// objects, and the dynamic objects through which the environment finds a
// registration, loading the processor's library first when it is not there.
#ifndef QD_VXP_LANGUAGE_PROCESSOR_H
#define QD_VXP_LANGUAGE_PROCESSOR_H

#include "qd_vxpcore_export.h"
#include "qd_xstring.h"

#include <vector>

class QD_Blackboard;
class QD_VXP_DynamicObject;
class QD_VXP_Language_Processor_Factory;

class QD_VXPCORE_EXPORT QD_VXP_Language_Processor {
 public:
  explicit QD_VXP_Language_Processor(const QD_VXP_Language_Processor_Factory* factory)
      : factory_(factory) {}
  virtual ~QD_VXP_Language_Processor();
  // True when the processor outlives the blackboards that run it.
  virtual bool IsShared() = 0;
  // 1 on success, any other value is a failure code.
  virtual int Process(QD_Blackboard* blackboard) = 0;
  virtual void Release() = 0;
  virtual void StartDocument() {}
  virtual void EndDocument() {}

  const QD_VXP_Language_Processor_Factory* GetFactory() const { return factory_; }

 private:
  const QD_VXP_Language_Processor_Factory* factory_;
};

class QD_VXPCORE_EXPORT QD_VXP_Language_Processor_Factory {
 public:
  QD_VXP_Language_Processor_Factory() = default;
  virtual ~QD_VXP_Language_Processor_Factory();
  virtual void Release() = 0;
  // 1 with a new processor in `processor`, anything else for failure.
  virtual int CreateProcessor(QD_VXP_Language_Processor*& processor) = 0;
  virtual const char* GetName() const = 0;
  virtual const char* GetInfo() const = 0;

  void SetDeclaredName(const char* name) { declared_name_.assign(name); }
  const char* GetDeclaredName() const { return declared_name_.c_str(); }
  void SetDynamicObject(QD_VXP_DynamicObject* object) { dynamic_object_ = object; }
  QD_VXP_DynamicObject* GetDynamicObject() const { return dynamic_object_; }

 private:
  qd_xstring declared_name_;
  QD_VXP_DynamicObject* dynamic_object_ = nullptr;
};

// Makes a processor's factory from its options path.
typedef QD_VXP_Language_Processor_Factory* (*QD_VXP_Processor_Create_Function)(
    const char* options_path);

class QD_VXPCORE_EXPORT QD_VXP_Static_Processor_Registration_Database {
 public:
  struct Registration {
    const char* name; // not copied
    const char* info; // not copied; stored only
    QD_VXP_Processor_Create_Function create;
  };

  // Appends, also when the name is present already.
  void RegisterProcessor(const char* name, const char* info,
                         QD_VXP_Processor_Create_Function create);
  // Blanks the first entry of that name (empty texts, no function); the
  // entry keeps its place.
  void UnregisterProcessor(const char* name);
  // The first entry of exactly that name, or null.
  const Registration* Find(const char* name) const;
  const std::vector<Registration>& Entries() const { return entries_; }

 private:
  std::vector<Registration> entries_;
};

// The process-wide database, created empty on first use and never freed.
QD_VXPCORE_EXPORT QD_VXP_Static_Processor_Registration_Database& QD_Get_VXP_Static_Processors();
// The creation function of the first entry of exactly that name (null for
// a blanked entry), or null when there is none.
QD_VXPCORE_EXPORT QD_VXP_Processor_Create_Function find_processor_in_registration(const char* name);

// A processor library defines one per processor, as a static object.
class QD_VXPCORE_EXPORT QD_VXP_Processor_Register {
 public:
  QD_VXP_Processor_Register(const char* name, const char* info,
                            QD_VXP_Processor_Create_Function create);
  ~QD_VXP_Processor_Register();
  QD_VXP_Processor_Register(const QD_VXP_Processor_Register&) = delete;
  QD_VXP_Processor_Register& operator=(const QD_VXP_Processor_Register&) = delete;

 private:
  const char* name_;
};

class QD_VXPCORE_EXPORT QD_VXP_DynamicObject {
 public:
  // Thrown when a processor library cannot be loaded; the text is cut to
  // kTextSize - 1 characters.
  class QD_VXPCORE_EXPORT DO_Exception {
   public:
    enum { kTextSize = 8192 };
    explicit DO_Exception(const char* text);
    const char* what() const { return text_; }

   private:
    char text_[kTextSize];
  };

  virtual ~QD_VXP_DynamicObject();
  QD_VXP_Processor_Create_Function GetCreateFunction() const { return create_; }

  // The registration of `name`, loading prefix + name + ".so" first when it
  // is not registered yet. Never null; throws DO_Exception.
  static QD_VXP_DynamicObject* Create(const char* prefix, const char* name);

 protected:
  explicit QD_VXP_DynamicObject(QD_VXP_Processor_Create_Function create) : create_(create) {}
  QD_VXP_Processor_Create_Function create_;
};

// A processor registered in the process already.
class QD_VXPCORE_EXPORT QD_VXP_StaticDynamicObject : public QD_VXP_DynamicObject {
 public:
  explicit QD_VXP_StaticDynamicObject(QD_VXP_Processor_Create_Function create)
      : QD_VXP_DynamicObject(create) {}
};

// A processor whose library this object loaded. The library stays loaded
// for the rest of the process.
class QD_VXPCORE_EXPORT QD_VXP_Dynload_Unix : public QD_VXP_DynamicObject {
 public:
  // Loads the library at `path` (throws DO_Exception), then looks up
  // `name` among the registrations (null function when absent).
  QD_VXP_Dynload_Unix(const char* path, const char* name);
};

#endif
