// GB18030's encoders with the table of ready codes against their general
// loop alone: call by call, over random texts cut at random places, with
// random room and limits, from UTF-32 and from UTF-16.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "composite_transcoder.h"
#include "pipeline/encoding_factories.h"
#include "range_encoding.h"
#include "tables/mixed_block_fast_encoding.h"
#include "support/table_library_support.h"
#include "unicode_lib_loader.h"

namespace {

using table_test::LibraryAllocator;
using table_test::LoadDirectory;

using F = pipeline::EncodingFactories;

// The characters of GB 2312's rows 16 to 87 (the ideographs), decoded.
std::vector<unsigned> Gb2312Ideographs(LibraryAllocator& heap) {
  std::unique_ptr<Transcoder<char, unsigned int>> decoder(
      F::ToUTF32(CharEncoding::GB18030(), heap));
  std::vector<unsigned> chars;
  for (unsigned lead = 0xB0; lead <= 0xF7; ++lead) {
    for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
      const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const char* in = code;
      unsigned int out[4];
      unsigned int* o = out;
      if (decoder->Convert(in, code + 2, o, out + 4, -1) == 1 && o == out + 1)
        chars.push_back(out[0]);
      decoder->Reset();
    }
  }
  return chars;
}

struct Call {
  int result;
  long consumed;
  long written;
  bool operator==(const Call& o) const {
    return result == o.result && consumed == o.consumed && written == o.written;
  }
};

struct Trace {
  std::vector<Call> calls;
  std::string bytes;  // everything written, and the untouched room after each call's output
  bool whole = false; // the input was all taken
};

// The calls of one encoder over `text`: input cut after 1 to maxCut units,
// 0 to maxRoom bytes of room, a limit now and then; the caller goes on past
// each problem, as a converting stage does.
template <class Unit>
Trace Encode(bool fast, LibraryAllocator& heap, const std::vector<Unit>& text, unsigned seed,
             unsigned maxCut, unsigned maxRoom) {
  qd::unicode::internal::SetMixedBlockFastEncoding(fast);
  std::unique_ptr<Transcoder<Unit, char>> encoder;
  if constexpr (sizeof(Unit) == 2)
    encoder.reset(F::FromUTF16(CharEncoding::GB18030(), heap));
  else
    encoder.reset(F::FromUTF32(CharEncoding::GB18030(), heap));
  qd::unicode::internal::SetMixedBlockFastEncoding(true);
  Trace trace;
  std::mt19937 draws(seed); // the same draws for both loops
  auto next = [&] { return static_cast<unsigned>(draws()); };
  const Unit* in = text.data();
  const Unit* textEnd = text.data() + text.size();
  int stuck = 0; // calls in a row that moved nothing: the room drawn is too small
  for (int guard = 0; in < textEnd && guard < 20000 && stuck < 20; ++guard) {
    const Unit* end = in + std::min<std::size_t>(1 + next() % maxCut, textEnd - in);
    for (int calls = 0; in < end && calls < 50 && stuck < 20; ++calls) {
      char out[80];
      std::fill(out, out + sizeof out, '\x5A');
      const unsigned room = next() % (maxRoom + 1);
      const long limit = next() % 5 == 0 ? static_cast<long>(next() % 9) : -1;
      const Unit* before = in;
      char* o = out;
      int r = encoder->Convert(in, end, o, out + room, limit);
      trace.calls.push_back({r, static_cast<long>(in - before), static_cast<long>(o - out)});
      stuck = in == before && o == out ? stuck + 1 : 0;
      trace.bytes.append(out, room + 1); // the bytes past the output must stay as they were
    }
  }
  trace.whole = in == textEnd;
  char out[64];
  char* o = out;
  trace.calls.push_back({encoder->Finish(o, out + sizeof out, -1), -1, static_cast<long>(o - out)});
  trace.bytes.append(out, o);
  return trace;
}

// Code points that show the parts: ASCII, the substitute, codes of the
// ranges beside the table's, the few the two parts give different codes,
// the ends of the BMP and of the supplementary range, surrogates.
const unsigned kEdges[] = {0x41,   0x0A,   0x1A,   0x00,   0x7F,    0x80,     0xA3,    0xA4,
                           0x9FA6, 0x9FB4, 0x9FBB, 0xFE10, 0xFE19,  0xE5E5,   0xE7C7,  0x1E3F,
                           0xFFFF, 0xFFFE, 0xD800, 0xDFFF, 0x10000, 0x10FFFF, 0x20000, 0x4E00};

