// The canonical and the surface renderings of particles and endings, on
// candidates built by hand and on those that word analysis gives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/engine_options.h"
#include "engine/hangul_word_analysis.h"
#include "engine/josa_eomi_variants.h"
#include "engine/sentence_record.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::E;

// Converts engine text through the external iconv, so the expected strings can be written as plain
// UTF-8 and do not depend on the engine's own conversion. ASCII passes through, which is how table
// entries such as "nu" are compared.
std::string Utf8(const std::string& engine) {
  std::string out;
  qdtest::RunReference({"iconv", "-f", "JOHAB", "-t", "UTF-8"}, "libc-bin", engine, &out);
  return out;
}

// Copies the text with its terminating zero, so the length must be strictly below the capacity. A
// failed assertion leaves just this helper: the field stays as it was and the calling test runs
// on.
void Put(const std::string& text, char* field, std::size_t capacity) {
  ASSERT_LT(text.size(), capacity);
  std::memcpy(field, text.c_str(), text.size() + 1);
}

TEST(JosaEomiVariants, ParticlesTakeTheirCanonicalForm) {
  struct Case {
    const char* josa;
    int variant;
    int normal;
    const char* canonical;
    int variantAfter;
  };
  // The variant says what the surface form lost or changed: 1 swaps the form used after a vowel
  // for the one after a consonant, 2 puts 으 in front, 3 puts 이 and both 4 and 7 put 에. The normal
  // code does the same for whole particles: 1 adds 에, 2 replaces 께서 or 께, and 3 turns 한테 into 에게.
  // With both zero, as for 까지, nothing changes.
  const std::vector<Case> cases = {
      {"가", 1, 0, "이", 1},       {"는", 1, 0, "은", 1},     {"를", 1, 0, "을", 1},
      {"와", 1, 0, "과", 1},       {"야", 1, 0, "아", 1},     {"가도", 1, 0, "이도", 1},
      {"도", 1, 0, "도", 1},       {"로", 2, 0, "으로", 2},   {"고", 3, 0, "이고", 3},
      {"라도", 3, 0, "이라도", 3}, {"서", 4, 0, "에서", 4},   {"서", 7, 0, "에서", 7},
      {"게", 0, 1, "에게", 0},     {"께서", 0, 2, "이", 0},   {"께서는", 0, 2, "은", 1},
      {"께서는요", 0, 2, "은", 1}, {"께서도", 0, 2, "도", 0}, {"께", 0, 2, "에게", 0},
      {"께는", 0, 2, "에게는", 0}, {"한테", 0, 3, "에게", 0}, {"한테는", 0, 3, "에게는", 0},
      {"까지", 0, 0, "까지", 0},
  };
  for (const Case& c : cases) {
    WordCandidate candidate{};
    Put(E(c.josa), candidate.josa, sizeof candidate.josa);
    candidate.josaVariant = static_cast<std::uint8_t>(c.variant);
    candidate.josaNormal = static_cast<std::uint8_t>(c.normal);
    EXPECT_TRUE(NormaliseJosa(&candidate)) << c.josa;
    EXPECT_EQ(Utf8(candidate.josa), c.canonical) << c.josa;
    // The variant can change with the text. 께서는 starts at 0, loses its honorific part and ends as
    // 은, so it leaves with variant 1; 께서도 has no such alternation after it and stays at 0.
    EXPECT_EQ(candidate.josaVariant, c.variantAfter) << c.josa;
  }
}

