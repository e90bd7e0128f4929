// A processor library that registers its processor under its own path.
// Its processor posts the language notice (Russian, 41).
#include "qd_blackboard.h"
#include "qd_vxp_language_processor.h"
#include "qd_vxp_result_builder.h"

#include <memory>

namespace {

class Processor : public QD_VXP_Language_Processor {
 public:
  using QD_VXP_Language_Processor::QD_VXP_Language_Processor;
  // False hands the processor over to the blackboard it is added to, which then ends its life
  // through Release.
  bool IsShared() override { return false; }
  int Process(QD_Blackboard* blackboard) override {
    QD_VXP_ResultBuilder language(*blackboard, 4);
    language.AddUnsignedInteger(41);
    language.PostNotice();
    return 1;
  }
  // Deletes itself, so the object has to come from new, as CreateProcessor makes it.
  void Release() override { delete this; }
};

class Factory : public QD_VXP_Language_Processor_Factory {
 public:
  // A null options pointer becomes an empty string, since std::string cannot be built from null.
  explicit Factory(const char* options) : options_(options != nullptr ? options : "") {}
  void Release() override { delete this; }
  int CreateProcessor(QD_VXP_Language_Processor*& processor) override {
    processor = new Processor(this);
    return 1;
  }
  const char* GetName() const override { return "Loaded Test Processor"; }
  const char* GetInfo() const override { return options_.c_str(); }

 private:
  std::string options_;
};

QD_VXP_Language_Processor_Factory* Create(const char* options) { return new Factory(options); }

// The constructor runs while the library is being loaded, so Create can be looked up by this name
// afterwards.
QD_VXP_Processor_Register registration("vxptest_registers", "loaded test processor", Create);

} // namespace