TEST(GB18030Encoder, ReadyCodesAnswerAsTheGeneralLoop) {
  LoadDirectory directory{QD_CODE_PAGE_TABLES_DIR};
  LibraryAllocator heap;
  const std::vector<unsigned> gb2312 = Gb2312Ideographs(heap);
  ASSERT_GT(gb2312.size(), 6000u);
  std::mt19937 random(62);
  auto draw = [&]() -> unsigned {
    switch (random() % 6) {
    case 0: return random() % 0x80;
    case 1: return kEdges[random() % (sizeof kEdges / sizeof kEdges[0])];
    case 2: return random() % 0x10000;
    case 3: return random() % 0x110000;
    case 4: return 0x10000 + random() % 0x100000;
    default: return gb2312[random() % gb2312.size()];
    }
  };
  for (int round = 0; round < 250; ++round) {
    std::vector<unsigned> points(1 + random() % 60);
    // Runs of one kind now and then, where the loop goes far.
    const bool runs = round % 3 == 0;
    for (unsigned& c : points)
      c = runs && &c != points.data() && random() % 4 ? (&c)[-1] + 1 : draw();
    const unsigned seed = static_cast<unsigned>(random());
    const unsigned maxCut = round % 2 == 0 ? 7 : 200;
    const unsigned maxRoom = round % 2 == 0 ? 9 : 70;
    {
      std::vector<unsigned int> text(points.begin(), points.end());
      if (round % 5 == 0) text.push_back(0x110000 + random() % 0x1000); // beyond Unicode
      Trace general = Encode(false, heap, text, seed, maxCut, maxRoom);
      Trace ready = Encode(true, heap, text, seed, maxCut, maxRoom);
      ASSERT_TRUE(general.whole) << "UTF-32, round " << round;
      ASSERT_EQ(ready.bytes, general.bytes) << "UTF-32, round " << round;
      ASSERT_EQ(ready.calls.size(), general.calls.size()) << "UTF-32, round " << round;
      for (std::size_t k = 0; k < ready.calls.size(); ++k)
        ASSERT_TRUE(ready.calls[k] == general.calls[k])
            << "UTF-32, round " << round << " call " << k << ": " << ready.calls[k].result << "/"
            << general.calls[k].result;
    }
    {
      std::vector<unsigned short> text;
      for (unsigned c : points) {
        if (c >= 0x10000) {
          text.push_back(static_cast<unsigned short>(0xD800 + ((c - 0x10000) >> 10)));
          text.push_back(static_cast<unsigned short>(0xDC00 + (c & 0x3FF)));
        } else {
          text.push_back(static_cast<unsigned short>(c));
        }
      }
      Trace general = Encode(false, heap, text, seed, maxCut, maxRoom);
      Trace ready = Encode(true, heap, text, seed, maxCut, maxRoom);
      ASSERT_TRUE(general.whole) << "UTF-16, round " << round;
      ASSERT_EQ(ready.bytes, general.bytes) << "UTF-16, round " << round;
      ASSERT_EQ(ready.calls.size(), general.calls.size()) << "UTF-16, round " << round;
      for (std::size_t k = 0; k < ready.calls.size(); ++k)
        ASSERT_TRUE(ready.calls[k] == general.calls[k])
            << "UTF-16, round " << round << " call " << k << ": " << ready.calls[k].result << "/"
            << general.calls[k].result;
    }
  }
}

// Whole texts of every BMP code point in order, and of the supplementary
// range's ends, with ample room: the same bytes and answers either way.
TEST(GB18030Encoder, EveryCodePointInOrderAsTheGeneralLoop) {
  LoadDirectory directory{QD_CODE_PAGE_TABLES_DIR};
  LibraryAllocator heap;
  std::vector<unsigned int> text;
  for (unsigned c = 0; c < 0x10000; ++c) text.push_back(c);
  for (unsigned c = 0x10000; c < 0x10400; ++c) text.push_back(c);
  for (unsigned c = 0x10FC00; c < 0x110010; ++c) text.push_back(c);
  Trace general = Encode(false, heap, text, 18030, 1u << 20, 64);
  Trace ready = Encode(true, heap, text, 18030, 1u << 20, 64);
  EXPECT_TRUE(general.whole);
  EXPECT_EQ(ready.bytes, general.bytes);
  EXPECT_TRUE(ready.calls == general.calls);
}

