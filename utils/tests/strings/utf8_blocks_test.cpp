// The UTF-8 decoder's block steps for runs of two- and three-byte sequences
// and for mixed one-, two- and three-byte text against its
// one-character-at-a-time form (the steps turned off) and ICU: every lead
// byte with edge continuation bytes at every place of a block, inside runs
// long enough for the blocks to be taken and among characters of changing
// length, and random texts of script runs with faults, with ample and short
// targets. The mixed step and the wide three-byte step alone are also
// checked against plain models of the legal prefix each must decode.
#include <gtest/gtest.h>
#include <unicode/ustring.h>

#include <random>
#include <string>
#include <vector>

#include "qd_ConvertUTF.h"
#include "strings/utf8_blocks.h"
#include "utf8_append.h"

namespace {

using qdtest::AppendUtf8;

struct Result {
  int rc;
  size_t consumed;
  std::vector<unsigned short> units;
  bool operator==(const Result& o) const {
    return rc == o.rc && consumed == o.consumed && units == o.units;
  }
};

// The decoder's four forms: one character at a time, with the SSE2 steps
// only (a processor without SSSE3), with the SSSE3 steps (a processor
// without AVX2), and with every step.
enum class Form { kScalar, kSse2, kSsse3, kAll };

Result Convert(const std::string& bytes, size_t capacity, int flags, Form form) {
  qd_utf::SetUtf8BlocksAllowed(form != Form::kScalar);
  qd_utf::SetSsse3BlocksAllowed(form == Form::kSsse3 || form == Form::kAll);
  qd_utf::SetAvx2BlocksAllowed(form == Form::kAll);
  std::vector<unsigned short> out(capacity + 1);
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* src = s;
  unsigned short* t = out.data();
  const int rc = qd_ConvertUTF8toUTF16(&src, s + bytes.size(), &t, out.data() + capacity, flags);
  qd_utf::SetUtf8BlocksAllowed(true);
  qd_utf::SetSsse3BlocksAllowed(true);
  qd_utf::SetAvx2BlocksAllowed(true);
  out.resize(static_cast<size_t>(t - out.data()));
  return Result{rc, static_cast<size_t>(src - s), out};
}

std::string Hex(const std::string& s) {
  std::string h;
  char b[4];
  for (unsigned char c : s) {
    std::snprintf(b, sizeof b, "%02X ", c);
    h += b;
  }
  return h;
}

// Both forms agree, at several capacities and in both modes; a whole
// conversion gives ICU's units, and ICU refuses what we refuse.
void ExpectSameAsScalar(const std::string& bytes) {
  for (int flags : {strictConversion, lenientConversion}) {
    // 33 units leave the wide step room for one block only.
    for (size_t capacity :
         {bytes.size() + 2, bytes.size() / 2, size_t{33}, size_t{17}, size_t{5}}) {
      const Result off = Convert(bytes, capacity, flags, Form::kScalar);
      for (Form form : {Form::kSse2, Form::kSsse3, Form::kAll}) {
        const Result on = Convert(bytes, capacity, flags, form);
        ASSERT_TRUE(on == off) << "blocks (form " << static_cast<int>(form)
                               << ") change the answer on " << Hex(bytes) << "capacity " << capacity
                               << " rc " << on.rc << "/" << off.rc << " consumed " << on.consumed
                               << "/" << off.consumed;
      }
    }
  }
  std::vector<UChar> icu(bytes.size() + 1);
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(icu.data(), static_cast<int32_t>(icu.size()), &length, bytes.data(),
                static_cast<int32_t>(bytes.size()), &status);
  const Result whole = Convert(bytes, bytes.size() + 2, strictConversion, Form::kAll);
  if (U_SUCCESS(status)) {
    ASSERT_EQ(whole.rc, conversionOK) << Hex(bytes);
    ASSERT_EQ(std::vector<unsigned short>(icu.begin(), icu.begin() + length), whole.units)
        << Hex(bytes);
  } else {
    ASSERT_NE(whole.rc, conversionOK) << Hex(bytes);
  }
}

const unsigned char kEdges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                0xC0, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xFF};

