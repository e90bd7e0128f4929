// Range specifications and the range encoding over a specification of the
// tests' own, the range detector, and what GB18030 adds as a mixed
// encoding: its UTF-16 factories, its loading failure and its detector.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "encoding_not_loaded.h"
#include "language_detector.h"
#include "pipeline/encoding_factories.h"
#include "range_encoding.h"
#include "text_encoding.h"
#include "support/table_library_support.h"
#include "unicode_lib_loader.h"

namespace {

using table_test::LibraryAllocator;
using table_test::LoadDirectory;

using F = pipeline::EncodingFactories;

// Widths 4, 2, 5 and 10: 100 codes per first byte.
struct TestSpec {
  ByteSpec bytes[5] = {{0xA0, 0xA3}, {0x30, 0x31}, {0x40, 0x44}, {0x30, 0x39}, {0x00, 0x00}};
  RangeMap maps[2] = {RangeMap(0x3000, 0x3009, 0xA0304030, 0xA0304039),
                      RangeMap(0x10000, 0x10063, 0xA1304030, 0xA1314439)};
  RangeSpec spec{5, bytes, 2, maps};
};

const char* kNames[] = {"", nullptr};

std::string b(const char* text) { return text; }

TEST(RangeSpec, NumbersCodesAndFindsTheirCodePoints) {
  TestSpec t;
  const RangeSpec& s = t.spec;
  EXPECT_EQ(s.ByteCount(), 4);
  // ((b0 * 2 + b1) * 5 + b2) * 10 + b3, on the raw byte values.
  const unsigned char low[4] = {0xA0, 0x30, 0x40, 0x30};
  EXPECT_EQ(RangeSpec::Linear(s, low), ((0xA0u * 2 + 0x30) * 5 + 0x40) * 10 + 0x30);
  EXPECT_EQ(s.LinearBase(), RangeSpec::Linear(s, low));
  EXPECT_EQ(RangeSpec::Linear(s, 0xA1304030u) - s.LinearBase(), 100u);
  EXPECT_EQ(t.maps[1].lastLinear - t.maps[1].firstLinear, 0x63u);
  struct Case {
    const char* code;
    long cp; // -1: no range code
  } cases[] = {
      {"\xA0\x30\x40\x35", 0x3005},
      {"\xA1\x30\x40\x30", 0x10000},
      {"\xA1\x31\x44\x39", 0x10063},
      {"\xA1\x30\x41\x32", 0x1000C},
      {"\xA0\x30\x41\x30", -1},
      {"\xA2\x30\x40\x30", -1},
      // A byte outside its position's bounds is no code, though its raw
      // value would number another one (A0 30 45 30 counts as A0 31 40 30).
      {"\xA0\x30\x45\x30", -1},
      {"\xA1\x30\x40\x3A", -1},
      {"\x9F\x30\x40\x30", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    unsigned int cp = 0;
    bool found = s.ToUnicode(reinterpret_cast<const unsigned char*>(c.code), cp);
    ASSERT_EQ(found, c.cp >= 0);
    if (!found) continue;
    EXPECT_EQ(cp, static_cast<unsigned long>(c.cp));
    unsigned char back[4];
    ASSERT_TRUE(s.FromUnicode(cp, back));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 4), std::string(c.code));
  }
  // Every code point of both maps goes there and back.
  for (const RangeMap& m : t.maps)
    for (unsigned int c = m.firstCodePoint; c <= m.lastCodePoint; ++c) {
      unsigned char code[4];
      unsigned int again = 0;
      ASSERT_TRUE(s.FromUnicode(c, code));
      ASSERT_TRUE(s.ToUnicode(code, again));
      EXPECT_EQ(again, c);
    }
  unsigned char none[4];
  EXPECT_FALSE(s.FromUnicode(0x300A, none));
  unsigned char code[4];
  s.LegacyFromLinear(s.LinearBase() + 123, code);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(code), 4), b("\xA1\x30\x42\x33"));
}

