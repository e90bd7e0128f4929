// Converts a mixed-script UTF-8 text to UTF-16 and back with the utilities'
// buffer conversions, and reports the result on a log channel.
//
//   example_utf_roundtrip
//
// Log channels start without a sink and muted: a message is written only
// after the channel has a sink and has been unmuted. The sink here writes
// the bare text; the utilities' stdio sink (NewChannel with a FILE*) would
// put the channel number and a tab before every message.
#include "qd_log.h"
#include "qd_xwchar.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void WriteToStdout(void* /*context*/, int /*channel*/, const char* text) {
  std::fputs(text, stdout);
}

} // namespace

int main() {
  // Latin, Cyrillic, Arabic, Han, Hangul, kana and one character beyond the
  // Basic Multilingual Plane (which takes a surrogate pair in UTF-16).
  const char* text =
      "Zo\xc3\xab \xd0\x90\xd0\xbd\xd0\xbd\xd0\xb0 \xd9\x84\xd9\x8a\xd9\x84\xd9\x89 "
      "\xe6\x9d\x8e\xe5\x87\xa4 \xea\xb9\x80\xec\xa7\x80\xec\x98\x81 "
      "\xe3\x81\x95\xe3\x81\x8f\xe3\x82\x89 \xf0\xa0\xae\xb7";
  const size_t bytes = std::strlen(text);

  // One unit per byte plus the terminator is always enough for UTF-16, and
  // the same number of bytes suffices on the way back.
  std::vector<unsigned short> utf16(bytes + 1);
  qd_xutf8toutf16(utf16.data(), text, utf16.size());
  const size_t units = qd_xwcslen(utf16.data());

  std::vector<char> utf8(bytes + 1);
  qd_xutf16toutf8(utf8.data(), utf16.data(), utf8.size());
  const bool same = std::strcmp(utf8.data(), text) == 0;

  QD_Log::NewChannel(QD_Log::kInfoChannel, nullptr, WriteToStdout);
  QD_Log::LogMsg(QD_Log::kInfoChannel, "not shown: the new channel is still muted\n");
  QD_Log::UnmuteChannel(QD_Log::kInfoChannel);
  QD_Log::LogMsg(QD_Log::kInfoChannel, "UTF-8 text: %s\n", text);
  QD_Log::LogMsg(QD_Log::kInfoChannel,
                 "%zu UTF-8 bytes -> %zu UTF-16 units -> %zu UTF-8 bytes: %s\n", bytes, units,
                 std::strlen(utf8.data()), same ? "round trip exact" : "MISMATCH");
  QD_Log::CloseChannel(QD_Log::kInfoChannel);
  return same ? 0 : 1;
}