// Which part the general loop is in decides the code of the few code
// points the parts give different codes: every ordered four of code points
// of each kind (only the ranges' code, the same code from both parts, the
// table's alone, the two parts' different codes, the substitute, a
// surrogate), whole, and cut with little room.
TEST(GB18030Encoder, EveryFourOfEachKindAsTheGeneralLoop) {
  LoadDirectory directory{QD_CODE_PAGE_TABLES_DIR};
  LibraryAllocator heap;
  const unsigned kinds[] = {0x10000, 0x9FA6, 0x0080, 0x4E00, 0x9FB4, 0xFE10, 0x1A, 0xD800};
  const unsigned seeds[] = {1, 2, 3, 4, 5};
  for (unsigned a : kinds)
    for (unsigned b : kinds)
      for (unsigned c : kinds)
        for (unsigned d : kinds) {
          const std::vector<unsigned int> text = {a, b, c, d};
          for (unsigned seed : seeds) {
            Trace general = Encode(false, heap, text, seed, 4, 20);
            Trace ready = Encode(true, heap, text, seed, 4, 20);
            ASSERT_TRUE(general.whole);
            ASSERT_EQ(ready.bytes, general.bytes)
                << std::hex << a << " " << b << " " << c << " " << d;
            ASSERT_TRUE(ready.calls == general.calls)
                << std::hex << a << " " << b << " " << c << " " << d;
          }
        }
}

// The UTF-16 encoder codes units straight into a large enough output
// instead of passing code points through its chain's buffer: call by call,
// in lockstep, it must answer as that chain (built here from UTF-16 ->
// UTF-32 and the UTF-32 encoder), whose cursors depend on the buffer's 2048
// code points. Long texts (several buffers a call), texts of pairs only (so
// that pairs meet the buffer's ends), surrogates out of pairs, texts ending
// in a high surrogate, short and long cuts, rooms around four bytes for each
// code point of a buffer, now and then a limit; every byte of the room and
// the one after it must be the chain's.
TEST(GB18030Encoder, DirectUnitsAnswerAsTheChain) {
  LoadDirectory directory{QD_CODE_PAGE_TABLES_DIR};
  LibraryAllocator heap;
  using Chain = CompositeOf<unsigned short, unsigned int, char>;
  const std::vector<unsigned> gb2312 = Gb2312Ideographs(heap);
  std::mt19937 random(6262);
  std::vector<char> outA(30000), outB(30000);
  for (int round = 0; round < 120; ++round) {
    // Kinds of text: plain, rare or frequent stops of the ready codes, pairs only.
    const unsigned kind = round % 4;
    const unsigned oddOdds = kind == 1 ? 3000 : kind == 2 ? 30 : 0;
    std::vector<unsigned short> text;
    auto pair = [&](unsigned c) {
      text.push_back(static_cast<unsigned short>(0xD800 + ((c - 0x10000) >> 10)));
      text.push_back(static_cast<unsigned short>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    };
    for (unsigned n = 1 + random() % 9000; n > 0; --n) {
      if (kind == 3) {
        pair(0x10000 + random() % 0x100000);
      } else if (oddOdds != 0 && random() % oddOdds == 0) {
        switch (random() % 4) {
        case 0: text.push_back(static_cast<unsigned short>(0xD800 + random() % 0x800)); break;
        case 1: text.push_back(static_cast<unsigned short>(kEdges[random() % 24])); break;
        case 2: text.push_back(static_cast<unsigned short>(random() % 0x10000)); break;
        default: text.push_back(random() % 2 ? 0x9FB4 : 0xFE10); break;
        }
      } else {
        switch (random() % 6) {
        case 0: text.push_back(static_cast<unsigned short>(random() % 0x80)); break;
        case 1: pair(0x10000 + random() % 0x100000); break;
        case 2: text.push_back(random() % 2 ? 0x9FA6 : 0x0080); break; // the ranges' codes
        default: text.push_back(static_cast<unsigned short>(gb2312[random() % gb2312.size()]));
        }
      }
    }
    if (round % 5 == 0) text.push_back(0xD800); // a pair cut by the end
    const unsigned maxCut = round % 2 == 0 ? 50 : 30000;
    // Little room, up to three buffers' worth, about the direct path's
    // threshold (four bytes for each code point of a buffer), or plenty.
    auto room = [&]() -> std::size_t {
      const unsigned v = static_cast<unsigned>(random());
      switch (v % 5) {
      case 0: return v / 5 % 9;
      case 1: return v / 5 % 24576;
      case 2: return 8186 + v / 5 % 12;
      default: return 8192 + v / 5 % (outA.size() - 8193);
      }
    };
    std::unique_ptr<Transcoder<unsigned short, char>> direct(
        F::FromUTF16(CharEncoding::GB18030(), heap));
    Chain chain(F::ToUTF32(Char16Encoding::UTF16(), heap),
                F::FromUTF32(CharEncoding::GB18030(), heap));
    const unsigned short* inA = text.data();
    const unsigned short* inB = text.data();
    const unsigned short* textEnd = text.data() + text.size();
    int calls = 0;
    auto same = [&](int a, int b, char* oA, char* oB, std::size_t r) {
      ASSERT_EQ(a, b) << "round " << round << " call " << calls;
      ASSERT_EQ(inA - text.data(), inB - text.data()) << "round " << round << " call " << calls;
      ASSERT_EQ(oA - outA.data(), oB - outB.data()) << "round " << round << " call " << calls;
      ASSERT_EQ(0, std::memcmp(outA.data(), outB.data(), r + 1))
          << "round " << round << " call " << calls;
    };
    while (inB < textEnd && calls < 20000) {
      const unsigned short* end = inB + std::min<std::size_t>(1 + random() % maxCut, textEnd - inB);
      for (int k = 0; inB < end && k < 50; ++k, ++calls) {
        const std::size_t r = room();
        const long limit = random() % 8 == 0 ? static_cast<long>(random() % 9000) : -1;
        std::fill(outA.begin(), outA.begin() + r + 1, '\x5A');
        std::fill(outB.begin(), outB.begin() + r + 1, '\x5A');
        char* oA = outA.data();
        char* oB = outB.data();
        const int a = direct->Convert(inA, end, oA, outA.data() + r, limit);
        const int b = chain.Convert(inB, end, oB, outB.data() + r, limit);
        same(a, b, oA, oB, r);
        if (HasFatalFailure()) return;
      }
    }
    for (int k = 0; k < 100; ++k, ++calls) {
      const std::size_t r = room();
      std::fill(outA.begin(), outA.begin() + r + 1, '\x5A');
      std::fill(outB.begin(), outB.begin() + r + 1, '\x5A');
      char* oA = outA.data();
      char* oB = outB.data();
      const int a = direct->Finish(oA, outA.data() + r, -1);
      const int b = chain.Finish(oB, outB.data() + r, -1);
      same(a, b, oA, oB, r);
      if (HasFatalFailure() || b != 2) break;
    }
  }
}

} // namespace

