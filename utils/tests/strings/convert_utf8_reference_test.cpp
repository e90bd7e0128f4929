// The UTF-8 readers checked against ICU: every 1-, 2- and 3-byte sequence, a
// large random sample of 4-byte sequences and random long texts, in strict
// and lenient mode, with ample and with short targets.
//
// The model: ICU (U8_NEXT, and u_strFromUTF8 as a second witness) decodes the
// longest well-formed prefix of the bytes. Our converters must write exactly
// the characters of that prefix that fit into the target, leave the source
// cursor on the first character not written, and report targetExhausted when
// a whole character did not fit, else sourceExhausted when the sequence at
// the stop announces more bytes than remain, else sourceIllegal.
#include <gtest/gtest.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <random>
#include <vector>

#include "qd_ConvertUTF.h"
#include "qd_utf8_iterator.h"

namespace {

constexpr int kMaxBytes = 96;

// The bytes in hexadecimal, for failure messages.
std::string Hex(const uint8_t* s, int n) {
  std::string out;
  char buf[4];
  for (int i = 0; i < n && i < 16; ++i) {
    std::snprintf(buf, sizeof buf, "%02X ", s[i]);
    out += buf;
  }
  return out + (n > 16 ? "..." : "");
}

// Bytes announced by a lead byte, written out from the byte ranges.
int AnnouncedLength(uint8_t b) {
  if (b < 0xC0) return 1;
  if (b < 0xE0) return 2;
  if (b < 0xF0) return 3;
  if (b < 0xF8) return 4;
  if (b < 0xFC) return 5;
  return 6;
}

// ICU's reading of the longest well-formed prefix of s[0, n).
struct Model {
  int count = 0;                 // characters in the prefix
  UChar32 cps[kMaxBytes];        // their code points
  int starts[kMaxBytes + 1];     // their first bytes; starts[count] = stop
  int stop = 0;                  // end of the prefix
  int tailResult = conversionOK; // what a converter reports at the stop