TEST(JosaEomiVariants, EndingsTakeTheirCanonicalForm) {
  struct Case {
    const char* eomi;
    int form;
    const char* canonical;
  };
  // Form 13 restores the syllable that a vowel stem absorbs: ㄴ다 becomes 는다 and 면 becomes 으면. Form
  // 14 turns ㅂ니다 into 습니다, and form 1 turns 아서 into 어서. Forms 0 and 2 leave the ending as it is.
  const std::vector<Case> cases = {
      {"ㄴ다", 13, "는다"}, {"ㄴ", 13, "은"},         {"ㄴ가", 13, "은가"},
      {"ㄹ까", 13, "을까"}, {"ㅁ", 13, "음"},         {"ㅂ시다", 13, "읍시다"},
      {"면", 13, "으면"},   {"ㅂ니다", 14, "습니다"}, {"아서", 1, "어서"},
      {"다", 0, "다"},      {"아서", 2, "아서"},
  };
  for (const Case& c : cases) {
    WordCandidate candidate{};
    Put(E(c.eomi), candidate.eomi, sizeof candidate.eomi);
    candidate.eomiForm = static_cast<std::uint8_t>(c.form);
    // True also covers endings that need no change, such as 다 with form 0; false is kept for a
    // canonical form that does not fit.
    EXPECT_TRUE(NormaliseEomi(&candidate)) << c.eomi;
    EXPECT_EQ(Utf8(candidate.eomi), c.canonical) << c.eomi;
  }
}

// A canonical form longer than its field leaves the surface form in place,
// the field still terminated inside its capacity.
TEST(JosaEomiVariants, ACanonicalFormThatDoesNotFitKeepsTheSurfaceForm) {
  WordCandidate candidate{};
  // Seven syllables are 14 bytes. With 으 in front they would be 16 plus the zero, which the field
  // cannot hold.
  const std::string seven = E("면서라도말이지");
  ASSERT_EQ(seven.size(), 14u);
  Put(seven, candidate.eomi, sizeof candidate.eomi);
  // Fills the pointer with a known byte pattern, so that any write to it by the failing call would
  // show.
  std::memset(&candidate.eomiDecomposition, 0x5A, sizeof candidate.eomiDecomposition);
  candidate.eomiForm = 13;
  EXPECT_FALSE(NormaliseEomi(&candidate));
  EXPECT_EQ(std::string(candidate.eomi), seven);
  const char* untouched = nullptr;
  std::memset(&untouched, 0x5A, sizeof untouched);
  // Compares against a pointer built from the same bytes. Neither is followed, as the pattern is
  // no real address.
  EXPECT_EQ(candidate.eomiDecomposition, untouched);

  // Six syllables gain 으 and fit exactly.
  WordCandidate six{};
  Put(E("면서라도말이"), six.eomi, sizeof six.eomi);
  // Twelve bytes grow to 14 plus the zero, the longest result tried here that still succeeds;
  // together with the case above it fixes the limit from both sides.
  six.eomiForm = 13;
  EXPECT_TRUE(NormaliseEomi(&six));
  EXPECT_EQ(Utf8(six.eomi), "으면서라도말이");

  WordCandidate particle{};
  const std::string full = E("서부터까지라도조차만은요도");
  ASSERT_EQ(full.size(), 26u);
  Put(full, particle.josa, sizeof particle.josa);
  particle.josaVariant = 4; // 에 in front: 28 bytes, one more than the field holds
  particle.josaNormal = 1;  // and 에 once more
  EXPECT_FALSE(NormaliseJosa(&particle));
  EXPECT_EQ(std::string(particle.josa), full);
  // On failure text and variant stay together. A changed variant beside the old text would
  // describe a particle that is not there.
  EXPECT_EQ(particle.josaVariant, 4);
}

