// The UTF-16 and UTF-32 readers checked against ICU: every single unit and
// code point, every surrogate pair, every unit before a set of followers,
// random long texts, in strict and lenient mode and with short targets.
//
// The model: ICU's U16_NEXT reads UTF-16 as code points, giving an unpaired
// surrogate as its own value; ICU's U8_APPEND_UNSAFE and U16_APPEND_UNSAFE
// encode. On top of that the converters' own rules: a high surrogate that is
// the last unit stops with sourceExhausted; strict mode stops at any other
// unpaired surrogate with sourceIllegal, lenient mode converts it as its own
// value. u_strToUTF8 and u_strFromUTF32 confirm which texts strict mode
// converts whole.
#include <gtest/gtest.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "qd_ConvertUTF.h"

namespace {

constexpr int kMaxUnits = 64;

struct Char {
  UChar32 cp;
  int start; // first unit
};

// Reads s[0, n) as the converters must: returns the characters converted
// before the stop, the stop position and the result at the stop.
struct Utf16Model {
  Char chars[kMaxUnits + 1];
  int count = 0;
  int stop = 0;
  int tailResult = conversionOK;

  Utf16Model(const unsigned short* s, int n, int flags) {
    int i = 0;
    while (i < n) {
      const int start = i;
      UChar32 c;
      U16_NEXT(s, i, n, c);
      if (U_IS_SURROGATE(c)) {
        if (U16_IS_LEAD(c) && i == n) {
          tailResult = sourceExhausted;
          i = start;
          break;
        }
        if (flags == strictConversion) {
          tailResult = sourceIllegal;
          i = start;
          break;
        }
      }
      chars[count++] = {c, start};
    }
    stop = i;
    chars[count].start = stop;
  }
};

int EncodeUtf8(UChar32 c, uint8_t* out) {
  int n = 0;
  U8_APPEND_UNSAFE(out, n, c); // also encodes surrogate values
  return n;
}

bool CheckUtf16ToUtf8(const unsigned short* s, int n, int capacity, int flags) {
  const Utf16Model m(s, n, flags);
  uint8_t expected[4 * kMaxUnits];
  int bytes = 0, k = 0, result = m.tailResult;
  for (; k < m.count; ++k) {
    uint8_t one[4];
    const int len = EncodeUtf8(m.chars[k].cp, one);
    if (bytes + len > capacity) {
      result = targetExhausted;
      break;
    }
    std::memcpy(expected + bytes, one, len);
    bytes += len;
  }
  uint8_t target[4 * kMaxUnits + 1];
  target[capacity] = 0x5A;
  const unsigned short* src = s;
  unsigned char* t = target;
  const int r = qd_ConvertUTF16toUTF8(&src, s + n, &t, target + capacity, flags);
  const bool ok = r == result && src - s == m.chars[k].start && t - target == bytes &&
                  std::memcmp(target, expected, bytes) == 0 && target[capacity] == 0x5A;
  EXPECT_TRUE(ok) << "UTF-16 to UTF-8, " << n << " units from " << std::hex << s[0] << ", capacity "
                  << std::dec << capacity << ", flags " << flags << ": result " << r << " (want "
                  << result << ")";
  return ok;
}

bool CheckUtf16ToUtf32(const unsigned short* s, int n, int capacity, int flags) {
  const Utf16Model m(s, n, flags);
  const int k = m.count < capacity ? m.count : capacity;
  const int result = m.count > capacity ? targetExhausted : m.tailResult;
  unsigned int target[kMaxUnits + 1];
  target[capacity] = 0x5A5A5A5A;
  const unsigned short* src = s;
  unsigned int* t = target;
  const int r = qd_ConvertUTF16toUTF32(&src, s + n, &t, target + capacity, flags);
  bool ok = r == result && src - s == m.chars[k].start && t - target == k &&
            target[capacity] == 0x5A5A5A5A;
  for (int i = 0; ok && i < k; ++i) ok = target[i] == static_cast<unsigned>(m.chars[i].cp);
  EXPECT_TRUE(ok) << "UTF-16 to UTF-32, " << n << " units from " << std::hex << s[0]
                  << ", capacity " << std::dec << capacity << ", flags " << flags;
  return ok;
}

// u_strToUTF8 converts exactly the texts that strict mode converts whole.
bool CheckStrictWithIcu(const unsigned short* s, int n) {
  UChar units[kMaxUnits];
  for (int i = 0; i < n; ++i) units[i] = s[i];
  char icu[4 * kMaxUnits];
  int32_t icuLength = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(icu, sizeof icu, &icuLength, units, n, &status);
  unsigned char ours[4 * kMaxUnits];
  const unsigned short* src = s;
  unsigned char* t = ours;
  const int r = qd_ConvertUTF16toUTF8(&src, s + n, &t, ours + sizeof ours, strictConversion);
  const bool ok = U_SUCCESS(status) ? r == conversionOK && t - ours == icuLength &&
                                          std::memcmp(ours, icu, icuLength) == 0
                                    : r != conversionOK;
  EXPECT_TRUE(ok) << "u_strToUTF8 disagrees on " << n << " units from " << std::hex << s[0];
  return ok;
}

bool CheckAll16(const unsigned short* s, int n) {
  for (int flags : {strictConversion, lenientConversion}) {
    if (!CheckUtf16ToUtf8(s, n, 4 * n, flags) || !CheckUtf16ToUtf32(s, n, n, flags)) return false;
  }
  return CheckStrictWithIcu(s, n);
}

TEST(Utf16Reference, EverySingleUnitAndEveryUnitBeforeFollowers) {
  const unsigned short kFollowers[] = {0x0000, 0x0041, 0x007F, 0x0080, 0x07FF, 0x0800, 0xD7FF,
                                       0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFD, 0xFFFF};
  for (int u = 0; u < 0x10000; ++u) {
    unsigned short s[2] = {static_cast<unsigned short>(u), 0};
    ASSERT_TRUE(CheckAll16(s, 1));
    for (unsigned short f : kFollowers) {
      s[1] = f;
      ASSERT_TRUE(CheckAll16(s, 2));
      // Every shorter target: the stop must fall between whole characters.
      for (int capacity = 0; capacity < 6; ++capacity) {
        ASSERT_TRUE(CheckUtf16ToUtf8(s, 2, capacity, lenientConversion));
      }
      ASSERT_TRUE(CheckUtf16ToUtf32(s, 2, 1, strictConversion));
    }
  }
}

TEST(Utf16Reference, EverySurrogatePair) {
  unsigned short s[3] = {0, 0, 0x41};
  for (int hi = 0xD800; hi <= 0xDBFF; ++hi) {
    s[0] = static_cast<unsigned short>(hi);
    for (int lo = 0xDC00; lo <= 0xDFFF; ++lo) {
      s[1] = static_cast<unsigned short>(lo);
      ASSERT_TRUE(CheckUtf16ToUtf8(s, 2, 8, strictConversion));
      ASSERT_TRUE(CheckUtf16ToUtf8(s, 3, 3, lenientConversion)); // the pair does not fit
      ASSERT_TRUE(CheckUtf16ToUtf32(s, 3, 3, strictConversion));
    }
  }
}

// Random texts of up to kMaxUnits units from every class of unit, with
// ASCII runs for the bulk loop, read with every target capacity.
TEST(Utf16Reference, RandomLongTexts) {
  std::mt19937 rng(99);
  const unsigned short kPool[] = {0x41,   0x7F,   0x80,   0xE9,   0x416,  0x7FF,  0x800,  0x3042,
                                  0x4E2D, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFF};
  unsigned short s[kMaxUnits];
  for (int i = 0; i < 20000; ++i) {
    const int n = 1 + rng() % kMaxUnits;
    for (int j = 0; j < n;) {
      if (rng() % 4 == 0) {
        for (int r = 0; r < 18 && j < n; ++r) s[j++] = static_cast<unsigned short>('a' + r);
      } else if (rng() % 3 == 0 && j + 1 < n) {
        s[j++] = static_cast<unsigned short>(0xD800 + rng() % 0x400); // a proper pair
        s[j++] = static_cast<unsigned short>(0xDC00 + rng() % 0x400);
      } else {
        s[j++] = kPool[rng() % (sizeof kPool / sizeof kPool[0])];
      }
    }
    const int flags = i % 2 ? strictConversion : lenientConversion;
    for (int capacity = 0; capacity <= 3 * n; capacity += 1 + capacity / 8) {
      ASSERT_TRUE(CheckUtf16ToUtf8(s, n, capacity, flags));
    }
    ASSERT_TRUE(CheckUtf16ToUtf8(s, n, 4 * n, flags));
    ASSERT_TRUE(CheckStrictWithIcu(s, n));
    ASSERT_TRUE(CheckUtf16ToUtf32(s, n, n, flags));
  }
}

// What the UTF-32 converters must write for one value: valid scalar values
// as ICU encodes them; surrogates and values above U+10FFFF by the rules of
// each direction and mode.
struct Utf32Expectation {
  unsigned short utf16[2];
  int n16 = 0;
  int utf16Result = conversionOK;
  bool utf16Consumed = true;
  uint8_t utf8[4];
  int n8 = 0;
  int utf8Result = conversionOK;
  bool utf8Consumed = true;
};

Utf32Expectation Expect(unsigned v, int flags) {
  Utf32Expectation e;
  const bool strict = flags == strictConversion;
  if (v > 0x10FFFF) {
    if (!strict) e.utf16[e.n16++] = 0xFFFD; // strict mode skips it
    e.utf16Result = strict ? sourceIllegal : conversionOK;
    e.n8 = EncodeUtf8(0xFFFD, e.utf8);
    e.utf8Result = sourceIllegal;
  } else if (v >= 0xD800 && v <= 0xDFFF) {
    if (strict) {
      e.utf16Result = e.utf8Result = sourceIllegal;
      e.utf16Consumed = e.utf8Consumed = false;
    } else {
      e.utf16[e.n16++] = 0xFFFD;
      e.n8 = EncodeUtf8(static_cast<UChar32>(v), e.utf8); // its own 3-byte form
    }
  } else {
    U16_APPEND_UNSAFE(e.utf16, e.n16, static_cast<UChar32>(v));
    e.n8 = EncodeUtf8(static_cast<UChar32>(v), e.utf8);
  }
  return e;
}

bool CheckUtf32Value(unsigned v, int flags, bool swapped) {
  const Utf32Expectation e = Expect(v, flags);
  const unsigned unit = swapped ? __builtin_bswap32(v) : v;
  auto toUtf16 = [&](const unsigned int** s, unsigned short** t, unsigned short* tend) {
    return swapped ? qd_ConvertUTF32XEtoUTF16(s, &unit + 1, t, tend, flags)
                   : qd_ConvertUTF32toUTF16(s, &unit + 1, t, tend, flags);
  };
  unsigned short t16[3] = {0, 0, 0x5A5A};
  const unsigned int* s = &unit;
  unsigned short* t = t16;
  int r = toUtf16(&s, &t, t16 + 2);
  bool ok = r == e.utf16Result && (s == &unit + 1) == e.utf16Consumed && t - t16 == e.n16 &&
            std::memcmp(t16, e.utf16, 2 * e.n16) == 0 && t16[2] == 0x5A5A;
  if (e.n16 == 2) { // one unit short: nothing is written and the value stays
    s = &unit;
    t = t16;
    ok = ok && toUtf16(&s, &t, t16 + 1) == targetExhausted && t == t16 && s == &unit;
  }
  if (!swapped) {
    unsigned char t8[5] = {0, 0, 0, 0, 0x5A};
    s = &unit;
    unsigned char* p = t8;
    r = qd_ConvertUTF32toUTF8(&s, &unit + 1, &p, t8 + 4, flags);
    ok = ok && r == e.utf8Result && (s == &unit + 1) == e.utf8Consumed && p - t8 == e.n8 &&
         std::memcmp(t8, e.utf8, e.n8) == 0 && t8[4] == 0x5A;
    if (e.n8 > 0) { // one byte short
      s = &unit;
      p = t8;
      ok = ok &&
           qd_ConvertUTF32toUTF8(&s, &unit + 1, &p, t8 + e.n8 - 1, flags) == targetExhausted &&
           p == t8 && s == &unit;
    }
  }
  EXPECT_TRUE(ok) << "UTF-32 value " << std::hex << v << ", flags " << flags << ", swapped "
                  << swapped;
  return ok;
}

TEST(Utf32Reference, EveryCodePointAndValuesAbove) {
  std::mt19937 rng(5);
  std::vector<unsigned> values;
  for (unsigned v = 0; v <= 0x10FFFF; ++v) values.push_back(v);
  for (unsigned v : {0x110000u, 0x1FFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
    values.push_back(v);
  }
  for (int i = 0; i < 10000; ++i) values.push_back(0x110000u + rng() % 0xFFEF0000u);
  for (unsigned v : values) {
    for (int flags : {strictConversion, lenientConversion}) {
      ASSERT_TRUE(CheckUtf32Value(v, flags, false));
      ASSERT_TRUE(CheckUtf32Value(v, flags, true));
    }
    // u_strFromUTF32 accepts exactly the values strict mode converts.
    UChar icu[2];
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    const UChar32 c = static_cast<UChar32>(v);
    u_strFromUTF32(icu, 2, &length, &c, 1, &status);
    unsigned short ours[2];
    const unsigned int* s = &v;
    unsigned short* t = ours;
    const int r = qd_ConvertUTF32toUTF16(&s, &v + 1, &t, ours + 2, strictConversion);
    ASSERT_EQ(U_SUCCESS(status), r == conversionOK) << std::hex << v;
    if (U_SUCCESS(status)) {
      ASSERT_EQ(std::vector<unsigned short>(ours, t),
                std::vector<unsigned short>(icu, icu + length));
    }
  }
}

TEST(Utf32Reference, StrictSkipsAndGoesOnThroughLongTexts) {
  // A text with one value above U+10FFFF in the middle: strict UTF-16 skips
  // it and reports sourceIllegal at the end; UTF-8 writes U+FFFD for it in
  // both modes; a surrogate stops strict mode there.
  const unsigned int text[] = {0x41, 0x4E2D, 0x1F600, 0x7FFFFFFF, 0x42, 0xDC00, 0x43};
  unsigned short u16[16];
  const unsigned int* s = text;
  unsigned short* t = u16;
  EXPECT_EQ(qd_ConvertUTF32toUTF16(&s, text + 7, &t, u16 + 16, strictConversion), sourceIllegal);
  EXPECT_EQ(s, text + 5); // stopped at the surrogate
  EXPECT_EQ(std::vector<unsigned short>(u16, t),
            (std::vector<unsigned short>{0x41, 0x4E2D, 0xD83D, 0xDE00, 0x42}));
  s = text;
  t = u16;
  EXPECT_EQ(qd_ConvertUTF32toUTF16(&s, text + 7, &t, u16 + 16, lenientConversion), conversionOK);
  EXPECT_EQ(
      std::vector<unsigned short>(u16, t),
      (std::vector<unsigned short>{0x41, 0x4E2D, 0xD83D, 0xDE00, 0xFFFD, 0x42, 0xFFFD, 0x43}));
  unsigned char u8[32];
  s = text;
  unsigned char* p = u8;
  EXPECT_EQ(qd_ConvertUTF32toUTF8(&s, text + 7, &p, u8 + 32, lenientConversion), sourceIllegal);
  EXPECT_EQ(s, text + 7);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(u8), p - u8),
            "A\xE4\xB8\xAD\xF0\x9F\x98\x80\xEF\xBF\xBD"
            "B\xED\xB0\x80"
            "C");
}

} // namespace
