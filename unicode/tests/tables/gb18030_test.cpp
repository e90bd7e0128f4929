// GB18030 through its table part and its 64 four-byte ranges: the cases of
// the ranges, cuts anywhere, the encoder's answers, and every code and
// every code point against iconv and ICU.
#include <gtest/gtest.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "char_encoding_detector.h"
#include "composite_transcoder.h"
#include "encoding_not_loaded.h"
#include "pipeline/encoding_factories.h"
#include "range_encoding.h"
#include "tables/mixed_block_fast_decoding.h"
#include "tables/mixed_block_wide_decoding.h"
#include "support/table_library_support.h"
#include "unicode_lib_loader.h"

namespace {

using table_test::LibraryAllocator;
using table_test::LoadDirectory;

using F = pipeline::EncodingFactories;

struct Fixture {
  LoadDirectory directory{QD_CODE_PAGE_TABLES_DIR};
  LibraryAllocator heap;
  std::unique_ptr<Transcoder<char, unsigned int>> decoder{
      F::ToUTF32(CharEncoding::GB18030(), heap)};
  std::unique_ptr<Transcoder<unsigned int, char>> encoder{
      F::FromUTF32(CharEncoding::GB18030(), heap)};
};

// One character of a code, -1 when it is not exactly one (4 when the
// decoder answers 4 and writes nothing).
long decode_one(Transcoder<char, unsigned int>& decoder, const std::string& code,
                int* result = nullptr) {
  decoder.Reset();
  const char* in = code.data();
  unsigned int out[8];
  unsigned int* o = out;
  int r = decoder.Convert(in, code.data() + code.size(), o, out + 8, -1);
  int f = decoder.Finish(o, out + 8, -1);
  if (result != nullptr) *result = r;
  if (r != 1 || f != 0 || o != out + 1) return -1;
  return out[0];
}

std::string encode_one(Transcoder<unsigned int, char>& encoder, unsigned int c) {
  const unsigned int* in = &c;
  char out[8];
  char* o = out;
  if (encoder.Convert(in, in + 1, o, out + 8, -1) != 1) return "";
  return std::string(out, o);
}

std::string bytes(unsigned int packed) {
  return {static_cast<char>(packed >> 24), static_cast<char>(packed >> 16),
          static_cast<char>(packed >> 8), static_cast<char>(packed)};
}

std::string hex(const std::string& b) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (unsigned char c : b) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s.empty() ? "-" : s;
}

// The references, one code or code point at a time: -1 or "" when the
// reference has no single character or no code.
class Iconv {
 public:
  Iconv() : to_(iconv_open("UTF-32LE", "GB18030")), from_(iconv_open("GB18030", "UTF-32LE")) {}
  ~Iconv() {
    iconv_close(to_);
    iconv_close(from_);
  }
  long Decode(const std::string& code) {
    char* in = const_cast<char*>(code.data());
    size_t il = code.size();
    unsigned char out[16];
    char* op = reinterpret_cast<char*>(out);
    size_t ol = sizeof out;
    iconv(to_, nullptr, nullptr, nullptr, nullptr);
    size_t r = iconv(to_, &in, &il, &op, &ol);
    if (r == static_cast<size_t>(-1) || il != 0 || ol != sizeof out - 4) return -1;
    return out[0] | out[1] << 8 | out[2] << 16 | static_cast<long>(out[3]) << 24;
  }
  std::string Encode(unsigned int c) {
    unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
                           static_cast<unsigned char>(c >> 16),
                           static_cast<unsigned char>(c >> 24)};
    char* ip = reinterpret_cast<char*>(in);
    size_t il = 4;
    char out[16];
    char* op = out;
    size_t ol = sizeof out;
    iconv(from_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(from_, &ip, &il, &op, &ol) != 0 || il != 0) return "";
    return std::string(out, op);
  }

 private:
  iconv_t to_, from_;
};

class Icu {
 public:
  Icu() {
    UErrorCode e = U_ZERO_ERROR;
    c_ = ucnv_open("gb18030", &e);
    ucnv_setToUCallBack(c_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &e);
    ucnv_setFromUCallBack(c_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &e);
  }
  ~Icu() { ucnv_close(c_); }
  long Decode(const std::string& code) {
    ucnv_resetToUnicode(c_);
    UChar out[8];
    UChar* t = out;
    const char* s = code.data();
    UErrorCode e = U_ZERO_ERROR;
    ucnv_toUnicode(c_, &t, out + 8, &s, s + code.size(), nullptr, true, &e);
    if (U_FAILURE(e)) return -1;
    if (t - out == 1 && (out[0] < 0xD800 || out[0] > 0xDFFF)) return out[0];
    if (t - out == 2 && out[0] >= 0xD800 && out[0] < 0xDC00)
      return 0x10000 + ((out[0] - 0xD800L) << 10) + (out[1] - 0xDC00);
    return -1;
  }
  std::string Encode(unsigned int c) {
    ucnv_resetFromUnicode(c_);
    UChar in[2];
    int n = 0;
    if (c < 0x10000) {
      in[n++] = static_cast<UChar>(c);
    } else {
      in[n++] = static_cast<UChar>(0xD7C0 + (c >> 10));
      in[n++] = static_cast<UChar>(0xDC00 | (c & 0x3FF));
    }
    const UChar* s = in;
    char out[16];
    char* t = out;
    UErrorCode e = U_ZERO_ERROR;
    ucnv_fromUnicode(c_, &t, out + 16, &s, in + n, nullptr, true, &e);
    if (U_FAILURE(e)) return "";
    return std::string(out, t);
  }