TEST(RangeEncoding, ConvertsThroughItsSpecificationAlone) {
  TestSpec t;
  LibraryAllocator heap;
  RangeEncoding e(TextEncodingID(0), reinterpret_cast<const unsigned char*>("\x1A"), kNames,
                  nullptr, 0, t.spec, false, nullptr, nullptr);
  EXPECT_TRUE(e.IsLoaded());
  EXPECT_EQ(F::ToUTF16(e, heap), nullptr);
  EXPECT_EQ(F::FromUTF16(e, heap), nullptr);
  std::unique_ptr<Transcoder<char, unsigned int>> decoder(F::ToUTF32(e, heap));
  std::unique_ptr<Transcoder<unsigned int, char>> encoder(F::FromUTF32(e, heap));
  struct Decoding {
    std::string in;
    int result;
    std::size_t consumed;
    std::vector<unsigned int> out;
  } decodings[] = {
      {b("\xA0\x30\x40\x35\xA1\x30\x40\x30"), 1, 8, {0x3005, 0x10000}},
      // Fewer than four bytes wait, unconsumed.
      {b("\xA0\x30\x40\x35\xA1\x30"), 1, 4, {0x3005}},
      // No range code: the cursor stays on it.
      {b("\xA0\x30\x40\x35\xA0\x30\x45\x30"), 4, 4, {0x3005}},
  };
  for (const Decoding& d : decodings) {
    SCOPED_TRACE(d.consumed);
    const char* in = d.in.data();
    unsigned int out[8];
    unsigned int* o = out;
    EXPECT_EQ(decoder->Convert(in, d.in.data() + d.in.size(), o, out + 8, -1), d.result);
    EXPECT_EQ(static_cast<std::size_t>(in - d.in.data()), d.consumed);
    EXPECT_EQ(std::vector<unsigned int>(out, o), d.out);
  }
  struct Encoding {
    std::vector<unsigned int> in;
    std::size_t room;
    long limit;
    int result;
    std::size_t consumed;
    std::string out;
  } encodings[] = {
      {{0x3005, 0x10000}, 16, -1, 1, 2, b("\xA0\x30\x40\x35\xA1\x30\x40\x30")},
      // A surrogate is reported like any code point without a code.
      {{0x3005, 0xD800, 0x3006}, 16, -1, 5, 2, b("\xA0\x30\x40\x35")},
      {{0x3005, 0x41}, 16, -1, 5, 2, b("\xA0\x30\x40\x35")},
      {{0x3005, 0x3006}, 7, -1, 2, 1, b("\xA0\x30\x40\x35")},
      {{0x3005, 0x3006}, 16, 7, 7, 1, b("\xA0\x30\x40\x35")},
  };
  for (const Encoding& c : encodings) {
    SCOPED_TRACE(c.consumed);
    const unsigned int* in = c.in.data();
    char out[16];
    char* o = out;
    EXPECT_EQ(encoder->Convert(in, c.in.data() + c.in.size(), o, out + c.room, c.limit), c.result);
    EXPECT_EQ(static_cast<std::size_t>(in - c.in.data()), c.consumed);
    EXPECT_EQ(std::string(out, o), c.out);
  }
  // ConvertNew leaves the cursor on the code point without a code.
  const unsigned int text[] = {0x3005, 0x41};
  const unsigned int* in = text;
  char out[16];
  char* o = out;
  EXPECT_EQ(encoder->ConvertNew(in, text + 2, o, out + 16, -1), 5);
  EXPECT_EQ(in, text + 1);
}

// Records what a tie-break hands over.
class RecordingLanguage : public LanguageDetector {
 public:
  int TieBreak(int& score, const unsigned int* chars, unsigned long count, unsigned char) override {
    seen.assign(chars, chars + count);
    return score;
  }
  std::vector<unsigned int> seen;
};