  Model(const uint8_t* s, int n) {
    int i = 0;
    while (i < n) {
      const int start = i;
      UChar32 c;
      U8_NEXT(s, i, n, c);
      if (c < 0) {
        i = start;
        break;
      }
      starts[count] = start;
      cps[count++] = c;
    }
    stop = i;
    starts[count] = stop;
    if (stop < n) {
      tailResult = AnnouncedLength(s[stop]) > n - stop ? sourceExhausted : sourceIllegal;
    }
  }
};

// Compares one run of qd_ConvertUTF8toUTF16 with the model. Returns false
// (after recording the failure) so that loops can stop at the first fault.
bool CheckUtf16(const uint8_t* s, int n, const Model& m, int capacity, int flags) {
  UChar expected[2 * kMaxBytes];
  int units = 0, k = 0, result = m.tailResult;
  for (; k < m.count; ++k) {
    if (units + U16_LENGTH(m.cps[k]) > capacity) {
      result = targetExhausted;
      break;
    }
    U16_APPEND_UNSAFE(expected, units, m.cps[k]);
  }
  unsigned short target[2 * kMaxBytes + 1];
  target[capacity] = 0x5A5A;
  const unsigned char* src = s;
  unsigned short* t = target;
  const int r = qd_ConvertUTF8toUTF16(&src, s + n, &t, target + capacity, flags);
  const bool ok = r == result && src - s == m.starts[k] && t - target == units &&
                  std::memcmp(target, expected, units * 2) == 0 && target[capacity] == 0x5A5A;
  EXPECT_TRUE(ok) << "UTF-8 to UTF-16, " << Hex(s, n) << ", capacity " << std::dec << capacity
                  << ", flags " << flags << ": result " << r << " (want " << result
                  << "), consumed " << (src - s) << " (want " << m.starts[k] << "), units "
                  << (t - target) << " (want " << units << ")";
  return ok;
}

bool CheckUtf32(const uint8_t* s, int n, const Model& m, int capacity, int flags) {
  const int k = m.count < capacity ? m.count : capacity;
  const int result = m.count > capacity ? targetExhausted : m.tailResult;
  unsigned int target[kMaxBytes + 1];
  target[capacity] = 0x5A5A5A5A;
  const unsigned char* src = s;
  unsigned int* t = target;
  const int r = qd_ConvertUTF8toUTF32(&src, s + n, &t, target + capacity, flags);
  bool ok =
      r == result && src - s == m.starts[k] && t - target == k && target[capacity] == 0x5A5A5A5A;
  for (int i = 0; ok && i < k; ++i) ok = target[i] == static_cast<unsigned>(m.cps[i]);
  EXPECT_TRUE(ok) << "UTF-8 to UTF-32, " << Hex(s, n) << ", capacity " << std::dec << capacity
                  << ", flags " << flags;
  return ok;
}

// The validity tests and the iterator against the same model.
bool CheckTests(const uint8_t* s, int n, const Model& m) {
  const bool firstLegal = m.count > 0;
  bool ok =
      qd_isLegalUTF8Sequence(s, s + n) == firstLegal && qd_isUTF8String(s, n) == (m.stop == n);
  // The iterator yields each well-formed character and U+FFFD for a byte
  // that starts none; its first value tells which.
  QD_UTF8Iterator it(s, static_cast<unsigned>(n));
  const unsigned first = it.Next();
  ok = ok && first == (firstLegal ? static_cast<unsigned>(m.cps[0]) : 0xFFFDu);
  EXPECT_TRUE(ok) << "validity tests, " << Hex(s, n);
  return ok;
}

// Both modes, ample target, and a target one unit short of the whole output.
bool CheckAll(const uint8_t* s, int n) {
  const Model m(s, n);
  int units = 0;
  for (int k = 0; k < m.count; ++k) units += U16_LENGTH(m.cps[k]);
  for (int flags : {strictConversion, lenientConversion}) {
    if (!CheckUtf16(s, n, m, 2 * n, flags) || !CheckUtf32(s, n, m, n, flags)) return false;
    if (units > 0 &&
        (!CheckUtf16(s, n, m, units - 1, flags) || !CheckUtf32(s, n, m, m.count - 1, flags))) {
      return false;
    }
  }
  return CheckTests(s, n, m);
}

// u_strFromUTF8 accepts exactly the texts that we convert whole, with the
// same units.
bool CheckWholeWithIcu(const uint8_t* s, int n) {
  UChar icu[2 * kMaxBytes];
  int32_t icuLength = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(icu, 2 * kMaxBytes, &icuLength, reinterpret_cast<const char*>(s), n, &status);
  unsigned short ours[2 * kMaxBytes];
  const unsigned char* src = s;
  unsigned short* t = ours;
  const int r = qd_ConvertUTF8toUTF16(&src, s + n, &t, ours + 2 * kMaxBytes, strictConversion);
  const bool ok = U_SUCCESS(status) ? r == conversionOK && t - ours == icuLength &&
                                          std::memcmp(ours, icu, icuLength * 2) == 0
                                    : r != conversionOK;
  EXPECT_TRUE(ok) << "u_strFromUTF8 disagrees on " << Hex(s, n);
  return ok;
}

TEST(Utf8Reference, EveryOneAndTwoByteSequence) {
  uint8_t s[2];
  for (int a = 0; a < 256; ++a) {
    s[0] = static_cast<uint8_t>(a);
    ASSERT_TRUE(CheckAll(s, 1) && CheckWholeWithIcu(s, 1));
    for (int b = 0; b < 256; ++b) {
      s[1] = static_cast<uint8_t>(b);
      ASSERT_TRUE(CheckAll(s, 2) && CheckWholeWithIcu(s, 2));
    }
  }
}

// Checks every 3-byte sequence whose first byte is in [firstLead, endLead).
// Returns the number of well-formed ones, or -1 after the first fault.
long CheckThreeByteSequences(int firstLead, int endLead) {
  // Each sequence is also read with four ASCII bytes after it, so that the
  // converters' bulk loop, which needs four bytes ahead, sees it too.
  uint8_t s[7] = {0, 0, 0, 'w', 'x', 'y', 'z'};
  long legal = 0;
  for (int a = firstLead; a < endLead; ++a) {
    s[0] = static_cast<uint8_t>(a);
    for (int b = 0; b < 256; ++b) {
      s[1] = static_cast<uint8_t>(b);
      for (int c = 0; c < 256; ++c) {
        s[2] = static_cast<uint8_t>(c);
        const Model m(s, 3);
        if (m.stop == 3) ++legal;
        for (int flags : {strictConversion, lenientConversion}) {
          if (!CheckUtf16(s, 3, m, 6, flags) || !CheckUtf32(s, 3, m, 3, flags)) return -1;
        }
        if (!CheckTests(s, 3, m)) return -1;
        const Model padded(s, 7);
        if (!CheckUtf16(s, 7, padded, 14, strictConversion) ||
            !CheckUtf16(s, 7, padded, 2, lenientConversion)) {
          return -1;
        }
      }
    }
  }
  return legal;
}

TEST(Utf8Reference, EveryThreeByteSequence) {
  // 16.7 million sequences: the first bytes are shared out between threads.
  const int threads = 8;
  std::vector<long> legal(threads);
  std::vector<std::thread> workers;
  for (int i = 0; i < threads; ++i) {
    workers.emplace_back([i, &legal] {
      legal[i] = CheckThreeByteSequences(256 * i / threads, 256 * (i + 1) / threads);
    });
  }
  long total = 0;
  for (int i = 0; i < threads; ++i) {
    workers[i].join();
    ASSERT_GE(legal[i], 0) << "fault in slice " << i;
    total += legal[i];
  }
  // Sanity of the model: the number of well-formed 3-byte texts, counted by
  // how they split into characters of 1 to 3 bytes.
  const long one = 128, two = 30 * 64, three = 16 * 64 * 64 - 32 * 64 - 32 * 64;
  EXPECT_EQ(total, one * one * one + 2 * one * two + three);
}

// A byte from ranges that matter to UTF-8: continuation bytes, leads, the
// edges of every rule, or anything.
uint8_t InterestingByte(std::mt19937& rng) {
  static const uint8_t kEdges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                                   0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3,
                                   0xF4, 0xF5, 0xF7, 0xF8, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};
  switch (rng() % 4) {
  case 0: return static_cast<uint8_t>(rng());
  case 1: return static_cast<uint8_t>(0x80 + rng() % 0x40);
  case 2: return static_cast<uint8_t>(0xC2 + rng() % (0xF5 - 0xC2));
  default: return kEdges[rng() % sizeof kEdges];
  }
}