 private:
  UConverter* c_;
};

TEST(GB18030, TheRangeCases) {
  Fixture f;
  struct Case {
    unsigned int code;
    long cp; // -1: no range code
  } cases[] = {{0x81308130, 0x0080},  {0x81308435, 0x00A3},   {0x8431A439, 0xFFFF},
               {0x90308130, 0x10000}, {0xE3329A35, 0x10FFFF}, {0x82358F33, 0x9FA6},
               {0x8130D239, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(bytes(c.code)));
    unsigned int cp = 0;
    bool found = GB18030_RangeSpec.ToUnicode(
        reinterpret_cast<const unsigned char*>(bytes(c.code).data()), cp);
    EXPECT_EQ(found, c.cp >= 0);
    if (c.cp >= 0) {
      EXPECT_EQ(cp, static_cast<unsigned int>(c.cp));
      EXPECT_EQ(decode_one(*f.decoder, bytes(c.code)), c.cp);
    }
  }
  unsigned char out[4];
  EXPECT_FALSE(GB18030_RangeSpec.FromUnicode(0xA4, out));
  // Each map's linear numbers span exactly its code points, and no two
  // maps share codes or code points.
  ASSERT_EQ(GB18030_RangeSpec.MapCount(), 64);
  for (int i = 0; i < 64; ++i) {
    const RangeMap& m = GB18030_RangeMap[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(m.lastLinear - m.firstLinear, m.lastCodePoint - m.firstCodePoint);
    for (int j = 0; j < i; ++j) {
      const RangeMap& o = GB18030_RangeMap[j];
      EXPECT_TRUE(m.lastLinear < o.firstLinear || o.lastLinear < m.firstLinear) << j;
      EXPECT_TRUE(m.lastCodePoint < o.firstCodePoint || o.lastCodePoint < m.firstCodePoint) << j;
    }
  }
}

TEST(GB18030, EncoderAnswers) {
  Fixture f;
  EXPECT_EQ(hex(encode_one(*f.encoder, 0x10000)), "90308130");
  EXPECT_EQ(hex(encode_one(*f.encoder, 0x10FFFF)), "E3329A35");
  EXPECT_EQ(hex(encode_one(*f.encoder, 0x41)), "41");
  EXPECT_EQ(hex(encode_one(*f.encoder, 0x80)), "81308130");
  struct Case {
    std::vector<unsigned int> text;
    long limit;
    int result;
    std::size_t consumed;
    std::string written;
  } cases[] = {
      // No part maps a surrogate or a value beyond U+10FFFF: 5, behind it.
      {{0x41, 0xD800, 0x42}, -1, 5, 2, "41"},
      {{0x110000}, -1, 5, 1, "-"},
      // U+001A has a table mapping (0x1A), so it converts.
      {{0x1A, 0x41}, -1, 1, 2, "1A41"},
      // The limit: one four-byte code does not fit in 3.
      {{0x41, 0x10000}, 3, 7, 1, "41"},
      // The table part's 7 leaves its cursor after the character.
      {{0x4E02}, 1, 7, 1, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    const unsigned int* in = c.text.data();
    char out[16];
    char* o = out;
    EXPECT_EQ(f.encoder->Convert(in, in + c.text.size(), o, out + 16, c.limit), c.result);
    EXPECT_EQ(static_cast<std::size_t>(in - c.text.data()), c.consumed);
    EXPECT_EQ(hex(std::string(out, o)), c.written);
  }
}

// Decoding in pieces: every cut of a text of one-, two- and four-byte codes
// (with undefined bytes among them), and random windows.
TEST(GB18030, CutsAnywhereGiveTheUncutText) {
  Fixture f;
  std::string text = std::string("A\x81\x40") + bytes(0x81308130) + "\xB0\xA1" + bytes(0x8431A530) +
                     bytes(0x90308130) + "\x80" + bytes(0x81308436) + bytes(0x8431A439) + "z" +
                     bytes(0xE3329A35) + bytes(0x813A8130) + "\xFF" + bytes(0x82358F33) + "\x81";
  auto run = [&](const std::vector<std::size_t>& cuts, std::vector<int>& results) {
    f.decoder->Reset();
    std::vector<unsigned int> out(64);
    unsigned int* o = out.data();
    std::size_t from = 0;
    for (std::size_t k = 0; k <= cuts.size(); ++k) {
      std::size_t to = k < cuts.size() ? cuts[k] : text.size();
      const char* in = text.data() + from;
      const char* end = text.data() + to;
      while (in < end) {
        int r = f.decoder->Convert(in, end, o, out.data() + out.size(), -1);
        if (r != 1) {
          results.push_back(r);
        } else {
          EXPECT_EQ(in, end); // all consumed, even a pending code
        }
      }
      from = to;
    }
    results.push_back(f.decoder->Finish(o, out.data() + out.size(), -1));
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
  };
  std::vector<int> wholeResults;
  std::vector<unsigned int> whole = run({}, wholeResults);
  EXPECT_EQ(whole, (std::vector<unsigned int>{0x41, 0x4E02, 0x80, 0x554A, 0x10000, 0xA5, 0xFFFF,
                                              0x7A, 0x10FFFF, 0x9FA6}))
      << whole.size();
  // 84 31 A5 30 and 81 3A 81 30 are no codes (4 each), nor 80 and FF, and
  // the lone 81 at the end is cut short (3). 81 30 84 36 (U+00A5) lies
  // between two ranges: the table part has it.
  ASSERT_GE(whole.size(), 3u);
  for (std::size_t cut = 1; cut < text.size(); ++cut) {
    std::vector<int> results;
    EXPECT_EQ(run({cut}, results), whole) << cut;
    EXPECT_EQ(results, wholeResults) << cut;
  }
  std::mt19937 random(32);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::size_t> cuts;
    for (std::size_t at = 1 + random() % 5; at < text.size(); at += 1 + random() % 5)
      cuts.push_back(at);
    std::vector<int> results;
    EXPECT_EQ(run(cuts, results), whole) << round;
    EXPECT_EQ(results, wholeResults) << round;
  }
}

// The decoders' single loop for the common case against the general loop
// (table part, then range part) on random texts of one-, two- and
// four-byte codes, codes of no range, table-held four-byte codes, stray and
// cut-short bytes, fed in random cuts into random room: every call's
// result, bytes consumed and units written agree, and so does Finish.
TEST(GB18030, SingleLoopAnswersAsTheGeneralLoop) {
  LoadDirectory directory{QD_CODE_PAGE_TABLES_DIR};
  LibraryAllocator heap;
  const std::vector<std::string> codes = {"a",
                                          "z",
                                          "\n",
                                          "\xB0\xA1",
                                          "\x81\x40",
                                          "\xFE\x50",
                                          "\xA6\xD9",
                                          "\xFE\x51",
                                          "\x80",
                                          "\xFF",
                                          "\x81",
                                          "\x81\x30",
                                          "\x81\x30\x81",
                                          bytes(0x81308130),
                                          bytes(0x8431A439),
                                          bytes(0x90308130),
                                          bytes(0xE3329A35),
                                          bytes(0x82358F33),
                                          bytes(0x81308436),
                                          bytes(0x8130D239),
                                          bytes(0x813A8130),
                                          bytes(0x8431A530),
                                          bytes(0xFE39FE39),
                                          bytes(0x82359037),
                                          bytes(0x84318236)};
  std::mt19937 random(18030);
  struct Call {
    int result;
    long consumed;
    long written;
    bool operator==(const Call& o) const {
      return result == o.result && consumed == o.consumed && written == o.written;
    }
  };
  // The calls of one decoder over `text` on the schedule of cuts and rooms.
  auto trace = [&](bool fast, bool utf16, const std::string& text,
                   const std::vector<unsigned>& schedule, unsigned maxCut, unsigned maxRoom) {
    qd::unicode::internal::SetMixedBlockFastDecoding(fast);
    std::unique_ptr<Transcoder<char, unsigned int>> to32;
    std::unique_ptr<Transcoder<char, unsigned short>> to16;
    if (utf16)
      to16.reset(F::ToUTF16(CharEncoding::GB18030(), heap));
    else
      to32.reset(F::ToUTF32(CharEncoding::GB18030(), heap));
    qd::unicode::internal::SetMixedBlockFastDecoding(true);
    std::vector<Call> calls;
    std::vector<unsigned int> units;
    auto call = [&](const char*& in, const char* end, unsigned room) {
      unsigned int out32[64];
      unsigned short out16[64];
      const char* before = in;
      int r;
      long written;
      if (utf16) {
        unsigned short* o = out16;
        r = to16->Convert(in, end, o, out16 + room, -1);
        written = o - out16;
        units.insert(units.end(), out16, o);
      } else {
        unsigned int* o = out32;
        r = to32->Convert(in, end, o, out32 + room, -1);
        written = o - out32;
        units.insert(units.end(), out32, o);
      }
      calls.push_back({r, static_cast<long>(in - before), written});
      return r;
    };
    std::size_t step = 0;
    auto next = [&] { return schedule[step++ % schedule.size()]; };
    const char* in = text.data();
    const char* textEnd = text.data() + text.size();
    for (int guard = 0; in < textEnd && guard < 10000; ++guard) {
      const char* end = in + std::min<std::size_t>(1 + next() % maxCut, textEnd - in);
      while (in < end && guard++ < 10000) call(in, end, 1 + next() % maxRoom);
    }
    for (int guard = 0; guard < 100; ++guard) {
      unsigned int out32[16];
      unsigned short out16[16];
      unsigned room = 1 + next() % 8;
      int r;
      long written;
      if (utf16) {
        unsigned short* o = out16;
        r = to16->Finish(o, out16 + room, -1);
        written = o - out16;
        units.insert(units.end(), out16, o);
      } else {
        unsigned int* o = out32;
        r = to32->Finish(o, out32 + room, -1);
        written = o - out32;
        units.insert(units.end(), out32, o);
      }
      calls.push_back({r, -1, written});
      if (r != 2) break;
    }
    return std::make_pair(calls, units);
  };
  for (int round = 0; round < 600; ++round) {
    std::string text;
    for (unsigned n = 1 + random() % 40; n > 0; --n) {
      if (random() % 4 == 0) { // any code of the four-byte shape
        text += static_cast<char>(0x81 + random() % 126);
        text += static_cast<char>(0x30 + random() % 10);
        text += static_cast<char>(0x81 + random() % 126);
        text += static_cast<char>(0x30 + random() % 10);
      } else {
        text += codes[random() % codes.size()];
      }
    }
    std::vector<unsigned> schedule(1 + random() % 16);
    for (unsigned& v : schedule) v = static_cast<unsigned>(random());
    // Short cuts and little room, or long ones (where the single loop runs long).
    const unsigned maxCut = round % 2 == 0 ? 12 : 400;
    const unsigned maxRoom = round % 2 == 0 ? 8 : 64;
    for (bool utf16 : {false, true}) {
      // The single loop with its blocks of 32 bytes on this processor or not.
      qd::unicode::internal::SetMixedBlockWideDecoding(round % 4 < 2);
      auto general = trace(false, utf16, text, schedule, maxCut, maxRoom);
      auto single = trace(true, utf16, text, schedule, maxCut, maxRoom);
      qd::unicode::internal::SetMixedBlockWideDecoding(true);
      ASSERT_EQ(single.second, general.second) << round << " " << hex(text);
      ASSERT_EQ(single.first.size(), general.first.size()) << round << " " << hex(text);
      for (std::size_t k = 0; k < single.first.size(); ++k)
        ASSERT_TRUE(single.first[k] == general.first[k])
            << round << " call " << k << ": " << single.first[k].result << "/"
            << general.first[k].result << " " << hex(text);
    }
  }
}

// The UTF-16 decoder writes units straight into a large enough output
// instead of passing values through its chain's buffer: call by call it must
// answer as that chain (built here from the UTF-32 decoder), whose cursor at
// a full output depends on the buffer's 2048 values. Long texts (several
// buffers a call), cuts short and long, rooms around and above twice the
// buffer, and codes that stop the decoder.
TEST(GB18030, DirectUnitsAnswerAsTheChain) {
  LoadDirectory directory{QD_CODE_PAGE_TABLES_DIR};
  LibraryAllocator heap;
  using Chain = CompositeOf<char, unsigned int, unsigned short>;
  const std::vector<std::string> codes = {"a",
                                          "z",
                                          "\n",
                                          "\xB0\xA1",
                                          "\xC4\xE3",
                                          "\x81\x40",
                                          "\xFE\x50",
                                          "\xA6\xD9",
                                          "\xFE\x51",
                                          bytes(0x81308130),
                                          bytes(0x8431A439),
                                          bytes(0x90308130),
                                          bytes(0xE3329A35),
                                          bytes(0x82358F33),
                                          bytes(0x9534C731),
                                          bytes(0x8139EF30),
                                          bytes(0x81308436)};
  const std::vector<std::string> bad = {
      "\x80",           "\xFF", "\x81", bytes(0x8130D239), bytes(0x813A8130), bytes(0x8431A530),
      bytes(0xFE39FE39)};
  std::mt19937 random(20326);
  struct Call {
    int result;
    long consumed;
    long written;
    bool operator==(const Call& o) const {
      return result == o.result && consumed == o.consumed && written == o.written;
    }
  };
  std::vector<unsigned short> out(20000);
  auto trace = [&](Transcoder<char, unsigned short>& decoder, const std::string& text,
                   const std::vector<unsigned>& schedule, unsigned maxCut) {
    std::vector<Call> calls;
    std::vector<unsigned short> units;
    std::size_t step = 0;
    auto next = [&] { return schedule[step++ % schedule.size()]; };
    // Little room, any room up to three buffers' worth of units, room about
    // the direct path's threshold (two units for each value of a buffer),
    // or plenty.
    auto room = [&]() -> std::size_t {
      unsigned v = next();
      switch (v % 5) {
      case 0: return 1 + v / 5 % 8;
      case 1: return 1 + v / 5 % 6144;
      case 2: return 4090 + v / 5 % 12;
      default: return 4096 + v / 5 % (out.size() - 4096);
      }
    };
    const char* in = text.data();
    const char* textEnd = text.data() + text.size();
    for (int guard = 0; in < textEnd && guard < 20000; ++guard) {
      const char* end = in + std::min<std::size_t>(1 + next() % maxCut, textEnd - in);
      while (in < end && guard++ < 20000) {
        unsigned short* o = out.data();
        const char* before = in;
        int r = decoder.Convert(in, end, o, out.data() + room(), -1);
        units.insert(units.end(), out.data(), o);
        calls.push_back({r, static_cast<long>(in - before), static_cast<long>(o - out.data())});
      }
    }
    for (int guard = 0; guard < 100; ++guard) {
      unsigned short* o = out.data();
      int r = decoder.Finish(o, out.data() + room(), -1);
      units.insert(units.end(), out.data(), o);
      calls.push_back({r, -1, static_cast<long>(o - out.data())});
      if (r != 2) break;
    }
    return std::make_pair(calls, units);
  };
  for (int round = 0; round < 120; ++round) {
    std::string text;
    // Valid text, rare or frequent bad codes, or supplementary characters
    // only (two units for every value).
    const unsigned kind = round % 4;
    const unsigned badOdds = kind == 1 ? 3000 : kind == 2 ? 40 : 0;
    for (unsigned n = 1 + random() % 9000; n > 0; --n) {
      if (kind == 3)
        text += bytes(0x90308130 + random() % 10 + (random() % 126 << 8));
      else if (badOdds != 0 && random() % badOdds == 0)
        text += bad[random() % bad.size()];
      else
        text += codes[random() % codes.size()];
    }
    std::vector<unsigned> schedule(1 + random() % 16);
    for (unsigned& v : schedule) v = static_cast<unsigned>(random());
    const unsigned maxCut = round % 2 == 0 ? 50 : 30000;
    Chain chain(F::ToUTF32(CharEncoding::GB18030(), heap),
                F::FromUTF32(Char16Encoding::UTF16(), heap));
    auto b = trace(chain, text, schedule, maxCut);
    // The direct path with its blocks of 32 bytes on this processor, and without.
    for (bool wide : {true, false}) {
      qd::unicode::internal::SetMixedBlockWideDecoding(wide);
      std::unique_ptr<Transcoder<char, unsigned short>> direct(
          F::ToUTF16(CharEncoding::GB18030(), heap));
      qd::unicode::internal::SetMixedBlockWideDecoding(true);
      auto a = trace(*direct, text, schedule, maxCut);
      ASSERT_EQ(a.second, b.second) << round << " wide " << wide;
      ASSERT_EQ(a.first.size(), b.first.size()) << round << " wide " << wide;
      for (std::size_t k = 0; k < a.first.size(); ++k)
        ASSERT_TRUE(a.first[k] == b.first[k])
            << round << " wide " << wide << " call " << k << ": " << a.first[k].result << "/"
            << b.first[k].result << " consumed " << a.first[k].consumed << "/"
            << b.first[k].consumed << " written " << a.first[k].written << "/"
            << b.first[k].written;
    }
  }
}

// The UTF-16 decoder's blocks of 32 bytes against its one-character loop
// (the same decoder made with the blocks forbidden), where a code stands at
// every place of the first block and the next, after fillers of one, two
// and four bytes: every lead with every trail at the places where a block
// ends, trails of each kind at every place, four-byte codes of each kind
// (free blocks, stripes, the table's, none, cut short, chains that could
// be read from either start), each also cut at every byte around it.
TEST(GB18030, WideBlocksAnswerAsTheSingleLoopAtEveryPlace) {
  LoadDirectory directory{QD_CODE_PAGE_TABLES_DIR};
  LibraryAllocator heap;
  qd::unicode::internal::SetMixedBlockWideDecoding(false);
  std::unique_ptr<Transcoder<char, unsigned short>> narrow(
      F::ToUTF16(CharEncoding::GB18030(), heap));
  qd::unicode::internal::SetMixedBlockWideDecoding(true);
  std::unique_ptr<Transcoder<char, unsigned short>> wide(F::ToUTF16(CharEncoding::GB18030(), heap));
  // Every call's result, bytes consumed and units written, then the units,
  // with the input cut at `cut`; room enough for the direct path. Units
  // past those written must stay as they were.
  std::vector<unsigned short> out(8192, 0xA5A5);
  constexpr std::size_t kWatched = 256;
  auto run = [&](Transcoder<char, unsigned short>& decoder, const std::string& text,
                 std::size_t cut) {
    decoder.Reset();
    std::vector<long> trace;
    const char* in = text.data();
    for (const char* end : {text.data() + cut, text.data() + text.size()}) {
      for (int guard = 0; in < end && guard < 100; ++guard) {
        unsigned short* o = out.data();
        const char* before = in;
        trace.push_back(decoder.Convert(in, end, o, out.data() + out.size(), -1));
        trace.push_back(in - before);
        trace.push_back(o - out.data());
        trace.insert(trace.end(), out.data(), o);
        for (unsigned short* u = o; u < out.data() + kWatched; ++u)
          if (*u != 0xA5A5) trace.push_back(-(u - out.data()));
        std::fill(out.data(), o, 0xA5A5);
      }
    }
    unsigned short* o = out.data();
    trace.push_back(decoder.Finish(o, out.data() + out.size(), -1));
    trace.insert(trace.end(), out.data(), o);
    std::fill(out.data(), o, 0xA5A5);
    return trace;
  };
  const std::string fillers[] = {"a", "\xB0\xA1", bytes(0x95328236)};
  // `code` at byte `place` of a text of fillers (ASCII where a filler does
  // not fit), with two blocks' worth of filler after it.
  auto at = [&](const std::string& filler, std::size_t place, const std::string& code) {
    std::string text;
    while (text.size() + filler.size() <= place) text += filler;
    text.append(place - text.size(), 'a');
    text += code;
    while (text.size() < place + code.size() + 70) text += filler;
    return text;
  };
  long cases = 0;
  auto check = [&](const std::string& text, std::size_t cut) {
    ++cases;
    ASSERT_EQ(run(*wide, text, cut), run(*narrow, text, cut)) << hex(text) << " cut " << cut;
  };
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead)
    for (unsigned trail = 0; trail <= 0xFF; ++trail)
      for (std::size_t place : {0, 30, 31}) {
        const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
        const std::string text = at(fillers[(lead + trail + place) % 3], place, code);
        check(text, text.size());
        if (::testing::Test::HasFatalFailure()) return;
      }
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead)
    for (unsigned trail : {0x00, 0x30, 0x39, 0x3A, 0x40, 0x7F, 0xA1, 0xFF})
      for (std::size_t place = 0; place <= 40; ++place)
        for (const std::string& filler : fillers) {
          const std::string text =
              at(filler, place, std::string{static_cast<char>(lead), static_cast<char>(trail)});
          check(text, text.size());
          if (::testing::Test::HasFatalFailure()) return;
        }
  std::vector<std::string> fours = {
      bytes(0x81308130),
      bytes(0x8431A439),
      bytes(0x90308130),
      bytes(0xE3329A35),
      bytes(0x82358F33),
      bytes(0x81308436),
      bytes(0x8130D239),
      bytes(0x813A8130),
      bytes(0x8431A530),
      bytes(0xFE39FE39),
      bytes(0x82359037),
      bytes(0x84318236),
      bytes(0x9534C731),
      bytes(0x8139EF30),
      bytes(0x81339D36),
      bytes(0x8135F437),
      "\x81\x30",
      "\x81\x30\x81",
      "\x81\x30\x81\x7F",
      "\x81\x30\x20\x30",
      "\x80\x30\x81\x30",
      "\xFF\x30\x81\x30",
      "\x81\x30\xFF\x30",
      bytes(0x81308130) + bytes(0x95328236),
      bytes(0x81308130) + "\x81\x30",
      bytes(0x8139EF30) + bytes(0x8139EF31) + bytes(0x8139EF32),
      std::string(12, '\x81').replace(1, 1, "\x30").replace(3, 1, "\x30").replace(5, 1, "\x30"),
      "\x81\x30\x81\x30\x81\x30\x81\x30\x81\x30\x81\x30\x81\x30"};
  std::mt19937 random(3232);
  for (int k = 0; k < 60; ++k) { // any code of the four-byte shape
    std::string code;
    for (int b = 0; b < 4; ++b)
      code += static_cast<char>(b % 2 == 0 ? 0x81 + random() % 126 : 0x30 + random() % 10);
    fours.push_back(code);
  }
  for (const std::string& code : fours)
    for (std::size_t place = 0; place <= 40; ++place)
      for (const std::string& filler : fillers) {
        const std::string text = at(filler, place, code);
        for (std::size_t cut = place; cut <= place + code.size(); ++cut) {
          check(text, cut);
          if (::testing::Test::HasFatalFailure()) return;
        }
      }
  EXPECT_GT(cases, 200000);
  // The watched units hold any text above.
  EXPECT_LT(at(fillers[2], 40, fours.back()).size(), kWatched);
}

