// Process-wide logging over 32 numbered channels. Each channel has its own
// sink (a callback with a context) and a mute switch; a message reaches the
// sink only when the channel has one and is not muted. The channel table is
// global and locked: threads may log while another configures it (the
// library itself sets up the standard channels when the first environment
// is created). A sink is called without the lock held.
#ifndef QD_LOG_H
#define QD_LOG_H

#include "qd_utils_export.h"

#include <cstdio>

class QD_UTILS_EXPORT QD_Log {
 public:
  // A sink: receives the context it was installed with, the channel number
  // and the formatted text (which carries its own line end).
  typedef void (*Callback)(void* context, int channel, const char* text);

  enum { kChannelCount = 32 };
  // Messages longer than kMessageSize - 1 characters are cut.
  enum { kMessageSize = 4096 };
  // The standard channels that InitStandardChannels sets up.
  enum {
    kWarningChannel = 0,
    kErrorChannel = 1,
    kInfoChannel = 2,
    kMemoryChannel = 3,
    kPerformanceChannel = 4,
    kStandardChannelCount = 5
  };

  // Channels 0 to 4 without a sink get standard error (or the caller's sink),
  // muted; channels that already have a sink are left as they are.
  static void InitStandardChannels();
  static void InitStandardChannels(void* context, Callback callback);
  // Channels 0 to 4 all get the caller's sink, muted, whatever they had.
  static void ReinitStandardChannels(void* context, Callback callback);

  // Installing a sink always leaves the channel muted.
  static void NewChannel(int channel, FILE* file);
  static void NewChannel(int channel, void* context, Callback callback);
  static void CloseChannel(int channel);

  static void MuteChannel(int channel);
  static void UnmuteChannel(int channel);
  static void MuteAll();
  static void UnmuteAll();
  static bool IsChannelActive(int channel);

  // Formats printf-style and hands the text to the channel's sink; does
  // nothing (not even formatting) for an inactive or out-of-range channel.
  static void LogMsg(int channel, const char* format, ...) __attribute__((format(printf, 2, 3)));

  // A heap snapshot of the whole table; restoring consumes (frees) it.
  static void* SaveChannelState();
  static void RestoreChannelState(const void* state);

  // The sink of stdio channels: writes "<channel>\t<text>" to the FILE* in
  // the context and flushes it.
  static void stdio_callback_function(void* context, int channel, const char* text);
};

#endif
