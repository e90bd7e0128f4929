// Pre-final endings cut off predicate stems, the fused past forms undone,
// and the stem-change readings added beside them, over the candidates that
// the predicate split gives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/candidate_appends.h"
#include "engine/engine_options.h"
#include "engine/predicate_split.h"
#include "engine/prefinal_endings.h"
#include "engine/sentence_record.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::E;

// Engine text is Johab, as the iconv arguments show. The result of the run is dropped because the
// text only goes into failure messages through Dump; no expectation compares it.
std::string Utf8(const std::string& engine) {
  std::string out;
  qdtest::RunReference({"iconv", "-f", "JOHAB", "-t", "UTF-8"}, "libc-bin", engine, &out);
  return out;
}

// A syllable takes two bytes, so size / 2 entries would hold the codes; the two extra ones start
// as 0 and give the text an end mark. 먹었다, 6 bytes, gets five entries for its three syllables.
// Tests rely on this when they pass data() + k on as a run of codes.
std::vector<CombinationCode> Codes(const std::string& engine) {
  std::vector<CombinationCode> codes(engine.size() / 2 + 2, 0);
  TextToSyllableCodes(engine.data(), engine.size(), codes.data(), static_cast<int>(codes.size()));
  return codes;
}

// Lists the candidates up to candidateCount, so copies that the pre-final step appended after the
// split show as well.
std::string Dump(const WordRecord& record) {
  std::string out;
  for (int i = 0; i < record.candidateCount; ++i) {
    const WordCandidate& c = record.candidates[i];
    out += Utf8(std::string(c.stem) + "+" + c.eomi) + " p" + std::to_string(c.prefinal) + " r" +
           std::to_string(c.restoreType) + " i" + std::to_string(c.irregular) + "; ";
  }
  return out;
}

// The predicate split of a word, then the pre-final step over what it
// appended.
struct Analysed {
  WordRecord record{};
  EngineOptions options{};
  int endingStart = 0;
  int splitEnd = 0;
  explicit Analysed(const std::string& utf8) {
    const std::string text = E(utf8);
    std::strncpy(record.text, text.c_str(), kWordTextBytes);
    std::vector<CombinationCode> codes = Codes(text);
    const int n = static_cast<int>(text.size() / 2);
    int k0 = 0;
    // The ending start begins one past the last syllable, 3 for 먹었다, and both steps below get its
    // address, so the value a test reads is what the two left together.
    endingStart = n;
    splitEnd = SplitPredicate(text.c_str(), codes.data(), n, &record, &endingStart, &k0, &options);
    // The step works on the candidates from 0 up to splitEnd, which the split has just returned,
    // so the order of the two calls matters. The new end it returns is not kept, since Find and
    // Dump go by record.candidateCount.
    SplitPrefinalEndings(codes.data(), &record, 0, splitEnd, &endingStart);
  }
  // A reading counts only when stem, prefinal, restoreType and irregular agree together, which
  // keeps apart the two 들었다 readings 들 and 듣. The pointer leads into this object's record, so it
  // lasts as long as the object; nullptr means no such candidate.
  const WordCandidate* Find(const std::string& stem, int prefinal, int restoreType,
                            int irregular) const {
    for (int i = 0; i < record.candidateCount; ++i) {
      const WordCandidate& c = record.candidates[i];
      if (c.stem == E(stem) && c.prefinal == prefinal && c.restoreType == restoreType &&
          c.irregular == irregular) {
        return &c;
      }
    }
    return nullptr;
  }
};

