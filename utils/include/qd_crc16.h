// Table-driven checksum. Despite the name it computes the standard CRC-32
// (reflected polynomial 0xEDB88320, as zlib and PNG do).
#ifndef QD_CRC16_H
#define QD_CRC16_H

#include "qd_utils_export.h"

class QD_UTILS_EXPORT QD_Crc16 {
 public:
  // The first object made builds the shared table.
  QD_Crc16();

  // The CRC-32 of the bytes seen so far (crc, a finished value; 0 before
  // the first byte) extended by the low 8 bits of byte.
  unsigned Hash(unsigned crc, unsigned byte) const {
    return ~(m_table[(~crc ^ byte) & 0xFFu] ^ (~crc >> 8));
  }

 private:
  static void MakeTable();

  static bool m_initialized;
  static unsigned m_table[256];
};

#endif
