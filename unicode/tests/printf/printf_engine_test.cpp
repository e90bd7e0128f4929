// The wide printf engine against glibc's swprintf for the numeric
// directives, and its own rules for strings, characters, %n and the rest.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "char_sink.h"
#include "printf_engine.h"
#include "qd_wide_printf.h"

namespace {

std::u16string u16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }
std::u32string u32(const std::string& ascii) { return std::u32string(ascii.begin(), ascii.end()); }
const unsigned short* p16(const std::u16string& s) {
  return reinterpret_cast<const unsigned short*>(s.c_str());
}
const unsigned int* p32(const std::u32string& s) {
  return reinterpret_cast<const unsigned int*>(s.c_str());
}

const int kRoom = 8192;

// Formats with glibc (wchar_t is 32-bit here) and with both widths of the
// engine (only the 32-bit one when the arguments hold wchar_t strings), and
// compares the counts and the texts.
template <bool kBothWidths = true, class... A>
void ExpectLikeGlibc(const std::string& format, A... args) {
  std::wstring wide(format.begin(), format.end());
  std::vector<wchar_t> expected(kRoom);
  int n = std::swprintf(expected.data(), kRoom, wide.c_str(), args...);
  ASSERT_GE(n, 0) << format;
  std::wstring reference(expected.data(), static_cast<std::size_t>(n));

  std::u16string f16 = u16(format);
  std::vector<unsigned short> out16(kRoom);
  int n16 = qd_swprintf_16(out16.data(), kRoom, p16(f16), args...);
  std::u32string f32 = u32(format);
  std::vector<unsigned int> out32(kRoom);
  int n32 = qd_swprintf_32(out32.data(), kRoom, p32(f32), args...);

  EXPECT_EQ(n32, n) << format;
  ASSERT_GE(n32, 0);
  EXPECT_EQ(std::wstring(out32.begin(), out32.begin() + n32), reference) << format;
  if (kBothWidths) {
    EXPECT_EQ(n16, n) << format;
    ASSERT_GE(n16, 0);
    EXPECT_EQ(std::wstring(out16.begin(), out16.begin() + n16), reference) << format;
  }
}

template <class... A>
std::u16string Print16(const std::u16string& format, A... args) {
  StringChar16Sink sink;
  int n = sink.printf(p16(format), args...);
  EXPECT_EQ(static_cast<unsigned long>(n), sink.size());
  return std::u16string(reinterpret_cast<const char16_t*>(sink.data()), sink.size());
}

template <class... A>
std::u32string Print32(const std::u32string& format, A... args) {
  StringChar32Sink sink;
  int n = sink.printf(p32(format), args...);
  EXPECT_EQ(static_cast<unsigned long>(n), sink.size());
  return std::u32string(reinterpret_cast<const char32_t*>(sink.data()), sink.size());
}

} // namespace

TEST(PrintfEngine, IntegersLikeGlibc) {
  ExpectLikeGlibc("%d|%i|%d", 42, -7, INT_MIN);
  ExpectLikeGlibc("[%5d][%-5d][%05d][%+d][% d][%+ d][% +d]", 42, 42, -42, 3, 3, 4, 5);
  ExpectLikeGlibc("[%-05d][%0-5d]", 9, 9);
  ExpectLikeGlibc("%x %X %#x %#X %o %#o %u", 255, 255, 255, 0, 8, 8, 4000000000u);
  ExpectLikeGlibc("%.3d|%.0d|%8.3x|%-#10o", 5, 0, 0xabc, 64);
  ExpectLikeGlibc("%hd %hu %hhd %hhu %hx", 70000, 70000, 300, 511, 0x12345);
  ExpectLikeGlibc("%ld %lu %lx", LONG_MIN, ULONG_MAX, 0xdeadbeefL);
  ExpectLikeGlibc("%lld %llu %llx %d", LLONG_MIN, ULLONG_MAX, 0x123456789abcdefLL, 11);
  ExpectLikeGlibc("%zu %zd %jd %ju %td %tx", static_cast<std::size_t>(SIZE_MAX),
                  static_cast<std::ptrdiff_t>(-5), INTMAX_MIN, UINTMAX_MAX,
                  static_cast<std::ptrdiff_t>(-12345), static_cast<std::ptrdiff_t>(255));
  ExpectLikeGlibc("%*d|%-*d|%*d|%.*d|%*.*d", 6, 1, 6, 2, -6, 3, 4, 7, 8, 3, 9);
  ExpectLikeGlibc("%p %p", static_cast<void*>(nullptr), reinterpret_cast<void*>(0x1234abcd));
  ExpectLikeGlibc("100%% %5%|%-5%|%d", 8);
}

