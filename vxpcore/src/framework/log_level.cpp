// Which log channels are heard, and the library's version.
#include "framework/log_level.h"

#include "qd_log.h"
#include "qd_vxp_environment.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace qd::vxpcore::internal {

std::atomic<bool> log_level_set_explicitly{false};

} // namespace qd::vxpcore::internal

namespace {

// Words match in any case. Other pieces must begin with a digit, and those that don't are ignored.
// The caller passes no empty piece, so piece[0] is a real character.
void ApplyPiece(const std::string& piece) {
  static const struct {
    const char* word;
    int channel;
  } kWords[] = {{"info", QD_Log::kInfoChannel},
                {"error", QD_Log::kErrorChannel},
                {"warning", QD_Log::kWarningChannel},
                {"memory", QD_Log::kMemoryChannel},
                {"performance", QD_Log::kPerformanceChannel}};
  for (const auto& w : kWords) {
    if (strcasecmp(piece.c_str(), w.word) == 0) {
      QD_Log::UnmuteChannel(w.channel);
      return;
    }
  }
  if (std::isdigit(static_cast<unsigned char>(piece[0]))) {
    unsigned long channel = 0;
    for (char c : piece) {
      // Digits count up to the first other character, so "2x" selects channel 2.
      if (!std::isdigit(static_cast<unsigned char>(c))) break;
      channel = channel * 10 + static_cast<unsigned>(c - '0');
      // Leaving as soon as the number is out of range also keeps a long run of digits from
      // overflowing.
      if (channel >= QD_Log::kChannelCount) return;
    }
    QD_Log::UnmuteChannel(static_cast<int>(channel));
  }
}

} // namespace

void SetLogNoiseLevel(const char* level) {
  if (level == nullptr || *level == '\0') {
    // The second variable is consulted when the first is unset, not when it is set but empty. An
    // empty result leaves errors as the one channel heard.
    level = std::getenv("QD_VXP_LOG_LEVEL");
    if (level == nullptr) level = std::getenv("OQA_LOG_LEVEL");
    if (level == nullptr || *level == '\0') {
      QD_Log::MuteAll();
      QD_Log::UnmuteChannel(QD_Log::kErrorChannel);
      return;
    }
  }
  if (strcasecmp(level, "all") == 0) {
    for (int c = 0; c < QD_Log::kChannelCount; ++c) QD_Log::UnmuteChannel(c);
    return;
  }
  if (strcasecmp(level, "none") == 0 || strcasecmp(level, "off") == 0) {
    QD_Log::MuteAll();
    return;
  }
  // A list unmutes what it names and mutes nothing, so it adds to the channels already heard.
  const std::string text(level);
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    // Empty pieces are skipped: "info,,error" gives "info" and "error". After the last piece start
    // becomes size + 1, which ends the loop.
    if (comma > start) ApplyPiece(text.substr(start, comma - start));
    start = comma + 1;
  }
}

// A null or empty level also counts as set explicitly, although SetLogNoiseLevel then takes the
// value from the environment variables.
void QD_VXP_Environment::SetLogLevel(const char* level) {
  QD_Log::InitStandardChannels();
  SetLogNoiseLevel(level);
  qd::vxpcore::internal::log_level_set_explicitly = true;
}

void QD_VXP_Environment::SetLogCallbackFunction(void* context,
                                                void (*callback)(void*, int, const char*)) {
  QD_Log::ReinitStandardChannels(context, callback);
}

unsigned QD_VXP_Library::VersionNumber() { return 0x07126403u; }

const char* QD_VXP_Library::VersionString() { return "Version 7.18.100, Feb 10 2022 00:02:59"; }

bool QD_VXP_Library::VersionIsCompatible(unsigned long version) { return version == 2; }
