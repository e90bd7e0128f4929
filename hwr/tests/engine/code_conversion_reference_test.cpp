// The engine's code conversions against iconv (glibc) and Python's codecs
// euc_kr, cp949 and johab, over every code of the tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/code_conversion.h"
#include "engine/combination_code.h"
#include "reference_program.h"

namespace qd::hwr::engine {
namespace {

std::string Bytes(std::uint16_t code) {
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

std::uint16_t Code(const std::string& text, std::size_t at = 0) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(text[at]) << 8 |
                                    static_cast<unsigned char>(text[at + 1]));
}

std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02X", c);
    out += buf;
  }
  return out;
}

std::string ToEngine(const std::string& euc) {
  std::vector<char> out(euc.size() + 2);
  EucKrToCombination(euc.c_str(), out.data());
  return out.data();
}

std::string BackToEucKr(std::string engine) {
  CombinationToEucKrInPlace(engine.data());
  return engine;
}

std::string Iconv(const char* from, const char* to, const std::string& input) {
  std::string out;
  EXPECT_TRUE(qdtest::RunReference({"iconv", "-f", from, "-t", to}, "libc-bin", input, &out));
  return out;
}

// Lines "<hex code> <hex answer>" written by a Python snippet, as a map.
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

// Every CP949 Hangul syllable (KS X 1001 and extension) with its code point
// and its Johab code, by Python's codecs.
const std::map<std::uint16_t, std::string>& Cp949Syllables() {
  static const auto table = PythonTable(R"(
for lead in range(0x81, 0xC9):
    for trail in range(0x41, 0xFF):
        try:
            u = bytes([lead, trail]).decode('cp949')
        except UnicodeDecodeError:
            continue
        if len(u) == 1 and 0xAC00 <= ord(u) <= 0xD7A3:
            print('%04X %04X:%s' % (lead << 8 | trail, ord(u), u.encode('johab').hex().upper()))
)");
  return table;
}

