// The candidates' code tables against iconv's JOHAB and EUC-KR encodings of
// their rows, the EUC-KR copy against the engine's own conversion of the
// engine copy, and the category and ending tests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/candidate_codes.h"
#include "engine/code_conversion.h"
#include "engine/word_candidate.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::E;
using testtext::K;

// One code table in its two encodings, with the readable text of its rows. The two pointer arrays
// run in parallel: row n of both stands for texts[n].
struct Table {
  const char* name;
  const char* const* engine;
  const char* const* eucKr;
  int rows;
  // The longest row in bytes without the terminator, for both encodings. A syllable takes two
  // bytes, so the 10 of PrefinalTable is five syllables, as in 으시었었겠.
  std::size_t widest;
  std::vector<std::string> texts; // UTF-8, "" where a row is checked apart
};

// A text's position is its row number, so repeated texts such as 었 at rows 2 and 4 have to stay;
// dropping one would shift all rows after it.
std::vector<Table> Tables() {
  return {
      {"NounSuffixTable",
       NounSuffixTable,
       NounSuffixTableEucKr,
       kNounSuffixRows,
       6,
       {"",       "들",   "적",   "중", "등", "랑", "뿐",   "식",  "상", "성",   "형",
        "화",     "별",   "용",   "측", "간", "째", "쪽",   "쯤",  "시", "내",   "하",
        "껏",     "씩",   "속",   "뒤", "씨", "및", "후",   "경",  "당", "들뿐", "끼리",
        "들끼리", "짜리", "들간", "면", "네", "외", "때문", "들중"}},
      {"CopulaTable",
       CopulaTable,
       CopulaTableEucKr,
       kCopulaRows,
       4,
       {"", "이", "하", "되", "스럽", "시키", "있", "없", "같", "답", "당하", "만하", "드리", "받",
        "null"}},
      {"ConnectiveTable",
       ConnectiveTable,
       ConnectiveTableEucKr,
       kConnectiveRows,
       2,
       {"어", "고", "게", "아", "야", "ㅏ", "ㅓ", "ㅕ", "ㅐ", "ㅙ", "nu", "지"}},
      {"PrefinalTable",
       PrefinalTable,
       PrefinalTableEucKr,
       kPrefinalRows,
       10,
       {"",     "겠",     "었",     "었겠",     "었",       "었겠",       "었었",   "었었겠",
        "시",   "시겠",   "시었",   "시었겠",   "시었",     "시었겠",     "시었었", "시었었겠",
        "았",   "았겠",   "았었",   "았었겠",   "였",       "였겠",       "였었",   "였었겠",
        "으시", "으시겠", "으시었", "으시었겠", "으시었었", "으시었었겠", "셔",     "셨",
        "셨겠", "셨었",   "셨었겠", "ㅆ",       "ㅆ겠",     "ㅆ었",       "ㅆ었겠", "",
        "",     "",       "",       "",         "",         "",           "",       "",
        "",     "",       "",       "",         "",         "",           "",       "",
        "",     "",       "",       "으셔",     "으셨",     "으셨겠",     "으셨었", "으셨었겠",
        "렀",   "렀겠",   "렀었",   "렀었겠"}},
  };
}

TEST(CandidateCodeTables, RowsAreTheirTextsInBothCodes) {
  for (const Table& table : Tables()) {
    // Has to stop the test on a mismatch, because the loop below indexes texts by row and would
    // run past the end of a shorter list.
    ASSERT_EQ(static_cast<int>(table.texts.size()), table.rows) << table.name;
    for (int row = 0; row < table.rows; ++row) {
      const std::string& text = table.texts[row];
      EXPECT_LE(std::strlen(table.engine[row]), table.widest) << table.name << " " << row;
      EXPECT_LE(std::strlen(table.eucKr[row]), table.widest) << table.name << " " << row;
      // Rows that are really empty, such as row 0 of NounSuffixTable, do not take this way out and
      // are compared as empty strings. A new row needs its text in Tables(), since a blank one is
      // passed over here.
      if (text.empty() && table.engine[row][0] != 0) {
        continue; // the contracted past rows, below
      }
      EXPECT_EQ(std::string(table.engine[row]), E(text)) << table.name << " " << row;
      EXPECT_EQ(std::string(table.eucKr[row]), K(text)) << table.name << " " << row;
    }
  }
}

TEST(CandidateCodeTables, TheEucKrCopyIsTheConversionOfTheEngineCopy) {
  for (const Table& table : Tables()) {
    for (int row = 0; row < table.rows; ++row) {
      // These EUC-KR rows hold a digit and a syllable in place of the contracted vowel;
      // ContractedPastRows compares them with their own texts.
      if (table.engine == PrefinalTable && row >= 39 && row <= 58) {
        continue;
      }
      std::string converted = table.engine[row];
      // Works inside the string's buffer, and the string keeps its size. The comparison after it
      // therefore also requires the EUC-KR row to be as long in bytes as the engine row.
      CombinationToEucKrInPlace(converted.data());
      EXPECT_EQ(converted, table.eucKr[row]) << table.name << " " << row;
    }
  }
}

