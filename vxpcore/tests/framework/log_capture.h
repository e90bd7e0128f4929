// Collects the messages logged while it lives, on every channel, and puts
// the logging table back as it was afterwards.
#ifndef QD_VXPCORE_TESTS_FRAMEWORK_LOG_CAPTURE_H
#define QD_VXPCORE_TESTS_FRAMEWORK_LOG_CAPTURE_H

#include "qd_log.h"

#include <string>
#include <utility>
#include <vector>

class LogCapture {
 public:
  LogCapture() : saved_(QD_Log::SaveChannelState()) {
    for (int c = 0; c < QD_Log::kChannelCount; ++c) QD_Log::NewChannel(c, this, &Collect);
    QD_Log::UnmuteAll();
  }
  ~LogCapture() { QD_Log::RestoreChannelState(saved_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::pair<int, std::string>>& Messages() const { return messages_; }
  // The messages of one channel, in order.
  std::vector<std::string> On(int channel) const {
    std::vector<std::string> out;
    for (const auto& [c, text] : messages_) {
      if (c == channel) out.push_back(text);
    }
    return out;
  }
  void Clear() { messages_.clear(); }

 private:
  static void Collect(void* context, int channel, const char* text) {
    static_cast<LogCapture*>(context)->messages_.emplace_back(channel, text);
  }
  void* saved_;
  std::vector<std::pair<int, std::string>> messages_;
};

#endif