TEST(RangeDetector, ScoresCodesAndTheirEnd) {
  TestSpec t;
  RangeEncoding e(TextEncodingID(0), reinterpret_cast<const unsigned char*>("\x1A"), kNames,
                  nullptr, 0, t.spec, false, nullptr, nullptr);
  struct Case {
    std::string text;
    std::size_t from;
    int score;
    std::size_t returned;
  } cases[] = {
      {"", 0, -1, 0},                                        // an empty range
      {b("\xA0\x30\x40\x35\xA0\x30\x40"), 0, -1, 4},         // three bytes left
      {b("\xA0\x30\x40\x35\xA0\x30\x45\x30\x41"), 0, -1, 8}, // no range code: after it
      {b("\xA0\x30\x40\x35\xA1\x30\x40\x30"), 0, 0, 8},      // the end exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    RangeDetector d(e, t.spec);
    const char* begin = c.text.data();
    EXPECT_EQ(d.ScanNew(begin, begin + c.from, begin + c.text.size()) - begin,
              static_cast<long>(c.returned));
    EXPECT_EQ(d.GetScore(), c.score);
  }
  // The tie-break stops at the first code it cannot decode and hands over
  // the code points before it.
  std::string text = b("\xA0\x30\x40\x35\xA1\x30\x40\x30\xA0\x30");
  RangeDetector d(e, t.spec);
  RecordingLanguage language;
  bool success = true;
  const char* at =
      d.TieBreakNew(text.data(), text.data(), text.data() + text.size(), 50, &language, success);
  EXPECT_FALSE(success);
  EXPECT_EQ(at - text.data(), 4);
  EXPECT_EQ(language.seen, (std::vector<unsigned int>{0x3005, 0x10000}));
}

TEST(MixedBlockRangeEncoding, GB18030AsAMixedEncoding) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  LibraryAllocator heap;
  CharEncoding& gb = CharEncoding::GB18030();
  // UTF-16 through UTF-32: U+10000 is a surrogate pair.
  std::unique_ptr<Transcoder<char, unsigned short>> toUtf16(F::ToUTF16(gb, heap));
  std::unique_ptr<Transcoder<unsigned short, char>> fromUtf16(F::FromUTF16(gb, heap));
  ASSERT_NE(toUtf16, nullptr);
  ASSERT_NE(fromUtf16, nullptr);
  std::string text = b("A\x90\x30\x81\x30\xB0\xA1");
  const char* in = text.data();
  unsigned short units[8];
  unsigned short* u = units;
  EXPECT_EQ(toUtf16->Convert(in, text.data() + text.size(), u, units + 8, -1), 1);
  EXPECT_EQ(std::vector<unsigned short>(units, u),
            (std::vector<unsigned short>{0x41, 0xD800, 0xDC00, 0x554A}));
  const unsigned short* uin = units;
  char bytes[16];
  char* o = bytes;
  EXPECT_EQ(fromUtf16->Convert(uin, u, o, bytes + 16, -1), 1);
  EXPECT_EQ(std::string(bytes, o), text);

  // A four-byte code cut 2 + 2: the first call takes all its input.
  std::unique_ptr<Transcoder<char, unsigned int>> decoder(F::ToUTF32(gb, heap));
  std::string cut = b("\x90\x30\x81\x30");
  unsigned int out[4];
  unsigned int* w = out;
  in = cut.data();
  EXPECT_EQ(decoder->Convert(in, cut.data() + 2, w, out + 4, -1), 1);
  EXPECT_EQ(in, cut.data() + 2);
  EXPECT_EQ(w, out);
  EXPECT_EQ(decoder->Convert(in, cut.data() + 4, w, out + 4, -1), 1);
  EXPECT_EQ(std::vector<unsigned int>(out, w), std::vector<unsigned int>{0x10000});
  EXPECT_EQ(decoder->Finish(w, out + 4, -1), 0);
  // Finish with bytes waiting answers 3 and forgets them.
  in = cut.data();
  w = out;
  decoder->Convert(in, cut.data() + 3, w, out + 4, -1);
  EXPECT_EQ(decoder->Finish(w, out + 4, -1), 3);
  EXPECT_EQ(decoder->Finish(w, out + 4, -1), 0);
  in = cut.data() + 3;
  EXPECT_EQ(decoder->Convert(in, cut.data() + 4, w, out + 4, -1), 1);
  EXPECT_EQ(w, out + 1); // "0" only: nothing was left of the cut code
  EXPECT_EQ(out[0], 0x30u);
}

