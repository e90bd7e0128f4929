// QD_Crc16 is the standard CRC-32: checked against Python's zlib.crc32 over
// random files of several sizes.
#include "qd_crc16.h"
#include "reference_program.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Feeds bytes one at a time through QD_Crc16::Hash, starting from 0 and passing each result back
// in as the next starting value, so the last result is the checksum of the whole string. The tests
// compare it with the standard check value for "123456789" and with python3's zlib over random
// files. The files and their in-memory copies are kept in the same order, because checksums are
// matched to data by index alone.
unsigned Crc(const std::string& bytes) {
  QD_Crc16 crc;
  unsigned value = 0;
  for (unsigned char b : bytes) value = crc.Hash(value, b);
  return value;
}

// zlib's CRC-32 of each file (one python3 run for all) into *values.
testing::AssertionResult ZlibCrcs(const std::vector<std::string>& paths,
                                  std::vector<long long>* values) {
  // The script prints one decimal number per path in argument order, so values lines up with
  // paths.
  std::vector<std::string> command = {
      "python3", "-c",
      "import sys, zlib\nfor p in sys.argv[1:]: print(zlib.crc32(open(p, \"rb\").read()))"};
  command.insert(command.end(), paths.begin(), paths.end());
  std::string output;
  testing::AssertionResult ran = qdtest::RunReference(command, "python3", "", &output);
  std::istringstream numbers(output);
  // A checksum can reach 4294967295, too large for a 32-bit signed integer, hence long long.
  for (long long value; numbers >> value;) values->push_back(value);
  return ran;
}

TEST(Crc16, KnownCheckValue) {
  EXPECT_EQ(Crc(""), 0u);
  EXPECT_EQ(Crc("123456789"), 0xCBF43926u);
  // The low 8 bits of the byte argument only.
  QD_Crc16 crc;
  // 0x131 and 0x31 differ only in bit 8.
  EXPECT_EQ(crc.Hash(0, 0x131), crc.Hash(0, 0x31));
}

TEST(Crc16, MatchesZlibOnRandomData) {
  qdtest::TempDir dir;
  std::mt19937 rng(20261221);
  const size_t sizes[] = {1, 2, 3, 4, 7, 255, 256, 257, 4097, 100000};
  std::vector<std::string> data, paths;
  for (size_t size : sizes) {
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(rng());
    paths.push_back(dir.write("data" + std::to_string(size), bytes));
    data.push_back(bytes);
  }
  std::vector<long long> expected;
  ASSERT_TRUE(ZlibCrcs(paths, &expected));
  // Must stop the test here on a mismatch, since the loop indexes expected by data's size.
  ASSERT_EQ(expected.size(), data.size()) << "python3 gave another number of checksums";
  for (size_t i = 0; i < data.size(); ++i)
    EXPECT_EQ(Crc(data[i]), static_cast<unsigned>(expected[i])) << "size " << data[i].size();
}

} // namespace
