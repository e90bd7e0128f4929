// The predicate readings of Hangul words: plain splits and their stem
// requirements, the contracted and irregular forms undone, and the
// boundary rules that refuse a split.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/candidate_appends.h"
#include "engine/engine_options.h"
#include "engine/predicate_split.h"
#include "engine/sentence_record.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::E;

// Engine text has two bytes per syllable. The two extra elements stay zero and mark the end for
// the rule functions, which get a pointer but no length: 먹는다 is 6 bytes and gives 5 elements, the
// last two zero.
std::vector<CombinationCode> Codes(const std::string& engine) {
  std::vector<CombinationCode> codes(engine.size() / 2 + 2, 0);
  TextToSyllableCodes(engine.data(), engine.size(), codes.data(), static_cast<int>(codes.size()));
  return codes;
}

// Engine text back to UTF-8, for messages.
std::string Utf8(const std::string& engine) {
  std::string out;
  qdtest::RunReference({"iconv", "-f", "JOHAB", "-t", "UTF-8"}, "libc-bin", engine, &out);
  return out;
}

// One expected candidate; all four values must meet in the same one.
struct Reading {
  std::string stem; // UTF-8
  std::string eomi;
  // For a plain split this is the number EndingStemRequirement returns: 잡아 has 18 here and in the
  // rules test below. Undone forms carry other codes, such as 3 for 몰라 from 모르.
  int irregular;
  int eomiForm;
};

// Runs SplitPredicate once on construction and keeps the outputs for the checks.
struct Split {
  WordRecord record{};
  EngineOptions options{};
  // Stays -1 when no plain split was made, which the one-syllable test relies on.
  int endingStart = -1;
  int k0 = 0;
  explicit Split(const std::string& utf8) {
    const std::string text = E(utf8);
    std::strncpy(record.text, text.c_str(), kWordTextBytes);
    std::vector<CombinationCode> codes = Codes(text);
    // The syllable count is passed by itself because the code vector is longer than the word.
    const int n = static_cast<int>(text.size() / 2);
    SplitPredicate(text.c_str(), codes.data(), n, &record, &endingStart, &k0, &options);
  }
  // Searches the whole candidate list, so neither the order nor additional readings matter.
  // Pattern and tag are checked as well, since each candidate sought is a predicate.
  bool Has(const Reading& r) const {
    for (int i = 0; i < record.candidateCount; ++i) {
      const WordCandidate& c = record.candidates[i];
      if (c.stem == E(r.stem) && c.eomi == E(r.eomi) && c.irregular == r.irregular &&
          c.eomiForm == r.eomiForm && c.pattern == kPatternPredicate && c.tag == 'V') {
        return true;
      }
    }
    return false;
  }
  // Leaves out the codes on purpose: a refused split must not turn up under any irregular code or
  // ending form.
  bool HasStemEnding(const std::string& stem, const std::string& eomi) const {
    for (int i = 0; i < record.candidateCount; ++i) {
      if (record.candidates[i].stem == E(stem) && record.candidates[i].eomi == E(eomi)) {
        return true;
      }
    }
    return false;
  }
  // Starts iconv once for each candidate. That is affordable because gtest evaluates a streamed
  // message only when the check fails.
  std::string Dump() const {
    std::string out;
    for (int i = 0; i < record.candidateCount; ++i) {
      const WordCandidate& c = record.candidates[i];
      out += Utf8(std::string(c.stem) + "+" + c.eomi) + " ";
      out += std::to_string(c.irregular) + "/" + std::to_string(c.eomiForm) + "; ";
    }
    return out;
  }
};

// Every listed reading must be present; others may stand beside it. No dictionary is set up, so
// shape alone decides and stems that are no real words appear: 고와 must give 고오 + 어 with code 17 as
// well as 곱 + 어 with code 2. Likewise 불러 reads both as 불 + 러 and as 부르 + 어.
TEST(PredicateSplit, ContractedAndIrregularFormsAreUndone) {
  struct Case {
    const char* word;
    std::vector<Reading> readings;
  };
  const std::vector<Case> cases = {
      {"간다", {{"가", "ㄴ다", 0, 13}}},
      {"갑니다", {{"가", "ㅂ니다", 0, 14}}},
      {"몰라", {{"모르", "어", 3, 12}}},
      {"흘러", {{"흐르", "어", 3, 11}}},
      {"불러", {{"불", "러", 19, 13}, {"부르", "어", 3, 11}}},
      {"흐르러", {{"흐르", "어", 4, 11}}},
      {"하여", {{"하", "어", 17, 3}}},
      {"써", {{"쓰", "어", 18, 7}, {"써", "어", 17, 5}}},
      {"따라", {{"따르", "어", 18, 6}, {"따라", "어", 17, 4}}},
      {"퍼", {{"푸", "어", 6, 7}}},
      {"추워", {{"추우", "어", 17, 7}, {"춥", "어", 2, 7}}},
      {"고와", {{"고오", "어", 17, 6}, {"곱", "어", 2, 6}}},
      {"빨개", {{"빨개", "어", 17, 9}, {"빨갛", "어", 7, 9}}},
      {"하얘", {{"하얗", "어", 7, 9}}},
      {"켜", {{"켜", "어", 17, 8}, {"키", "어", 17, 8}}},
      {"줘", {{"주", "어", 17, 7}}},
      {"해", {{"하", "어", 17, 9}}},
      {"돼", {{"되", "어", 17, 10}}},
      {"먹어", {{"먹", "어", 0, 2}}},
      {"잡아", {{"잡", "아", 18, 1}}},
      {"먹는다", {{"먹", "는다", 19, 0}}},
      {"먹다", {{"먹", "다", 0, 0}}},
      {"가라도", {{"가", "라도", 21, 13}}},
      {"가지가", {{"가", "지가", 20, 0}}},
      {"묻어", {{"묻", "어", 18, 2}}},
      {"덥네", {{"덥", "네", 18, 0}}},
      {"없이", {{"없", "이", 0, 0}}},
  };
  for (const Case& c : cases) {
    Split split(c.word);
    for (const Reading& r : c.readings) {
      EXPECT_TRUE(split.Has(r)) << c.word << ": " << r.stem << " + " << r.eomi << " " << r.irregular
                                << "/" << r.eomiForm << " in " << split.Dump();
    }
  }
}