// The Unicode arithmetic of a syllable mapped onto the Johab field values.
void ExpectFieldsOf(std::uint32_t cp, std::uint16_t code) {
  static constexpr unsigned kMedials[] = {3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15,
                                          18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
  const unsigned index = cp - 0xAC00;
  const unsigned l = index / 588;
  const unsigned v = index % 588 / 28;
  const unsigned t = index % 28;
  EXPECT_EQ(code >> 15, 1u) << std::hex << cp;
  EXPECT_EQ(InitialField(code), l + 2) << std::hex << cp;
  EXPECT_EQ(MedialField(code), kMedials[v]) << std::hex << cp;
  EXPECT_EQ(FinalField(code), t <= 16 ? t + 1 : t + 2) << std::hex << cp;
}

TEST(CodeConversionReference, EverySyllableConvertsToJohabAndBack) {
  const auto& syllables = Cp949Syllables();
  ASSERT_EQ(syllables.size(), 11172u);
  std::string all;
  std::string allEngine;
  for (const auto& [code, answer] : syllables) {
    const std::uint32_t cp = std::stoul(answer.substr(0, 4), nullptr, 16);
    const std::string johab = answer.substr(5);
    const std::string source = Bytes(code);
    const std::string engine = ToEngine(source);
    ASSERT_EQ(engine.size(), 2u);
    EXPECT_EQ(Hex(engine), johab) << std::hex << code;
    ExpectFieldsOf(cp, Code(engine));
    EXPECT_EQ(BackToEucKr(engine), source) << std::hex << code;
    const auto lead = static_cast<unsigned char>(code >> 8);
    const auto trail = static_cast<unsigned char>(code & 0xFF);
    EXPECT_TRUE(IsCp949HangulCode(lead, trail));
    if (IsKsHangulLead(lead) && IsKsTrail(trail)) {
      EXPECT_EQ(KsSyllableToCombination(lead, trail), Code(engine));
      EXPECT_EQ(CombinationToKsSyllable(Code(engine)), code);
    } else {
      EXPECT_EQ(CombinationToKsSyllable(Code(engine)), 0u) << std::hex << code;
    }
    all += source;
    allEngine += engine;
  }
  // glibc agrees on the whole stream.
  EXPECT_EQ(Hex(Iconv("CP949", "JOHAB", all)), Hex(allEngine));
}

TEST(CodeConversionReference, ExtensionPositionsThatAreNoCharacterGiveQuestionMarks) {
  const auto& syllables = Cp949Syllables();
  int holes = 0;
  for (unsigned lead = 0x81; lead <= 0xC6; ++lead) {
    for (unsigned trail = 0x41; trail <= 0xFE; ++trail) {
      const auto l = static_cast<unsigned char>(lead);
      const auto t = static_cast<unsigned char>(trail);
      if (!IsExtensionArea1(l, t) && !IsExtensionArea2(l, t)) {
        continue;
      }
      const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
      if (syllables.count(code) != 0) {
        continue;
      }
      EXPECT_EQ(ToEngine(Bytes(code)), "??") << std::hex << code;
      ++holes;
    }
  }
  EXPECT_EQ(holes, 6080 + 3648 - 8822);
}

// Below the syllables only the lone jamo that KS X 1001 has as such are
// characters: an initial or a vowel with the other parts filled, and the
// finals that are never initials (ㄳ ㄵ ㄶ ㄺ-ㅀ ㅄ). Python's codec also
// reads the finals that can be initials (0x8442 as ㄱ); glibc, like the
// engine, does not.
bool IsLoneJamoOfKsX1001(std::uint16_t code) {
  if (code >= kFirstSyllableCode) {
    return true;
  }
  const unsigned initial = InitialField(code);
  const unsigned medial = MedialField(code);
  const unsigned final = FinalField(code);
  if (medial == 2 && final == 1) {
    return initial >= 2; // a lone initial
  }
  if (initial == 1 && final == 1) {
    return medial >= 3; // a lone vowel
  }
  if (initial == 1 && medial == 2) {
    return final == 4 || final == 6 || final == 7 || (final >= 10 && final <= 16) || final == 20;
  }
  return false;
}

TEST(CodeConversionReference, EveryJohabCodeConvertsBackAsTheCodecsDo) {
  // For each code of the syllable range and the lone jamo below it: CP949 by
  // way of Python's johab codec, or "-" where the code is no character.
  const auto expected = PythonTable(R"(
for code in range(0x8441, 0xD3BE):
    if code & 0xFF == 0:
        continue
    try:
        print('%04X %s' % (code, bytes([code >> 8, code & 0xFF]).decode('johab').encode('cp949').hex().upper()))
    except (UnicodeDecodeError, UnicodeEncodeError):
        print('%04X -' % code)
)");
  ASSERT_GT(expected.size(), 19000u);
  std::string valid;
  std::string validBack;
  for (const auto& [code, answer] : expected) {
    const std::string back = BackToEucKr(Bytes(code));
    if (code == 0x8441) {
      // The all-filled code is the Hangul filler, which Johab has elsewhere.
      EXPECT_EQ(Hex(back), "A4D4");
      continue;
    }
    if (answer == "-" || !IsLoneJamoOfKsX1001(code)) {
      EXPECT_EQ(back, "??") << std::hex << code;
      continue;
    }
    EXPECT_EQ(Hex(back), answer) << std::hex << code;
    valid += Bytes(code);
    validBack += back;
  }
  EXPECT_EQ(Hex(Iconv("JOHAB", "CP949", valid)), Hex(validBack));
}

// The bytes that the symbol rows 0xA1-0xAC take, as fixed for them:
// ASCII look-alikes for a few, the lone-jamo code for the modern jamo
// (checked against the codecs below), two spaces for everything else.
std::string ExpectedSymbolBytes(std::uint16_t code) {
  static const std::map<std::uint16_t, std::string> listed = {
      {0xA1A9, " -"},  {0xA1AA, "--"},  {0xA1AB, "||"},  {0xA1AD, " ~"}, {0xA1AE, " '"},
      {0xA1AF, " '"},  {0xA1B0, " \""}, {0xA1B1, " \""}, {0xA1B2, " ["}, {0xA1B3, " ]"},
      {0xA1B4, " <"},  {0xA1B5, " >"},  {0xA1B6, "<<"},  {0xA1B7, ">>"}, {0xA1BC, " ["},
      {0xA1BD, " ]"},  {0xA1C2, "<="},  {0xA1C3, ">="},  {0xA1C7, " '"}, {0xA1C8, " \""},
      {0xA1E6, "->"},  {0xA1E7, "<-"},  {0xA1EC, "<<"},  {0xA1ED, ">>"}, {0xA2A9, " \""},
      {0xA2E2, "TM"},  {0xA3AC, ", "},  {0xA3AE, ". "},  {0xA3A3, "  "}, {0xA3FE, "  "},
      {0xA3DC, " \\"}, {0xA5A1, " i"},  {0xA5A2, "ii"},  {0xA5A4, "iv"}, {0xA5A5, " v"},
      {0xA5A6, "vi"},  {0xA5A9, "ix"},  {0xA5AA, " x"},  {0xA5B0, " I"}, {0xA5B1, "II"},
      {0xA5B3, "IV"},  {0xA5B4, " V"},  {0xA5B5, "VI"},  {0xA5B8, "IX"}, {0xA5B9, " X"},
  };
  static const char* const units =
      "A1ul A2ml A3dl A4 l A5kl A6cc ABfm ACnm ADum AEmm AFcm B0km B5ha B6ug B7mg B8kg B9kt "
      "BCdB BFps C0ns C1us C2ms C3pV C4nV C5uV C6mV C7kV C8MV C9pA CAnA CBuA CCmA CDkA CEpW "
      "CFnW D0uW D1mW D2kW D3MW D4Hz DCpF DDnF DEuF E0cd E4sr E5Pa E9Wb EAlm EBlx ECBq EDGy "
      "EESv ";
  if (auto it = listed.find(code); it != listed.end()) {
    return it->second;
  }
  if ((code >> 8) == 0xA7) {
    for (const char* p = units; *p != 0; p += 5) {
      if (std::stoul(std::string(p, 2), nullptr, 16) == (code & 0xFFu)) {
        return std::string(p + 2, 2);
      }
    }
  }
  if ((code >> 8) == 0xA3 && (code & 0xFF) <= 0xFD) {
    return std::string{' ', static_cast<char>((code & 0xFF) - 0x80)};
  }
  return "  ";
}

TEST(CodeConversionReference, SymbolRowsGiveTheirBytes) {
  // Python's codecs give the Johab lone-jamo code of each modern jamo.
  const auto jamo = PythonTable(R"(
for trail in range(0xA1, 0xD4):
    print('%04X %s' % (0xA400 | trail, bytes([0xA4, trail]).decode('euc_kr').encode('johab').hex().upper()))
)");
  ASSERT_EQ(jamo.size(), 51u);
  int units = 0;
  for (unsigned lead = 0xA1; lead <= 0xAC; ++lead) {
    for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
      const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
      const std::string engine = ToEngine(Bytes(code));
      if (auto it = jamo.find(code); it != jamo.end()) {
        EXPECT_EQ(Hex(engine), it->second) << std::hex << code;
        EXPECT_EQ(BackToEucKr(engine), Bytes(code)) << std::hex << code;
        continue;
      }
      const std::string expected = ExpectedSymbolBytes(code);
      EXPECT_EQ(engine, expected) << std::hex << code;
      // ASCII stays ASCII on the way back.
      EXPECT_EQ(BackToEucKr(engine), expected) << std::hex << code;
      units += lead == 0xA7 && expected != "  ";
    }
  }
  EXPECT_EQ(units, 52);
}

