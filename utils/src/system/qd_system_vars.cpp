#include "qd_system_vars.h"

namespace {

constexpr char kProgramDataPath[] = "/var/opt";
constexpr unsigned kUnitsWithTerminator = sizeof(kProgramDataPath); // 9

} // namespace

unsigned QD_GetProgramDataPath(unsigned short* buffer, unsigned capacity) {
  if (capacity == 0 || !buffer) return kUnitsWithTerminator;
  // The text is ASCII, so each byte is one UTF-16 unit.
  for (unsigned i = 0; i < kUnitsWithTerminator && i < capacity; ++i)
    buffer[i] = static_cast<unsigned char>(kProgramDataPath[i]);
  return kUnitsWithTerminator - 1;
}
