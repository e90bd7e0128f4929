// Wide stdio on FILE streams: the bytes written on this little-endian
// machine, push-back, lines, orientation, the stream records and the
// formatted forms over files.
#include "qd_wide_stdio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_dir.h"

namespace {

// Flushes and rewinds before reading, since a stream may not switch from output to input without
// that. The result may contain zero bytes, and the stream is left at its end, so callers rewind
// before they read again.
std::string bytes_of(FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string out;
  int c;
  while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<char>(c));
  return out;
}

class WideStdio : public ::testing::Test {
 protected:
  // Uses the same path each time, so a later Open in a test sees the file left by the earlier one,
  // unless the mode truncates it.
  FILE* Open(const char* mode) { return qd_fopen((dir_.path() + "/f").c_str(), mode); }
  qdtest::TempDir dir_;
};

TEST_F(WideStdio, UnitsInTheMachinesByteOrder) {
  FILE* f = Open("w+b");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(qd_fputwc_16(0x00E9, f), 0x00E9);
  EXPECT_EQ(qd_fputwc_16(0x1F600, f), 0xF600); // cut to 16 bits
  EXPECT_EQ(qd_putwc_32(0x1F600, f), 0x1F600);
  const unsigned short text[] = {'a', 0x4E2D, 0};
  // The result counts the units written; the terminating zero is neither written nor counted.
  EXPECT_EQ(qd_fputws_16(text, f), 2);
  const unsigned int empty[] = {0};
  EXPECT_EQ(qd_fputws_32(empty, f), 0);
  // The units take 2 + 2 + 4 + 4 = 12 bytes. The length is explicit because of the zero bytes, and
  // the literal is split so that the letter a is not read as part of the hex escape before it.
  EXPECT_EQ(bytes_of(f), std::string("\xE9\x00\x00\xF6\x00\xF6\x01\x00"
                                     "a\x00\x2D\x4E",
                                     12));

  std::rewind(f);
  EXPECT_EQ(qd_fgetwc_16(f), 0x00E9);
  EXPECT_EQ(qd_getwc_16(f), 0xF600);
  EXPECT_EQ(qd_fgetwc_32(f), 0x1F600);
  EXPECT_EQ(qd_fgetwc_16(f), 'a');
  EXPECT_EQ(qd_fgetwc_16(f), 0x4E2D);
  EXPECT_EQ(qd_fgetwc_16(f), -1);
  EXPECT_EQ(qd_fclose(f), 0);
}

TEST_F(WideStdio, PushBackAndLines) {
  FILE* f = Open("w+b");
  ASSERT_NE(f, nullptr);
  const unsigned short text[] = {'a', 'b', '\n', 'c', 0};
  qd_fputws_16(text, f);
  std::rewind(f);
  EXPECT_EQ(qd_ungetwc_16(-1, f), -1);
  EXPECT_EQ(qd_ungetwc_16(0x41, f), 0x41);
  EXPECT_EQ(qd_ungetwc_16(0x42, f), -1); // one unit of push-back
  qd_fputwc_16('z', f);                  // writes leave the push-back
  // The C library's rewind does not know about the push-back, so 0x41 still comes first. The z has
  // replaced the a at the start of the file, which leaves "zb", a newline and "c".
  std::rewind(f);
  EXPECT_EQ(qd_fgetwc_16(f), 0x41);
  unsigned short line[8] = {9, 9};
  // A size of 1 has room for the terminator alone: the call succeeds with an empty line and
  // consumes nothing.
  ASSERT_EQ(qd_fgetws_16(line, 1, f), line);
  EXPECT_EQ(line[0], 0);
  // Reading stops after the newline and keeps it; the next call ends at the end of the file
  // instead.
  ASSERT_EQ(qd_fgetws_16(line, 8, f), line);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(line)), u"zb\n");
  ASSERT_EQ(qd_fgetws_16(line, 8, f), line);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(line)), u"c");
  EXPECT_EQ(qd_fgetws_16(line, 8, f), nullptr); // the end, nothing read
  // A push-back after the end clears the end indicator.
  EXPECT_TRUE(std::feof(f));
  EXPECT_EQ(qd_ungetwc_16('q', f), 'q');
  EXPECT_FALSE(std::feof(f));
  ASSERT_EQ(qd_fgetws_16(line, 8, f), line);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(line)), u"q");

  EXPECT_EQ(qd_ungetwc_32(0x1F600, f), 0x1F600);
  EXPECT_EQ(qd_fgetwc_32(f), 0x1F600);
  qd_fclose(f);
}