TEST(CandidateCodeTables, ContractedPastRows) {
  // Rows 39-58: a vowel with the final ㅆ and no initial, then 겠, 었 or
  // 었겠; EUC-KR writes "0" or "5" and a syllable in its place.
  const struct {
    unsigned medial;
    const char* eucKrHead;
  } vowels[] = {{3, "0았"}, {7, "0었"}, {11, "0였"}, {4, "0앴"}, {15, "5앴"}};
  const char* rests[] = {"", "겠", "었", "었겠"};
  // Runs on through both loops, four rows to a vowel: row = 39 + 4 * vowel + rest. The vowel 11
  // (index 2) with 었 (index 2) is row 49, and the last combination is row 58.
  int row = 39;
  for (const auto& vowel : vowels) {
    // Three five-bit fields under the top bit: initial 1 (none), the medial, and final 22 (ㅆ).
    // Medial 3 gives 0x8000 + 0x400 + 0x60 + 0x16 = 0x8476, stored high byte first as 84 76.
    const unsigned code = 0x8000u | 1u << 10 | vowel.medial << 5 | 22u;
    const std::string head = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    for (const char* rest : rests) {
      EXPECT_EQ(std::string(PrefinalTable[row]), head + E(rest)) << row;
      EXPECT_EQ(std::string(PrefinalTableEucKr[row]), K(std::string(vowel.eucKrHead) + rest))
          << row;
      ++row;
    }
  }
}

TEST(CandidateCodeTables, Categories) {
  EXPECT_EQ(std::string(CategoryString(0)), "");
  EXPECT_EQ(std::string(CategoryString(10)), "") << "the presumed stem's category";
  EXPECT_EQ(std::string(CategoryString(101)), "");
  EXPECT_EQ(std::string(CategoryString(-1)), "");
  int nouns = 0;
  int predicates = 0;
  int uninflected = 0;
  // The letters tie a category to its index range: 1 to 12 nouns, 13 to 93 predicates, from 94 the
  // rest. Case matters, as C belongs to predicates and c to the last range. A letter in none of
  // the sets fails too.
  for (int i = 0; i < kCategoryCount; ++i) {
    const std::string entry = CategoryTable[i];
    for (char letter : entry) {
      if (std::strchr("NUPM", letter)) ++nouns;
      if (std::strchr("JITSCWK", letter)) ++predicates;
      if (std::strchr("BDL", letter)) ++uninflected;
      const bool noun = std::strchr("NUPM", letter) != nullptr;
      const bool predicate = std::strchr("JITSCWKdblrsuhgn", letter) != nullptr;
      const bool other = std::strchr("BDLc", letter) != nullptr;
      EXPECT_TRUE(noun        ? i >= 1 && i <= 12
                  : predicate ? i >= 13 && i <= 93
                              : other && i >= 94)
          << i << " " << entry;
    }
  }
  EXPECT_GT(nouns, 0);
  EXPECT_GT(predicates, 0);
  EXPECT_GT(uninflected, 0);
  // All 101 entries, "-" for an empty one.
  const std::string all =
      "- N NU U NP M P NM NUM NPU - PU NPUM J I T TI Jb S Jh C Tl - IJ TJ - Jl IS Ig TC TIJ Il In "
      "CS Td Tg Tn Ts - ICS TW TS Tb Id IC TCS TICS Jr Is TlIl TlJl TIS Ib W K TsIs TnIn IWK IW "
      "TIW TIC TWK WK TgIg IgW TbIb TId TICJW TIl TdId TIs TdIId JWK TlIlJl TTdI IJ IJbJ TJ TTsIs "
      "JK TbJ InW TlIlIrJl IIg IgJWK TgI TICW IWK TTd TlI Tu TS IsJs TJWK B D L BL BD DL c";
  // Joins the table into one line, with "-" keeping the place of an empty entry, so that a
  // missing, added or moved entry shows up in a single comparison.
  std::string listed;
  for (int i = 0; i < kCategoryCount; ++i) {
    listed +=
        (i == 0 ? "" : " ") + (CategoryTable[i][0] == 0 ? std::string("-") : CategoryTable[i]);
  }
  EXPECT_EQ(listed, all);
  const struct {
    int index;
    const char* entry;
  } spots[] = {{1, "N"},     {9, "NPU"},    {12, "NPUM"},     {13, "J"},    {17, "Jb"},
               {49, "TlIl"}, {67, "TICJW"}, {82, "TlIlIrJl"}, {93, "TJWK"}, {94, "B"},
               {97, "BL"},   {99, "DL"},    {100, "c"}};
  for (const auto& spot : spots) {
    EXPECT_EQ(std::string(CategoryTable[spot.index]), spot.entry) << spot.index;
  }
  // The letter 0 must not be found in the empty entry 0, although a plain strchr would match the
  // terminator. Index 101, one past the end, has to answer false.
  const struct {
    int index;
    char letter;
    bool has;
  } letters[] = {{0, 'N', false},   {0, 0, false},    {1, 'N', true},   {2, 'U', true},
                 {2, 'P', false},   {10, 'N', false}, {17, 'b', true},  {17, 'J', true},
                 {82, 'r', true},   {97, 'L', true},  {97, 'D', false}, {100, 'c', true},
                 {100, 'C', false}, {101, 'N', false}};
  for (const auto& l : letters) {
    EXPECT_EQ(CategoryHasLetter(l.index, l.letter), l.has) << l.index << " " << l.letter;
  }
}

