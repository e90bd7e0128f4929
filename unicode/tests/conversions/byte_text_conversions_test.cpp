// The wcstombs/mbstowcs conversions against iconv, for UTF-8 and for code
// page 1252 of the tests' own table library: the same bytes and counts
// where iconv converts, failure with the substitute in place where it
// cannot, and the sizes and truncation of the buffer forms.
#include "qd_byte_conversions.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "text_encoding.h"
#include "unicode_lib_loader.h"

namespace {

// All bits set, the largest unsigned long, so no real count of bytes or units can be mistaken for
// it.
constexpr unsigned long kFailure = ~0UL;

// iconv's conversion of the whole input, or nothing when it refuses a part.
std::optional<std::string> iconv_all(const char* to, const char* from, const std::string& in) {
  // iconv_open takes the destination before the source, which is why the parameters stand in this
  // order. A name iconv does not know gives nothing, just as refused input does.
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Four output bytes per input byte cover the widest growth used here, one byte becoming one
  // UTF-32 unit: "hello" needs 20 bytes and gets 36. The 16 extra keep the buffer non-empty for
  // empty input.
  std::string out(in.size() * 4 + 16, '\0');
  char* ip = const_cast<char*>(in.data());
  char* op = &out[0];
  size_t il = in.size(), ol = out.size();
  size_t r = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  // Besides -1 for invalid or incomplete input, iconv returns the number of characters it
  // converted irreversibly. A nonzero count means an approximation was put in, and that must count
  // as a refusal too.
  if (r == static_cast<size_t>(-1) || r != 0) return std::nullopt;
  // iconv has lowered ol to the room left over, so the difference is what it wrote.
  out.resize(out.size() - ol);
  return out;
}

// Puts the lowest byte first whatever the host's byte order: 0x20AC becomes AC 20 00 00. No byte
// order mark is written, and the caller names UTF-32LE explicitly.
std::string utf32le_bytes(const std::vector<unsigned int>& text) {
  std::string bytes;
  for (unsigned int c : text)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(c >> (8 * i)));
  return bytes;
}

// Reverses utf32le_bytes, ignoring an incomplete group at the end. The casts to unsigned char stop
// bytes from 0x80 up from being sign-extended, and the top byte is widened to unsigned before its
// shift so that it cannot run into the sign bit of an int.
std::vector<unsigned int> from_utf32le(const std::string& bytes) {
  std::vector<unsigned int> text;
  for (size_t i = 0; i + 3 < bytes.size(); i += 4)
    text.push_back(static_cast<unsigned char>(bytes[i]) |
                   static_cast<unsigned char>(bytes[i + 1]) << 8 |
                   static_cast<unsigned char>(bytes[i + 2]) << 16 |
                   static_cast<unsigned int>(static_cast<unsigned char>(bytes[i + 3])) << 24);
  return text;
}

// Builds the expected UTF-16 independently of the library. For 0x1F600 the offset is 0xF600, whose
// upper bits give 0xD83D and whose low ten bits, 0x200, give 0xDE00. Values must not exceed
// 0x10FFFF, and no terminating zero is added.
std::vector<unsigned short> to_utf16(const std::vector<unsigned int>& text) {
  std::vector<unsigned short> units;
  for (unsigned int c : text) {
    if (c >= 0x10000) {
      units.push_back(static_cast<unsigned short>(0xD800 + ((c - 0x10000) >> 10)));
      units.push_back(static_cast<unsigned short>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<unsigned short>(c));
    }
  }
  return units;
}

// Gives each test its own directory holding a copy of the table library and points the loader
// there.
class ByteTextConversions : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string bytes = qdtest::read_file(std::string(QD_TEST_TABLES_DIR) + "/qdlat42.so");
    ASSERT_FALSE(bytes.empty());
    dir_.write("qdlat42.so", bytes);
    UnicodeLibLoader::SetLoadDirectory(dir_.path().c_str());
  }
  // Runs before dir_ is destroyed, so the loader is not left naming a directory that is going
  // away.
  void TearDown() override { UnicodeLibLoader::SetLoadDirectory(nullptr); }

  // One encoding under the name the library looks up and the name iconv_open takes.
  struct Target {
    const char* ours;
    const char* iconv;
  };
  static constexpr Target kTargets[] = {{"UTF-8", "UTF-8"}, {"CP1252", "CP1252"}};

 private:
  qdtest::TempDir dir_;
};