TEST(MixedBlockRangeEncoding, DetectorScoresAndHandsOverWhatItDecodes) {
  LoadDirectory directory(QD_CODE_PAGE_TABLES_DIR);
  LibraryAllocator heap;
  struct Case {
    std::string text;
    int score;       // after Scan
    int finishScore; // after Finish
    std::vector<unsigned int> handedOver;
  } cases[] = {
      // The table part accepts it all: no cost, the ranges not needed.
      {b("AB\xB0\xA1\x81\x40"), 0, 0, {0x41, 0x42, 0x554A, 0x4E02}},
      // Valid four-byte codes cost nothing either.
      {b("A\x90\x30\x81\x30\x81\x30\x81\x30"
         "B"),
       0,
       0,
       {0x41, 0x10000, 0x80, 0x42}},
      // Ending in a byte neither part decodes: what came before; the byte
      // costs 1.
      {b("A\x90\x30\x81\x30\xFF"), -1, -1, {0x41, 0x10000}},
      // Each code that neither part decodes costs 1.
      {b("\xFF\xB0\xA1\x80\x84\x31\xA5\x30"), -3, -3, {}},
      // An unfinished code at the end costs 1, at Finish.
      {b("A\xB0\xA1\x81\x30"), 0, -1, {0x41, 0x554A}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const char* begin = c.text.data();
    const char* end = begin + c.text.size();
    std::unique_ptr<CharEncodingDetector> scan(F::Detector(CharEncoding::GB18030(), heap));
    scan->Scan(begin, begin, end);
    EXPECT_EQ(scan->GetScore(), c.score);
    scan->Finish(begin, end);
    EXPECT_EQ(scan->GetScore(), c.finishScore);
    // The same bytes in windows cut anywhere score the same.
    for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
      std::unique_ptr<CharEncodingDetector> cutScan(F::Detector(CharEncoding::GB18030(), heap));
      cutScan->Scan(begin, begin, begin + cut);
      cutScan->Scan(begin, begin + cut, end);
      cutScan->Finish(begin, end);
      EXPECT_EQ(cutScan->GetScore(), c.finishScore) << "cut at " << cut;
    }
    std::unique_ptr<CharEncodingDetector> tie(F::Detector(CharEncoding::GB18030(), heap));
    RecordingLanguage language;
    tie->TieBreak(begin, begin, begin + c.text.size(), 50, &language);
    EXPECT_EQ(language.seen, c.handedOver);
    // The tie-break's decoder is made once and starts afresh each time.
    language.seen.clear();
    tie->TieBreak(begin, begin, begin + c.text.size(), 50, &language);
    EXPECT_EQ(language.seen, c.handedOver) << "second tie-break";
    // Without a language the parts weigh alone: no private-use code here.
    std::unique_ptr<CharEncodingDetector> plain(F::Detector(CharEncoding::GB18030(), heap));
    plain->TieBreak(begin, begin, end, 50, nullptr);
    EXPECT_EQ(plain->GetTieBreakScore(), 0);
  }
  // A private-use code costs the level-0 tie-break 1.
  const std::string privateUse = b("A\xAA\xA1");
  std::unique_ptr<CharEncodingDetector> plain(F::Detector(CharEncoding::GB18030(), heap));
  plain->TieBreak(privateUse.data(), privateUse.data(), privateUse.data() + privateUse.size(), 0,
                  nullptr);
  EXPECT_EQ(plain->GetTieBreakScore(), -1);
}

// The table library is missing: the failure names GB18030, not its
// nameless table part.
TEST(MixedBlockRangeEncoding, ALoadingFailureNamesGB18030) {
  if (CharEncoding::GB18030().IsLoaded()) GTEST_SKIP() << "loaded by an earlier test";
  LoadDirectory directory("/nonexistent-table-directory");
  LibraryAllocator heap;
  try {
    std::unique_ptr<Transcoder<char, unsigned int>> decoder(
        F::ToUTF32(CharEncoding::GB18030(), heap));
    ADD_FAILURE() << "converted without its tables";
  } catch (const EncodingNotLoaded& error) {
    ASSERT_NE(error.GetEncoding(), nullptr);
    EXPECT_STREQ(error.GetEncoding()->Name(), "GB18030");
  }
}

} // namespace
