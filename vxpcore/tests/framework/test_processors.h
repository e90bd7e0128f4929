// Processors for the framework's tests: one whose behaviour a test sets
// (result, fatal flag, exception) and that counts what reached it.
#ifndef QD_VXPCORE_TESTS_FRAMEWORK_TEST_PROCESSORS_H
#define QD_VXPCORE_TESTS_FRAMEWORK_TEST_PROCESSORS_H

#include "qd_blackboard.h"
#include "qd_vxp_language_processor.h"

#include <functional>
#include <string>

class TestFactory : public QD_VXP_Language_Processor_Factory {
 public:
  explicit TestFactory(std::string name) : name_(std::move(name)) {}
  void Release() override {}
  int CreateProcessor(QD_VXP_Language_Processor*& processor) override;
  const char* GetName() const override { return name_.c_str(); }
  const char* GetInfo() const override { return nullptr; }

 private:
  std::string name_;
};

class TestProcessor : public QD_VXP_Language_Processor {
 public:
  enum class Throw { kNothing, kBadAlloc, kRuntimeError, kFixedMemory };
  // `deletes` makes Release delete the processor (one a factory created).
  explicit TestProcessor(const QD_VXP_Language_Processor_Factory* factory, bool shared = true,
                         bool deletes = false)
      : QD_VXP_Language_Processor(factory), shared_(shared), deletes_(deletes) {}

  bool IsShared() override { return shared_; }
  int Process(QD_Blackboard* blackboard) override;
  void Release() override {
    ++releases;
    if (deletes_) delete this;
  }
  void StartDocument() override { ++starts; }
  void EndDocument() override { ++ends; }

  int result = 1;
  bool set_fatal = false;
  Throw to_throw = Throw::kNothing;
  std::function<void(QD_Blackboard&)> work; // run before returning
  int runs = 0, starts = 0, ends = 0, releases = 0;

 private:
  bool shared_;
  bool deletes_;
};

#endif
