// UTF-8: the legality test, the four transcoders (whole, in pieces and into
// small output room), and the detector's scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "support/stub_encodings.h"
#include "support/transcoder_driver.h"
#include "utf/utf8_tables.h"
#include "utf8_encoding.h"

using qd::unicode::internal::kBytesFromUTF8;
using transcoder_driver::Bytes;
using transcoder_driver::Drive;

namespace {

// Problems appear in the records as negative codes.
const long kBad = -3;
const long kBrokenPair = -6;

// The expected UTF-16 record of an expected code-point record.
std::vector<long> as_utf16(const std::vector<long>& values) {
  std::vector<long> units;
  for (long v : values) {
    if (v > 0xFFFF) {
      units.push_back(0xD800 + ((v - 0x10000) >> 10));
      units.push_back(0xDC00 + ((v - 0x10000) & 0x3FF));
    } else {
      units.push_back(v);
    }
  }
  return units;
}

struct DecodingCase {
  std::vector<char> bytes;
  std::vector<long> values; // code points, with problems as negative codes
};

const DecodingCase kDecodingCases[] = {
    {Bytes({0xE4, 0xB8, 0xAD}), {0x4E2D}},
    {Bytes({0xF0, 0x9F, 0x98, 0x80}), {0x1F600}},
    {Bytes({0x41, 0xC2, 0x80, 0xDF, 0xBF}), {0x41, 0x80, 0x7FF}},
    {Bytes({0xE0, 0xA0, 0x80, 0xED, 0x9F, 0xBF, 0xEE, 0x80, 0x80, 0xEF, 0xBF, 0xBF}),
     {0x800, 0xD7FF, 0xE000, 0xFFFF}},
    {Bytes({0xF0, 0x90, 0x80, 0x80, 0xF4, 0x8F, 0xBF, 0xBF}), {0x10000, 0x10FFFF}},
    {Bytes({0xEF, 0xBF, 0xBD}), {0xFFFD}}, // a real U+FFFD is no problem
    // The signature vanishes wherever it stands.
    {Bytes({0xEF, 0xBB, 0xBF, 0x41}), {0x41}},
    {Bytes({0x41, 0xEF, 0xBB, 0xBF}), {0x41}},
    {Bytes({0x41, 0xEF, 0xBB, 0xBF, 0xEF, 0xBB, 0xBF, 0x42}), {0x41, 0x42}},
    // Each maximal part of an ill-formed sequence is one problem.
    {Bytes({0xC0, 0x80}), {kBad, kBad}},                         // lead below C2
    {Bytes({0xC1, 0xBF}), {kBad, kBad}},                         //
    {Bytes({0xE0, 0x80, 0x80}), {kBad, kBad, kBad}},             // overlong
    {Bytes({0xED, 0xA0, 0x80}), {kBad, kBad, kBad}},             // a surrogate
    {Bytes({0xF4, 0x90, 0x80, 0x80}), {kBad, kBad, kBad, kBad}}, // above U+10FFFF
    {Bytes({0xF4, 0x7F, 0x80, 0x80}), {kBad, 0x7F, kBad, kBad}},
    {Bytes({0xE4, 0x41, 0x42}), {kBad, 0x41, 0x42}},
    {Bytes({0xE4, 0xB8, 0x41}), {kBad, 0x41}},
    {Bytes({0xF0, 0x9F, 0x41}), {kBad, 0x41}},
    {Bytes({0xC2, 0xC2, 0x80}), {kBad, 0x80}},
    {Bytes({0x41, 0xC0, 0xAF, 0x42}), {0x41, kBad, kBad, 0x42}},
    {Bytes({0xF8}), {kBad}},
    {Bytes({0xFE, 0xFF}), {kBad, kBad}},
    {Bytes({0x80}), {kBad}},
    // Unfinished at the end: one problem from Finish for all its bytes.
    {Bytes({0xE4, 0xB8}), {kBad}},
    {Bytes({0x41, 0xF0, 0x9F, 0x98}), {0x41, kBad}},
};

} // namespace