TEST(JosaEomiVariants, SurfacePrefinalIndexCoversEveryListedCell) {
  struct Row {
    int restoreType;
    std::vector<std::pair<int, int>> cells; // prefinal -> row
  };
  // Within a type several prefinal codes share a row: 2 goes with 4 and 3 with 5, and in the types
  // that list them 11 goes with 13. Type 7 is the widest; it lists 12 but not 10, so 12 gives 31
  // while 10 stays 10.
  const std::vector<Row> rows = {
      {1, {{2, 16}, {4, 16}, {3, 17}, {5, 17}, {6, 18}, {7, 19}}},
      {3, {{2, 20}, {4, 20}, {3, 21}, {5, 21}, {6, 22}, {7, 23}}},
      {4, {{2, 35}, {4, 35}, {3, 36}, {5, 36}, {6, 37}, {7, 38}}},
      {5, {{2, 39}, {4, 39}, {3, 40}, {5, 40}, {6, 41}, {7, 42}}},
      {6, {{2, 43}, {4, 43}, {3, 44}, {5, 44}, {6, 45}, {7, 46}}},
      {7,
       {{2, 47},
        {4, 47},
        {3, 48},
        {5, 48},
        {6, 49},
        {7, 50},
        {11, 32},
        {13, 32},
        {12, 31},
        {14, 33},
        {15, 34}}},
      {8, {{2, 51}, {4, 51}, {3, 52}, {5, 52}, {6, 53}, {7, 54}}},
      {9, {{2, 55}, {4, 55}, {3, 56}, {5, 56}, {6, 57}, {7, 58}}},
      {10, {{2, 64}, {4, 64}, {3, 65}, {5, 65}, {6, 66}, {7, 67}}},
      {11, {{8, 24}, {9, 25}, {10, 26}, {12, 26}, {11, 27}, {13, 27}, {14, 28}, {15, 29}}},
      {12, {{10, 60}, {12, 60}, {11, 61}, {13, 61}, {14, 62}, {15, 63}}},
  };
  for (const Row& row : rows) {
    for (int prefinal = 0; prefinal < 16; ++prefinal) {
      // A cell that is not listed must give the prefinal code back unchanged. All 16 codes are
      // tried for each type, so an extra entry in the function fails as surely as a missing one.
      int expected = prefinal;
      for (const auto& cell : row.cells) {
        if (cell.first == prefinal) {
          expected = cell.second;
        }
      }
      EXPECT_EQ(SurfacePrefinalIndex(static_cast<std::uint8_t>(row.restoreType),
                                     static_cast<std::uint8_t>(prefinal)),
                expected)
          << "restoreType " << row.restoreType << " prefinal " << prefinal;
    }
  }
  // Types without a row of their own, both inside the range and beyond it, leave the code alone.
  for (int restoreType : {0, 2, 13, 255}) {
    for (int prefinal = 0; prefinal < 16; ++prefinal) {
      EXPECT_EQ(SurfacePrefinalIndex(static_cast<std::uint8_t>(restoreType),
                                     static_cast<std::uint8_t>(prefinal)),
                prefinal);
    }
  }
  // 가셨다 shows 셨; 했다 the lone ㅐ carrying the final ㅆ.
  EXPECT_EQ(Utf8(PrefinalTable[SurfacePrefinalIndex(7, 12)]), "셨");
  // Read as unsigned bytes, since the first byte of a two-byte code has its top bit set and would
  // be sign-extended as a plain char.
  const auto* hae =
      reinterpret_cast<const unsigned char*>(PrefinalTable[SurfacePrefinalIndex(8, 4)]);
  const unsigned code = hae[0] << 8 | hae[1];
  EXPECT_EQ(InitialField(static_cast<CombinationCode>(code)), 1u); // no initial
  // The low five bits hold the final consonant. Setting them on both sides takes the final out of
  // the comparison, so this line checks initial and vowel, and the next one checks the final by
  // itself.
  EXPECT_EQ(code | 0x1Fu,
            (static_cast<unsigned char>(E("ㅐ")[0]) << 8 | static_cast<unsigned char>(E("ㅐ")[1])) |
                0x1Fu);
  EXPECT_EQ(FinalField(static_cast<CombinationCode>(code)), 22u); // ㅆ
  // The row holds a single two-byte code and ends there.
  EXPECT_EQ(hae[2], 0);
}