TEST_F(ByteTextConversions, TextToBytesAgreesWithIconv) {
  const std::vector<std::vector<unsigned int>> texts = {
      {'h', 'e', 'l', 'l', 'o'},
      {},
      {'c', 0xF4, 't', 0xE9, 0x20AC},               // all in code page 1252
      {'a', 0x0416, 'b'},                           // Cyrillic: not in 1252
      {0x1F600, 'x', 0x4E2D},                       // beyond the BMP, Han
      {0x152, 0x2122, 0xFF, 0x178, 0x2030, 0x201E}, // 1252's upper half
  };
  for (const Target& target : kTargets) {
    const CharEncoding* encoding = qd_get_encoding_id(target.ours);
    ASSERT_NE(encoding, nullptr) << target.ours;
    for (const auto& text : texts) {
      SCOPED_TRACE(std::string(target.ours) + " text of " + std::to_string(text.size()));
      // Empty text yields an engaged, empty string, so a count of 0 is expected there and not a
      // failure.
      std::optional<std::string> expected =
          iconv_all(target.iconv, "UTF-32LE", utf32le_bytes(text));
      std::vector<unsigned int> t32 = text;
      // The zero is added after iconv has had its input, so it never enters the expected bytes.
      t32.push_back(0);
      std::vector<unsigned short> t16 = to_utf16(text);
      t16.push_back(0);

      unsigned long count = 99;
      // A null destination with size 0 asks only for the needed size. Both sizing calls store into
      // count, so the later check of count sees the 16-bit call's value.
      unsigned long needed = qd_wcstombs_s_32(nullptr, &count, t32.data(), 0, encoding);
      unsigned long needed16 = qd_wcstombs_s_16(nullptr, &count, t16.data(), 0, encoding);
      char out32[64], out16[64];
      unsigned long got32 = qd_wcstombs_32(out32, t32.data(), sizeof out32, encoding);
      unsigned long got16 = qd_wcstombs_16(out16, t16.data(), sizeof out16, encoding);
      if (expected) {
        EXPECT_EQ(needed, expected->size());
        EXPECT_EQ(needed16, expected->size());
        EXPECT_EQ(count, expected->size());
        // These two must stop the test on a mismatch: a failure value used as a string length
        // below would read far outside the buffers.
        ASSERT_EQ(got32, expected->size());
        ASSERT_EQ(got16, expected->size());
        EXPECT_EQ(std::string(out32, got32), *expected);
        EXPECT_EQ(std::string(out16, got16), *expected);
        EXPECT_EQ(out32[got32], '\0'); // the sink's zero behind, not counted
      } else {
        EXPECT_EQ(needed, kFailure);
        EXPECT_EQ(needed16, kFailure);
        EXPECT_EQ(got32, kFailure);
        EXPECT_EQ(got16, kFailure);
      }
    }
  }
}

TEST_F(ByteTextConversions, BytesToTextAgreesWithIconv) {
  const std::vector<std::string> inputs = {
      "hello",
      "c\xC3\xB4t\xC3\xA9 \xF0\x9F\x98\x80", // valid UTF-8
      "a\xC3",                               // truncated sequence
      "\xE9t\xE9 \x80\x9C\x9D",              // 1252 text; 0x9D is undefined there
      "\xC0\xAF",                            // overlong
      "\xED\xA0\x80",                        // encoded surrogate
  };
  for (const Target& target : kTargets) {
    const CharEncoding* encoding = qd_get_encoding_id(target.ours);
    ASSERT_NE(encoding, nullptr) << target.ours;
    for (const std::string& input : inputs) {
      SCOPED_TRACE(std::string(target.ours) + " bytes " + input);
      std::optional<std::string> expected = iconv_all("UTF-32LE", target.iconv, input);
      unsigned int out32[64];
      unsigned short out16[64];
      unsigned long count = 99;
      unsigned long needed = qd_mbstowcs_s_32(nullptr, &count, input.c_str(), 0, encoding);
      unsigned long got32 = qd_mbstowcs_32(out32, input.c_str(), 64, encoding);
      unsigned long needed16 = qd_mbstowcs_16(nullptr, input.c_str(), 0, encoding);
      // Has to stay the last call that stores into count, because the checks below use count as
      // the number of units in out16.
      unsigned long got16 = qd_mbstowcs_s_16(out16, &count, input.c_str(), 64, encoding);
      if (expected) {
        std::vector<unsigned int> text = from_utf32le(*expected);
        // Code points and units differ in number beyond the BMP: the valid UTF-8 input has 6 code
        // points but 7 units.
        std::vector<unsigned short> units = to_utf16(text);
        EXPECT_EQ(needed, text.size());
        ASSERT_EQ(got32, text.size());
        EXPECT_EQ(std::vector<unsigned int>(out32, out32 + got32), text);
        EXPECT_EQ(needed16, units.size());
        ASSERT_EQ(got16, units.size());
        EXPECT_EQ(count, units.size());
        EXPECT_EQ(std::vector<unsigned short>(out16, out16 + got16), units);
      } else {
        EXPECT_EQ(needed, kFailure);
        EXPECT_EQ(got32, kFailure);
        EXPECT_EQ(needed16, kFailure);
        EXPECT_EQ(got16, kFailure);
        // The substitute stands where the bad bytes were; the count says how
        // much was written.
        EXPECT_NE(std::find(out16, out16 + count, 0xFFFD), out16 + count);
      }
    }
  }
}