TEST(PrefinalEndings, PastFutureAndHonorificAreCutOff) {
  struct Expected {
    const char* stem;
    int prefinal;
    int restoreType;
    int irregular;
  };
  struct Case {
    const char* word;
    std::vector<Expected> readings;
  };
  // The prefinal values add up: 갔다 has 4 for the past, 가시다 has 8 for the honorific, and 가셨다 has 12
  // for both on the stem 가. Its other reading keeps 시 in the stem 가시 and so has 4 alone. 했겠다 has
  // 5, the past 4 and 1 for 겠. The last three rows have prefinal 0: nothing is cut off and only
  // the stem changes, as 사 before 는 read as 살.
  const std::vector<Case> cases = {
      {"먹었다", {{"먹", 4, 2, 0}}},
      {"잡았다", {{"잡", 4, 1, 18}}},
      {"갔다", {{"가", 4, 4, 0}}},
      {"했겠다", {{"하", 5, 8, 0}}},
      {"먹었었다", {{"먹", 6, 2, 0}}},
      {"가셨다", {{"가", 12, 7, 0}, {"가시", 4, 7, 0}}},
      {"몰랐다", {{"몰라", 4, 5, 0}, {"모르", 4, 5, 3}}},
      {"따랐다", {{"따르", 4, 5, 18}}},
      {"흘렀다", {{"흐르", 4, 6, 3}}},
      {"하였다", {{"하", 4, 3, 0}, {"하이", 4, 7, 0}}},
      {"왔다", {{"오", 4, 5, 0}}},
      {"됐다", {{"되", 4, 9, 0}}},
      {"썼다", {{"쓰", 4, 0, 18}}},
      {"펐다", {{"푸", 4, 0, 6}}},
      {"모았다", {{"모으", 4, 1, 0}}},
      {"가시다", {{"가", 8, 0, 0}, {"가시", 0, 0, 0}}},
      {"가셔", {{"가", 8, 0, 0}, {"가시", 0, 0, 0}}},
      {"잡으시다", {{"잡", 8, 11, 0}}},
      {"지었다", {{"짓", 4, 2, 5}}},
      {"들었다", {{"들", 4, 2, 0}, {"듣", 4, 2, 1}}},
      {"사는", {{"살", 0, 0, 8}}},
      {"그러니", {{"그렇", 0, 0, 7}}},
      {"고우니", {{"곱", 0, 0, 2}}},
  };
  for (const Case& c : cases) {
    Analysed word(c.word);
    // Each listed reading must be present; further candidates are allowed, so a case need not name
    // the whole result.
    for (const Expected& e : c.readings) {
      EXPECT_NE(word.Find(e.stem, e.prefinal, e.restoreType, e.irregular), nullptr)
          << c.word << ": " << e.stem << " p" << e.prefinal << " r" << e.restoreType << " i"
          << e.irregular << " in " << Dump(word.record);
    }
  }
}

TEST(PrefinalEndings, AFusedPastClearsTheEndingStart) {
  // The ending start began at 3 for 먹었다 and at 2 for 갔다, so a value of 0 or less shows that it was
  // cleared on the way and not just left standing.
  Analysed eaten("먹었다");
  EXPECT_LE(eaten.endingStart, 0);
  Analysed gone("갔다");
  EXPECT_LE(gone.endingStart, 0);
}

TEST(PrefinalEndings, GetAloneBecomesHaAndEndsTheStep) {
  const std::string text = E("겠다");
  WordRecord record{};
  std::vector<CombinationCode> codes = Codes(text);
  // Two candidates: the one the step rewrites, then one it would otherwise
  // give a ㄹ copy.
  AddPredicateCandidateFromCodes(&record, nullptr, codes.data() + 2, codes.data() + 1);
  // The stem needs its own run with a 0 behind it, because codes goes on from 겠 to 다.
  std::vector<CombinationCode> get = {codes[0], 0};
  AddPredicateCandidateFromCodes(&record, nullptr, get.data(), codes.data() + 1);
  std::vector<CombinationCode> sa = Codes(E("사"));
  AddPredicateCandidateFromCodes(&record, nullptr, sa.data(), Codes(E("는")).data());
  // Code 17 makes the step pass over the first candidate, whose stem is empty, so 겠 is the first
  // one it acts on.
  record.candidates[0].irregular = 17;
  record.candidates[1].irregular = 0;
  record.candidates[2].irregular = 0;
  int endingStart = 1;
  // An end of 3 means no copy was added. 사 before 는 would gain the reading 살, as 사는 does in the
  // table of the first test, so its absence shows that the step stopped at 겠.
  EXPECT_EQ(SplitPrefinalEndings(codes.data(), &record, 0, 3, &endingStart), 3) << Dump(record);
  EXPECT_STREQ(record.candidates[1].stem, E("하").c_str());
  EXPECT_EQ(record.candidates[1].prefinal, 1);
  EXPECT_STREQ(record.candidates[2].stem, E("사").c_str()) << "the rest is left alone";
}