TEST(JosaEomiVariants, SurfaceConnectiveAndEndingStart) {
  // Contractions 6 to 10 show a lone vowel, because the consonant before it belongs to the stem.
  // Contractions 4 and 5 lead to a row with the text "nu", and 0 shows 어.
  const std::vector<std::pair<int, const char*>> connectives = {
      {1, "아"}, {2, "어"}, {3, "야"}, {4, "nu"},  {5, "nu"},  {6, "ㅏ"},
      {7, "ㅓ"}, {8, "ㅕ"}, {9, "ㅐ"}, {10, "ㅙ"}, {11, "지"}, {0, "어"},
  };
  for (const auto& [contraction, shown] : connectives) {
    const std::uint8_t row = SurfaceConnectiveIndex(static_cast<std::uint8_t>(contraction));
    // Must hold before the row is used as an index on the next line.
    ASSERT_LT(row, kConnectiveRows);
    EXPECT_EQ(Utf8(ConnectiveTable[row]), shown) << contraction;
  }
  // A contraction outside the known range gives row 0, so the result can still be used as an
  // index.
  EXPECT_EQ(SurfaceConnectiveIndex(200), 0);

  struct Case {
    const char* eomi;
    int form;
    const char* shown;
  };
  // The form acts on the first syllable and keeps the rest. With 어서, form 3 gives 여서, form 4 drops
  // 어 and leaves 서, and form 7 gives ㅓ서. When form 4 leaves nothing, the field gets the text
  // "NULL" instead of becoming empty. Forms 0 and 13 change nothing.
  const std::vector<Case> cases = {
      {"어서", 3, "여서"}, {"어", 4, "NULL"},   {"어서", 4, "서"}, {"어도", 5, "도"},
      {"어", 6, "ㅏ"},     {"어서", 7, "ㅓ서"}, {"어", 8, "ㅕ"},   {"어요", 9, "ㅐ요"},
      {"어", 10, "ㅙ"},    {"어", 11, "러"},    {"다", 0, "다"},   {"다", 13, "다"},
  };
  for (const Case& c : cases) {
    WordCandidate candidate{};
    Put(E(c.eomi), candidate.eomi, sizeof candidate.eomi);
    candidate.eomiForm = static_cast<std::uint8_t>(c.form);
    SurfaceEomiStart(&candidate);
    EXPECT_EQ(Utf8(candidate.eomi), c.shown) << c.eomi << " " << c.form;
  }
}

TEST(JosaEomiVariants, SurfaceRenderingOfASentence) {
  SentenceRecord sentence{};
  sentence.wordCount = 1;
  WordRecord& word = sentence.words[0];
  // Three of the four candidates filled below are inside the count; the fourth is there to show
  // that the rendering stops at it.
  word.candidateCount = 3;
  // 써보다: 쓰 + 보 with contraction 7.
  WordCandidate& sseo = word.candidates[0];
  Put(E("보"), sseo.auxiliary, sizeof sseo.auxiliary);
  sseo.contraction = 7;
  Put(E("다"), sseo.eomi, sizeof sseo.eomi);
  // 했다: past with restoreType 8; an omitted copula beside it.
  WordCandidate& haet = word.candidates[1];
  haet.prefinal = 4;
  haet.restoreType = 8;
  haet.copulaCode = 1;
  // Form 15 goes with the omitted copula: the rendering moves copula code 1 to row 14, whose text
  // is "null".
  haet.eomiForm = 15;
  Put(E("다"), haet.eomi, sizeof haet.eomi);
  // A connective already set stays.
  WordCandidate& set = word.candidates[2];
  Put(E("보"), set.auxiliary, sizeof set.auxiliary);
  set.connective = 1;
  // Taken alone, contraction 9 would select the row of ㅐ; the non-zero connective takes
  // precedence.
  set.contraction = 9;
  // Beyond candidateCount nothing is touched.
  word.candidates[3].prefinal = 4;
  word.candidates[3].restoreType = 8;

  SurfaceJosaEomiForms(&sentence);
  EXPECT_EQ(Utf8(ConnectiveTable[sseo.connective]), "ㅓ");
  EXPECT_EQ(Utf8(sseo.eomi), "다");
  // Type 8 with prefinal 4 is row 51, the same cell the index test lists. The field is
  // overwritten, so after rendering it holds a table row and no longer the code from the analysis.
  EXPECT_EQ(haet.prefinal, 51);
  EXPECT_EQ(haet.copulaCode, 14);
  EXPECT_STREQ(CopulaTable[haet.copulaCode], "null");
  EXPECT_EQ(set.connective, 1);
  // This candidate has the same values as the 했다 one, so rendering it would have given 51.
  EXPECT_EQ(word.candidates[3].prefinal, 4);

  // Counts out of range are held to the record's bounds.
  sentence.wordCount = 99;
  word.candidateCount = 99;
  // The record has already been rendered once, so these calls also run over fields that hold
  // surface rows, first with the surface pass again and then with the canonical one.
  SurfaceJosaEomiForms(&sentence);
  NormaliseJosaEomiForms(&sentence);
  sentence.wordCount = -1;
  SurfaceJosaEomiForms(&sentence);
}

