/*
 * Checks base64_encode and base64_decode against fixed texts and then against Python's base64
 * module on random bytes. The fixed cases also settle what decoding does with malformed input. The
 * random test builds its samples first, sends them as hex lines through one Python run and walks
 * the output in the same order.
 */
#include "qd_base64.h"

#include "reference_program.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using qd::base64::base64_decode;
using qd::base64::base64_encode;

std::string Encode(const std::string& bytes) {
  return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<unsigned>(bytes.size()));
}

TEST(Base64, EncodesAndDecodesSmallCases) {
  const struct {
    const char* bytes;
    const char* text;
  } encode_cases[] = {{"", ""},        {"M", "TQ=="},        {"Ma", "TWE="},
                      {"Man", "TWFu"}, {"Many", "TWFueQ=="}, {"\xff\xfe\xfd", "//79"}};
  for (const auto& c : encode_cases) EXPECT_EQ(Encode(c.bytes), c.text) << c.bytes;

  // Decoding stops at the first character outside the alphabet, padding and line breaks included,
  // and keeps only whole bytes: "TW!Fu" leaves "TW", 12 bits, which is one byte, while "T" has 6
  // bits and gives none.
  const struct {
    const char* text;
    const char* bytes;
  } decode_cases[] = {
      {"TWFu", "Man"},
      {"TWE=", "Ma"},
      {"TQ==", "M"},
      {"TW", "M"},
      {"T", ""},
      {"TW!Fu", "M"},
      {"TWFu=TWFu", "Man"},
      {"", ""},
      {"TWFu\nTWFu", "Man"},
      {"//79", "\xff\xfe\xfd"},
  };
  for (const auto& c : decode_cases) EXPECT_EQ(base64_decode(c.text), c.bytes) << c.text;
}

// Random byte strings of every length up to 300 bytes, encoded here and by
// Python's base64 module in one run; the texts must agree and decode back.
TEST(Base64, MatchesPythonOnRandomData) {
  // The fixed seed gives the same samples on every run.
  std::mt19937 rng(20261221);
  std::vector<std::string> samples;
  std::string hex_lines;
  for (unsigned length = 0; length <= 300; ++length) {
    std::string bytes(length, '\0');
    for (char& b : bytes) b = static_cast<char>(rng() & 0xff);
    samples.push_back(bytes);
    static const char kHex[] = "0123456789abcdef";
    for (unsigned char b : bytes) {
      hex_lines += kHex[b >> 4];
      hex_lines += kHex[b & 15];
    }
    // The empty sample still sends a line, so output lines and samples stay paired.
    hex_lines += '\n';
  }
  const char* const script =
      "import base64, sys\n"
      "for line in sys.stdin:\n"
      "    print(base64.b64encode(bytes.fromhex(line.strip())).decode())\n";
  std::string output;
  ASSERT_TRUE(qdtest::RunReference({"python3", "-c", script}, "python3", hex_lines, &output));

  size_t pos = 0;
  for (const std::string& bytes : samples) {
    size_t end = output.find('\n', pos);
    ASSERT_NE(end, std::string::npos) << "python gave fewer lines than samples";
    std::string expected = output.substr(pos, end - pos);
    pos = end + 1;
    std::string encoded = Encode(bytes);
    EXPECT_EQ(encoded, expected) << "length " << bytes.size();
    EXPECT_EQ(base64_decode(expected), bytes) << "length " << bytes.size();
  }
  // Output left over would mean Python printed more lines than there were samples.
  EXPECT_EQ(pos, output.size());
}

} // namespace