TEST_F(WideStdio, OrientationAndRecords) {
  FILE* f = Open("w+b");
  ASSERT_NE(f, nullptr);
  // Mode 0 asks without setting, so the stream remains unoriented.
  EXPECT_EQ(qd_fwide_16(f, 0), 0);
  EXPECT_EQ(qd_ungetwc_16('x', f), 'x');
  EXPECT_EQ(qd_fwide_16(f, -5), -1); // setting it drops the push-back
  // The orientation sticks once set: asking for wide afterwards still reports -1.
  EXPECT_EQ(qd_fwide_16(f, 1), -1);
  EXPECT_EQ(WideFileInfo::GetInfo(f).pushBackPending(), false);
  EXPECT_EQ(WideFileInfo::GetInfo(f).orientation(), 2);

  // qd_fclose removes the record: a stream reopened at the address is new.
  qd_ungetwc_16('y', f);
  EXPECT_EQ(qd_fclose(f), 0);
  FILE* g = Open("rb");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(qd_fwide_16(g, 0), 0);
  // Nothing was written to the file, so -1 shows that the y pushed back earlier is gone.
  EXPECT_EQ(qd_fgetwc_16(g), -1);
  // One closed by the C library keeps its record until qd_fopen meets its
  // address again.
  qd_fwide_16(g, 1);
  qd_ungetwc_16('w', g);
  std::fclose(g);
  FILE* h = Open("rb");
  ASSERT_NE(h, nullptr);
  // The C library need not hand out the same address again, so the orientation check depends on it
  // doing so.
  if (h == g) {
    EXPECT_EQ(qd_fwide_16(h, 0), 0);
  }
  EXPECT_EQ(qd_fgetwc_16(h), -1);
  qd_fclose(h);
}

TEST_F(WideStdio, FormattedFiles) {
  FILE* f = Open("w+b");
  ASSERT_NE(f, nullptr);
  std::u16string format = u"%d-%s|";
  std::u16string word = u"\u00E9t\u00E9";
  // "42-", the three-letter word and "|" make 7 units, or 14 bytes.
  EXPECT_EQ(
      qd_fwprintf(f, reinterpret_cast<const unsigned short*>(format.c_str()), 42, word.c_str()), 7);
  std::u32string f32 = U"%x %ls\n";
  std::u32string w32 = U"\U0001F600";
  // "ff", a blank, one code point and the newline make 5 units of 4 bytes, so the emoji starts at
  // byte 14 + 3 * 4 = 26.
  EXPECT_EQ(
      qd_fwprintf_32(f, reinterpret_cast<const unsigned int*>(f32.c_str()), 255u, w32.c_str()), 5);
  std::string bytes = bytes_of(f);
  ASSERT_EQ(bytes.size(), 14u + 20u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("4\0"
                                            "2\0",
                                            4));
  EXPECT_EQ(bytes.substr(14, 4), std::string("f\0\0\0", 4));
  EXPECT_EQ(bytes.substr(26, 4), std::string("\x00\xF6\x01\x00", 4));

  std::rewind(f);
  int number = 0;
  unsigned short text[8] = {};
  std::u16string scan = u"%d-%[^|]|";
  // The closing | in the format consumes the bar, leaving the stream at byte 14, where the 32-bit
  // text begins.
  EXPECT_EQ(qd_fwscanf(f, reinterpret_cast<const unsigned short*>(scan.c_str()), &number, text), 2);
  EXPECT_EQ(number, 42);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(text)), word);
  unsigned int hex = 0;
  unsigned int rest[4] = {};
  int n = 0;
  std::u32string scan32 = U"%x %s%n";
  EXPECT_EQ(qd_fwscanf_32(f, reinterpret_cast<const unsigned int*>(scan32.c_str()), &hex, rest, &n),
            2);
  EXPECT_EQ(hex, 255u);
  EXPECT_EQ(rest[0], 0x1F600u);
  // %n stores the units consumed, 2 + 1 + 1 = 4, and does not add to the returned count of 2.
  EXPECT_EQ(n, 4);
  // The unit that ended %s is pushed back for the next read.
  EXPECT_EQ(qd_fgetwc_32(f), '\n');
  EXPECT_EQ(qd_fgetwc_32(f), -1);
  EXPECT_EQ(qd_fwprintf(nullptr, reinterpret_cast<const unsigned short*>(format.c_str())), -1);
  qd_fclose(f);
}

} // namespace