// The surface rendering over what word analysis gives: 했다 (stem 하, past
// with restoreType 8) shows the lone ㅐ carrying the final ㅆ, 가셨다
// (prefinal 12, restoreType 7) shows 셨.
TEST(JosaEomiVariants, SurfaceRenderingOfAnalysedWords) {
  // The lone vowel's code, kept for comparing with the table row at the end.
  const CombinationCode hae = static_cast<CombinationCode>(
      static_cast<unsigned char>(E("ㅐ")[0]) << 8 | static_cast<unsigned char>(E("ㅐ")[1]));
  struct Case {
    const char* word;
    const char* stem;
    int prefinal;
  };
  // Both numbers are rows after rendering: 했다 comes from type 8 and prefinal 4, 가셨다 from type 7
  // and prefinal 12.
  const std::vector<Case> cases = {{"했다", "하", 51}, {"가셨다", "가", 31}};
  for (const Case& c : cases) {
    SentenceRecord sentence{};
    EngineOptions options{};
    sentence.wordCount = 1;
    WordRecord& word = sentence.words[0];
    const std::string text = E(c.word);
    // The record needs the word text as well, since the analysis is given the string and the
    // record separately.
    std::strncpy(word.text, text.c_str(), kWordTextBytes);
    AnalyseHangulWord(text.c_str(), &word, &options);
    SurfaceJosaEomiForms(&sentence);
    // The analysis may give several readings of a word, so the one wanted is found by stem and
    // ending. The search runs after the rendering and thus compares the ending in its surface
    // form.
    const WordCandidate* found = nullptr;
    for (int i = 0; i < word.candidateCount; ++i) {
      if (Utf8(word.candidates[i].stem) == c.stem && Utf8(word.candidates[i].eomi) == "다") {
        found = &word.candidates[i];
      }
    }
    ASSERT_NE(found, nullptr) << c.word;
    EXPECT_EQ(found->prefinal, c.prefinal) << c.word;
  }
  // Ties the row numbers expected above to what they show, so a reordered table fails here even if
  // the index function still gives 31 and 51.
  EXPECT_EQ(Utf8(PrefinalTable[31]), "셨");
  const auto* row = reinterpret_cast<const unsigned char*>(PrefinalTable[51]);
  const auto code = static_cast<CombinationCode>(row[0] << 8 | row[1]);
  EXPECT_EQ(InitialField(code), 1u); // no initial consonant
  EXPECT_EQ(code | 0x1Fu, hae | 0x1Fu);
  EXPECT_EQ(FinalField(code), 22u); // ㅆ
  EXPECT_EQ(row[2], 0);
}

