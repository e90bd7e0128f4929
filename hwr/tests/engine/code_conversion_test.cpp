// The conversions' edge cases: both forms of the forward conversion, the
// way back, the initial sound rule, and texts cut short by their NUL.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/code_conversion.h"
#include "engine/combination_code.h"
#include "engine/hanja_reading.h"

namespace qd::hwr::engine {
namespace {

std::string Copying(const std::string& euc) {
  // Poisoned room after the terminator shows any write past the promised size.
  std::vector<char> out(euc.size() + 8, '\x7F');
  EucKrToCombination(euc.c_str(), out.data());
  EXPECT_EQ(out[euc.size() + 2], '\x7F');
  return out.data();
}

std::string InPlace(std::string text) {
  EucKrToCombinationInPlace(text.data());
  return text.c_str();
}

std::string Back(std::string text) {
  CombinationToEucKrInPlace(text.data());
  return text.c_str();
}

// The KS X 1001 code of the first Hanja read `reading` (EUC-KR), by the
// reading table.
std::string FirstHanjaRead(const char* reading) {
  const auto want = static_cast<std::uint16_t>(static_cast<unsigned char>(reading[0]) << 8 |
                                               static_cast<unsigned char>(reading[1]));
  for (unsigned lead = 0xCA; lead <= 0xFD; ++lead) {
    for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
      if (HanjaReading(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)) ==
          want) {
        return std::string{static_cast<char>(lead), static_cast<char>(trail)};
      }
    }
  }
  ADD_FAILURE() << "no Hanja read so";
  return "";
}

// EUC-KR spellings of the syllables used below.
constexpr const char* kRi = "\xB8\xAE";   // 리
constexpr const char* kI = "\xC0\xCC";    // 이
constexpr const char* kRa = "\xB6\xF3";   // 라
constexpr const char* kNa = "\xB3\xAA";   // 나
constexpr const char* kNyeo = "\xB3\xE0"; // 녀
constexpr const char* kYeo = "\xBF\xA9";  // 여
constexpr const char* kGa = "\xB0\xA1";   // 가

TEST(CodeConversion, EdgeCases) {
  struct Case {
    const char* name;
    std::string euc;
    std::string engine;  // both forward forms, unless inPlace is given
    std::string inPlace; // the in-place form where it differs
    std::string back;    // CombinationToEucKrInPlace of the engine text
  };
  const std::vector<Case> cases = {
      {"first KS syllable", "\xB0\xA1", "\x88\x61", "", "\xB0\xA1"},
      {"first CP949 extension syllable", "\x81\x41", "\x88\x63", "", "\x81\x41"},
      {"full-width letter", "\xA3\xC1", " A", "", " A"},
      {"full-width comma", "\xA3\xAC", ", ", "", ", "},
      {"right arrow", "\xA1\xE6", "->", "", "->"},
      {"compatibility jamo", "\xA4\xA1", "\x88\x41", "", "\xA4\xA1"},
      {"Hangul filler", "\xA4\xD4", "  ", "", "  "},
      {"escape unit", "\xFF\x12\x34", "\xFF\x12\x34", "", "\xFF\x12\x34"},
      {"escape unit between syllables", "\xB0\xA1\xFF\xB0\xA1\xB0\xA1",
       "\x88\x61\xFF\xB0\xA1\x88\x61", "", "\xB0\xA1\xFF\xB0\xA1\xB0\xA1"},
      {"lone lead at the end", "a\xB0", "a??", "a?", "a??"},
      {"lead with an invalid trail", "\xC8\x41x", "??x", "", "??x"},
      {"lead outside every area", "\xC9\xA1", "??", "", "??"},
      {"ASCII", "abc 123", "abc 123", "", "abc 123"},
      // An escape cut by the NUL ends the text there, in both directions.
      {"escape at the end", "a\xFF", "a\xFF", "", "a\xFF"},
      {"escape with one byte", "a\xFF\x12", "a\xFF\x12", "", "a\xFF\x12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Copying(c.euc), c.engine);
    EXPECT_EQ(InPlace(c.euc), c.inPlace.empty() ? c.engine : c.inPlace);
    EXPECT_EQ(Back(c.engine), c.back);
  }
}

TEST(CodeConversion, CodesThatAreNoCharacterGoBackAsQuestionMarks) {
  for (const char* engine : {"\x88\x72", "\x88\x42", "\xD4\x41", "\xDF\x41", "\x80\x80"}) {
    EXPECT_EQ(Back(engine), "??") << std::hex
                                  << (static_cast<unsigned char>(engine[0]) << 8 |
                                      static_cast<unsigned char>(engine[1]));
  }
  // A code cut by the NUL is left as it stands.
  EXPECT_EQ(Back("a\x88"), "a\x88");
}

TEST(CodeConversion, InitialSoundRuleChangesOnlyALeadingHanja) {
  const std::string ri = FirstHanjaRead(kRi);
  const std::string ra = FirstHanjaRead(kRa);
  const std::string nyeo = FirstHanjaRead(kNyeo);
  const std::string ga = FirstHanjaRead(kGa);
  struct Case {
    std::string euc;
    std::string expected; // EUC-KR after the conversion and back
  };
  const std::vector<Case> cases = {
      {ri + kGa, std::string(kI) + kGa},
      {ri, kRi},
      {ri + "x", std::string(kI) + "x"},
      {ra + ra, std::string(kNa) + kRa},
      {nyeo + ga, std::string(kYeo) + kGa},
      {std::string(kGa) + ri, std::string(kGa) + kRi},
      {ga + ri, std::string(kGa) + kRi},
      // Written in Hangul, the syllable keeps its ㄹ.
      {std::string(kRi) + kGa, std::string(kRi) + kGa},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Back(Copying(c.euc)), c.expected);
    EXPECT_EQ(Back(InPlace(c.euc)), c.expected);
  }
}

