// The readings of the 4,888 KS X 1001 Hanja against Unihan's kHangul, their
// order, and the initial sound classes by reading group.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/hanja_reading.h"
#include "reference_program.h"
#include "unihan_file.h"

namespace qd::hwr::engine {
namespace {

// "<KS code> <code point>:<code point of its NFC form>" for every Hanja, and
// "<KS code> <code point>" for every KS X 1001 Hangul syllable, by Python's
// euc_kr codec.
std::map<std::uint16_t, std::string> PythonTable(const std::string& code) {
  std::string out;
  EXPECT_TRUE(qdtest::RunReference({"python3", "-c", code}, "python3", "", &out));
  std::map<std::uint16_t, std::string> table;
  std::istringstream lines(out);
  std::string key;
  std::string value;
  while (lines >> key >> value) {
    table[static_cast<std::uint16_t>(std::stoul(key, nullptr, 16))] = value;
  }
  return table;
}

std::uint32_t FirstCodePoint(const std::string& utf8) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  if (utf8.size() >= 3 && (s[0] & 0xF0) == 0xE0) {
    return (s[0] & 0x0Fu) << 12 | (s[1] & 0x3Fu) << 6 | (s[2] & 0x3Fu);
  }
  return 0;
}

// Unihan's kHangul readings by ideograph.
std::map<std::uint32_t, std::set<std::uint32_t>> UnihanReadings() {
  std::map<std::uint32_t, std::set<std::uint32_t>> readings;
  qdtest::ForEachUnihanRecord(
      "Unihan_Readings.txt",
      [&](const qdtest::UnihanRecord& r) {
        if (r.field != "kHangul") {
          return;
        }
        std::istringstream values(r.value);
        std::string value;
        while (values >> value) {
          readings[r.codePoint].insert(FirstCodePoint(value));
        }
      },
      QD_UNICODE_DATA_DIR);
  return readings;
}

struct Hanja {
  std::uint16_t ks;
  std::uint32_t ideograph;
  std::uint32_t unified;
  std::uint32_t reading; // code point of the table's reading
};

std::vector<Hanja> AllHanja() {
  const auto hanja = PythonTable(R"(
import unicodedata
for lead in range(0xCA, 0xFE):
    for trail in range(0xA1, 0xFF):
        u = bytes([lead, trail]).decode('euc_kr')
        print('%04X %04X:%04X' % (lead << 8 | trail, ord(u), ord(unicodedata.normalize('NFC', u))))
)");
  const auto syllables = PythonTable(R"(
for lead in range(0xB0, 0xC9):
    for trail in range(0xA1, 0xFF):
        print('%04X %04X' % (lead << 8 | trail, ord(bytes([lead, trail]).decode('euc_kr'))))
)");
  EXPECT_EQ(hanja.size(), 4888u);
  EXPECT_EQ(syllables.size(), 2350u);
  std::vector<Hanja> all;
  for (const auto& [ks, value] : hanja) {
    const std::uint16_t reading =
        HanjaReading(static_cast<unsigned char>(ks >> 8), static_cast<unsigned char>(ks & 0xFF));
    auto it = syllables.find(reading);
    all.push_back({ks, static_cast<std::uint32_t>(std::stoul(value.substr(0, 4), nullptr, 16)),
                   static_cast<std::uint32_t>(std::stoul(value.substr(5), nullptr, 16)),
                   it == syllables.end()
                       ? 0
                       : static_cast<std::uint32_t>(std::stoul(it->second, nullptr, 16))});
  }
  return all;
}

TEST(HanjaReadingReference, ReadingsAreSyllablesOfUnihanInKsOrder) {
  const auto unihan = UnihanReadings();
  // Hanja whose reading in KS X 1001's order is none of Unihan's kHangul
  // readings of the ideograph: two compatibility ideographs that repeat a
  // Hanja under the initial-sound form of its reading, 郎 as 낭 (Unihan 랑)
  // and 隸 as 예 (Unihan 례).
  const std::set<std::uint16_t> exceptions = {0xD2AB, 0xE7E6};
  std::uint32_t previous = 0;
  int compatibility = 0;
  for (const Hanja& h : AllHanja()) {
    SCOPED_TRACE(testing::Message() << std::hex << "KS " << h.ks << " U+" << h.ideograph);
    ASSERT_NE(h.reading, 0u) << "the reading is no KS X 1001 syllable";
    EXPECT_GE(h.reading, previous) << "readings go down in KS order";
    previous = h.reading;
    compatibility += h.ideograph != h.unified;
    auto it = unihan.find(h.unified);
    const bool inUnihan = it != unihan.end() && it->second.count(h.reading) != 0;
    EXPECT_EQ(inUnihan, exceptions.count(h.ks) == 0);
  }
  EXPECT_EQ(compatibility, 268);
}

TEST(HanjaReadingReference, InitialSoundClassesFollowTheReadingGroups) {
  // One row per reading group, as the initial sound rule names them.
  const std::map<std::string, int> classes = {
      {"녀", 1}, {"년", 1}, {"념", 1}, {"녕", 1}, {"뇨", 1}, {"뉴", 1}, {"니", 1}, {"닉", 1},
      {"략", 1}, {"량", 1}, {"려", 1}, {"력", 1}, {"련", 1}, {"렬", 1}, {"렴", 1}, {"렵", 1},
      {"령", 1}, {"례", 1}, {"료", 1}, {"룡", 1}, {"류", 1}, {"륙", 1}, {"륜", 1}, {"률", 1},
      {"륭", 1}, {"리", 1}, {"린", 1}, {"림", 1}, {"립", 1}, {"라", 2}, {"락", 2}, {"란", 2},
      {"랄", 2}, {"람", 2}, {"랍", 2}, {"랑", 2}, {"래", 2}, {"랭", 2}, {"로", 2}, {"록", 2},
      {"론", 2}, {"롱", 2}, {"뢰", 2}, {"루", 2}, {"륵", 2}, {"름", 2}, {"릉", 2},
  };
  std::map<std::uint32_t, int> byCodePoint;
  for (const auto& [text, soundClass] : classes) {
    byCodePoint[FirstCodePoint(text)] = soundClass;
  }
  std::set<std::uint32_t> groupsSeen;
  for (const Hanja& h : AllHanja()) {
    auto it = byCodePoint.find(h.reading);
    const int expected = it == byCodePoint.end() ? 0 : it->second;
    EXPECT_EQ(InitialSoundClass(static_cast<unsigned char>(h.ks >> 8),
                                static_cast<unsigned char>(h.ks & 0xFF)),
              expected)
        << std::hex << h.ks;
    if (expected != 0) {
      groupsSeen.insert(h.reading);
    }
  }
  EXPECT_EQ(groupsSeen.size(), classes.size());
}

} // namespace
} // namespace qd::hwr::engine