TEST(UTF8Legality, Table) {
  struct Case {
    std::vector<unsigned char> bytes;
    int length;
    bool legal;
  } cases[] = {
      {{0x41}, 1, true},
      {{0x7F}, 1, true},
      {{0xC2, 0x80}, 2, true},
      {{0xDF, 0xBF}, 2, true},
      {{0xE0, 0xA0, 0x80}, 3, true},
      {{0xE4, 0xB8, 0xAD}, 3, true},
      {{0xED, 0x9F, 0xBF}, 3, true},
      {{0xEF, 0xBF, 0xBF}, 3, true},
      {{0xF0, 0x90, 0x80, 0x80}, 4, true},
      {{0xF4, 0x8F, 0xBF, 0xBF}, 4, true},
      {{0x80}, 1, false},
      {{0xC0, 0x80}, 2, false},
      {{0xC1, 0xBF}, 2, false},
      {{0xE0, 0x80, 0x80}, 3, false},
      {{0xE0, 0x9F, 0xBF}, 3, false},
      {{0xED, 0xA0, 0x80}, 3, false}, // a surrogate is not well-formed UTF-8
      {{0xF0, 0x8F, 0xBF, 0xBF}, 4, false},
      {{0xF4, 0x90, 0x80, 0x80}, 4, false},
      {{0xF4, 0x7F, 0x80, 0x80}, 4, false},
      {{0xF5, 0x80, 0x80, 0x80}, 4, false},
      {{0xC3, 0x41}, 2, false},
      {{0xE4, 0xB8, 0x41}, 3, false},
      {{0x41}, 0, false},
      {{0xF0, 0x90, 0x80, 0x80, 0x80}, 5, false},
      {{0x41, 0x41}, 2, false}, // a length the lead byte does not announce
      {{0xE4, 0xB8, 0xAD}, 2, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(is_legal_UTF8(c.bytes.data(), c.length), c.legal)
        << std::hex << int(c.bytes[0]) << " length " << c.length;
  EXPECT_FALSE(is_legal_UTF8(nullptr, 1));
}

// Every case whole, byte by byte and in pieces of two and three, into room
// for one unit, two and many: one record whatever the cut.
TEST(UTF8Decoders, CasesInPiecesAndSmallRoom) {
  for (const DecodingCase& c : kDecodingCases) {
    for (std::size_t step : {std::size_t(100), std::size_t(1), std::size_t(2), std::size_t(3)}) {
      for (std::size_t room : {std::size_t(1), std::size_t(2), std::size_t(64)}) {
        UTF8ToUTF32 to32;
        EXPECT_EQ(Drive(to32, c.bytes, step, room), c.values)
            << "case " << (&c - kDecodingCases) << " step " << step << " room " << room;
        if (room < 2) continue; // a pair is never split: UTF-16 needs room for two
        UTF8ToUTF16 to16;
        EXPECT_EQ(Drive(to16, c.bytes, step, room), as_utf16(c.values))
            << "case " << (&c - kDecodingCases) << " step " << step << " room " << room;
      }
    }
  }
}

TEST(UTF8Decoders, ResultsAndConsumption) {
  UTF8ToUTF32 decoder;
  unsigned int out[8];
  auto convert = [&](std::vector<char> bytes, int expected, std::size_t consumed,
                     std::vector<unsigned int> written, std::size_t room = 8) {
    const char* p = bytes.data();
    unsigned int* o = out;
    EXPECT_EQ(decoder.Convert(p, bytes.data() + bytes.size(), o, out + room, -1), expected);
    EXPECT_EQ(static_cast<std::size_t>(p - bytes.data()), consumed);
    EXPECT_EQ(std::vector<unsigned int>(out, o), written);
  };
  // A sequence cut by the end of the input waits for the next call.
  convert(Bytes({0xE4, 0xB8}), 1, 2, {});
  convert(Bytes({0xAD, 0x41}), 1, 2, {0x4E2D, 0x41});
  // A break found at the start of a call consumes nothing of that call.
  convert(Bytes({0xE4}), 1, 1, {});
  convert(Bytes({0x41}), 3, 0, {});
  convert(Bytes({0x41}), 1, 1, {0x41});
  convert(Bytes({0xF8, 0x41}), 3, 1, {});
  convert(Bytes({0xE4, 0x41, 0x42}), 3, 1, {});
  convert(Bytes({0x41, 0x42}), 2, 0, {}, 0);
  unsigned int* o = out;
  convert(Bytes({0xE4, 0xB8}), 1, 2, {});
  EXPECT_EQ(decoder.Finish(o, out + 8, -1), 3);
  EXPECT_EQ(decoder.Finish(o, out + 8, -1), 0);
  convert(Bytes({0xE4, 0xB8}), 1, 2, {});
  decoder.Reset();
  convert(Bytes({0xAD}), 3, 1, {}); // after Reset a trailing byte starts nothing

  // UTF-16: the last byte of a supplementary character waits for room for
  // both units of its pair.
  UTF8ToUTF16 to16;
  unsigned short units[4];
  const std::vector<char> smile = Bytes({0xF0, 0x9F, 0x98, 0x80});
  const char* p = smile.data();
  unsigned short* u = units;
  EXPECT_EQ(to16.Convert(p, smile.data() + 4, u, units + 1, -1), 2);
  EXPECT_EQ(u, units);
  EXPECT_LT(p, smile.data() + 4);
  EXPECT_EQ(to16.Convert(p, smile.data() + 4, u, units + 2, -1), 1);
  EXPECT_EQ(std::vector<unsigned short>(units, u), (std::vector<unsigned short>{0xD83D, 0xDE00}));
}

TEST(UTF8Encoders, FromUTF16) {
  struct Case {
    bool pairSurrogates;
    std::vector<unsigned short> units;
    std::vector<long> bytes;
  } cases[] = {
      {true, {0x41, 0xE9, 0x4E2D}, {0x41, 0xC3, 0xA9, 0xE4, 0xB8, 0xAD}},
      {true,
       {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF},
       {0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF}},
      {true, {0xFEFF}, {0xEF, 0xBB, 0xBF}}, // only decoding drops the signature
      {true, {0xD83D, 0xDE00}, {0xF0, 0x9F, 0x98, 0x80}},
      {true, {0xDBFF, 0xDFFF}, {0xF4, 0x8F, 0xBF, 0xBF}},
      // A broken pair drops the high surrogate; the next unit is encoded.
      {true, {0xD800, 0x41}, {kBrokenPair, 0x41}},
      {true, {0xD800, 0xD800, 0xDC00}, {kBrokenPair, 0xF0, 0x90, 0x80, 0x80}},
      // A low surrogate without a high one is malformed, as UTF-16 reads it.
      {true, {0xDC00}, {kBad}},
      {true, {0x41, 0xDFFF, 0x42}, {0x41, kBad, 0x42}},
      {true, {0xD83D, 0xDE00, 0xDE00}, {0xF0, 0x9F, 0x98, 0x80, kBad}},
      {true, {0x41, 0xD800}, {0x41, kBad}}, // a high surrogate left at the end
      // Without pairing every surrogate is a value of its own.
      {false, {0xD83D, 0xDE00}, {0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}},
      {false, {0xD800, 0x41}, {0xED, 0xA0, 0x80, 0x41}},
  };
  for (const Case& c : cases) {
    for (std::size_t step : {std::size_t(100), std::size_t(1)}) {
      for (std::size_t room : {std::size_t(4), std::size_t(5), std::size_t(64)}) {
        UTF16ToUTF8 encoder(c.pairSurrogates);
        EXPECT_EQ(Drive(encoder, c.units, step, room), c.bytes)
            << "case " << (&c - cases) << " step " << step << " room " << room;
      }
    }
  }

  // The broken pair: 6 with only the high surrogate consumed.
  UTF16ToUTF8 encoder(true);
  char out[8];
  const unsigned short pair[] = {0xD800, 0x41};
  const unsigned short* p = pair;
  char* o = out;
  EXPECT_EQ(encoder.Convert(p, pair + 2, o, out + 8, -1), 6);
  EXPECT_EQ(p, pair + 1);
  EXPECT_EQ(o, out);
  EXPECT_EQ(encoder.Convert(p, pair + 2, o, out + 8, -1), 1);
  EXPECT_EQ(std::string(out, o), "A");
}

TEST(UTF8Encoders, LimitAndRoomNeverSplitACharacter) {
  const unsigned short han[] = {0x4E2D, 0x41};
  char out[8];
  {
    UTF16ToUTF8 encoder(true);
    const unsigned short* p = han;
    char* o = out;
    EXPECT_EQ(encoder.Convert(p, han + 2, o, out + 8, 2), 7); // three bytes exceed the limit
    EXPECT_EQ(p, han);
    EXPECT_EQ(o, out);
    EXPECT_EQ(encoder.Convert(p, han + 2, o, out + 8, 3), 7); // the character fits, 'A' not
    EXPECT_EQ(p, han + 1);
    EXPECT_EQ(encoder.Convert(p, han + 2, o, out + 8, 1), 1);
    EXPECT_EQ(std::string(out, o),
              "\xE4\xB8\xAD"
              "A");
    o = out;
    p = han;
    EXPECT_EQ(encoder.Convert(p, han + 2, o, out + 2, -1), 2);
    EXPECT_EQ(p, han);
    EXPECT_EQ(o, out);
  }
  {
    // A pair that does not fit keeps its high surrogate pending.
    UTF16ToUTF8 encoder(true);
    const unsigned short smile[] = {0xD83D, 0xDE00};
    const unsigned short* p = smile;
    char* o = out;
    EXPECT_EQ(encoder.Convert(p, smile + 2, o, out + 3, -1), 2);
    EXPECT_EQ(p, smile + 1);
    EXPECT_EQ(encoder.Convert(p, smile + 2, o, out + 8, 3), 7);
    EXPECT_EQ(p, smile + 1);
    EXPECT_EQ(encoder.Convert(p, smile + 2, o, out + 8, -1), 1);
    EXPECT_EQ(std::string(out, o), "\xF0\x9F\x98\x80");
  }
  {
    UTF32ToUTF8 encoder;
    const unsigned int ab[] = {0x41, 0x42};
    const unsigned int* p = ab;
    char* o = out;
    EXPECT_EQ(encoder.Convert(p, ab + 2, o, out + 8, 1), 7);
    EXPECT_EQ(std::string(out, o), "A");
    EXPECT_EQ(p, ab + 1);
  }
}

TEST(UTF8Encoders, FromUTF32) {
  struct Case {
    std::vector<unsigned int> values;
    std::vector<long> bytes;
  } cases[] = {
      {{0x41, 0x4E2D, 0x1F600}, {0x41, 0xE4, 0xB8, 0xAD, 0xF0, 0x9F, 0x98, 0x80}},
      {{0x10FFFF}, {0xF4, 0x8F, 0xBF, 0xBF}},
      {{0xD800, 0xDFFF}, {0xED, 0xA0, 0x80, 0xED, 0xBF, 0xBF}}, // surrogate values: three bytes
      {{0x110000, 0x41}, {kBad, 0x41}},
      {{0x41, 0xFFFFFFFF}, {0x41, kBad}},
  };
  for (const Case& c : cases) {
    for (std::size_t step : {std::size_t(100), std::size_t(1)}) {
      for (std::size_t room : {std::size_t(4), std::size_t(64)}) {
        UTF32ToUTF8 encoder;
        EXPECT_EQ(Drive(encoder, c.values, step, room), c.bytes) << "case " << (&c - cases);
      }
    }
  }
}

// The detector scores every byte out of place, carried across scans split
// anywhere; it judges by the announced lengths only.
TEST(UTF8Detector, Scores) {
  unicode_test::StubByteEncoding encoding(TextEncodingID::Unknown(), nullptr, nullptr);
  struct Case {
    std::vector<char> bytes;
    int beforeFinish;
    int score;
  } cases[] = {
      {Bytes({0x41, 0xE4, 0xB8, 0xAD, 0xF0, 0x9F, 0x98, 0x80, 0xC3, 0xA9}), 0, 0},
      {Bytes({0xC3, 0x41}), -1, -1},
      {Bytes({0x41, 0x80, 0x80}), -2, -2},
      {Bytes({0x41, 0xE4, 0xB8}), 0, -1},
      {Bytes({0xE4, 0x41, 0x42}), -2, -2}, // neither byte continues the sequence
      // More lenient than the decoders: these decode to U+FFFD.
      {Bytes({0xC0, 0x80}), 0, 0},
      {Bytes({0xED, 0xA0, 0x80}), 0, 0},
      {Bytes({}), 0, 0},
  };
  for (const Case& c : cases) {
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      UTF8Detector detector(encoding);
      EXPECT_EQ(detector.GetScore(), 0);
      const char* b = c.bytes.data();
      const char* e = b + c.bytes.size();
      detector.Scan(b, b, b + cut);
      detector.Scan(b, b + cut, e);
      EXPECT_EQ(detector.GetScore(), c.beforeFinish) << "case " << (&c - cases) << " cut " << cut;
      detector.Finish(b, e);
      EXPECT_EQ(detector.GetScore(), c.score) << "case " << (&c - cases) << " cut " << cut;
      EXPECT_EQ(detector.GetTieBreakScore(), 0);
      EXPECT_EQ(&detector.GetEncoding(), &encoding);
    }
  }
}

// The detector's runs (bytes below 0x80, whole three-byte sequences) against
// the rule taken a byte at a time: random texts of ASCII runs, runs of
// three-byte sequences, sequences of every length whole or broken and stray
// trailing bytes, scanned in random cuts.
TEST(UTF8Detector, RunsScoreAsTheRuleTakenAByteAtATime) {
  unicode_test::StubByteEncoding encoding(TextEncodingID::Unknown(), nullptr, nullptr);
  std::mt19937 random(20261227);
  auto trailing = [&] { return static_cast<char>(0x80 + random() % 0x40); };
  for (int text = 0; text < 400; ++text) {
    std::string bytes;
    const std::size_t length = random() % 200;
    while (bytes.size() < length) {
      switch (random() % 6) {
      case 0: bytes.append(random() % 40, 'a'); break;
      case 1:
        for (unsigned n = random() % 12; n > 0; --n) {
          bytes += static_cast<char>(0xE0 + random() % 0x10);
          bytes += trailing();
          bytes += trailing();
        }
        break;
      case 2: { // a sequence of one to four bytes, sometimes broken
        const unsigned char leads[] = {0x41, 0xC3, 0xE4, 0xF0, 0xF8, 0xFE};
        const unsigned char lead = leads[random() % 6];
        bytes += static_cast<char>(lead);
        for (int n = kBytesFromUTF8[lead]; n > 0; --n)
          bytes += random() % 5 == 0 ? static_cast<char>(random() % 0x80) : trailing();
        break;
      }
      case 3: bytes += trailing(); break;
      default: bytes += static_cast<char>(random() % 256); break;
      }
    }
    int expected = 0, score = 0;
    for (unsigned char b : bytes) {
      if (expected == 0) {
        if ((b & 0xC0) == 0x80) --score;
        expected = kBytesFromUTF8[b];
      } else {
        if ((b & 0xC0) != 0x80) --score;
        --expected;
      }
    }
    UTF8Detector detector(encoding);
    const char* b = bytes.data();
    const char* end = b + bytes.size();
    for (const char* at = b; at < end;) {
      const char* to =
          at + std::min<std::size_t>(static_cast<std::size_t>(end - at), random() % 50);
      detector.Scan(b, at, to);
      at = to;
    }
    ASSERT_EQ(detector.GetScore(), score) << "text " << text;
    detector.Finish(b, end);
    ASSERT_EQ(detector.GetScore(), score - (expected > 0 ? 1 : 0)) << "text " << text;
  }
}