TEST(PrintfEngine, FloatingPointLikeGlibc) {
  ExpectLikeGlibc("%f %e %E %g %G", 3.14159, 31415.9, 0.000314159, 1e-10, 1e20);
  ExpectLikeGlibc("%5.2f|%-10.3e|%+.0f|%#.0f|%#g|%010.4f", 3.14159, 2.5, 2.5, 3.0, 1.0, -3.25);
  ExpectLikeGlibc("%F %F %F %f", INFINITY, -NAN, 1.5, -INFINITY);
  ExpectLikeGlibc("%a %A %.2a %20a %d", 1.0, -0.1, 3.0, 1e-300, 77);
  ExpectLikeGlibc("%Lf %Le %Lg %La %d", 1.25L, 12345.678L, LDBL_MAX, 0.5L, 5);
  ExpectLikeGlibc("%lf %lg %*.*f %.*e", 2.5, 0.125, 12, 3, 2.0 / 3, 2, 1e100);
  ExpectLikeGlibc("%g %g %g", DBL_MIN, DBL_MAX, 0.0001);
}

// The directives the C library gets from the engine were once formatted
// into a fixed 1,024-byte buffer; a wide or long result must come out whole.
TEST(PrintfEngine, LongResultsAreComplete) {
  ExpectLikeGlibc("%2000d|%-1500x|", 42, 255);
  ExpectLikeGlibc("%.1200f", 1e300);
  ExpectLikeGlibc("%05000.2f", -1.5);
  ExpectLikeGlibc("%*d", 3000, 1);
}

// Arguments are taken by the types the length and the letter call for, so
// the directives after them read the right values.
TEST(PrintfEngine, EveryDirectiveTakesItsOwnArguments) {
  EXPECT_EQ(Print16(u"%lld|%d", 1LL << 40, 7), u"1099511627776|7");
  EXPECT_EQ(Print16(u"%F|%d", 2.5, 8), u"2.500000|8");
  EXPECT_EQ(Print16(u"%a|%d", 1.0, 9), u"0x1p+0|9");
  EXPECT_EQ(Print32(U"%A|%s", 1.0, U"ok"), U"0X1P+0|ok");
  EXPECT_EQ(Print16(u"%hhd|%zu|%jd|%td|%c", 257, static_cast<std::size_t>(3),
                    static_cast<std::intmax_t>(-4), static_cast<std::ptrdiff_t>(5), 'z'),
            u"1|3|-4|5|z");
  EXPECT_EQ(Print16(u"%Lg|%d", 0.5L, 10), u"0.5|10");
}

TEST(PrintfEngine, StringsAndCharacters) {
  const unsigned short ab[] = {'a', 'b', 0};
  const unsigned short abc[] = {'a', 'b', 'c', 0};
  const unsigned short abcd[] = {'a', 'b', 'c', 'd', 0};
  EXPECT_EQ(Print16(u"%5s|%-5s|%05s", ab, ab, ab), u"   ab|ab   |ab");
  EXPECT_EQ(Print16(u"%.2s|%.0s|%.5s", abc, abc, ab), u"ab||ab");
  EXPECT_EQ(Print16(u"%*.*s", 6, 2, abcd), u"    ab");
  EXPECT_EQ(Print16(u"%*c%d", 3, 'x', 4), u"  x4");
  EXPECT_EQ(Print16(u"%*s|%*c|", -4, ab, -3, 'y'), u"ab|y|"); // a negative star width does not pad
  EXPECT_EQ(Print16(u"%ls|%hs", ab, ab), u"ab|ab");           // strings are of the engine's width
  EXPECT_EQ(Print16(u"%c", 0x1F600), std::u16string(1, u'\xF600'));
  EXPECT_EQ(Print32(U"%c", 0x1F600), U"\U0001F600");
  EXPECT_EQ(Print16(u"[%s]", static_cast<const unsigned short*>(nullptr)), u"[(null)]");

  // glibc's %ls over wchar_t is the 32-bit engine's %s.
  const wchar_t text[] = L"wide text";
  ExpectLikeGlibc<false>("[%ls][%12ls][%-12ls][%.4ls]", text, text, text, text);
  ExpectLikeGlibc("[%c][%3c][%-3c]", 'a', 'b', 'c');
}