// The detector passes over the table part's plain characters without its
// decoder, and hands every other code to it with little room. Its scores
// against the decoder's general loop driven as a whole-window scan (256
// units of room, 1 lost a code that neither part decodes, 1 for a code cut
// short at the end), on random texts of the codes above, runs below 0x80
// and four-byte shapes, scanned in random cuts; the detector made while the
// single loop is off (so without the pass) answers the same.
TEST(GB18030, DetectorScoresAsItsDecodersGeneralLoop) {
  LoadDirectory directory{QD_CODE_PAGE_TABLES_DIR};
  LibraryAllocator heap;
  const std::vector<std::string> codes = {"a",
                                          "\n",
                                          "\xB0\xA1",
                                          "\x81\x40",
                                          "\xFE\x50",
                                          "\xA6\xD9",
                                          "\xFE\x51",
                                          "\x80",
                                          "\xFF",
                                          "\x81",
                                          "\x81\x30",
                                          "\x81\x30\x81",
                                          "\xA1\x7F",
                                          "\xA1\xFF",
                                          bytes(0x81308130),
                                          bytes(0x8431A439),
                                          bytes(0x90308130),
                                          bytes(0x81308436),
                                          bytes(0x813A8130),
                                          bytes(0x8431A530),
                                          bytes(0xFE39FE39)};
  std::mt19937 random(1803);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (unsigned n = 1 + random() % 60; n > 0; --n) {
      switch (random() % 5) {
      case 0: text.append(random() % 40, static_cast<char>(0x20 + random() % 0x60)); break;
      case 1:
        text += static_cast<char>(0x81 + random() % 126);
        text += static_cast<char>(0x30 + random() % 10);
        text += static_cast<char>(0x81 + random() % 126);
        text += static_cast<char>(0x30 + random() % 10);
        break;
      default: text += codes[random() % codes.size()]; break;
      }
    }
    std::vector<std::size_t> cuts;
    for (std::size_t at = random() % 80; at < text.size(); at += random() % 80) cuts.push_back(at);
    cuts.push_back(text.size());
    const char* b = text.data();

    qd::unicode::internal::SetMixedBlockFastDecoding(false);
    std::unique_ptr<Transcoder<char, unsigned int>> general(
        F::ToUTF32(CharEncoding::GB18030(), heap));
    std::unique_ptr<CharEncodingDetector> plain(F::Detector(CharEncoding::GB18030(), heap));
    qd::unicode::internal::SetMixedBlockFastDecoding(true);
    std::unique_ptr<CharEncodingDetector> detector(F::Detector(CharEncoding::GB18030(), heap));
    int expected = 0;
    std::size_t from = 0;
    for (std::size_t to : cuts) {
      const char* in = b + from;
      while (in < b + to) {
        unsigned int scratch[256];
        unsigned int* out = scratch;
        int code = general->Convert(in, b + to, out, scratch + 256, -1);
        if (code == 4) {
          --expected;
        } else if (code != 2) {
          break;
        }
      }
      detector->Scan(b, b + from, b + to);
      plain->Scan(b, b + from, b + to);
      ASSERT_EQ(detector->GetScore(), expected) << round << " " << hex(text);
      ASSERT_EQ(plain->GetScore(), expected) << round << " " << hex(text);
      from = to;
    }
    unsigned int scratch[4];
    unsigned int* out = scratch;
    if (general->Finish(out, scratch + 4, -1) == 3) --expected;
    detector->Finish(b, b + text.size());
    plain->Finish(b, b + text.size());
    ASSERT_EQ(detector->GetScore(), expected) << round << " " << hex(text);
    ASSERT_EQ(plain->GetScore(), expected) << round << " " << hex(text);
  }
}

