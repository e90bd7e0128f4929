/*
 * Registers test processors under names that environment definitions use as paths. CreatePlain
 * makes a factory that keeps its options as the info string and creates a new processor per
 * request. Both kinds of object count their creation and release, so tests can compare the totals.
 */
#include "env_processors.h"

#include "qd_vxp_language_processor.h"

#include <string>

namespace envtest {

std::atomic<int> factories_created{0};
std::atomic<int> factories_released{0};
std::atomic<int> processors_created{0};
std::atomic<int> processors_released{0};

namespace {

class Processor : public QD_VXP_Language_Processor {
 public:
  using QD_VXP_Language_Processor::QD_VXP_Language_Processor;
  bool IsShared() override { return false; }
  int Process(QD_Blackboard*) override { return 1; }
  void Release() override {
    ++processors_released;
    // The object must come from new and not be touched afterwards.
    delete this;
  }
};

class Factory : public QD_VXP_Language_Processor_Factory {
 public:
  explicit Factory(const char* options) : options_(options) { ++factories_created; }
  void Release() override {
    ++factories_released;
    delete this;
  }
  int CreateProcessor(QD_VXP_Language_Processor*& processor) override {
    // The processor is unshared, so each request gets its own.
    processor = new Processor(this);
    ++processors_created;
    return 1;
  }
  const char* GetName() const override { return "Environment Test Processor"; }
  const char* GetInfo() const override { return options_.c_str(); }

 private:
  std::string options_;
};

QD_VXP_Language_Processor_Factory* CreatePlain(const char* options) { return new Factory(options); }
// Stands for a registered function that yields no factory.
QD_VXP_Language_Processor_Factory* CreateNothing(const char*) { return nullptr; }

QD_VXP_Processor_Register plain("envtest_plain", "plain", CreatePlain);
QD_VXP_Processor_Register nothing("envtest_no_factory", "none", CreateNothing);

} // namespace
} // namespace envtest
