/*
 * Gives the legacy charset tests their loaded tables and thin wrappers that run a transcoder on
 * strings. A table that fails to load ends the program, so the tests start from a complete set.
 * Each wrapper sizes the output buffer from the input length, calls the function through its
 * pointer and checks the returned count before cutting the result to it. The iconv class converts
 * the same texts with the system's converter, and the remaining functions turn units into bytes
 * and back or into printable hex.
 */
#include "legacy/legacy_test_support.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace legacy_test {

// The build passes the directory of the generated tables to whatever links
// the library's static twin.
const char* TableDir() { return QD_CHARSET_TABLE_DIR; }

namespace {

// T appears only in the result, so each call names it, while Loader is deduced from the argument.
template <typename T, typename Loader>
T* LoadOrDie(Loader load) {
  T* t = nullptr;
  int rc = load(TableDir(), &t);
  if (rc != QD_CHARSET_LOAD_OK) {
    std::fprintf(stderr, "cannot load the charset tables from %s (code %d)\n", TableDir(), rc);
    std::abort();
  }
  return t;
}

} // namespace

// The entries must follow the field order of Tables: several fields share a type, so the compiler
// would accept two swapped loaders.
const Tables& GetTables() {
  // Loaded once and kept for the life of the test program.
  static const Tables tables = {
      LoadOrDie<unsigned short>(QD_LoadJISX0208_UTF16),
      LoadOrDie<unsigned char>(QD_LoadUTF16_JISX0208),
      LoadOrDie<unsigned short>(QD_LoadGB2312_UTF16),
      LoadOrDie<unsigned char>(QD_LoadUTF16_GB2312),
      LoadOrDie<unsigned short>(QD_LoadBIG5_UTF16),
      LoadOrDie<unsigned char>(QD_LoadUTF16_BIG5),
      LoadOrDie<unsigned short>(QD_LoadKSX1001_UTF16),
      LoadOrDie<QD_KSX1001EncoderTables>(QD_LoadUTF16_KSX1001),
      LoadOrDie<unsigned short>(QD_LoadGB18030_UTF16),
  };
  return tables;
}

Decoded Decode(QD_CharToUTF16Transcoder f, const void* table, const Bytes& in) {
  // Exactly one unit per input byte, so that the sanitizer sees overruns.
  std::vector<unsigned short> out(in.size());
  // Starts at -1, which no real count equals, so a decoder that leaves it unset shows up in the
  // result.
  int consumed = -1;
  int n = f(table, reinterpret_cast<const unsigned char*>(in.data()), int(in.size()), out.data(),
            &consumed);
  EXPECT_GE(n, 0);
  EXPECT_LE(size_t(n), in.size());
  return {Units(out.begin(), out.begin() + n), consumed};
}

// The buffer has no slack beyond the stated need: 10 units at 5 bytes each with 3 extra give 53
// bytes.
Bytes Encode(QD_UTF16ToCharTranscoder f, const void* table, const Units& in, int per_unit,
             int extra) {
  std::vector<unsigned char> out(in.size() * per_unit + extra);
  int n = f(table, reinterpret_cast<const unsigned short*>(in.data()), int(in.size()), out.data());
  EXPECT_GE(n, 0);
  EXPECT_LE(size_t(n), out.size());
  return Bytes(out.begin(), out.begin() + n);
}

Converted Convert(QD_CharToCharTranscoder f, const Bytes& in, int per_byte, int extra) {
  std::vector<unsigned char> out(in.size() * per_byte + extra);
  int consumed = -1;
  int n = f(nullptr, reinterpret_cast<const unsigned char*>(in.data()), int(in.size()), out.data(),
            &consumed);
  EXPECT_GE(n, 0);
  EXPECT_LE(size_t(n), out.size());
  return {Bytes(out.begin(), out.begin() + n), consumed};
}

Iconv::Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
Iconv::~Iconv() {
  if (ok()) iconv_close(static_cast<iconv_t>(cd_));
}
// iconv_open reports failure as the pointer value -1, not null; the destructor must not close such
// a handle.
bool Iconv::ok() const { return cd_ != reinterpret_cast<void*>(-1); }

bool Iconv::Convert(const Bytes& in, Bytes* out) {
  iconv_t cd = static_cast<iconv_t>(cd_);
  iconv(cd, nullptr, nullptr, nullptr, nullptr); // initial state
  char buf[64];
  out->clear();
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  while (true) {
    char* dst = buf;
    size_t dst_left = sizeof buf;
    size_t rc = src_left ? iconv(cd, &src, &src_left, &dst, &dst_left)
                         : iconv(cd, nullptr, nullptr, &dst, &dst_left); // flush the state
    out->append(buf, size_t(dst - buf));
    if (rc == size_t(-1)) {
      // E2BIG only means that the 64 bytes are full; they are already appended, so the loop goes
      // on with an empty buffer.
      if (errno == E2BIG) continue;
      return false;
    }
    // Output in this round means another is needed: with the input used up, rounds flush until one
    // writes nothing.
    if (src_left == 0 && dst == buf) return true;
  }
}

Bytes ToUtf16Le(const Units& u) {
  Bytes b;
  for (char16_t c : u) {
    b += char(c & 0xFF);
    b += char(c >> 8);
  }
  return b;
}

Units FromUtf16Le(const Bytes& b) {
  Units u;
  // Testing i + 1 leaves out an odd last byte, so 3 bytes give one unit, and empty input gives
  // none.
  for (size_t i = 0; i + 1 < b.size(); i += 2)
    u += char16_t((unsigned char)b[i] | ((unsigned char)b[i + 1] << 8));
  return u;
}

std::string Hex(const Bytes& b) {
  std::string s;
  char t[4];
  // Unsigned, so that a byte such as 0xFF prints as FF and is not sign-extended.
  for (unsigned char c : b) {
    std::snprintf(t, sizeof t, "%02X", c);
    if (!s.empty()) s += ' ';
    s += t;
  }
  return s.empty() ? "(none)" : s;
}

std::string Hex(const Units& u) {
  std::string s;
  char t[8];
  for (char16_t c : u) {
    std::snprintf(t, sizeof t, "U+%04X", unsigned(c));
    if (!s.empty()) s += ' ';
    s += t;
  }
  return s.empty() ? "(none)" : s;
}

} // namespace legacy_test