TEST(Utf8Blocks, EveryLeadWithEdgeContinuationsAtEveryPlace) {
  const std::string cyr = "\xD0\x96";     // U+0416
  const std::string han = "\xE4\xB8\x80"; // U+4E00
  for (int lead = 0xC0; lead < 0xF0; ++lead) {
    const std::string& unit = lead < 0xE0 ? cyr : han;
    const int place_count = lead < 0xE0 ? 9 : 6;
    for (int place = 0; place < place_count; ++place) {
      for (unsigned char c1 : kEdges) {
        for (unsigned char c2 : kEdges) {
          std::string seq{static_cast<char>(lead), static_cast<char>(c1)};
          if (lead >= 0xE0)
            seq += static_cast<char>(c2);
          else if (c2 != kEdges[0])
            continue;
          std::string text;
          for (int i = 0; i < place; ++i) text += unit;
          text += seq;
          for (int i = 0; i < 8; ++i) text += unit;
          text += "tail of ascii....";
          ExpectSameAsScalar(text);
        }
      }
    }
  }
}

TEST(Utf8Blocks, RandomScriptRunsWithFaults) {
  std::mt19937 rng(62);
  const unsigned firsts[] = {'a',    0x80,   0x400,  0x7C0,  0x800,
                             0x4E00, 0xD7F0, 0xE000, 0xFFF0, 0x10000};
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int runs = 1 + static_cast<int>(rng() % 5);
    for (int r = 0; r < runs; ++r) {
      const unsigned first = firsts[rng() % 10];
      for (int n = static_cast<int>(rng() % 30); n > 0; --n) {
        qdtest::AppendUtf8(text, first + rng() % 16);
      }
    }
    if (!text.empty() && rng() % 2)
      text[rng() % text.size()] = static_cast<char>(kEdges[rng() % sizeof kEdges]);
    ExpectSameAsScalar(text);
  }
}

// The same edges, each lead at every place of a block whose other
// characters change length every time (ASCII, two bytes, three bytes), so
// that only the mixed step takes them.
TEST(Utf8Blocks, EveryLeadWithEdgeContinuationsAmongMixedLengths) {
  const char* const kCycle[] = {"a", "\xD0\x96", "\xE4\xB8\x80", " ", "\xC3\xA9", "\xE3\x81\x82"};
  for (int lead = 0x80; lead < 0x100; ++lead) {
    for (int place = 0; place < 9; ++place) {
      for (unsigned char c1 : kEdges) {
        for (unsigned char c2 : kEdges) {
          if (lead < 0xE0 && c2 != kEdges[0]) continue;
          std::string text;
          for (int i = 0; i < place; ++i) text += kCycle[i % 6];
          text += static_cast<char>(lead);
          text += static_cast<char>(c1);
          if (lead >= 0xE0) text += static_cast<char>(c2);
          for (int i = 0; i < 12; ++i) text += kCycle[(i + place) % 6];
          text += "tail of ascii....";
          ExpectSameAsScalar(text);
        }
      }
    }
  }
}

// Characters of random length from one to four bytes, from the edges of
// each length (the last before a surrogate, the first after, U+FFFF), with
// a fault injected now and then.
TEST(Utf8Blocks, RandomMixedLengthsWithFaults) {
  std::mt19937 rng(6262);
  const unsigned kChars[] = {0x00,   0x20,   0x7F,   0x80,    0x7FF,   0x400,
                             0x800,  0xFFF,  0x1000, 0xD7FF,  0xE000,  0xFFFD,
                             0xFFFF, 0x4E00, 0xAC00, 0x10000, 0x10FFFF};
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int n = static_cast<int>(rng() % 48); n > 0; --n) {
      const unsigned c = kChars[rng() % (sizeof kChars / sizeof kChars[0])];
      AppendUtf8(text, rng() % 4 ? c : c + rng() % 16);
    }
    for (int faults = static_cast<int>(rng() % 3); faults > 0 && !text.empty(); --faults)
      text[rng() % text.size()] = static_cast<char>(kEdges[rng() % sizeof kEdges]);
    ExpectSameAsScalar(text);
  }
}