TEST(CandidateCodeTables, EndingAfterCopulaAllowed) {
  // The first syllable alone does not decide: 지만 is allowed and 지도 is not, 지요 is and 지요만 is not,
  // 어서 is while 어 and 아서 are not.
  const struct {
    const char* ending;
    bool allowed;
  } cases[] = {
      {"지", true},      {"지만", true}, {"지만은", true}, {"지요", true}, {"지도", false},
      {"지요만", false}, {"어", false},  {"어서", true},   {"아", false},  {"아서", false},
      {"으니", false},   {"은", false},  {"을", false},    {"음", false},  {"읍니다", false},
      {"느냐", false},   {"는", false},  {"도", false},    {"사", false},  {"습니다", false},
      {"자", false},     {"소", false},  {"단", false},    {"곤", false},  {"오", false},
      {"대", false},     {"진", false},  {"질", false},    {"ㄴ", false},  {"ㅂ니다", false},
      {"다", true},      {"라서", true}, {"며", true},     {"고", true},   {"니까", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EndingAfterCopulaAllowed(E(c.ending).c_str()), c.allowed) << c.ending;
  }
}

// Passes the same syllable to three lookups, where 0 means no code. They differ on purpose: 적 is
// row 2 for NounSuffixCode but 0 for BoundNounSuffixCode, and 랑 has both a variant class (3) and a
// noun suffix (5).
TEST(CandidateCodeTables, SyllableCodes) {
  const struct {
    const char* syllable;
    int suffix;
    int variant;
    int nounSuffix;
  } cases[] = {
      {"들", 1, 0, 1},   {"등", 4, 0, 4}, {"뿐", 6, 0, 6}, {"씩", 23, 0, 23}, {"쯤", 18, 0, 18},
      {"측", 14, 0, 14}, {"적", 0, 0, 2}, {"로", 0, 2, 0}, {"가", 0, 1, 0},   {"는", 0, 1, 0},
      {"를", 0, 1, 0},   {"야", 0, 1, 0}, {"와", 0, 1, 0}, {"라", 0, 3, 0},   {"랑", 0, 3, 5},
      {"고", 0, 3, 0},   {"나", 0, 3, 0}, {"니", 0, 3, 0}, {"다", 0, 3, 0},   {"든", 0, 3, 0},
      {"며", 0, 3, 0},   {"여", 0, 3, 0}, {"요", 0, 3, 0}, {"를", 0, 1, 0},   {"리", 0, 3, 0},
      {"에", 0, 0, 0},   {"도", 0, 0, 0}, {"만", 0, 0, 0}, {"이", 0, 0, 0},
  };
  for (const auto& c : cases) {
    const std::string text = E(c.syllable);
    // The bytes go through unsigned char because a lead byte has its top bit set; as a signed char
    // it would be extended with ones and spoil the code.
    const auto code = static_cast<CombinationCode>(static_cast<unsigned char>(text[0]) << 8 |
                                                   static_cast<unsigned char>(text[1]));
    EXPECT_EQ(BoundNounSuffixCode(code), c.suffix) << c.syllable;
    EXPECT_EQ(JosaVariantClass(code), c.variant) << c.syllable;
    EXPECT_EQ(NounSuffixCode(code), c.nounSuffix) << c.syllable;
  }
  // Returns the row of CopulaTable. Row 0 is the empty text, so 0 can also stand for a stem that
  // is not in the table, such as 먹.
  EXPECT_EQ(CopulaPosition(E("스럽").c_str()), 4);
  EXPECT_EQ(CopulaPosition(E("받").c_str()), 13);
  EXPECT_EQ(CopulaPosition("null"), 14);
  EXPECT_EQ(CopulaPosition(E("먹").c_str()), 0);
}

} // namespace
} // namespace qd::hwr::engine
