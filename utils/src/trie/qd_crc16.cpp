#include "qd_crc16.h"

bool QD_Crc16::m_initialized = false;
unsigned QD_Crc16::m_table[256];

QD_Crc16::QD_Crc16() { MakeTable(); }

void QD_Crc16::MakeTable() {
  // A function-local static makes the first construction fill the table
  // exactly once, even when several threads construct at the same time.
  static const bool made = [] {
    for (unsigned n = 0; n < 256; ++n) {
      unsigned c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      m_table[n] = c;
    }
    return true;
  }();
  m_initialized = made;
}