std::string cp_text(long cp) {
  if (cp < 0) return "-";
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "U+%04lX", cp);
  return buffer;
}

// "d code" or "e U+XXXX" -> "ours iconv ICU". The tables follow glibc's
// charmap (the edition with the vertical forms at A6D9.. and the
// ideographs U+9FB4.. at FE59..), with three exceptions:
// - the six codes FE51, FE52, FE53, FE6C, FE76 and FE91 keep the
//   private-use characters that ICU (and Python) give them, where glibc
//   gives characters beyond the BMP (which then take their four-byte codes
//   of the ranges, as in ICU);
// - four-byte codes that glibc leaves undefined but that lie in a range
//   (82 35 90 37.., 84 31 82 36..) decode by the range arithmetic, as in
//   ICU; their characters encode to the two-byte codes of the table;
// - ICU follows the older edition for the vertical forms and U+9FB4..,
//   giving the two-byte codes private-use characters.
const std::map<std::string, std::string> kIconvDifferences = {
    {"d 82359037", "U+9FB4 - U+9FB4"},
    {"d 82359038", "U+9FB5 - U+9FB5"},
    {"d 82359039", "U+9FB6 - U+9FB6"},
    {"d 82359130", "U+9FB7 - U+9FB7"},
    {"d 82359131", "U+9FB8 - U+9FB8"},
    {"d 82359132", "U+9FB9 - U+9FB9"},
    {"d 82359133", "U+9FBA - U+9FBA"},
    {"d 82359134", "U+9FBB - U+9FBB"},
    {"d 84318236", "U+FE10 - U+FE10"},
    {"d 84318237", "U+FE11 - U+FE11"},
    {"d 84318238", "U+FE12 - U+FE12"},
    {"d 84318239", "U+FE13 - U+FE13"},
    {"d 84318330", "U+FE14 - U+FE14"},
    {"d 84318331", "U+FE15 - U+FE15"},
    {"d 84318332", "U+FE16 - U+FE16"},
    {"d 84318333", "U+FE17 - U+FE17"},
    {"d 84318334", "U+FE18 - U+FE18"},
    {"d 84318335", "U+FE19 - U+FE19"},
    {"d FE51", "U+E816 U+20087 U+E816"},
    {"d FE52", "U+E817 U+20089 U+E817"},
    {"d FE53", "U+E818 U+200CC U+E818"},
    {"d FE6C", "U+E831 U+215D7 U+E831"},
    {"d FE76", "U+E83B U+2298F U+E83B"},
    {"d FE91", "U+E855 U+241FE U+E855"},
    {"e U+20087", "95329031 FE51 95329031"},
    {"e U+20089", "95329033 FE52 95329033"},
    {"e U+200CC", "95329730 FE53 95329730"},
    {"e U+215D7", "9536B937 FE6C 9536B937"},
    {"e U+2298F", "9630BA35 FE76 9630BA35"},
    {"e U+241FE", "9635B630 FE91 9635B630"},
    {"e U+E816", "FE51 - FE51"},
    {"e U+E817", "FE52 - FE52"},
    {"e U+E818", "FE53 - FE53"},
    {"e U+E831", "FE6C - FE6C"},
    {"e U+E83B", "FE76 - FE76"},
    {"e U+E855", "FE91 - FE91"},
};
const std::map<std::string, std::string> kIcuDifferences = {
    {"d A6D9", "U+FE10 U+FE10 U+E78D"}, {"d A6DA", "U+FE12 U+FE12 U+E78E"},
    {"d A6DB", "U+FE11 U+FE11 U+E78F"}, {"d A6DC", "U+FE13 U+FE13 U+E790"},
    {"d A6DD", "U+FE14 U+FE14 U+E791"}, {"d A6DE", "U+FE15 U+FE15 U+E792"},
    {"d A6DF", "U+FE16 U+FE16 U+E793"}, {"d A6EC", "U+FE17 U+FE17 U+E794"},
    {"d A6ED", "U+FE18 U+FE18 U+E795"}, {"d A6F3", "U+FE19 U+FE19 U+E796"},
    {"d FE59", "U+9FB4 U+9FB4 U+E81E"}, {"d FE61", "U+9FB5 U+9FB5 U+E826"},
    {"d FE66", "U+9FB6 U+9FB6 U+E82B"}, {"d FE67", "U+9FB7 U+9FB7 U+E82C"},
    {"d FE6D", "U+9FB8 U+9FB8 U+E832"}, {"d FE7E", "U+9FB9 U+9FB9 U+E843"},
    {"d FE90", "U+9FBA U+9FBA U+E854"}, {"d FEA0", "U+9FBB U+9FBB U+E864"},
    {"e U+9FB4", "FE59 FE59 82359037"}, {"e U+9FB5", "FE61 FE61 82359038"},
    {"e U+9FB6", "FE66 FE66 82359039"}, {"e U+9FB7", "FE67 FE67 82359130"},
    {"e U+9FB8", "FE6D FE6D 82359131"}, {"e U+9FB9", "FE7E FE7E 82359132"},
    {"e U+9FBA", "FE90 FE90 82359133"}, {"e U+9FBB", "FEA0 FEA0 82359134"},
    {"e U+E78D", "- - A6D9"},           {"e U+E78E", "- - A6DA"},
    {"e U+E78F", "- - A6DB"},           {"e U+E790", "- - A6DC"},
    {"e U+E791", "- - A6DD"},           {"e U+E792", "- - A6DE"},
    {"e U+E793", "- - A6DF"},           {"e U+E794", "- - A6EC"},
    {"e U+E795", "- - A6ED"},           {"e U+E796", "- - A6F3"},
    {"e U+E81E", "- - FE59"},           {"e U+E826", "- - FE61"},
    {"e U+E82B", "- - FE66"},           {"e U+E82C", "- - FE67"},
    {"e U+E832", "- - FE6D"},           {"e U+E843", "- - FE7E"},
    {"e U+E854", "- - FE90"},           {"e U+E864", "- - FEA0"},
    {"e U+FE10", "A6D9 A6D9 84318236"}, {"e U+FE11", "A6DB A6DB 84318237"},
    {"e U+FE12", "A6DA A6DA 84318238"}, {"e U+FE13", "A6DC A6DC 84318239"},
    {"e U+FE14", "A6DD A6DD 84318330"}, {"e U+FE15", "A6DE A6DE 84318331"},
    {"e U+FE16", "A6DF A6DF 84318332"}, {"e U+FE17", "A6EC A6EC 84318333"},
    {"e U+FE18", "A6ED A6ED 84318334"}, {"e U+FE19", "A6F3 A6F3 84318335"},
};