TEST(CodeConversionReference, JohabSymbolCodesGoBackToKsX1001) {
  // KS X 1001 rows 0xA1-0xAC by way of Python's johab codec, the filler
  // where there is none, and for the archaic jamo. The codecs lack 0xD9E8,
  // the postal mark that KS X 1001:2002 added at 0xA2E8, which glibc has.
  auto expected = PythonTable(R"(
for code in range(0xD931, 0xDEF2):
    if code & 0xFF == 0:
        continue
    try:
        ks = bytes([code >> 8, code & 0xFF]).decode('johab').encode('euc_kr')
    except (UnicodeDecodeError, UnicodeEncodeError):
        ks = b''
    if len(ks) != 2 or not 0xA1 <= ks[0] <= 0xAC or 0xA4D5 <= (ks[0] << 8 | ks[1]) <= 0xA4FE:
        ks = b'\xa4\xd4'
    print('%04X %s' % (code, ks.hex().upper()))
)");
  ASSERT_EQ(expected.size(), 1473u - 5);
  expected[0xD9E8] = "A2E8";
  std::string characters;
  std::string back;
  for (const auto& [code, answer] : expected) {
    const std::string ks = BackToEucKr(Bytes(code));
    EXPECT_EQ(Hex(ks), answer) << std::hex << code;
    if (answer != "A4D4") {
      characters += Bytes(code);
      back += ks;
    }
  }
  EXPECT_GT(characters.size(), 1700u);
  // glibc agrees on every code that is a character of those rows.
  EXPECT_EQ(Hex(Iconv("JOHAB", "EUC-KR", characters)), Hex(back));
}

} // namespace
} // namespace qd::hwr::engine
