// Collects what is logged on the error channel while it lives, then puts
// the channel table back as it was.
#ifndef QD_TESTS_DICTIONARY_ERROR_LOG_CAPTURE_H
#define QD_TESTS_DICTIONARY_ERROR_LOG_CAPTURE_H

#include "qd_log.h"

#include <string>
#include <vector>

namespace dicttest {

class ErrorLogCapture {
 public:
  ErrorLogCapture() : saved_(QD_Log::SaveChannelState()) {
    QD_Log::NewChannel(QD_Log::kErrorChannel, this, &ErrorLogCapture::Sink);
    QD_Log::UnmuteChannel(QD_Log::kErrorChannel);
  }
  ~ErrorLogCapture() { QD_Log::RestoreChannelState(saved_); }
  ErrorLogCapture(const ErrorLogCapture&) = delete;
  ErrorLogCapture& operator=(const ErrorLogCapture&) = delete;

  // The lines logged since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
  }

 private:
  static void Sink(void* context, int, const char* text) {
    static_cast<ErrorLogCapture*>(context)->lines_.push_back(text);
  }
  void* saved_;
  std::vector<std::string> lines_;
};

} // namespace dicttest

#endif
