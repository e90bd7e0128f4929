// The sentence level's preference for long noun readings whose compound
// parts are all known, on hand-built words of EUC-KR candidates over the
// generated main dictionary, and the two finishing steps before it: the
// contracted particles written out and the texts converted back to EUC-KR.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/known_compounds.h"
#include "engine/sentence_finishing.h"
#include "verification_fixture.h"

namespace qd::hwr::engine {
namespace {

using testtext::K;
using verification::Dictionaries;
using verification::E;

// One candidate of a word. Make converts the stem to EUC-KR, so a stem of four syllables has 8
// bytes there.
struct Reading {
  const char* stem; // UTF-8
  char tag;
  int pattern;
  int cost;
};

// The order holds indexes into readings, and its first "selected" entries are the selection. It
// may list more readings than are selected, and those are the ones that can be brought in. The
// expected selection again consists of indexes into readings.
struct Case {
  const char* name;
  char status;
  std::vector<Reading> readings;
  std::vector<int> order;
  int selected;
  std::vector<int> expectedSelection;
  std::vector<int> expectedCosts; // of the selection
};

// Builds a word from a zeroed record. Since the copy of a stem stops one byte short of the
// capacity, the zero behind it is kept even for a stem that is too long.
WordRecord Make(const Case& c) {
  WordRecord word{};
  std::strcpy(word.text, "w");
  word.WordStatus = c.status;
  for (std::size_t i = 0; i < c.readings.size(); ++i) {
    WordCandidate& candidate = word.candidates[i];
    std::strncpy(candidate.stem, K(c.readings[i].stem).c_str(), kStemCapacity - 1);
    candidate.tag = c.readings[i].tag;
    candidate.pattern = static_cast<std::uint8_t>(c.readings[i].pattern);
    candidate.cost = c.readings[i].cost;
  }
  word.candidateCount = static_cast<int>(c.readings.size());
  for (std::size_t k = 0; k < c.order.size(); ++k) {
    word.order[k] = static_cast<std::uint8_t>(c.order[k]);
  }
  word.selectedCount = static_cast<std::uint8_t>(c.selected);
  return word;
}

TEST(KnownCompounds, UnknownPieces) {
  // HasUnknownPiece takes nothing but the text, so the dictionary has to be loaded by this object
  // before the first call and stay loaded while the rows run.
  Dictionaries dictionaries;
  struct Row {
    const char* stem;
    bool unknown;
  };
  for (const Row& r : std::vector<Row>{{"학교공부", false},
                                       {"한국사람", false},
                                       {"학교뀨뀨", true},
                                       {"뀨뀨학교", true},
                                       {"ABC", false},
                                       {"", false}}) {
    EXPECT_EQ(HasUnknownPiece(K(r.stem).c_str()), r.unknown) << r.stem;
  }
  // Only the Hangul from the first double-byte character on counts.
  EXPECT_FALSE(HasUnknownPiece(("X1" + K("학교공부")).c_str()));
}

// In the names of the cases, B is the reading being judged, D the one after it in the order and E
// the one after D. Pattern 1 marks what they call a plain noun.
TEST(KnownCompounds, SelectionsReorderedAndTrimmed) {
  Dictionaries dictionaries;
  // A reading brought into the selection gets a new cost, 3 below that of the known compound it
  // joins: with D at 30 the noun further down goes from 50 to 27, and with B at 20 an E goes from
  // 40 to 17. An E as long as B keeps its own cost. The selection can shrink, as from 2 to 1 in
  // the first case, or grow, as from 2 to 3 where E is written over D.
  const std::vector<Case> cases = {
      {"unknown B gives way to a known D",
       'F',
       {{"학교뀨뀨", 'N', 1, 20}, {"학교공부", 'N', 1, 30}, {"학교", 'N', 2, 40}},
       {0, 1, 2},
       2,
       {1},
       {30}},
      {"... and a known plain noun further down comes in before D",
       'F',
       {{"학교뀨뀨", 'N', 1, 20},
        {"학교공부", 'N', 2, 30},
        {"학교", 'N', 2, 40},
        {"한국사람", 'N', 1, 50}},
       {0, 1, 2, 3},
       2,
       {3, 1},
       {27, 30}},
      {"... but not one with an unknown piece",
       'F',
       {{"학교뀨뀨", 'N', 1, 20},
        {"학교공부", 'N', 2, 30},
        {"학교", 'N', 2, 40},
        {"뀨뀨사람", 'N', 1, 50}},
       {0, 1, 2, 3},
       2,
       {1},
       {30}},
      {"both unknown: nothing changes",
       'F',
       {{"학교뀨뀨", 'N', 1, 20}, {"뀨뀨공부", 'N', 1, 30}},
       {0, 1},
       2,
       {0, 1},
       {20, 30}},
      {"both known: nothing changes",
       'W',
       {{"학교공부", 'N', 1, 20}, {"한국사람", 'N', 1, 30}},
       {0, 1},
       2,
       {0, 1},
       {20, 30}},
      {"known B, unknown D that is last: the selection ends before D",
       'F',
       {{"학교공부", 'N', 1, 20}, {"학교뀨뀨", 'N', 1, 30}},
       {0, 1},
       2,
       {0},
       {20}},
      {"known B, unknown D, a known noun E after it stands in for D",
       'F',
       {{"학교공부", 'N', 2, 20}, {"학교뀨뀨", 'N', 1, 30}, {"한국", 'N', 2, 40}},
       {0, 1, 2},
       2,
       {0, 2},
       {20, 17}},
      {"... and takes the first place when it is a plain noun",
       'F',
       {{"학교공부", 'N', 2, 20}, {"학교뀨뀨", 'N', 1, 30}, {"한국", 'N', 1, 40}},
       {0, 1, 2},
       2,
       {2, 0},
       {17, 20}},
      {"... an E that is no noun ends the selection before D",
       'F',
       {{"학교공부", 'N', 2, 20},
        {"학교뀨뀨", 'N', 1, 30},
        {"먹", 'V', 11, 40},
        {"한국", 'N', 1, 50}},
       {0, 1, 2, 3},
       3,
       {0},
       {20}},
      {"... an E as long as B is written over D, the next one judged",
       'F',
       {{"학교공부", 'N', 2, 20},
        {"학교뀨뀨", 'N', 1, 30},
        {"한국사람", 'N', 2, 40},
        {"학교", 'N', 2, 50}},
       {0, 1, 2, 3},
       2,
       {0, 2, 3},
       {20, 40, 17}},
      {"a short B is passed over",
       'F',
       {{"학교뀨", 'N', 1, 20}, {"학교공부", 'N', 1, 30}},
       {0, 1},
       2,
       {0, 1},
       {20, 30}},
      {"a B that is no noun stops the word",
       'F',
       {{"학교뀨뀨", 'V', 11, 20}, {"학교공부", 'N', 1, 30}},
       {0, 1},
       2,
       {0, 1},
       {20, 30}},
      {"an analysed word is left alone",
       'S',
       {{"학교뀨뀨", 'N', 1, 20}, {"학교공부", 'N', 1, 30}},
       {0, 1},
       2,
       {0, 1},
       {20, 30}},
  };
  for (const Case& c : cases) {
    SentenceRecord sentence{};
    sentence.wordCount = 1;
    sentence.words[0] = Make(c);
    PreferKnownCompounds(&sentence);
    const WordRecord& word = sentence.words[0];
    std::vector<int> selection;
    std::vector<int> costs;
    // The selection is read through order, since the candidates themselves stay where they are and
    // only their order, number and costs are compared.
    for (int k = 0; k < word.selectedCount; ++k) {
      selection.push_back(word.order[k]);
      costs.push_back(word.candidates[word.order[k]].cost);
    }
    // The costs are checked beside the indexes because a moved reading with its old cost would no
    // longer fit its new place.
    EXPECT_EQ(selection, c.expectedSelection) << c.name;
    EXPECT_EQ(costs, c.expectedCosts) << c.name;
  }
}

TEST(SentenceFinishing, ContractedParticlesWrittenOut) {
  struct Row {
    const char* josa;
    int variant;
    int normal;
    const char* expected;
  };
  // 에 is put in front of 서 and 서는 with variant 4, of 서 with variant 7, and of 게 when the normal
  // value is 1. The other rows keep their text, among them the empty particle, which stays empty
  // even with variant 4.
  const std::vector<Row> rows = {
      {"서", 4, 0, "에서"}, {"서는", 4, 0, "에서는"}, {"서", 7, 0, "에서"}, {"게", 0, 1, "에게"},
      {"게", 1, 0, "게"},   {"서", 0, 0, "서"},       {"", 4, 0, ""},       {"께", 0, 2, "께"},
  };
  SentenceRecord sentence{};
  sentence.wordCount = 2;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The rows are dealt out in turn to two words, so row 5 becomes candidate 2 of word 1. That
    // way the pass has to visit more than the first word and more than the first candidate.
    WordCandidate& c = sentence.words[i % 2].candidates[i / 2];
    std::strcpy(c.josa, E(rows[i].josa).c_str());
    c.josaVariant = static_cast<std::uint8_t>(rows[i].variant);
    c.josaNormal = static_cast<std::uint8_t>(rows[i].normal);
  }
  sentence.words[0].candidateCount = static_cast<int>((rows.size() + 1) / 2);
  sentence.words[1].candidateCount = static_cast<int>(rows.size() / 2);
  // A particle with no room left for 에 stays.
  WordCandidate& full = sentence.words[0].candidates[sentence.words[0].candidateCount++];
  // These bytes and the terminating zero leave one byte free, but 에 needs two.
  std::memset(full.josa, 'a', kJosaCapacity - 2);
  full.josaVariant = 4;
  RestoreContractedParticles(&sentence);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(std::string(sentence.words[i % 2].candidates[i / 2].josa), E(rows[i].expected))
        << rows[i].josa << " " << rows[i].variant << " " << rows[i].normal;
  }
  EXPECT_EQ(std::string(full.josa), std::string(kJosaCapacity - 2, 'a'));
}

