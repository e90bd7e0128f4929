// Predicate verification over the generated main dictionary: the shapes a
// stem takes (noun + copula, derivational suffixes, auxiliaries after
// 아/어 and 게/고, negations), the stem classes irregular forms need, and
// the main stem restored before an auxiliary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/auxiliary_restore.h"
#include "engine/candidate_appends.h"
#include "engine/candidate_verification.h"
#include "engine/josa_eomi_variants.h"
#include "engine/predicate_verification.h"
#include "engine/sentence_record.h"
#include "engine/stem_edits.h"
#include "verification_fixture.h"

namespace qd::hwr::engine {
namespace {

using verification::Dictionaries;
using verification::E;
using verification::Utf8;
using verification::Word;

const WordCandidate* Find(const Word& word, const std::string& stem, const std::string& josa,
                          const std::string& eomi, char tag) {
  for (int i = 0; i < word.record.candidateCount; ++i) {
    const WordCandidate& c = word[i];
    if (E(stem) == c.stem && E(josa) == c.josa && E(eomi) == c.eomi && c.tag == tag) {
      return &c;
    }
  }
  return nullptr;
}

TEST(PredicateVerification, TheShapesOfRealWords) {
  Dictionaries dictionaries;
  struct Reading {
    const char* stem;
    const char* josa;
    const char* eomi;
    const char* auxiliary;
    char tag;
    int pattern;
    int copulaCode;
    int eomiForm;
    int contraction;
    int connective;
    int josaVariant;
    bool found; // a non-zero category other than 10
  };
  struct Case {
    const char* word;
    bool analysed;
    std::vector<Reading> readings;
  };
  const std::vector<Case> cases = {
      // Noun + 하: 음악하 is no dictionary predicate, 공부하 is, and keeps
      // its reading beside the derived one.
      {"음악했다", true, {{"음악", "", "다", "", 'N', 3, 2, 0, 0, 0, 0, true}}},
      {"공부했다",
       true,
       {{"공부", "", "다", "", 'N', 3, 2, 0, 0, 0, 0, true},
        {"공부하", "", "다", "", 'V', 11, 0, 0, 0, 0, 0, true}}},
      {"행복스러운", true, {{"행복", "", "ㄴ", "", 'N', 3, 4, 13, 0, 0, 0, true}}},
      // The copula 이 whose final the ending took (입니다, 인가요).
      {"학생입니다", true, {{"학생", "", "ㅂ니다", "", 'N', 3, 1, 14, 0, 0, 0, true}}},
      {"무엇인가요", true, {{"무엇", "", "ㄴ가요", "", 'N', 3, 1, 13, 0, 0, 0, true}}},
      // The copula 이 left out, with a particle before it.
      {"학교다", true, {{"학교", "", "다", "", 'N', 3, 1, 15, 0, 0, 0, true}}},
      {"학교에서다", true, {{"학교", "에서", "다", "", 'N', 6, 1, 15, 0, 0, 6, true}}},
      {"학교서다",
       true,
       {{"학교", "서", "다", "", 'N', 6, 1, 15, 0, 0, 7, true},
        {"학교서", "", "다", "", 'N', 3, 1, 15, 0, 0, 0, false}}},
      // Auxiliaries after 아/어, 게 and 고, and the negations after 지.
      {"먹어보다", true, {{"먹", "", "다", "보", 'V', 14, 0, 0, 2, 0, 0, true}}},
      {"모아두다", true, {{"모으", "", "다", "두", 'V', 14, 0, 0, 1, 0, 0, true}}},
      {"먹게하다", true, {{"먹", "", "다", "하", 'V', 14, 0, 0, 0, 2, 0, true}}},
      {"먹고있다", true, {{"먹", "", "다", "있", 'V', 14, 0, 0, 0, 1, 0, true}}},
      {"먹지않다", true, {{"먹", "", "다", "않", 'V', 14, 0, 0, 0, 11, 0, true}}},
      {"먹지못하다", true, {{"먹", "", "다", "못하", 'V', 14, 0, 0, 0, 11, 0, true}}},
      // The nominalised predicate: 먹 + 음 stands, a ㄹ stem before 음 does
      // not (살 + 음 is written 삶).
      {"먹음을", true, {{"먹", "을", "음", "", 'V', 12, 0, 0, 0, 0, 0, true}}},
      {"살음을", false, {{"살", "을", "음", "", 'V', 12, 0, 0, 0, 0, 0, false}}},
      // 소 after a consonant-final stem needs an adjective (J).
      {"먹소", false, {{"먹", "", "소", "", 'V', 11, 0, 0, 0, 0, 0, false}}},
  };
  for (const Case& c : cases) {
    Word word(c.word);
    word.AnalyseAndVerify();
    EXPECT_EQ(word.record.WordStatus == 'S', c.analysed) << c.word << word.Dump();
    for (const Reading& r : c.readings) {
      const WordCandidate* found = Find(word, r.stem, r.josa, r.eomi, r.tag);
      ASSERT_NE(found, nullptr) << c.word << ": " << r.stem << word.Dump();
      const std::string at = std::string(c.word) + ": " + r.stem;
      EXPECT_EQ(found->auxiliary, E(r.auxiliary)) << at;
      EXPECT_EQ(found->pattern, r.pattern) << at;
      EXPECT_EQ(found->copulaCode, r.copulaCode) << at;
      EXPECT_EQ(found->eomiForm, r.eomiForm) << at;
      EXPECT_EQ(found->contraction, r.contraction) << at;
      EXPECT_EQ(found->connective, r.connective) << at;
      EXPECT_EQ(found->josaVariant, r.josaVariant) << at;
      EXPECT_EQ(found->category != 0 && found->category != kPresumedCategory, r.found)
          << at << word.Dump();
    }
  }
}

TEST(PredicateVerification, SoNeedsAnAdjectiveStem) {
  // The user dictionary, asked first, makes 먹 an adjective (J).
  Dictionaries dictionaries({{"먹", 13}});
  Word word("먹소");
  word.AnalyseAndVerify();
  const WordCandidate* found = Find(word, "먹", "", "소", 'V');
  ASSERT_NE(found, nullptr) << word.Dump();
  EXPECT_EQ(found->category, 13);
  EXPECT_EQ(word.record.WordStatus, 'S');
}

TEST(PredicateVerification, LongStemsAreNeverLookedUpWhole) {
  // The user dictionary answers stems of any length; the verification asks
  // it of stems of at most 12 bytes only, and of longer ones only through
  // their derived shapes.
  Dictionaries dictionaries({{"가나다라마바", 13}, {"가나다라마바사", 13}, {"파타카차자아", 1}});
  struct Case {
    const char* stem;
    bool confirmed;
  };
  const std::vector<Case> cases = {
      {"가나다라마바", true},    // 12 bytes
      {"가나다라마바사", false}, // 14 bytes
      {"파타카차자아하", true},  // 14 bytes: the noun + 하
  };
  for (const Case& c : cases) {
    Word word(std::string(c.stem) + "다");
    word.Add(c.stem, 11, 'V', "", "다");
    EXPECT_EQ(VerifyCandidate(&word.record, 0) != 0, c.confirmed) << c.stem << word.Dump();
  }
}

TEST(PredicateVerification, CategoryAllowsIrregular) {
  struct Case {
    int irregular;
    int prefinal;
    int category;
    bool allowed;
  };
  // 15 T, 13 J, 17 Jb, 19 Jh, 21 Tl, 34 Td, 37 Ts, 42 Tb, 47 Jr, 54 K,
  // 49 TlIl, 79 JK, 80 TbJ, 90 Tu, 16 TI, 10 presumed (empty).
  const std::vector<Case> cases = {
      {1, 0, 34, true},   {1, 0, 15, false},  {2, 0, 42, true},   {2, 0, 17, true},
      {2, 0, 34, false},  {3, 0, 21, true},   {3, 0, 47, false},  {4, 0, 47, true},
      {4, 0, 21, false},  {5, 0, 37, true},   {5, 0, 15, false},  {6, 0, 90, true},
      {6, 0, 15, false},  {7, 0, 19, true},   {7, 0, 17, false},  {8, 0, 15, true},
      {17, 0, 17, true},  {18, 0, 15, true},  {18, 0, 17, false}, {18, 0, 49, false},
      {18, 0, 80, true},  {18, 0, 10, false}, {19, 0, 13, false}, {19, 4, 13, true},
      {19, 0, 17, false}, {19, 0, 54, false}, {19, 0, 79, true},  {19, 0, 15, true},
      {20, 0, 15, false}, {20, 4, 15, true},  {20, 0, 16, true},  {20, 0, 54, true},
      {21, 0, 15, true},  {0, 0, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CategoryAllowsIrregular(c.irregular, c.prefinal, c.category),
              c.allowed ? c.category : 0)
        << "irregular " << c.irregular << " prefinal " << c.prefinal << " category " << c.category
        << " (" << CategoryString(c.category) << ")";
  }
  EXPECT_FALSE(HasRegularReading(""));
  EXPECT_TRUE(HasRegularReading("J"));
  EXPECT_FALSE(HasRegularReading("TlIlJl"));
  EXPECT_TRUE(HasRegularReading("TlIlIrJ"));
}

TEST(PredicateVerification, RestoreBeforeAuxiliary) {
  Dictionaries dictionaries;
  struct Case {
    const char* main; // the part before the auxiliary
    int eomiForm;
    const char* restored;
    int irregular;
    int contraction;
    bool found; // a category that allows the irregular code
  };
  const std::vector<Case> cases = {
      {"먹어", 0, "먹", 0, 2, true},         // the connective as its own syllable
      {"모아", 0, "모으", 0, 1, true},       // 모아 is 모으 + 아
      {"깨달아", 0, "깨닫", 1, 1, true},     // a ㄷ stem
      {"그어", 0, "긋", 5, 2, true},         // a ㅅ stem
      {"학교되어", 0, "학교되", 0, 2, true}, // a noun before 되: presumed
      {"가", 5, "가", 0, 0, false},          // the split read this contraction already
      {"퍼", 0, "푸", 6, 7, true},           {"도와", 0, "돕", 2, 6, true},
      {"추워", 0, "춥", 2, 7, true},         {"몰라", 0, "모르", 3, 6, true},
      {"흘러", 0, "흐르", 3, 7, true},       {"이르러", 0, "이르", 4, 7, true},
      {"해", 0, "하", 0, 9, true},           {"돼", 0, "되", 0, 10, true},
      {"학교해", 0, "학교하", 0, 9, true}, // a noun before 하: presumed
      {"먹", 0, "먹", 0, 0, false},        // a final: no connective here
      {"가", 0, "가", 0, 4, true},         // ㅏ kept
      {"써", 0, "쓰", 18, 7, true},        // 으 dropped
      {"켜", 0, "켜", 0, 8, true},         // 켜 stays
      {"져", 0, "지", 0, 8, true},         // ㅕ from ㅣ
      {"줘", 0, "주", 0, 7, true},         // ㅝ from ㅜ
      {"봐", 0, "보", 0, 6, true},         // ㅘ from ㅗ
  };
  for (const Case& c : cases) {
    WordCandidate candidate{};
    candidate.eomiForm = static_cast<std::uint8_t>(c.eomiForm);
    const std::string text = E(c.main);
    CombinationCode codes[kStemCodeCapacity] = {};
    int count = TextToSyllableCodes(text.data(), text.size(), codes, kStemCodeCapacity);
    const int irregular = RestoreBeforeAuxiliary(&candidate, codes, &count);
    codes[count] = 0;
    char stem[kStemCapacity];
    CodesToEngineText(codes, stem, sizeof stem);
    EXPECT_EQ(candidate.category != 0, c.found) << c.main;
    if (!c.found) {
      continue;
    }
    EXPECT_EQ(Utf8(stem), c.restored) << c.main;
    EXPECT_EQ(irregular, c.irregular) << c.main;
    EXPECT_EQ(candidate.contraction, c.contraction) << c.main;
    EXPECT_EQ(CategoryAllowsIrregular(irregular, 0, candidate.category), candidate.category)
        << c.main;
  }
}

TEST(PredicateVerification, OneSyllableMainStemsGainTheirChangedReadings) {
  Dictionaries dictionaries;
  // 들어 보다 is 들 + 보 or 듣 + 보; 이어 보다 is 이 + 보 or 잇 + 보.
  for (const auto& [word, changed, irregular] :
       std::vector<std::tuple<const char*, const char*, int>>{{"들어보다", "듣", 1},
                                                              {"이어보다", "잇", 5}}) {
    Word w(word);
    w.AnalyseAndVerify();
    bool seen = false;
    for (int i = 0; i < w.record.candidateCount; ++i) {
      if (w[i].stem == E(changed) && w[i].auxiliary[0] != 0) {
        seen = true;
        EXPECT_EQ(w[i].irregular, irregular) << word;
        EXPECT_NE(w[i].category, 0) << word;
      }
    }
    EXPECT_TRUE(seen) << word << w.Dump();
  }
}

TEST(PredicateVerification, AuxiliaryLengthsByTheStemsEnd) {
  struct Case {
    const char* stem;
    int afterAEo;  // AuxiliaryLength
    int afterGeGo; // AuxAfterGeGo
    int negation;  // AuxNegation
  };
  const std::vector<Case> cases = {
      {"먹어보", 2, 0, 0},   {"보", 0, 0, 0},       {"돼보", 0, 0, 0},   {"먹어버리", 4, 0, 0},
      {"먹어치우", 4, 0, 0}, {"먹어나가", 2, 0, 0}, {"먹게하", 2, 2, 0}, {"먹고있", 2, 2, 0},
      {"먹게가", 2, 0, 0},   {"먹고서", 0, 0, 0},   {"게하", 2, 0, 0},   {"먹게해주", 2, 4, 0},
      {"먹게기주", 2, 0, 0}, {"먹고에", 0, 0, 0},   {"먹지않", 0, 0, 2}, {"먹지못하", 2, 0, 4},
      {"지못하", 2, 0, 0},   {"먹않", 0, 0, 0},
  };
  for (const Case& c : cases) {
    const std::string text = E(c.stem);
    CombinationCode codes[kStemCodeCapacity] = {};
    const int count = TextToSyllableCodes(text.data(), text.size(), codes, kStemCodeCapacity);
    EXPECT_EQ(AuxiliaryLength(codes, count), c.afterAEo) << c.stem;
    EXPECT_EQ(AuxAfterGeGo(codes, count), c.afterGeGo) << c.stem;
    EXPECT_EQ(AuxNegation(codes, count), c.negation) << c.stem;
  }
}

TEST(PredicateVerification, FindTrailingParticle) {
  struct Case {
    const char* stem;
    int at; // in syllables, -1 for none
  };
  const std::vector<Case> cases = {
      {"학교대로", 2},   {"학교까지", 2},   {"학교에서", 2},     {"학교서", 2},
      {"책서", -1},      {"학교부터", 2},   {"학교에서부터", 2}, {"집으로부터", 1},
      {"학교로부터", 2}, {"학교서부터", 2}, {"책부터", -1},      {"서", -1},
  };
  for (const Case& c : cases) {
    const std::string text = E(c.stem);
    const int at = FindTrailingParticle(text.c_str(), static_cast<int>(text.size()));
    EXPECT_EQ(at, c.at < 0 ? 0 : 2 * c.at) << c.stem;
  }
}

TEST(PredicateVerification, AWordKeepsItsAnalysisWhenACopyConfirmedIt) {
  Dictionaries dictionaries;
  // The copula-omitted copy of the first candidate confirms the word (the
  // candidate itself is not); the second, a stem in 있 that no shape
  // explains, falls back to a plain predicate and must not undo that.
  Word word("학교다");
  word.Add("학교", 11, 'V', "", "다");
  word.Add("뷁있", 11, 'V', "", "다").copulaCode = 6;
  VerifyCandidates(&word.record);
  EXPECT_EQ(word.record.WordStatus, 'S') << word.Dump();
  EXPECT_EQ(word[1].tag, 'V');
  EXPECT_EQ(word[1].copulaCode, 0);

  Word alone("뷁있다");
  alone.Add("뷁있", 11, 'V', "", "다").copulaCode = 6;
  VerifyCandidates(&alone.record);
  EXPECT_EQ(alone.record.WordStatus, 'F') << alone.Dump();
}

// 써보다 through analysis and verification: the auxiliary 보 is split off
// and the surface rendering shows the contracted connective ㅓ after 쓰.
// (해보다 is confirmed by its noun readings, 해 + 보다, before any
// predicate split; its connective is shown on a hand-built candidate in
// the renderings' tests.)
TEST(PredicateVerification, AContractedMainStemBeforeAnAuxiliaryShowsItsConnective) {
  Dictionaries dictionaries;
  struct Case {
    const char* word;
    const char* stem;
    const char* connective;
  };
  const std::vector<Case> cases = {{"써보다", "쓰", "ㅓ"}};
  for (const Case& c : cases) {
    Word word(c.word);
    word.AnalyseAndVerify();
    SentenceRecord sentence{};
    sentence.wordCount = 1;
    sentence.words[0] = word.record;
    SurfaceJosaEomiForms(&sentence);
    const WordRecord& analysed = sentence.words[0];
    const WordCandidate* found = nullptr;
    for (int i = 0; i < analysed.candidateCount; ++i) {
      const WordCandidate& candidate = analysed.candidates[i];
      if (E(c.stem) == candidate.stem && E("보") == candidate.auxiliary &&
          E("다") == candidate.eomi)
        found = &candidate;
    }
    ASSERT_NE(found, nullptr) << c.word << word.Dump();
    EXPECT_EQ(Utf8(ConnectiveTable[found->connective]), c.connective) << c.word;
  }
}

} // namespace
} // namespace qd::hwr::engine
