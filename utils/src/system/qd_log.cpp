#include "qd_log.h"

#include "qd_vsnprintf.h"

#include <array>
#include <cstdarg>

namespace {

struct Channel {
  void* context = nullptr; // for a stdio channel, the FILE*
  QD_Log::Callback callback = nullptr;
  bool muted = true;
};

using Lineup = std::array<Channel, QD_Log::kChannelCount>;

// The process-wide channel table, constructed on first use: every channel
// starts without a sink and muted.
Lineup& x_Lineup() {
  static Lineup lineup;
  return lineup;
}

Channel* Find(int channel) {
  if (channel < 0 || channel >= QD_Log::kChannelCount) return nullptr;
  return &x_Lineup()[channel];
}

void Install(int channel, void* context, QD_Log::Callback callback) {
  if (Channel* c = Find(channel)) *c = Channel{context, callback, true};
}

} // namespace

void QD_Log::stdio_callback_function(void* context, int channel, const char* text) {
  FILE* file = static_cast<FILE*>(context);
  if (!file) return;
  std::fprintf(file, "%d\t%s", channel, text);
  std::fflush(file);
}

void QD_Log::InitStandardChannels() { InitStandardChannels(stderr, stdio_callback_function); }

void QD_Log::InitStandardChannels(void* context, Callback callback) {
  for (int i = 0; i < kStandardChannelCount; ++i)
    if (!x_Lineup()[i].callback) Install(i, context, callback);
}

void QD_Log::ReinitStandardChannels(void* context, Callback callback) {
  for (int i = 0; i < kStandardChannelCount; ++i) Install(i, context, callback);
}

void QD_Log::NewChannel(int channel, FILE* file) {
  Install(channel, file, stdio_callback_function);
}

void QD_Log::NewChannel(int channel, void* context, Callback callback) {
  Install(channel, context, callback);
}

void QD_Log::CloseChannel(int channel) { Install(channel, nullptr, nullptr); }

void QD_Log::MuteChannel(int channel) {
  if (Channel* c = Find(channel)) c->muted = true;
}

void QD_Log::UnmuteChannel(int channel) {
  if (Channel* c = Find(channel)) c->muted = false;
}

void QD_Log::MuteAll() {
  for (Channel& c : x_Lineup()) c.muted = true;
}

void QD_Log::UnmuteAll() {
  for (Channel& c : x_Lineup()) c.muted = false;
}

bool QD_Log::IsChannelActive(int channel) {
  const Channel* c = Find(channel);
  return c && !c->muted && c->callback;
}

void QD_Log::LogMsg(int channel, const char* format, ...) {
  if (!IsChannelActive(channel) || !format) return;
  const Channel c = x_Lineup()[channel]; // a copy: the sink may reconfigure
  char text[kMessageSize];
  va_list args;
  va_start(args, format);
  qd_vsnprintf(text, sizeof text, format, args);
  va_end(args);
  c.callback(c.context, channel, text);
}

void* QD_Log::SaveChannelState() { return new Lineup(x_Lineup()); }

void QD_Log::RestoreChannelState(const void* state) {
  if (!state) return;
  const Lineup* saved = static_cast<const Lineup*>(state);
  x_Lineup() = *saved;
  delete saved;
}