// The cases of the manner of wcstombs itself: the needed size, the count of
// a short destination, the substitute written on failure, bad arguments.
TEST_F(ByteTextConversions, CountsSubstitutesAndBadArguments) {
  // The spellings differ from "CP1252" and "UTF-8" above, so the lookup must tolerate other case
  // and separators.
  const CharEncoding* cp1252 = qd_get_encoding_id("cp-1252");
  const CharEncoding* utf8 = qd_get_encoding_id("utf_8");
  ASSERT_NE(cp1252, nullptr);
  ASSERT_NE(utf8, nullptr);
  const unsigned short hello[] = {'h', 'e', 'l', 'l', 'o', 0};
  unsigned long count = 99;
  EXPECT_EQ(qd_wcstombs_s_16(nullptr, &count, hello, 0, cp1252), 5u);
  EXPECT_EQ(count, 5u);
  char two[3] = {'#', '#', '#'};
  // A full destination is no error: the return and the count are both the 2 bytes written, and the
  // untouched third '#' shows that no zero is put behind them.
  EXPECT_EQ(qd_wcstombs_s_16(two, &count, hello, 2, cp1252), 2u);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(std::string(two, 3), "he#");

  const unsigned short cyrillic[] = {'a', 0x0416, 'b', 0};
  char out[8] = {};
  // Conversion goes on past the character it cannot express. The return reports failure while
  // count still gives the 3 bytes written.
  EXPECT_EQ(qd_wcstombs_s_16(out, &count, cyrillic, sizeof out, cp1252), kFailure);
  EXPECT_EQ(count, 3u);
  // The literal is split because 'b' is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(std::string(out, 3),
            "a\x1A"
            "b");

  // A high surrogate followed by 'b' forms no pair, and UTF-8 has no form for it alone.
  const unsigned short lone[] = {'a', 0xD800, 'b', 0};
  EXPECT_EQ(qd_wcstombs_16(out, lone, sizeof out, utf8), kFailure);

  unsigned short units[4];
  EXPECT_EQ(qd_mbstowcs_s_16(units, &count, "\xF0\x9F\x98\x80", 4, utf8), 2u);
  EXPECT_EQ(units[0], 0xD83D);
  EXPECT_EQ(units[1], 0xDE00);
  // With room for one unit, the result is 1, neither a failure nor the 2 units the whole pair
  // needs.
  EXPECT_EQ(qd_mbstowcs_s_16(units, &count, "\xF0\x9F\x98\x80", 1, utf8), 1u);

  // Set to a value the call cannot leave by chance, so the 0 below proves that count is written
  // even when the encoding is null.
  count = 99;
  EXPECT_EQ(qd_wcstombs_s_16(out, &count, hello, sizeof out, nullptr), kFailure);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(qd_mbstowcs_s_32(nullptr, &count, nullptr, 0, utf8), kFailure);
  EXPECT_EQ(qd_get_encoding_id(nullptr), nullptr);
  EXPECT_EQ(qd_get_encoding_id("no such encoding"), nullptr);
  EXPECT_FALSE(PlatformByteOrder::IsBigEndian());
}

} // namespace