TEST(PrefinalEndings, OtherIrregularCodesAreLeftAlone) {
  for (int irregular : {17, 18, 21}) {
    const std::string text = E("먹었다");
    WordRecord record{};
    EngineOptions options{};
    std::vector<CombinationCode> codes = Codes(text);
    // The candidate is built by hand with the stem 먹었, two syllables, and the ending 다. Through
    // the split the same word comes out as 먹 with prefinal 4; here the irregular code alone must
    // prevent that.
    AddPredicateCandidateFromText(&record, &options, text.c_str(), 2, codes.data() + 2);
    record.candidates[0].irregular = static_cast<std::uint8_t>(irregular);
    int endingStart = 2;
    EXPECT_EQ(SplitPrefinalEndings(codes.data(), &record, 0, 1, &endingStart), 1);
    EXPECT_STREQ(record.candidates[0].stem, E("먹었").c_str()) << irregular;
    EXPECT_EQ(record.candidates[0].prefinal, 0);
    EXPECT_EQ(endingStart, 2);
  }
}

TEST(PrefinalEndings, AFullWordGetsNoCopyButTheInPlaceSiotChange) {
  const std::string text = E("나아");
  std::vector<CombinationCode> codes = Codes(text);
  std::vector<CombinationCode> ji = Codes(E("나"));
  std::vector<CombinationCode> i = Codes(E("이"));
  std::vector<CombinationCode> eo = Codes(E("아"));
  // 나 before 아 takes its ㅅ in place (낫 + 아); 이 before 니 gets a copy
  // (잇 + 니 beside 이 + 니).
  for (const bool full : {false, true}) {
    WordRecord record{};
    EngineOptions options{};
    AddPredicateCandidateFromCodes(&record, &options, ji.data(), eo.data());
    AddPredicateCandidateFromCodes(&record, &options, i.data(), Codes(E("니")).data());
    // The fillers bring the record to MaxWordCandidates, so the second round has no room for a
    // copy. The loop ends only because each call adds a candidate.
    while (full && record.candidateCount < MaxWordCandidates) {
      AddPredicateCandidateFromCodes(&record, &options, eo.data(), eo.data());
    }
    const int before = record.candidateCount;
    EXPECT_EQ(AddDieutSiotReading(&record, 0, before, codes[1]), before);
    EXPECT_STREQ(record.candidates[0].stem, E("낫").c_str());
    EXPECT_EQ(record.candidates[0].irregular, 5);
    // The return value is the new end of the range, so the difference from before is the number of
    // copies: 1 with room, 0 when full. The source reading 이 must stay unchanged in both rounds.
    const int copies = AddDieutSiotReading(&record, 1, before, Codes(E("니"))[0]) - before;
    EXPECT_EQ(copies, full ? 0 : 1);
    EXPECT_STREQ(record.candidates[1].stem, E("이").c_str());
    EXPECT_LE(record.candidateCount, MaxWordCandidates);
  }
}

TEST(PrefinalEndings, PastVowelHarmony) {
  struct Case {
    const char* pair;
    bool proper;
  };
  // The second syllable has to fit the vowel of the first, as in 잡았 against 잡었. 가았 and 쓰었 fail
  // although their vowels agree, since those stems are written fused, 갔 and 썼. 먹갔 fails because 갔
  // is neither 았 nor 었.
  const std::vector<Case> cases = {
      {"먹었", true},  {"잡았", true}, {"먹았", false}, {"잡었", false},
      {"보았", true},  {"나았", true}, {"가았", false}, {"주었", true},
      {"쓰었", false}, {"지었", true}, {"보었", false}, {"먹갔", false},
  };
  for (const Case& c : cases) {
    std::vector<CombinationCode> codes = Codes(E(c.pair));
    EXPECT_EQ(PastVowelHarmonyOK(codes[0], codes[1]), c.proper) << c.pair;
  }
}

} // namespace
} // namespace qd::hwr::engine