TEST(CodeConversion, HanjaToReadingInPlace) {
  const std::string ri = FirstHanjaRead(kRi);
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {ri + "a" + ri, std::string(kRi) + "a" + kRi},
      {std::string(kGa) + ri, std::string(kGa) + kRi},
      // A lead with an invalid trail passes by two bytes, or one at the NUL.
      {"\xCA\x41" + ri, "\xCA\x41" + std::string(kRi)},
      {"a\xCA", "a\xCA"},
      {"\xFF\xCA\xA1", "\xFF\xCA\xA1"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    HanjaToReadingInPlace(text.data());
    EXPECT_EQ(text, c.expected);
  }
}

TEST(CodeConversion, RangeQueriesAnswerZeroOutsideTheirRanges) {
  EXPECT_EQ(KsSyllableToCombination(0xAF, 0xA1), 0u);
  EXPECT_EQ(KsSyllableToCombination(0xC9, 0xA1), 0u);
  EXPECT_EQ(KsSyllableToCombination(0xB0, 0xA0), 0u);
  EXPECT_EQ(KsSyllableToCombination(0xB0, 0xFF), 0u);
  EXPECT_EQ(KsSyllableToCombination(0xC8, 0xFE), 0xD3B7u); // the last KS syllable, 힝
  EXPECT_EQ(CombinationToKsSyllable(0x8860), 0u);
  EXPECT_EQ(CombinationToKsSyllable(0xD3BE), 0u);
  EXPECT_EQ(CombinationToKsSyllable(0x8C41), 0u); // ㄲ alone is a jamo, not a syllable
  EXPECT_EQ(HanjaReading(0xC9, 0xA1), 0u);
  EXPECT_EQ(HanjaReading(0xFE, 0xA1), 0u);
  EXPECT_EQ(HanjaReading(0xCA, 0xA0), 0u);
  EXPECT_NE(HanjaReading(0xFD, 0xFE), 0u);
  EXPECT_TRUE(IsCp949HangulCode(0xB0, 0x00));
  EXPECT_TRUE(IsCp949HangulCode(0xA0, 0xFE));
  EXPECT_TRUE(IsCp949HangulCode(0xC6, 0xA0));
  EXPECT_FALSE(IsCp949HangulCode(0xC9, 0x41));
  EXPECT_FALSE(IsCp949HangulCode(0xA1, 0xA1));
  EXPECT_FALSE(IsCp949HangulCode(0x81, 0x40));
  EXPECT_EQ(InitialSoundClass(0xB0, 0xA1), 0);
}

TEST(CodeConversion, LengthRulesOverEveryByteSequenceOfThree) {
  // Copying and in-place forms agree except where a lead stands at the end,
  // and neither ever runs past the NUL.
  for (unsigned a = 1; a < 256; ++a) {
    for (unsigned b = 0; b < 256; b += (a >= 0x80 ? 1 : 51)) {
      for (unsigned c : {0u, 0x41u, 0xA1u, 0xFFu}) {
        char text[4] = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), 0};
        const std::string source = text;
        const std::string copied = Copying(source);
        const std::string inPlace = InPlace(source);
        ASSERT_EQ(inPlace.size(), source.size());
        ASSERT_GE(copied.size(), source.size());
        ASSERT_LE(copied.size(), source.size() + 1);
        if (copied.size() == source.size()) {
          EXPECT_EQ(copied, inPlace);
        }
        std::string back = copied;
        CombinationToEucKrInPlace(back.data());
        EXPECT_EQ(std::strlen(back.c_str()), copied.size());
      }
    }
  }
}

} // namespace
} // namespace qd::hwr::engine