TEST(SentenceFinishing, TextsBackToEucKr) {
  SentenceRecord sentence{};
  sentence.wordCount = 2;
  WordRecord& analysed = sentence.words[0];
  analysed.WordStatus = 'W';
  analysed.candidateCount = 2;
  WordCandidate& c = analysed.candidates[0];
  // These four texts are in the engine's own code, as E makes them, and have to come out in
  // EUC-KR.
  std::strcpy(c.stem, E("공부").c_str());
  std::strcpy(c.josa, E("를").c_str());
  std::strcpy(c.eomi, E("다").c_str());
  std::strcpy(c.auxiliary, E("하").c_str());
  c.tag = 'N';
  WordCandidate& symbol = analysed.candidates[1];
  const std::string symbols = K("※");
  std::strcpy(symbol.stem, symbols.c_str());
  // The tag Q exempts this candidate: its stem is in EUC-KR already, and converting it again would
  // spoil it. It shares a word with a candidate that is converted, so the choice is made per
  // candidate.
  symbol.tag = 'Q';
  WordRecord& listed = sentence.words[1];
  // The texts of a word with status H are in EUC-KR from the start. They stay as they are, and the
  // status becomes S, while the W word keeps its own.
  listed.WordStatus = 'H';
  listed.candidateCount = 1;
  std::strcpy(listed.candidates[0].stem, K("학교").c_str());
  ConvertCandidateTexts(&sentence);
  EXPECT_EQ(std::string(c.stem), K("공부"));
  EXPECT_EQ(std::string(c.josa), K("를"));
  EXPECT_EQ(std::string(c.eomi), K("다"));
  EXPECT_EQ(std::string(c.auxiliary), K("하"));
  EXPECT_EQ(std::string(symbol.stem), symbols);
  EXPECT_EQ(analysed.WordStatus, 'W');
  EXPECT_EQ(listed.WordStatus, 'S');
  EXPECT_EQ(std::string(listed.candidates[0].stem), K("학교"));
}

} // namespace
} // namespace qd::hwr::engine
