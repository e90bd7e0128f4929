// UCS-2 and UTF-32 byte streams: the four transcoders (marks, byte orders,
// partial units, limits and room) and the two detectors.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "byte_order_variations.h"
#include "support/stub_encodings.h"
#include "support/transcoder_driver.h"

using transcoder_driver::Bytes;
using transcoder_driver::Drive;

namespace {
const long kBad = -3;
} // namespace

TEST(ByteOrderDecoders, UCS2) {
  struct Case {
    bool bigEndian;
    std::vector<char> bytes;
    std::vector<long> units;
  } cases[] = {
      {true, Bytes({0x00, 0x41, 0x4E, 0x2D}), {0x41, 0x4E2D}},
      {false, Bytes({0x41, 0x00, 0x2D, 0x4E}), {0x41, 0x4E2D}},
      // A leading mark in either order sets the order and is passed on.
      {true, Bytes({0xFF, 0xFE, 0x41, 0x00}), {0xFEFF, 0x41}},
      {false, Bytes({0xFE, 0xFF, 0x00, 0x41}), {0xFEFF, 0x41}},
      {true, Bytes({0xFE, 0xFF, 0x00, 0x41}), {0xFEFF, 0x41}},
      // A later mark is an ordinary unit and changes nothing.
      {true, Bytes({0x00, 0x41, 0xFF, 0xFE, 0x00, 0x42}), {0x41, 0xFFFE, 0x42}},
      {false, Bytes({0x41, 0x00, 0xFE, 0xFF, 0x42, 0x00}), {0x41, 0xFFFE, 0x42}},
      // Units are not examined.
      {true, Bytes({0xD8, 0x00, 0x00, 0x41, 0xDC, 0x00}), {0xD800, 0x41, 0xDC00}},
      // An odd byte at the end is malformed.
      {true, Bytes({0x00, 0x41, 0x00}), {0x41, kBad}},
      {true, Bytes({0xFE}), {kBad}},
      {true, Bytes({}), {}},
  };
  for (const Case& c : cases)
    for (std::size_t step : {std::size_t(100), std::size_t(1), std::size_t(3)})
      for (std::size_t room : {std::size_t(1), std::size_t(64)}) {
        UCS2toWhatever decoder(c.bigEndian);
        EXPECT_EQ(Drive(decoder, c.bytes, step, room), c.units) << "case " << (&c - cases);
      }

  // The byte that completes a unit waits for room; the first one does not.
  UCS2toWhatever decoder(true);
  const std::vector<char> bytes = Bytes({0xFF, 0xFE, 0x41, 0x00, 0x42});
  const char* p = bytes.data();
  unsigned short out[4];
  unsigned short* o = out;
  EXPECT_EQ(decoder.Convert(p, bytes.data() + 5, o, out, -1), 2);
  EXPECT_EQ(p, bytes.data() + 1);
  EXPECT_EQ(decoder.Convert(p, bytes.data() + 5, o, out + 4, -1), 1);
  EXPECT_EQ(std::vector<unsigned short>(out, o), (std::vector<unsigned short>{0xFEFF, 0x41}));
  EXPECT_EQ(decoder.Finish(o, out + 4, -1), 3); // the 42 was left
  // Reset (here through Finish) restores the configured order and tests the
  // first unit again.
  const std::vector<char> again = Bytes({0x00, 0x41, 0xFF, 0xFE});
  p = again.data();
  o = out;
  EXPECT_EQ(decoder.Convert(p, again.data() + 4, o, out + 4, -1), 1);
  EXPECT_EQ(std::vector<unsigned short>(out, o), (std::vector<unsigned short>{0x41, 0xFFFE}));
  decoder.Reset();
  p = bytes.data();
  o = out;
  decoder.Convert(p, bytes.data() + 4, o, out + 4, -1);
  EXPECT_EQ(std::vector<unsigned short>(out, o), (std::vector<unsigned short>{0xFEFF, 0x41}));
  EXPECT_EQ(decoder.Finish(o, out + 4, -1), 0);
}