TEST(PrintfEngine, DroppedDirectivesTakeNoArgument) {
  EXPECT_EQ(Print16(u"a%Sb%Cc%kd%d", 5), u"abcd5");
  // Units are never cut to their low byte: U+0164 is no 'd', U+016E no 'n'.
  const std::u16string tricky = {u'%', u'\x0164', u'%', u'\x016E', u'%', u'd'};
  int stored = -1;
  EXPECT_EQ(Print16(tricky, 6, &stored), u"6");
  EXPECT_EQ(stored, -1);
  // A format that ends inside a directive.
  EXPECT_EQ(Print16(u"abc%"), u"abc");
  EXPECT_EQ(Print16(u"abc%-5"), u"abc");
  EXPECT_EQ(Print16(u"abc%.*", 3), u"abc");
}

TEST(PrintfEngine, CountStores) {
  int n = -1;
  short h = -1;
  long long ll = -1;
  EXPECT_EQ(Print16(u"abc%n%d%hn|%lln", &n, 42, &h, &ll), u"abc42|");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(h, 5);
  EXPECT_EQ(ll, 6);
  EXPECT_EQ(Print32(U"xy%n!", static_cast<int*>(nullptr)), U"xy!");
}

TEST(PrintfEngine, FieldsTooLargeForAnInt) {
  StringChar16Sink sink;
  std::u16string format = u"%2147483648d";
  EXPECT_EQ(sink.printf(p16(format), 1), -1);
  format = u"%.99999999999f";
  EXPECT_EQ(sink.printf(p16(format), 1.0), -1);
}

TEST(PrintfEngine, BufferFormsCutAndTerminate) {
  unsigned short buffer[4] = {9, 9, 9, 9};
  std::u16string f = u"abc";
  EXPECT_EQ(qd_swprintf_16(buffer, 4, p16(f)), 3);
  EXPECT_EQ(std::vector<unsigned short>(buffer, buffer + 4),
            (std::vector<unsigned short>{'a', 'b', 'c', 0}));
  f = u"%d";
  // Cut text: the count of the whole text, the last unit the terminator.
  EXPECT_EQ(qd_swprintf_16(buffer, 4, p16(f), 123456), 6);
  EXPECT_EQ(std::vector<unsigned short>(buffer, buffer + 4),
            (std::vector<unsigned short>{'1', '2', '3', 0}));
  unsigned int wide[3] = {9, 9, 9};
  std::u32string f32 = U"%s!";
  std::u32string word = U"word";
  EXPECT_EQ(
      qd_swprintf_32(wide, 3, reinterpret_cast<const unsigned int*>(f32.c_str()), word.c_str()), 5);
  EXPECT_EQ(std::vector<unsigned int>(wide, wide + 3), (std::vector<unsigned int>{'w', 'o', 0}));
  EXPECT_EQ(qd_swprintf_16(buffer, 0, p16(f), 7), 1); // no room: nothing written
  EXPECT_EQ(buffer[0], '1');

  // The padding helper writes in blocks and nothing for a count below 1.
  StringChar32Sink sink;
  qd_PadForPrintf(sink, 130, 'x');
  qd_PadForPrintf(sink, 0, 'y');
  qd_PadForPrintf(sink, -3, 'y');
  EXPECT_EQ(sink.size(), 130u);
}
