// The legality test of one UTF-8 sequence: the same rules the decoders
// apply byte by byte, for a sequence given whole.
#include "utf/utf8_tables.h"
#include "utf8_encoding.h"

using namespace qd::unicode::internal;

bool is_legal_UTF8(const unsigned char* bytes, int length) {
  if (bytes == nullptr || length < 1 || length > 4) return false;
  unsigned char lead = bytes[0];
  if (1 + kBytesFromUTF8[lead] != length) return false;
  if (length == 1) return lead < 0x80;
  if (!IsLeadByte(lead)) return false;
  for (int i = 1; i < length; ++i)
    if (!FitsAt(lead, i, bytes[i])) return false;
  return true;
}
