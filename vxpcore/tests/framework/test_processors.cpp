/*
 * Creates processors that delete themselves on Release and plays their scripted behaviour: count
 * the call, raise the fatal flag, throw or allocate 1 MiB, then run work and return result.
 */
#include "framework/test_processors.h"

#include <new>
#include <stdexcept>

int TestFactory::CreateProcessor(QD_VXP_Language_Processor*& processor) {
  processor = new TestProcessor(this, false, true);
  return 1;
}

int TestProcessor::Process(QD_Blackboard* blackboard) {
  ++runs;
  if (set_fatal) blackboard->SetFatal(true);
  switch (to_throw) {
  case Throw::kBadAlloc: throw std::bad_alloc();
  case Throw::kRuntimeError: throw std::runtime_error("processor trouble");
  case Throw::kFixedMemory: blackboard->AllocateNotice(1u << 20); break;
  case Throw::kNothing: break;
  }
  if (work) work(*blackboard);
  return result;
}
