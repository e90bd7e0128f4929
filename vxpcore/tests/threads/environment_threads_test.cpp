// Eight threads creating and releasing environment handles and creating,
// running and destroying contexts at once: each thread's outcome equals a
// serial run's. Run under ThreadSanitizer by the CI.
#include "qd_blackboard.h"
#include "qd_log.h"
#include "qd_vxp_context.h"
#include "qd_vxp_environment.h"
#include "qd_vxp_language_processor.h"
#include "qd_vxp_netypes.h"
#include "qd_vxp_result_builder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 40;

class Processor : public QD_VXP_Language_Processor {
 public:
  using QD_VXP_Language_Processor::QD_VXP_Language_Processor;
  bool IsShared() override { return false; }
  int Process(QD_Blackboard* blackboard) override {
    QD_VXP_ResultBuilder language(*blackboard, 4);
    language.AddUnsignedInteger(41);
    language.PostNotice();
    return 1;
  }
  void Release() override { delete this; }
};

class Factory : public QD_VXP_Language_Processor_Factory {
 public:
  void Release() override { delete this; }
  int CreateProcessor(QD_VXP_Language_Processor*& processor) override {
    processor = new Processor(this);
    return 1;
  }
  const char* GetName() const override { return "Thread Test Processor"; }
  const char* GetInfo() const override { return "info"; }
};

QD_VXP_Language_Processor_Factory* Create(const char*) { return new Factory; }
QD_VXP_Processor_Register registration("threadtest_plain", "thread test", Create);

const std::string kEnvironment =
    "<environment><languageprocessor name=\"P\"><path>threadtest_plain</path>"
    "</languageprocessor><languageprocessor name=\"Q\"><path>threadtest_plain</path>"
    "</languageprocessor></environment>";
const std::string kContext =
    "<context><languageprocessor>P</languageprocessor><languageprocessor>Q</languageprocessor>"
    "<property name=\"com.quendalsoft.vxp.max_context_memory\" value=\"65536\"/></context>";

std::string Outcome(int seed) {
  std::string out;
  for (int round = 0; round < kRounds; ++round) {
    QD_VXP_Environment* env = QD_VXP_Environment::Create();
    out += std::to_string(
        env->InitializeFromBuffer(kEnvironment.data(), static_cast<unsigned>(kEnvironment.size())));
    char report[64];
    env->GetProcessorReport(report, sizeof report);
    out += report;
    QD_VXP_Context* context = nullptr;
    out += std::to_string(env->GetContextFromBuffer(
        kContext.data(), static_cast<unsigned>(kContext.size()), &context));
    if (context != nullptr) {
      const std::string text = "document " + std::to_string(seed * 1000 + round);
      out += std::to_string(context->ProcessBuffer(
          reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned>(text.size()),
          QD_LanguageID_enum(0), "UTF-8", nullptr));
      out += std::to_string(context->GetIntegerResult(4));
      out += context->GetStringResult(5);
      env->DestroyContext(context);
    }
    out += ';';
    delete env;
  }
  return out;
}

TEST(EnvironmentThreads, HandlesAndContextsFromEightThreads) {
  QD_VXP_Environment::SetLogLevel("none");
  QD_VXP_Environment::SetQDRootDirectory("/tmp/threadtest");
  const std::string serial = Outcome(0);
  ASSERT_NE(serial.find("1P|info|Q|info||1141UTF-8;"), std::string::npos) << serial;
  std::vector<std::string> outcomes(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&outcomes, t] { outcomes[t] = Outcome(t); });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(outcomes[t], serial) << "thread " << t;
}

} // namespace

namespace {

// The first use of the type network from eight threads at once creates one
// network (the lookups run on the same instance afterwards).
TEST(EnvironmentThreads, TypeNetworkCreatedOnce) {
  QD_CNET::Destroy();
  std::vector<const QD_CNET*> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&seen, t] {
      EXPECT_EQ(QD_VXP_NET_GET_WEIGHT(0x10000, 1), 0u);
      seen[t] = QD_CNET::GetInstance();
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[t], seen[0]);
  EXPECT_EQ(seen[0]->size(), 1u);
}

} // namespace

namespace {

// The first environment sets up the standard log channels and their level
// while threads making unrelated calls log: the table is locked, so
// ThreadSanitizer finds no race (each CI case runs in a process of its own,
// so that this Create is the first).
TEST(EnvironmentThreads, FirstCreateWhileThreadsLog) {
  std::atomic<bool> stop{false};
  std::vector<std::thread> loggers;
  for (int t = 0; t < kThreads; ++t) {
    loggers.emplace_back([&stop, t] {
      while (!stop.load()) {
        static_cast<void>(QD_Log::IsChannelActive(QD_Log::kErrorChannel));
        QD_Log::LogMsg(QD_Log::kPerformanceChannel, "thread %d\n", t);
      }
    });
  }
  for (int round = 0; round < 20; ++round) {
    QD_VXP_Environment* env = QD_VXP_Environment::Create();
    ASSERT_NE(env, nullptr);
    delete env;
  }
  stop = true;
  for (std::thread& t : loggers) t.join();
}

} // namespace