// Refuses just the named pair, not the word: 간다 must not split into 간 + 다, while the test above
// demands 가 + ㄴ다 for it.
TEST(PredicateSplit, RefusedSplits) {
  struct Case {
    const char* word;
    const char* stem;
    const char* eomi;
  };
  const std::vector<Case> cases = {
      {"간다", "간", "다"},   // a ㄴ-final stem other than 논 문 신 안
      {"가다", "가", "어다"}, // no swallowed vowel before exactly 다
      {"보어", "보", "어"},   // 어 after a bright vowel
      {"먹아", "먹", "아"},   // 아 after a dark vowel
      {"서어", "서", "어"},   // a same-vowel ending after an open stem
  };
  for (const Case& c : cases) {
    Split split(c.word);
    EXPECT_FALSE(split.HasStemEnding(c.stem, c.eomi)) << c.word << " in " << split.Dump();
  }
}

// A plain split needs a syllable on both sides, so a single syllable can only be read as a stem
// that has swallowed its ending.
TEST(PredicateSplit, OneSyllableWordIsTriedOnlyAtItsEnd) {
  Split split("가");
  EXPECT_EQ(split.endingStart, -1) << "no plain split inside one syllable";
  for (int i = 0; i < split.record.candidateCount; ++i) {
    EXPECT_STREQ(split.record.candidates[i].eomi, E("어").c_str()) << split.Dump();
  }
  // The loop above would also pass with no candidates at all; this line demands that the reading
  // exists.
  EXPECT_TRUE(split.Has({"가", "어", 17, 4}));
}

// Calls the two rule functions directly, without the splitter. They are independent: a boundary
// may be allowed and still put a demand on the stem, as 먹는 does with 19.
TEST(PredicateSplit, BoundaryAndRequirementRules) {
  struct Case {
    const char* word;
    // Number of syllables in the stem, and so the index of the first ending syllable. For 모으 it is
    // 2, the end of the word, where the zero after the text is what follows.
    int split;
    bool boundary;
    // 0 means that the ending asks nothing special of the stem.
    int requirement;
  };
  // Near pairs pin down the edges. 논다 and 안다 pass where 간다 fails, and 걸으 passes where 살으 fails.
  // The requirement can hang on a later syllable, 0 for 먹다가 but 20 for 먹다고, or on the stem, 0 for
  // 먹니 but 18 for 좋니.
  const std::vector<Case> cases = {
      {"있어", 1, true, 0},    {"보어", 1, false, 0},   {"키어", 1, false, 0},
      {"잡아", 1, true, 18},   {"오아", 1, false, 0},   {"서어", 1, false, 0},
      {"지어", 1, true, 0},    {"살으", 1, false, 0},   {"걸으", 1, true, 0},
      {"먹래", 1, false, 0},   {"모으", 2, true, 0},    {"논다", 1, true, 0},
      {"안다", 1, true, 0},    {"간다", 1, false, 0},   {"먹는", 1, true, 19},
      {"되는", 1, true, 0},    {"먹자", 1, true, 19},   {"먹다", 1, true, 0},
      {"먹다가", 1, true, 0},  {"먹다고", 1, true, 20}, {"가라서", 1, true, 21},
      {"가러", 1, true, 19},   {"가세", 1, true, 19},   {"가로되", 1, true, 21},
      {"먹지가", 1, true, 20}, {"돕아", 1, true, 18},   {"묻으", 1, true, 18},
      {"돕는", 1, true, 19},   {"좋니", 1, true, 18},   {"먹니", 1, true, 0},
      {"먹오", 1, false, 0},   {"으니", 1, false, 0},   {"가라", 1, true, 0},
      {"가로", 1, true, 0},    {"먹지만", 1, true, 0},  {"웃어", 1, true, 18},
  };
  for (const Case& c : cases) {
    std::vector<CombinationCode> codes = Codes(E(c.word));
    EXPECT_EQ(StemEndingBoundaryOK(codes.data(), c.split), c.boundary) << c.word;
    EXPECT_EQ(EndingStemRequirement(codes.data(), c.split), c.requirement) << c.word;
  }
}

} // namespace
} // namespace qd::hwr::engine