namespace {

// The bytes of `text`, given to one encoder one unit a call (`piecewise`)
// or all at once.
template <class Unit>
std::string EncodeAll(bool fast, LibraryAllocator& heap, const std::vector<Unit>& text,
                      bool piecewise) {
  qd::unicode::internal::SetMixedBlockFastEncoding(fast);
  std::unique_ptr<Transcoder<Unit, char>> encoder;
  if constexpr (sizeof(Unit) == 2)
    encoder.reset(F::FromUTF16(CharEncoding::GB18030(), heap));
  else
    encoder.reset(F::FromUTF32(CharEncoding::GB18030(), heap));
  qd::unicode::internal::SetMixedBlockFastEncoding(true);
  std::string bytes;
  const Unit* in = text.data();
  const Unit* end = text.data() + text.size();
  while (in < end) {
    char out[64];
    char* o = out;
    const Unit* stop = piecewise ? in + 1 : end;
    EXPECT_EQ(encoder->Convert(in, stop, o, out + sizeof out, -1), 1);
    bytes.append(out, o);
  }
  char out[16];
  char* o = out;
  encoder->Finish(o, out + sizeof out, -1);
  bytes.append(out, o);
  return bytes;
}

// One character, one encoding: a code point that has a two-byte table code
// and also lies in a four-byte range gets its table code whatever comes
// before it, in both loops, from both unit widths and however the calls
// are cut.
TEST(GB18030Encoder, TableCodesWhateverComesBefore) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  LibraryAllocator heap;
  std::vector<unsigned> chars;
  for (unsigned c = 0x9FB4; c <= 0x9FBB; ++c) chars.push_back(c);
  for (unsigned c = 0xFE10; c <= 0xFE19; ++c) chars.push_back(c);
  for (bool fast : {false, true}) {
    for (unsigned c : chars) {
      const std::string alone = EncodeAll(fast, heap, std::vector<unsigned>{c}, false);
      ASSERT_EQ(alone.size(), 2u) << std::hex << c;
      // After range codes (U+9FA6, U+FFFF, U+10000) and after a table code.
      for (unsigned before : {0x9FA6u, 0xFFFFu, 0x10000u, 0x4E00u}) {
        SCOPED_TRACE(::testing::Message()
                     << std::hex << c << " after " << before << (fast ? " fast" : " general"));
        const std::string first = EncodeAll(fast, heap, std::vector<unsigned>{before}, false);
        const std::vector<unsigned> text{before, c, before, c};
        const std::string expected = first + alone + first + alone;
        for (bool piecewise : {false, true}) {
          EXPECT_EQ(EncodeAll(fast, heap, text, piecewise), expected);
          if (before > 0xFFFF) continue;
          const std::vector<unsigned short> units(text.begin(), text.end());
          EXPECT_EQ(EncodeAll(fast, heap, units, piecewise), expected);
        }
      }
    }
  }
  EXPECT_EQ(EncodeAll(false, heap, std::vector<unsigned>{0x9FA6, 0x9FB4}, false),
            std::string("\x82\x35\x8F\x33\xFE\x59"));
}

} // namespace
