// The log table while threads log and another configures it, as the
// library does when it sets up the standard channels itself. Run under
// ThreadSanitizer by the CI, which reports any unguarded access.
#include "qd_log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

std::atomic<int> delivered{0};

void Count(void*, int, const char*) { delivered.fetch_add(1, std::memory_order_relaxed); }

TEST(LogTableThreads, LoggingWhileTheTableIsConfigured) {
  void* saved = QD_Log::SaveChannelState();
  constexpr int kLoggers = 6;
  std::atomic<bool> stop{false};
  std::vector<std::thread> loggers;
  for (int t = 0; t < kLoggers; ++t) {
    loggers.emplace_back([&stop, t] {
      while (!stop.load()) {
        const int channel = t % QD_Log::kStandardChannelCount;
        if (QD_Log::IsChannelActive(channel)) QD_Log::LogMsg(channel, "thread %d\n", t);
        QD_Log::LogMsg(QD_Log::kInfoChannel, "info %d\n", t);
      }
    });
  }
  // At least 2000 rounds, and on until the loggers were heard from: on a
  // loaded machine they may not have started before the first 2000 end.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int round = 0;
       round < 2000 || (delivered.load() == 0 && std::chrono::steady_clock::now() < deadline);
       ++round) {
    QD_Log::ReinitStandardChannels(nullptr, Count);
    QD_Log::InitStandardChannels();
    QD_Log::UnmuteAll();
    QD_Log::MuteChannel(round % QD_Log::kStandardChannelCount);
    QD_Log::NewChannel(7, nullptr, Count);
    QD_Log::UnmuteChannel(7);
    QD_Log::CloseChannel(7);
  }
  stop = true;
  for (std::thread& t : loggers) t.join();
  QD_Log::RestoreChannelState(saved);
  EXPECT_GT(delivered.load(), 0);
}

} // namespace