// What the mixed step must decode from 16 bytes: the legal one-, two- and
// three-byte sequences from the start that end within the first 12 bytes,
// at most 8 of them. A character followed by a stray continuation byte is
// left to the scalar step too (the step cannot tell where it ends).
struct Prefix {
  std::ptrdiff_t count = 0, bytes = 0;
  std::vector<unsigned short> units;
};

Prefix LegalMixedPrefix(const unsigned char* s) {
  Prefix p;
  while (p.count < 8) {
    const unsigned b = s[p.bytes];
    const unsigned char* c = s + p.bytes + 1;
    unsigned length = 0, value = 0;
    if (b < 0x80) {
      length = 1;
      value = b;
    } else if (b >= 0xC2 && b < 0xE0 && (c[0] & 0xC0) == 0x80) {
      length = 2;
      value = ((b & 0x1F) << 6) | (c[0] & 0x3F);
    } else if (b >= 0xE0 && b < 0xF0 && (c[0] & 0xC0) == 0x80 && (c[1] & 0xC0) == 0x80) {
      length = 3;
      value = ((b & 0x0F) << 12) | ((c[0] & 0x3Fu) << 6) | (c[1] & 0x3F);
      if (value < 0x800 || (value >= 0xD800 && value < 0xE000)) length = 0;
    }
    if (length == 0 || p.bytes + length > 12 || (s[p.bytes + length] & 0xC0) == 0x80) break;
    p.units.push_back(static_cast<unsigned short>(value));
    p.bytes += length;
    ++p.count;
  }
  return p;
}

TEST(Utf8Blocks, MixedStepDecodesExactlyTheLegalPrefix) {
  if (!qd_utf::ThreeByteBlocksAvailable()) GTEST_SKIP() << "no SSSE3: the step is never taken";
  std::mt19937 rng(1262);
  const unsigned kChars[] = {0x41,  0x00,   0x7F,   0x80,   0x416,  0x7FF,
                             0x800, 0x4E00, 0xD7FF, 0xE000, 0xFFFF, 0x10000};
  for (int round = 0; round < 200000; ++round) {
    std::string text;
    while (text.size() < 16) AppendUtf8(text, kChars[rng() % (sizeof kChars / sizeof kChars[0])]);
    for (int faults = static_cast<int>(rng() % 3); faults > 0; --faults)
      text[rng() % 16] = static_cast<char>(rng() % 2 ? kEdges[rng() % sizeof kEdges] : rng());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const Prefix want = LegalMixedPrefix(s);
    unsigned short units[8] = {};
    std::ptrdiff_t bytes = -1;
    const std::ptrdiff_t count = qd_utf::WidenMixedPrefix(s, units, bytes);
    ASSERT_EQ(count, want.count) << Hex(text.substr(0, 16));
    ASSERT_EQ(bytes, want.bytes) << Hex(text.substr(0, 16));
    ASSERT_EQ(std::vector<unsigned short>(units, units + count), want.units)
        << Hex(text.substr(0, 16));
  }
}

// Every lead byte with edge continuations in a run of three-byte sequences
// long enough for the wide step, at every lane of its blocks: the mixed
// step takes the first 4 * kPureBlocksBeforeWide characters, and the wide
// steps that follow ten each, so the faults after 2 + that many characters
// fall in lanes 2..9 of the first wide block and 0..1 of the second. Three-
// byte leads take every pair of edge bytes, the others every first one.
TEST(Utf8Blocks, EveryLeadWithEdgeContinuationsInThreeByteRuns) {
  const std::string han = "\xE4\xB8\x80"; // U+4E00
  const int before = 4 * static_cast<int>(qd_utf::kPureBlocksBeforeWide) + 2;
  for (int lead = 0x80; lead < 0x100; ++lead) {
    for (int place = before; place < before + 10; ++place) {
      for (unsigned char c1 : kEdges) {
        for (unsigned char c2 : kEdges) {
          if ((lead < 0xE0 || lead >= 0xF0) && c2 != kEdges[3]) continue;
          std::string text;
          for (int i = 0; i < place; ++i) text += han;
          text += static_cast<char>(lead);
          text += static_cast<char>(c1);
          if (lead >= 0xE0) text += static_cast<char>(c2);
          for (int i = 0; i < 12; ++i) text += han;
          text += "tail";
          ExpectSameAsScalar(text);
        }
      }
    }
  }
}