TEST(Utf8Reference, RandomFourByteSequences) {
  std::mt19937 rng(20260101);
  uint8_t s[4];
  size_t wellFormed = 0;
  for (int i = 0; i < 2000000; ++i) {
    if (i % 2) {
      const uint32_t v = rng();
      std::memcpy(s, &v, 4);
    } else {
      for (uint8_t& b : s) b = InterestingByte(rng);
    }
    ASSERT_TRUE(CheckAll(s, 4));
    if (i % 8 == 0) {
      ASSERT_TRUE(CheckWholeWithIcu(s, 4));
    }
    wellFormed += qd_isUTF8String(s, 4);
  }
  EXPECT_GT(wellFormed, 50000u); // the sample reaches the legal forms
}

// Random texts of up to kMaxBytes bytes: mostly well-formed characters of
// every length and ASCII runs (the bulk loops), sometimes a damaged
// sequence, read with every target capacity up to the whole output.
TEST(Utf8Reference, RandomLongTexts) {
  std::mt19937 rng(7);
  const UChar32 kSamples[] = {0x41,   0x7F,   0x80,   0xE9,    0x416,   0x627,
                              0x7FF,  0x800,  0x3042, 0x4E2D,  0xAC00,  0xD7FF,
                              0xE000, 0xFFFD, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF};
  uint8_t s[kMaxBytes];
  for (int i = 0; i < 30000; ++i) {
    int n = 0;
    const int target = 1 + rng() % kMaxBytes;
    while (n < target) {
      const unsigned pick = rng() % 16;
      if (pick < 4 && n + 20 <= kMaxBytes) {
        for (int j = 0; j < 17; ++j) s[n++] = static_cast<uint8_t>('a' + j);
      } else if (pick == 4 && n + 1 <= kMaxBytes) {
        s[n++] = InterestingByte(rng);
      } else {
        UChar32 c = kSamples[rng() % (sizeof kSamples / sizeof kSamples[0])];
        if (n + U8_LENGTH(c) > kMaxBytes) break;
        U8_APPEND_UNSAFE(s, n, c);
      }
    }
    const Model m(s, n);
    int units = 0;
    for (int k = 0; k < m.count; ++k) units += U16_LENGTH(m.cps[k]);
    for (int capacity = 0; capacity <= units; ++capacity) {
      ASSERT_TRUE(CheckUtf16(s, n, m, capacity, i % 2 ? strictConversion : lenientConversion));
    }
    ASSERT_TRUE(CheckUtf32(s, n, m, n, lenientConversion));
    ASSERT_TRUE(CheckWholeWithIcu(s, n));
    ASSERT_EQ(qd_isUTF8String(s, n), m.stop == n);
  }
}

} // namespace