TEST(ByteOrderDecoders, UTF32) {
  struct Case {
    bool bigEndian;
    std::vector<char> bytes;
    std::vector<long> values;
  } cases[] = {
      {false, Bytes({0xFF, 0xFE, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00}), {0xFEFF, 0x41}},
      {false, Bytes({0x00, 0x00, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x41}), {0xFEFF, 0x41}},
      {true, Bytes({0xFF, 0xFE, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00}), {0xFEFF, 0x41}},
      {true, Bytes({0x00, 0x01, 0xF6, 0x00}), {0x1F600}},
      {false, Bytes({0x00, 0xF6, 0x01, 0x00}), {0x1F600}},
      // Every value passes, surrogates and values above U+10FFFF included.
      {true,
       Bytes({0x00, 0x00, 0xD8, 0x00, 0x00, 0x11, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}),
       {0xD800, 0x110000, 0xFFFFFFFF}},
      // A later mark is a value like any other.
      {true, Bytes({0x00, 0x00, 0x00, 0x41, 0xFF, 0xFE, 0x00, 0x00}), {0x41, 0xFFFE0000}},
      {true, Bytes({0x00, 0x00, 0x00, 0x41, 0x00, 0x00}), {0x41, kBad}},
      {true, Bytes({0x00}), {kBad}},
  };
  for (const Case& c : cases)
    for (std::size_t step : {std::size_t(100), std::size_t(1), std::size_t(3)})
      for (std::size_t room : {std::size_t(1), std::size_t(64)}) {
        UTF32toWhatever decoder(c.bigEndian);
        EXPECT_EQ(Drive(decoder, c.bytes, step, room), c.values) << "case " << (&c - cases);
      }
}

TEST(ByteOrderEncoders, UnitsWrittenInOrderWithLimitAndRoom) {
  const unsigned short units[] = {0x0041, 0xFEFF, 0xD800};
  struct Case {
    bool bigEndian;
    long limit;
    long room;
    int result;
    std::vector<char> bytes;
    std::size_t consumed;
  } cases[] = {
      {true, -1, 8, 1, Bytes({0x00, 0x41, 0xFE, 0xFF, 0xD8, 0x00}), 3},
      {false, -1, 8, 1, Bytes({0x41, 0x00, 0xFF, 0xFE, 0x00, 0xD8}), 3},
      {true, 1, 8, 7, Bytes({}), 0},
      {true, 4, 8, 7, Bytes({0x00, 0x41, 0xFE, 0xFF}), 2},
      {true, -1, 3, 2, Bytes({0x00, 0x41}), 1},
      {true, -1, 4, 2, Bytes({0x00, 0x41, 0xFE, 0xFF}), 2}, // room ends at a unit boundary
  };
  for (const Case& c : cases) {
    UCS2fromWhatever encoder(c.bigEndian);
    char out[8];
    const unsigned short* p = units;
    char* o = out;
    EXPECT_EQ(encoder.Convert(p, units + 3, o, out + c.room, c.limit), c.result)
        << "case " << (&c - cases);
    EXPECT_EQ(std::vector<char>(out, o), c.bytes) << "case " << (&c - cases);
    EXPECT_EQ(static_cast<std::size_t>(p - units), c.consumed) << "case " << (&c - cases);
    EXPECT_EQ(encoder.Finish(o, out + 8, -1), 0);
  }

  const unsigned int values[] = {0x1F600, 0x110000};
  struct Case32 {
    bool bigEndian;
    long limit;
    long room;
    int result;
    std::vector<char> bytes;
  } cases32[] = {
      {true, -1, 8, 1, Bytes({0x00, 0x01, 0xF6, 0x00, 0x00, 0x11, 0x00, 0x00})},
      {false, -1, 8, 1, Bytes({0x00, 0xF6, 0x01, 0x00, 0x00, 0x00, 0x11, 0x00})},
      {true, 3, 8, 7, Bytes({})},
      {true, 7, 8, 7, Bytes({0x00, 0x01, 0xF6, 0x00})},
      {true, -1, 7, 2, Bytes({0x00, 0x01, 0xF6, 0x00})},
  };
  for (const Case32& c : cases32) {
    UTF32fromWhatever encoder(c.bigEndian);
    char out[8];
    const unsigned int* p = values;
    char* o = out;
    EXPECT_EQ(encoder.Convert(p, values + 2, o, out + c.room, c.limit), c.result)
        << "case " << (&c - cases32);
    EXPECT_EQ(std::vector<char>(out, o), c.bytes) << "case " << (&c - cases32);
    EXPECT_EQ(static_cast<std::size_t>(p - values), c.bytes.size() / 4);
    EXPECT_EQ(encoder.Finish(o, out + 8, -1), 0);
  }
}

