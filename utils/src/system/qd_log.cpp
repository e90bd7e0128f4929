#include "qd_log.h"

#include "qd_vsnprintf.h"

#include <array>
#include <atomic>
#include <cstdarg>
#include <mutex>

namespace {

struct Channel {
  void* context = nullptr; // for a stdio channel, the FILE*
  QD_Log::Callback callback = nullptr;
  bool muted = true;
};

using Lineup = std::array<Channel, QD_Log::kChannelCount>;

// The process-wide channel table, constructed on first use: every channel
// starts without a sink and muted. The library configures it itself (the
// first environment sets up the standard channels) while other threads
// log, so the table is read and written only under its lock; beside it, an
// atomic flag per channel says whether a message would reach a sink, which
// lets LogMsg and IsChannelActive answer for an inactive channel without
// taking the lock.
struct Table {
  std::mutex lock;
  Lineup lineup;
  std::array<std::atomic<bool>, QD_Log::kChannelCount> active{};

  // With the lock held: the flag again from the channel.
  void Refresh(int channel) {
    const Channel& c = lineup[static_cast<std::size_t>(channel)];
    active[static_cast<std::size_t>(channel)].store(!c.muted && c.callback != nullptr,
                                                    std::memory_order_release);
  }
  void RefreshAll() {
    for (int i = 0; i < QD_Log::kChannelCount; ++i) Refresh(i);
  }
};

Table& x_Table() {
  static Table table;
  return table;
}

bool InRange(int channel) { return channel >= 0 && channel < QD_Log::kChannelCount; }

// Changes one channel under the lock.
template <class Change>
void Update(int channel, Change change) {
  if (!InRange(channel)) return;
  Table& t = x_Table();
  std::lock_guard<std::mutex> hold(t.lock);
  change(t.lineup[static_cast<std::size_t>(channel)]);
  t.Refresh(channel);
}

void Install(int channel, void* context, QD_Log::Callback callback) {
  Update(channel, [&](Channel& c) { c = Channel{context, callback, true}; });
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
    Update(i, [&](Channel& c) {
      if (!c.callback) c = Channel{context, callback, true};
    });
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
  Update(channel, [](Channel& c) { c.muted = true; });
}

void QD_Log::UnmuteChannel(int channel) {
  Update(channel, [](Channel& c) { c.muted = false; });
}

void QD_Log::MuteAll() {
  for (int i = 0; i < kChannelCount; ++i) MuteChannel(i);
}

void QD_Log::UnmuteAll() {
  for (int i = 0; i < kChannelCount; ++i) UnmuteChannel(i);
}

bool QD_Log::IsChannelActive(int channel) {
  return InRange(channel) &&
         x_Table().active[static_cast<std::size_t>(channel)].load(std::memory_order_acquire);
}

void QD_Log::LogMsg(int channel, const char* format, ...) {
  if (!IsChannelActive(channel) || !format) return;
  // A copy taken under the lock, checked again there (the channel may have
  // changed since the flag was read); the sink runs without the lock, so
  // that it may log or reconfigure.
  Channel c;
  {
    Table& t = x_Table();
    std::lock_guard<std::mutex> hold(t.lock);
    c = t.lineup[static_cast<std::size_t>(channel)];
  }
  if (c.muted || !c.callback) return;
  char text[kMessageSize];
  va_list args;
  va_start(args, format);
  qd_vsnprintf(text, sizeof text, format, args);
  va_end(args);
  c.callback(c.context, channel, text);
}

void* QD_Log::SaveChannelState() {
  Table& t = x_Table();
  std::lock_guard<std::mutex> hold(t.lock);
  return new Lineup(t.lineup);
}

void QD_Log::RestoreChannelState(const void* state) {
  if (!state) return;
  const Lineup* saved = static_cast<const Lineup*>(state);
  {
    Table& t = x_Table();
    std::lock_guard<std::mutex> hold(t.lock);
    t.lineup = *saved;
    t.RefreshAll();
  }
  delete saved;
}