// The connective before an auxiliary, on candidates shaped as the auxiliary
// split leaves 써보다 (쓰 + 보, contraction 7) and 해보다 (하 + 보,
// contraction 9): the lone vowels ㅓ and ㅐ.
TEST(JosaEomiVariants, SurfaceConnectiveBeforeAnAuxiliary) {
  struct Case {
    const char* stem;
    int contraction;
    const char* connective;
  };
  // Both stems stand uncontracted in the record. The vowel they merge with is shown through the
  // connective alone, which is why 쓰 has to come out as 쓰 and not as 써.
  const std::vector<Case> cases = {{"쓰", 7, "ㅓ"}, {"하", 9, "ㅐ"}};
  SentenceRecord sentence{};
  sentence.wordCount = 1;
  WordRecord& word = sentence.words[0];
  word.candidateCount = static_cast<int>(cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    WordCandidate& candidate = word.candidates[i];
    candidate.pattern = kPatternAuxiliary;
    Put(E(cases[i].stem), candidate.stem, sizeof candidate.stem);
    Put(E("보"), candidate.auxiliary, sizeof candidate.auxiliary);
    Put(E("다"), candidate.eomi, sizeof candidate.eomi);
    // The connective is left at 0 by the zeroed record, which lets the rendering set it from the
    // contraction; a non-zero one would be kept.
    candidate.contraction = static_cast<std::uint8_t>(cases[i].contraction);
  }
  SurfaceJosaEomiForms(&sentence);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const WordCandidate& candidate = word.candidates[i];
    EXPECT_EQ(Utf8(ConnectiveTable[candidate.connective]), cases[i].connective) << cases[i].stem;
    EXPECT_EQ(Utf8(candidate.stem), cases[i].stem);
    // No ending form is set here, so the contraction before the auxiliary must not touch the
    // ending after it.
    EXPECT_EQ(Utf8(candidate.eomi), "다");
  }
}

// The canonical rendering over what word analysis gives: some candidate of
// each word carries the canonical particle or ending.
TEST(JosaEomiVariants, CanonicalRenderingOfAnalysedWords) {
  struct Case {
    const char* word;
    const char* stem;
    const char* josa;
    const char* eomi;
  };
  // A null field is not compared. For 간다 the ending is ㄴ다 on the surface and must come out as 는다,
  // the same as for 먹는다; 갑니다 likewise gives 습니다. 책이 already has the canonical particle and keeps
  // it.
  const std::vector<Case> cases = {
      {"학교가", "학교", "이", nullptr},         {"책이", "책", "이", nullptr},
      {"선생님께서는", "선생님", "은", nullptr}, {"선생님께", "선생님", "에게", nullptr},
      {"먹는다", nullptr, nullptr, "는다"},      {"간다", nullptr, nullptr, "는다"},
      {"갑니다", nullptr, nullptr, "습니다"},
  };
  for (const Case& c : cases) {
    SentenceRecord sentence{};
    EngineOptions options{};
    sentence.wordCount = 1;
    WordRecord& word = sentence.words[0];
    const std::string text = E(c.word);
    std::strncpy(word.text, text.c_str(), kWordTextBytes);
    AnalyseHangulWord(text.c_str(), &word, &options);
    // Works in place on the candidates, so the search below sees canonical forms and no surface
    // ones that were changed.
    NormaliseJosaEomiForms(&sentence);
    bool found = false;
    std::string seen;
    for (int i = 0; i < word.candidateCount; ++i) {
      const WordCandidate& candidate = word.candidates[i];
      // Collects every reading as stem, particle and ending, so that a failure shows what the
      // analysis gave instead.
      seen +=
          Utf8(std::string(candidate.stem) + "+" + candidate.josa + "+" + candidate.eomi) + "; ";
      // All conditions must hold for one and the same candidate; a stem from one reading and a
      // particle from another do not count.
      if ((c.stem == nullptr || Utf8(candidate.stem) == c.stem) &&
          (c.josa == nullptr || Utf8(candidate.josa) == c.josa) &&
          (c.eomi == nullptr || Utf8(candidate.eomi) == c.eomi)) {
        found = true;
      }
    }
    EXPECT_TRUE(found) << c.word << ": " << seen;
  }
}

} // namespace
} // namespace qd::hwr::engine