// Long runs of three-byte characters from the edges of their range (the
// first above 800, around the surrogates, U+FFFF) broken now and then by
// characters of other lengths, with faults, cut at a random byte.
TEST(Utf8Blocks, RandomThreeByteRunsWithFaultsAndCuts) {
  std::mt19937 rng(626262);
  const unsigned kThree[] = {0x800,  0xFFF,  0x1000, 0x4E00, 0x9FA5,
                             0x3042, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF};
  const unsigned kOthers[] = {0x0A, 0x41, 0x7F, 0x80, 0x7FF, 0x10000, 0x10FFFF};
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    for (int n = static_cast<int>(rng() % 160); n > 0; --n) {
      const unsigned c = rng() % 40 ? kThree[rng() % (sizeof kThree / sizeof kThree[0])]
                                    : kOthers[rng() % (sizeof kOthers / sizeof kOthers[0])];
      AppendUtf8(text, rng() % 4 ? c : c + rng() % 16);
    }
    for (int faults = static_cast<int>(rng() % 3); faults > 0 && !text.empty(); --faults)
      text[rng() % text.size()] = static_cast<char>(kEdges[rng() % sizeof kEdges]);
    if (!text.empty() && rng() % 2) text.resize(rng() % text.size());
    ExpectSameAsScalar(text);
  }
}

// What the wide three-byte step must decode from 30 bytes: the legal
// three-byte sequences from the start, at most 10. It reads 31 bytes (the
// window ends a buffer of that size, so that the sanitizer sees any read
// beyond) and stores no more than 13 units.
Prefix LegalThreeBytePrefix(const unsigned char* s) {
  Prefix p;
  while (p.count < 10) {
    const unsigned char* c = s + p.bytes;
    const unsigned value = ((c[0] & 0x0Fu) << 12) | ((c[1] & 0x3Fu) << 6) | (c[2] & 0x3F);
    if ((c[0] & 0xF0) != 0xE0 || (c[1] & 0xC0) != 0x80 || (c[2] & 0xC0) != 0x80 || value < 0x800 ||
        (value >= 0xD800 && value < 0xE000))
      break;
    p.units.push_back(static_cast<unsigned short>(value));
    p.bytes += 3;
    ++p.count;
  }
  return p;
}

TEST(Utf8Blocks, WideThreeByteStepDecodesExactlyTheLegalPrefix) {
  if (!qd_utf::Avx2BlocksAvailable()) GTEST_SKIP() << "no AVX2: the step is never taken";
  std::mt19937 rng(2662);
  const unsigned kChars[] = {0x800,  0xFFF,  0x1000, 0x4E00, 0xD7FF, 0xE000,
                             0xFFFF, 0x3042, 0x41,   0x416,  0x10000};
  for (int round = 0; round < 200000; ++round) {
    std::string text;
    while (text.size() < 31) {
      const unsigned c = kChars[rng() % (rng() % 8 ? 8 : sizeof kChars / sizeof kChars[0])];
      AppendUtf8(text, rng() % 3 ? c : c + rng() % 64);
    }
    for (int faults = static_cast<int>(rng() % 3); faults > 0; --faults)
      text[rng() % 31] = static_cast<char>(rng() % 2 ? kEdges[rng() % sizeof kEdges] : rng());
    const std::vector<unsigned char> window(text.begin(), text.begin() + 31);
    const Prefix want = LegalThreeBytePrefix(window.data());
    std::vector<unsigned short> units(32, 0xABCD);
    const std::ptrdiff_t count = qd_utf::WidenThreeByteWidePrefix(window.data(), units.data());
    ASSERT_EQ(count, want.count) << Hex(text.substr(0, 31));
    ASSERT_EQ(std::vector<unsigned short>(units.begin(), units.begin() + count), want.units)
        << Hex(text.substr(0, 31));
    for (size_t i = 13; i < units.size(); ++i)
      ASSERT_EQ(units[i], 0xABCD) << "unit " << i << " stored";
  }
}

} // namespace