// Every one-, two- and four-byte code and every code point but the
// surrogates, against both references. The differences are listed below
// with the reference each follows.
TEST(GB18030, EveryCodeAndCodePointAgainstIconvAndICU) {
  Fixture f;
  Iconv iconv;
  Icu icu;
  std::vector<std::string> codes;
  for (int a = 0; a < 256; ++a) codes.push_back(std::string(1, static_cast<char>(a)));
  for (int a = 0x81; a <= 0xFE; ++a)
    for (int b = 0; b < 256; ++b) codes.push_back({static_cast<char>(a), static_cast<char>(b)});
  for (int a = 0x81; a <= 0xFE; ++a)
    for (int b = 0x30; b <= 0x39; ++b)
      for (int c = 0x81; c <= 0xFE; ++c)
        for (int d = 0x30; d <= 0x39; ++d)
          codes.push_back({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c),
                           static_cast<char>(d)});
  std::map<std::string, std::string> iconvDiffers, icuDiffers;
  long agreed = 0;
  for (const std::string& code : codes) {
    int result = 0;
    long ours = decode_one(*f.decoder, code, &result);
    long a = iconv.Decode(code), b = icu.Decode(code);
    std::string line = cp_text(ours) + " " + cp_text(a) + " " + cp_text(b);
    if (ours != a) iconvDiffers["d " + hex(code)] = line;
    if (ours != b) icuDiffers["d " + hex(code)] = line;
    if (ours == a && ours == b) ++agreed;
    // An undefined four-byte code is one undefined character.
    if (ours < 0 && code.size() == 4) {
      EXPECT_EQ(result, 4) << hex(code);
    }
  }
  for (unsigned int c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string ours = encode_one(*f.encoder, c);
    std::string a = iconv.Encode(c), b = icu.Encode(c);
    std::string line = hex(ours) + " " + hex(a) + " " + hex(b);
    if (ours != a) iconvDiffers["e " + cp_text(c)] = line;
    if (ours != b) icuDiffers["e " + cp_text(c)] = line;
  }
  std::printf("GB18030: %ld of %zu codes agree with both references\n", agreed, codes.size());
  EXPECT_EQ(iconvDiffers, kIconvDifferences);
  EXPECT_EQ(icuDiffers, kIcuDifferences);
}

} // namespace
