// qd_regcomp on arbitrary patterns in all three syntaxes and with every
// option: each pattern compiles or fails with one of the listed codes, and
// its error text and release work either way. (The executor has not landed
// yet; once it has, compiled programs are run on a short text here too.)
//
// Input: one byte and a second byte of compile flags, then the pattern as
// 16-bit units.
#include <cstring>
#include <vector>

#include "fuzz_input.h"
#include "qd_regex.h"

namespace {

const int kSyntaxes[] = {0, REG_EXTENDED, REG_ARE, REG_ARE | REG_LITERAL};

int FlagsOf(uint8_t a, uint8_t b) {
  int flags = kSyntaxes[a & 3];
  if (a & 0x04) flags |= REG_ICASE;
  if (a & 0x08) flags |= REG_FREEFORM;
  if (a & 0x10) flags |= REG_NLEXCLUDE;
  if (a & 0x20) flags |= REG_NLANCHOR;
  if (a & 0x40) flags |= REG_NOSUB;
  if (a & 0x80) flags |= REG_STARTONLY;
  if (b & 0x01) flags |= REG_NOCAPTURE;
  if (b & 0x02) flags |= REG_WANTDETAILS;
  if (b & 0x04) flags |= REG_LITERAL;
  return flags;
}

bool KnownCode(int code) {
  return code == REG_OKAY || (code >= REG_BADPAT && code <= REG_BADOPT && code != 14);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const uint8_t a = in.Byte();
  const uint8_t b = in.Byte();
  const int flags = FlagsOf(a, b);
  const std::vector<unsigned short> pattern = in.RestUnits();

  regex_t re;
  std::memset(&re, 0, sizeof re);
  const int code = qd_regcomp(&re, pattern.data(), pattern.size(), flags);
  QD_FUZZ_CHECK(KnownCode(code));
  if (code == REG_OKAY) {
    QD_FUZZ_CHECK(re.re_sig == 0xFED7 && re.re_prog != nullptr);
    QD_FUZZ_CHECK(re.re_nsub <= pattern.size());
  } else {
    QD_FUZZ_CHECK(re.re_prog == nullptr);
  }
  char text[128];
  const size_t needed = qd_regerror(code, &re, text, sizeof text);
  QD_FUZZ_CHECK(needed >= 1 && std::strlen(text) < sizeof text);
  qd_regfree(&re);
  qd_regfree(&re);  // harmless on an empty record
  return 0;
}