// The detectors decide once, on the first scan with enough bytes.
TEST(ByteOrderDetectors, ScoreByTheLeadingMark) {
  unicode_test::StubByteEncoding encoding(TextEncodingID::Unknown(), nullptr, nullptr);
  struct Case {
    bool utf32;
    std::vector<char> bytes;
    int score;
  } cases[] = {
      {false, Bytes({0xFE, 0xFF, 0x00, 0x41}), 1},
      {false, Bytes({0xFF, 0xFE}), 1},
      {false, Bytes({0x41, 0x00}), INT_MIN},
      {false, Bytes({0xFE}), INT_MIN},
      {false, Bytes({0x41, 0x00, 0xFF, 0xFE}), INT_MIN},
      {true, Bytes({0x00, 0x00, 0xFE, 0xFF}), 1},
      {true, Bytes({0xFF, 0xFE, 0x00, 0x00, 0x41}), 1},
      {true, Bytes({0xFF, 0xFE, 0x41, 0x00}), INT_MIN},
      {true, Bytes({0x00, 0x00, 0xFE}), INT_MIN},
  };
  for (const Case& c : cases) {
    // The bytes arrive one at a time; a detector decides on its first scan
    // that sees enough of them.
    UCS2Detector ucs2(encoding);
    UTF32Detector utf32(encoding);
    CharEncodingDetector& detector = c.utf32 ? static_cast<CharEncodingDetector&>(utf32) : ucs2;
    EXPECT_EQ(detector.GetScore(), INT_MIN);
    EXPECT_EQ(detector.GetTieBreakScore(), 0);
    const char* b = c.bytes.data();
    for (std::size_t n = 1; n <= c.bytes.size(); ++n) detector.Scan(b, b + n - 1, b + n);
    detector.Finish(b, b + c.bytes.size());
    EXPECT_EQ(detector.GetScore(), c.score) << "case " << (&c - cases);
  }

  // Three bytes decide nothing; the fourth does, and later scans change
  // nothing.
  UTF32Detector detector(encoding);
  const std::vector<char> bytes = Bytes({0x00, 0x00, 0xFE, 0xFF, 0x41});
  const char* b = bytes.data();
  detector.Scan(b, b, b + 3);
  EXPECT_EQ(detector.GetScore(), INT_MIN);
  detector.Scan(b, b + 3, b + 4);
  EXPECT_EQ(detector.GetScore(), 1);
  detector.Scan(b, b + 4, b + 5);
  EXPECT_EQ(detector.GetScore(), 1);
  UCS2Detector late(encoding);
  const std::vector<char> plain = Bytes({0x41, 0x00, 0xFE, 0xFF});
  const char* d = plain.data();
  late.Scan(d, d, d + 2);
  late.Scan(d, d + 2, d + 4);
  EXPECT_EQ(late.GetScore(), INT_MIN);
}
