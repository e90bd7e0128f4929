// The scanf engine against glibc's swscanf (wchar_t is 32-bit here) for the
// numeric directives, %c, %s, %[ and %n (with l: wide text in glibc, the
// unit width in the engine), run at both unit widths; the cases
// where the engine's rules differ from glibc are listed with the rule that
// makes them differ, and checked to differ. Then the engine's own cases,
// the standard floating letters and unknown letters, the stdio sources and
// the case-blind name comparison.
#include "scanf_engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "char_source.h"
#include "qd_strings.h"
#include "qd_wide_stdio.h"
#include "qd_wide_string.h"
#include "same_ignoring_case.h"
#include "stdio_sources.h"

namespace {

// One destination of any kind a directive can store.
union Slot {
  int i;
  short h;
  long l;
  float f;
  double d;
  long double ld;
  void* p;
  unsigned int text32[32];
  unsigned short text16[32];
  wchar_t wide[32];
};

struct Scan {
  int result;
  Slot slots[4];
  long consumed; // the trailing %ln, when reached
};

void clear(Scan& scan) { std::memset(&scan, 0xA5, sizeof scan); }

// Calls scan with one pointer per stored kind, then the trailing count's.
template <class F>
int call_with(F scan, Scan& s, const char* kinds) {
  switch (std::strlen(kinds)) {
  case 0: return scan(&s.consumed);
  case 1: return scan(&s.slots[0], &s.consumed);
  case 2: return scan(&s.slots[0], &s.slots[1], &s.consumed);
  case 3: return scan(&s.slots[0], &s.slots[1], &s.slots[2], &s.consumed);
  default: return scan(&s.slots[0], &s.slots[1], &s.slots[2], &s.slots[3], &s.consumed);
  }
}

std::u32string format_of(const char* format) {
  std::string f = std::string(format) + "%ln";
  return std::u32string(f.begin(), f.end());
}

Scan glibc_scan(const char* format, const char* input, const char* kinds) {
  Scan scan;
  clear(scan);
  std::string f = std::string(format) + "%ln";
  std::wstring wf(f.begin(), f.end()), wi(input, input + std::strlen(input));
  scan.result =
      call_with([&](auto... p) { return std::swscanf(wi.c_str(), wf.c_str(), p...); }, scan, kinds);
  return scan;
}

int engine16(const unsigned short* text, const unsigned short* format, ...) {
  va_list args;
  va_start(args, format);
  ScanfEngine engine;
  ScanfEngine::StringReader reader(text);
  int result = engine(reader, format, args);
  va_end(args);
  return result;
}

Scan our_scan32(const char* format, const char* input, const char* kinds) {
  Scan scan;
  clear(scan);
  std::u32string f = format_of(format);
  std::u32string in(input, input + std::strlen(input));
  scan.result = call_with(
      [&](auto... p) {
        return qd_swscanf_32(reinterpret_cast<const unsigned int*>(in.c_str()),
                             reinterpret_cast<const unsigned int*>(f.c_str()), p...);
      },
      scan, kinds);
  return scan;
}

Scan our_scan16(const char* format, const char* input, const char* kinds) {
  Scan scan;
  clear(scan);
  std::u32string f32 = format_of(format);
  std::u16string f(f32.begin(), f32.end());
  std::u16string in(input, input + std::strlen(input));
  scan.result = call_with(
      [&](auto... p) {
        return engine16(reinterpret_cast<const unsigned short*>(in.c_str()),
                        reinterpret_cast<const unsigned short*>(f.c_str()), p...);
      },
      scan, kinds);
  return scan;
}

// Compares what the directives stored, slot by slot as the kinds say:
// i int, h short, l long, f float, d double, L long double, p pointer, t
// text of 32-bit units (w: 16-bit units in b), and the trailing count.
std::string differences(const Scan& a, const Scan& b, const char* kinds, bool b16 = false) {
  std::string out;
  if (a.result != b.result)
    out += " result " + std::to_string(a.result) + " vs " + std::to_string(b.result);
  if (a.consumed != b.consumed)
    out += " consumed " + std::to_string(a.consumed) + " vs " + std::to_string(b.consumed);
  for (int k = 0; kinds[k] != 0; ++k) {
    const Slot& x = a.slots[k];
    const Slot& y = b.slots[k];
    bool same = true;
    switch (kinds[k]) {
    case 'i': same = x.i == y.i; break;
    case 'h': same = x.h == y.h; break;
    case 'l': same = x.l == y.l; break;
    case 'p': same = x.p == y.p; break;
    case 'f': same = std::memcmp(&x.f, &y.f, sizeof x.f) == 0; break;
    case 'd': same = std::memcmp(&x.d, &y.d, sizeof x.d) == 0; break;
    case 'L': same = std::memcmp(&x.ld, &y.ld, 10) == 0; break;
    case 't':
      for (int u = 0; u < 32 && same; ++u) {
        unsigned int ours = b16 ? y.text16[u] : y.text32[u];
        // 16-bit slots keep the fill pattern behind what was stored
        if (b16 && y.text16[u] == 0xA5A5 && x.text32[u] == 0xA5A5A5A5) break;
        same = x.text32[u] == ours;
      }
      break;
    }
    if (!same) out += std::string(" slot ") + std::to_string(k) + " (" + kinds[k] + ")";
  }
  return out;
}

struct Row {
  const char* format;
  const char* input;
  const char* kinds;
  // Null when the engine must agree with glibc; else why it differs.
  const char* differs;
};

const Row kGlibcRows[] = {
    {"%d%d", "12 34", "ii", nullptr},
    {"%d%d", "12 abc", "ii", nullptr},
    {"x%d", "y5", "i", nullptr},
    {"%d x %d", "1   x\t2", "ii", nullptr},
    {"%ld%d", "123456789012 7", "li", nullptr},
    {"%hd%hu", "70000 65535", "hh", nullptr},
    {"%3d%d", "12345", "ii", nullptr},
    {"%2d%2d%d", "-1234", "iii", nullptr},
    {"%u", "4000000000", "i", nullptr},
    {"%x", "0x1f", "i", nullptr},
    {"%x", "0123", "i", nullptr},
    {"%X%x", "ABCdef 0Xa", "ii", nullptr},
    {"%lx", "ffffffffffff", "l", nullptr},
    {"%5x%d", "0x1234567", "ii", nullptr},
    {"%i", "017", "i", nullptr},
    {"%i", "0x1A", "i", nullptr},
    {"%i%i", "-0x1F +12", "ii", nullptr},
    {"%o%o", "0777 -17", "ii", nullptr},
    {"%o", "789", "i", nullptr},
    {"%p", "0x7f", "p", nullptr},
    {"%f", "1.5", "f", nullptr},
    {"%lf", "-2.25e3", "d", nullptr},
    {"%Lf", "0.1", "L", nullptr},
    {"%e%g", ".5 1e10", "ff", nullptr},
    {"%lf", "1.e-3x", "d", nullptr},
    {"%3f%f", "1.2345", "ff", nullptr},
    {"%E %G %F", "1.5 2.5e1 3.5", "fff", nullptr},
    {"%a %lA", "4.5 5.5", "fd", nullptr},
    {"%lf%d", "1.5 2", "di", nullptr},
    {"%l[abc]", "abcd", "t", nullptr},
    {"%l[^,],%ls", "x,y z", "tt", nullptr},
    {"%l[]a]", "]a]b", "t", nullptr},
    {"%l[^]a]", "xy]a", "t", nullptr},
    {"%l[-a]%ls", "a-b", "tt", nullptr},
    {"%2l[abc]%ls", "abcd", "tt", nullptr},
    {"%3lc%n", "abcdef", "ti", nullptr},
    {"%lc%lc", " x", "tt", nullptr},
    {"%ls%ls", "  one two ", "tt", nullptr},
    {"%*d%d", "1 2", "i", nullptr},
    {"%d%%%d", "5%6", "ii", nullptr},
    {"%n%d%hn", "  42", "iih", nullptr},
    {"%3ls%ls", "abcdef", "tt", nullptr},
    // Where the engine's rules are not glibc's:
    {"%f", "1.5e+x", "f", "an exponent without digits goes back to the input with its sign"},
    {"%f", "1e", "f", "an exponent letter at the end goes back to the input"},
    {"%f", "12ex", "f", "an exponent letter without digits goes back to the input"},
    {"%i", "09", "i", "%i takes every hexadecimal digit and converts what the base allows"},
    {"%i", "abc", "i", "%i takes the letters a-f, which convert to 0"},
    {"%x", "0xg", "i", "a 0x prefix without a digit fails the field"},
    {"%d", "abc", "i", "a field that fails before any value is stored gives -1"},
    {"%d", "+-5", "i", "a field that fails before any value is stored gives -1"},
    {"%f", ".", "f", "a field that fails before any value is stored gives -1"},
    {"%f", "-.e", "f", "a field that fails before any value is stored gives -1"},
    {"%ls", "", "t", "%s at the end of the input stores an empty string and counts it"},
    {"%l[a]", "b", "t", "a %[ set whose first unit does not match stores an empty string"},
};

TEST(ScanfEngine, AgreesWithGlibcSwscanf) {
  for (const Row& row : kGlibcRows) {
    SCOPED_TRACE(std::string(row.format) + " on \"" + row.input + "\"");
    Scan theirs = glibc_scan(row.format, row.input, row.kinds);
    Scan ours = our_scan32(row.format, row.input, row.kinds);
    Scan ours16 = our_scan16(row.format, row.input, row.kinds);
    std::string diff = differences(theirs, ours, row.kinds);
    if (row.differs == nullptr)
      EXPECT_EQ(diff, "");
    else
      EXPECT_NE(diff, "") << "expected to differ: " << row.differs;
    // Both widths run the same rules.
    EXPECT_EQ(differences(ours, ours16, row.kinds, true), "");
  }
}

// The engine's own rules, where glibc is no guide.
TEST(ScanfEngine, OwnRules) {
  struct Case {
    const char* format;
    const char* input;
    int result;
    long consumed; // -1: the trailing count is not reached
  } cases[] = {
      {"%f", "1.5e+x", 1, 3}, // "e+x" is left
      {"%f", "1e", 1, 1},       {"%i", "09", 1, 2},
      {"%i", "abc", 1, 3},      {"%x", "0xg", -1, -1},
      {"%d", "abc", -1, -1},    {"%d%d", "1 abc", 1, -1},
      {"%s", "", 1, 0},         {"%[a]", "b", 1, 0},
      {"%[abc", "abc", -1, -1},                       // no closing bracket
      {"%3c", "ab", -1, -1},    {"%y", "12", -1, -1}, // unknown letter
      {"%d%y", "12", 1, -1},    {"%d%", "12", 1, -1}, // the format ends inside a directive
      {"%d%k%d", "1 2", 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " on \"" + c.input + "\"");
    Scan ours = our_scan32(c.format, c.input, "i");
    EXPECT_EQ(ours.result, c.result);
    if (c.consumed >= 0)
      EXPECT_EQ(ours.consumed, c.consumed);
    else
      EXPECT_EQ(ours.consumed, static_cast<long>(0xA5A5A5A5A5A5A5A5UL));
    const char* kind = std::strpbrk(c.format, "sc[") != nullptr ? "t" : "i";
    EXPECT_EQ(differences(ours, our_scan16(c.format, c.input, "i"), kind, true), "");
  }
  // %E takes its argument: the directive after it stores into its own.
  float e = 0;
  int after = 0;
  std::u16string f = u"%E%d", in = u"2.5 7";
  EXPECT_EQ(qd_swscanf(reinterpret_cast<const unsigned short*>(in.c_str()),
                       reinterpret_cast<const unsigned short*>(f.c_str()), &e, &after),
            2);
  EXPECT_EQ(e, 2.5f);
  EXPECT_EQ(after, 7);
  // An unknown letter leaves the following pointer untouched.
  f = u"%Q%d";
  after = -3;
  int other = -4;
  EXPECT_EQ(qd_swscanf(reinterpret_cast<const unsigned short*>(in.c_str()),
                       reinterpret_cast<const unsigned short*>(f.c_str()), &other, &after),
            -1);
  EXPECT_EQ(other, -4);
  EXPECT_EQ(after, -3);
  // Null texts and formats fail cleanly.
  EXPECT_EQ(qd_swscanf(nullptr, reinterpret_cast<const unsigned short*>(f.c_str())), -1);
  EXPECT_EQ(qd_swscanf(reinterpret_cast<const unsigned short*>(in.c_str()), nullptr), -1);
}

TEST(StdioSources, LinesPushBackAndEnd) {
  const unsigned short units[] = {'a', 'b', '\n', 'c', 0xFFFF};
  StringChar16Source source(units, units + 5);
  Stdio16Source in(source);
  unsigned short line[8];
  EXPECT_EQ(in.fgets(line, 1), nullptr);
  ASSERT_EQ(in.fgets(line, 8), line);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(line)), u"ab\n");
  EXPECT_EQ(in.fgetc(), 'c');
  EXPECT_EQ(in.ungetc('\n'), '\n');
  EXPECT_EQ(in.ungetc('x'), -1);
  EXPECT_FALSE(in.feof_());
  ASSERT_EQ(in.fgets(line, 8), line);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(line)), u"\n");
  EXPECT_EQ(in.fgetc(), 0xFFFF);
  EXPECT_TRUE(in.feof_());
  EXPECT_EQ(in.fgetc(), -1);
  EXPECT_EQ(in.gets(line, 8), nullptr);

  StringCharSource bytes(
      "\xFF"
      "\n"
      "ab\ncdef",
      nullptr);
  StdioSource b(bytes);
  EXPECT_EQ(b.fgetc(), 255);
  char text[4];
  ASSERT_EQ(b.gets(text, 4), text); // a line feed alone: an empty line
  EXPECT_STREQ(text, "");
  ASSERT_EQ(b.gets(text, 4), text);
  EXPECT_STREQ(text, "ab");
  ASSERT_EQ(b.gets(text, 4), text); // cut to size - 1
  EXPECT_STREQ(text, "cde");
  EXPECT_EQ(b.gets(text, 0), nullptr);
  EXPECT_EQ(b.gets(text, -2), nullptr);
  ASSERT_EQ(b.gets(text, 4), text);
  EXPECT_STREQ(text, "f");
  EXPECT_EQ(b.gets(text, 4), nullptr);

  const unsigned int wide[] = {0x1F600, '\n'};
  StringChar32Source source32(wide, wide + 2);
  Stdio32Source w(source32);
  unsigned int buffer[4];
  EXPECT_EQ(w.ungetc(0x10FFFF), 0x10FFFF);
  ASSERT_EQ(w.gets(buffer, -1), buffer);
  EXPECT_EQ(buffer[0], 0x10FFFFu);
  EXPECT_EQ(buffer[1], 0x1F600u);
  EXPECT_EQ(buffer[2], 0u);
}

TEST(SameIgnoringCase, NamesAndTransforms) {
  EXPECT_TRUE(SameIgnoringCase("ToKatakanaTransform", "tokatakanatransform"));
  EXPECT_FALSE(SameIgnoringCase("tolower", "tolowe"));
  EXPECT_FALSE(SameIgnoringCase("tolowe", "tolower"));
  EXPECT_TRUE(SameIgnoringCase(qd_string("UTF-8"), qd_string("utf-8")));
  EXPECT_FALSE(SameIgnoringCase(qd_string("UTF-8"), qd_string("utf-16")));
  // The wide runtime's transform names go through the same comparison.
  EXPECT_EQ(qd_wctrans_16("TOUPPER"), qd_wctrans_16("toupper"));
  EXPECT_NE(qd_wctrans_16("TOUPPER"), 0);
}

} // namespace
