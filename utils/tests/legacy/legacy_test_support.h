// Helpers of the legacy charset tests: the generated tables, loaded once,
// calls of the transcoders on strings, and glibc's iconv as the reference.
#ifndef QD_TESTS_LEGACY_TEST_SUPPORT_H
#define QD_TESTS_LEGACY_TEST_SUPPORT_H

#include "qd_charset.h"

#include <string>
#include <vector>

namespace legacy_test {

using Bytes = std::string;
using Units = std::u16string;

// The table files that the build generated.
const char* TableDir();

// Every table, loaded once for the whole test program.
struct Tables {
  unsigned short* jis_dec;
  unsigned char* jis_enc;
  unsigned short* gb_dec;
  unsigned char* gb_enc;
  unsigned short* big5_dec;
  unsigned char* big5_enc;
  unsigned short* ks_dec;
  QD_KSX1001EncoderTables* ks_enc;
  unsigned short* gb18030_dec;
};
const Tables& GetTables();

struct Decoded {
  Units units;
  int consumed;
};
// Calls a decoder with exactly the room it asks for.
Decoded Decode(QD_CharToUTF16Transcoder f, const void* table, const Bytes& in);
// Calls an encoder; `per_unit` and `extra` give the room it asks for.
Bytes Encode(QD_UTF16ToCharTranscoder f, const void* table, const Units& in, int per_unit,
             int extra = 0);
struct Converted {
  Bytes bytes;
  int consumed;
};
Converted Convert(QD_CharToCharTranscoder f, const Bytes& in, int per_byte, int extra = 0);

// glibc's iconv in this process. Convert returns false when iconv rejects
// the input (invalid, incomplete or unmappable).
class Iconv {
 public:
  Iconv(const char* to, const char* from);
  ~Iconv();
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const;
  bool Convert(const Bytes& in, Bytes* out);

 private:
  void* cd_;
};

// Bytes of UTF-16LE text and back.
Bytes ToUtf16Le(const Units& u);
Units FromUtf16Le(const Bytes& b);

// Readable dumps for failure messages.
std::string Hex(const Bytes& b);
std::string Hex(const Units& u);

} // namespace legacy_test

#endif
