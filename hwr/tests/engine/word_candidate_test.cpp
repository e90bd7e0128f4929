// Candidate appends and their limits, the truncation of long stems, and the
// pronoun restoration of particle splits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/candidate_appends.h"
#include "engine/engine_options.h"
#include "engine/sentence_record.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::E;

// One slot per two-byte syllable and one more for the closing zero: 갑니다 is 6 bytes and gets 4
// slots.
std::vector<CombinationCode> Codes(const std::string& engine) {
  std::vector<CombinationCode> codes(engine.size() / 2 + 1, 0);
  TextToSyllableCodes(engine.data(), engine.size(), codes.data(), static_cast<int>(codes.size()));
  return codes;
}

struct Word {
  WordRecord record{};
  EngineOptions options{};
  explicit Word(const std::string& text) {
    std::strncpy(record.text, text.c_str(), kWordTextBytes);
  }
};

// The first loop fills the slots. After that the appends given the record alone return null and
// leave the status at 0, while those that also get the options report kStatusCandidatesFull with
// the word's text. In both cases the null pointer is the caller's sign that nothing was added.
TEST(CandidateAppends, TheEleventhAppendIsRefused) {
  const std::string text = E("학교에서");
  Word word(text);
  for (int i = 0; i < MaxWordCandidates; ++i) {
    ASSERT_NE(AddNounJosaCandidate(&word.record, text.c_str(), 4, 0), nullptr) << i;
  }
  EXPECT_EQ(AddNounJosaCandidate(&word.record, text.c_str(), 4, 0), nullptr);
  EXPECT_EQ(word.options.statusCode, 0) << "a refused noun + particle candidate is silent";
  EXPECT_EQ(AddNounWithSuffixCandidate(&word.record, text.c_str(), 2, 0), nullptr);
  EXPECT_EQ(AddNounCopulaEomiCandidate(&word.record, text.c_str(), 2, 2), nullptr);
  EXPECT_EQ(word.options.statusCode, 0);

  const CombinationCode ending[] = {0x9461, 0}; // 다
  struct Refusal {
    const char* name;
    // The appends differ in their parameters, so captureless lambdas bring them to one pointer
    // type; an argument that an append does not need is left unnamed.
    WordCandidate* (*append)(Word&, const std::string&, const CombinationCode*);
  };
  const Refusal reporting[] = {
      {"AddSplitCandidate",
       [](Word& w, const std::string& t, const CombinationCode*) {
         return AddSplitCandidate(&w.record, &w.options, t.c_str(), 4, t.substr(0, 4).c_str(), 0);
       }},
      {"AddPredicateCandidateFromText",
       [](Word& w, const std::string& t, const CombinationCode* e) {
         return AddPredicateCandidateFromText(&w.record, &w.options, t.c_str(), 1, e);
       }},
      {"AddPredicateCandidateFromCodes",
       [](Word& w, const std::string&, const CombinationCode* e) {
         return AddPredicateCandidateFromCodes(&w.record, &w.options, e, e);
       }},
      {"AddContractedEomiCandidate",
       [](Word& w, const std::string&, const CombinationCode* e) {
         return AddContractedEomiCandidate(&w.record, &w.options, e, e);
       }},
  };
  for (const Refusal& r : reporting) {
    // Cleared for each row, or the first append's report would pass for the later ones too.
    word.options.statusCode = 0;
    std::memset(word.options.statusText, 0, sizeof word.options.statusText);
    EXPECT_EQ(r.append(word, text, ending), nullptr) << r.name;
    EXPECT_EQ(word.options.statusCode, kStatusCandidatesFull) << r.name;
    EXPECT_EQ(std::string(word.options.statusText), text) << r.name;
    EXPECT_EQ(word.record.candidateCount, MaxWordCandidates) << r.name;
  }
}

TEST(CandidateAppends, EachAppendWritesItsFieldsAndLeavesTheRestZero) {
  const std::string text = E("ABC") + E("이다");
  Word word(text);
  // The first append takes slot 0 because the count is still 0. It has to clear the slot itself,
  // or the old cost and auxiliary would show up in the checks below.
  word.record.candidates[0].cost = 99; // left over from an earlier word
  word.record.candidates[0].auxiliary[0] = 'x';

  // Offsets are in bytes: the stem ends at 3 and the ending starts at 5. The two bytes between
  // them are 이, which is kept as copulaCode 1 and not as text.
  const WordCandidate* copula = AddNounCopulaEomiCandidate(&word.record, text.c_str(), 3, 5);
  ASSERT_NE(copula, nullptr);
  EXPECT_EQ(std::string(copula->stem), "ABC");
  EXPECT_EQ(std::string(copula->eomi), E("다"));
  EXPECT_EQ(copula->pattern, 3);
  EXPECT_EQ(copula->tag, 'N');
  EXPECT_EQ(copula->subtag, '$');
  EXPECT_EQ(copula->copulaCode, 1);
  EXPECT_EQ(copula->category, 10);
  EXPECT_EQ(copula->cost, 0);
  EXPECT_EQ(copula->auxiliary[0], 0);

  const WordCandidate* josa = AddNounJosaCandidate(&word.record, text.c_str(), 3, 3);
  EXPECT_EQ(std::string(josa->josa), E("이다"));
  EXPECT_EQ(josa->pattern, 2);
  EXPECT_EQ(josa->josaVariant, 3);

  const std::string suffixed = E("ABC들");
  // The suffix goes in as a syllable code and comes out as a small number, 1 for 들; it is not part
  // of the stem.
  const WordCandidate* suffix =
      AddNounWithSuffixCandidate(&word.record, suffixed.c_str(), 3, Codes(E("들"))[0]);
  EXPECT_EQ(std::string(suffix->stem), "ABC");
  EXPECT_EQ(suffix->suffixCode, 1);
  EXPECT_EQ(suffix->subtag, '@');
  EXPECT_EQ(word.record.candidateCount, 3);
}

// These rows fit a copy that takes whole characters until at least 35 bytes are reached. Syllables
// alone go from 34 to 36; with one letter in front they land on 35, as plain letters do. Three
// dots bring the longest result to 39 bytes before the closing zero.
TEST(CandidateAppends, LongStemsAreCutOnACharacterBoundary) {
  struct Case {
    std::string text;
    std::string kept;
  };
  std::string twenty;
  for (int i = 0; i < 20; ++i) {
    twenty += E("가");
  }
  std::string mixed = "A" + twenty; // the odd byte moves every boundary
  const Case cases[] = {
      {twenty, twenty.substr(0, 36)},
      {mixed, mixed.substr(0, 35)},
      {std::string(45, 'x'), std::string(35, 'x')},
  };
  for (const Case& c : cases) {
    char stem[kStemCapacity];
    // Filled with a nonzero byte, so the closing zero must come from TruncateLongText.
    std::memset(stem, 0x55, sizeof stem);
    TruncateLongText(c.text.c_str(), stem);
    EXPECT_EQ(std::string(stem), c.kept + "...");
  }

  // AddSplitCandidate truncates a stem of 40 bytes or more, with status 152.
  Word word(twenty.substr(0, 40));
  // The split at byte 40 takes in all 20 syllables and leaves no particle, which gives pattern 1
  // and tag 'Z' where a split with a particle gives 2 and 'N'.
  const WordCandidate* split =
      AddSplitCandidate(&word.record, &word.options, twenty.c_str(), 40, twenty.c_str(), 0);
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(std::string(split->stem), twenty.substr(0, 36) + "...");
  EXPECT_EQ(word.options.statusCode, kStatusTruncated);
  EXPECT_EQ(split->pattern, 1) << "nothing behind the split";
  EXPECT_EQ(split->tag, 'Z');
  EXPECT_EQ(split->subtag, '?');
}

TEST(CandidateAppends, SplitCandidatesAndThePronounBeforeItsParticle) {
  struct Case {
    const char* word;
    std::size_t split;
    int particleClass;
    const char* stem;
    int josaVariant;
    int josaNormal;
  };
  // The particle class reaches one of two fields: 1 gives josaVariant 1, while 101 and 102 give
  // josaNormal 1 and 2, the class less 100. Class 0 leaves both at 0 unless a pronoun is restored:
  // 내가 becomes 나 with variant 1, and 제게 becomes 저 with normal 1.
  const Case cases[] = {
      {"내가", 2, 0, "나", 1, 0},       {"네가", 2, 0, "너", 1, 0},
      {"제게", 2, 0, "저", 0, 1},       {"제게", 2, 101, "저", 0, 1},
      {"내게", 2, 101, "나", 0, 1},     {"학교를", 4, 1, "학교", 1, 0},
      {"학교께", 4, 102, "학교", 0, 2}, {"제가끔", 2, 0, "제", 0, 0}, // not two syllables
  };
  for (const Case& c : cases) {
    const std::string text = E(c.word);
    Word word(text);
    const WordCandidate* candidate =
        AddSplitCandidate(&word.record, &word.options, text.c_str(), c.split,
                          text.substr(0, c.split).c_str(), c.particleClass);
    ASSERT_NE(candidate, nullptr) << c.word;
    EXPECT_EQ(std::string(candidate->stem), E(c.stem)) << c.word;
    EXPECT_EQ(std::string(candidate->josa), text.substr(c.split)) << c.word;
    EXPECT_EQ(candidate->pattern, 2) << c.word;
    EXPECT_EQ(candidate->tag, 'N') << c.word;
    EXPECT_EQ(candidate->subtag, 'N') << c.word;
    EXPECT_EQ(candidate->category, 0) << c.word;
    EXPECT_EQ(candidate->josaVariant, c.josaVariant) << c.word;
    EXPECT_EQ(candidate->josaNormal, c.josaNormal) << c.word;
  }

  // A direct call needs just the stem and the particle, and changes the candidate in place.
  WordCandidate direct{};
  std::strcpy(direct.stem, E("내").c_str());
  std::strcpy(direct.josa, E("가").c_str());
  RestorePronounBeforeJosa(&direct);
  EXPECT_EQ(std::string(direct.stem), E("나"));
  EXPECT_EQ(direct.josaVariant, 1);
}

TEST(CandidateAppends, PredicateCandidates) {
  Word word(E("갑니다"));
  const auto ending = Codes(E("갑니다"));
  // Stem and ending share the syllable 갑. Its final ㅂ is taken from the stem, leaving 가, and is
  // put as a jamo before the rest of the ending, giving ㅂ니다.
  const auto stem = Codes(E("갑"));
  const WordCandidate* contracted =
      AddContractedEomiCandidate(&word.record, &word.options, stem.data(), ending.data());
  ASSERT_NE(contracted, nullptr);
  EXPECT_EQ(std::string(contracted->stem), E("가"));
  EXPECT_EQ(std::string(contracted->eomi), E("ㅂ니다"));
  EXPECT_EQ(contracted->eomiForm, 14);
  EXPECT_EQ(contracted->pattern, 11);
  EXPECT_EQ(contracted->tag, 'V');
  EXPECT_EQ(contracted->subtag, '?');

  const auto sal = Codes(E("삶"));
  const auto salEnding = Codes(E("삶"));
  const WordCandidate* m =
      AddContractedEomiCandidate(&word.record, &word.options, sal.data(), salEnding.data());
  EXPECT_EQ(std::string(m->eomi), E("ㅅ")) << "ㄻ is none of ㄴ ㄹ ㅁ ㅂ: its initial ㅅ";
  EXPECT_EQ(m->eomiForm, 13);

  const std::string text = E("먹었다");
  const auto eot = Codes(E("었다"));
  // The 1 counts syllables, not bytes as in the noun appends: it takes 먹, which is 2 bytes long.
  // The ending is passed separately as codes.
  const WordCandidate* fromText =
      AddPredicateCandidateFromText(&word.record, &word.options, text.c_str(), 1, eot.data());
  EXPECT_EQ(std::string(fromText->stem), E("먹"));
  EXPECT_EQ(std::string(fromText->eomi), E("었다"));
  EXPECT_EQ(fromText->irregular, 17);

  // An ending longer than the field keeps its first seven syllables.
  const auto longEnding = Codes(E("었겠습니다마는요"));
  // Eight syllables go in and the last, 요, is dropped; the append still succeeds.
  const WordCandidate* fromCodes =
      AddPredicateCandidateFromCodes(&word.record, &word.options, stem.data(), longEnding.data());
  EXPECT_EQ(std::string(fromCodes->eomi), E("었겠습니다마는"));
}

// The finals ㄴ, ㄹ, ㅁ and ㅂ come back as jamo, and in the other rows the syllable's initial does: 하
// has no final and gives ㅎ, and 삶 gives ㅅ. 각 and 쌌 have the same consonant at both ends, so their
// rows cannot tell final from initial.
TEST(CandidateAppends, FinalToInitialJamo) {
  const struct {
    const char* syllable;
    const char* jamo;
  } cases[] = {{"간", "ㄴ"}, {"갈", "ㄹ"}, {"감", "ㅁ"}, {"갑", "ㅂ"},
               {"각", "ㄱ"}, {"삶", "ㅅ"}, {"하", "ㅎ"}, {"쌌", "ㅆ"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FinalToInitialJamo(Codes(E(c.syllable))[0]), Codes(E(c.jamo))[0]) << c.syllable;
  }
}

TEST(CandidateAppends, CopyCandidate) {
  WordRecord word{};
  WordCandidate& source = word.candidates[0];
  source.cost = 5;
  source.pattern = 12;
  std::strcpy(source.stem, "stem");
  source.tag = 'V';
  source.subtag = '?';
  source.category = 33;
  std::strcpy(source.josa, "j");
  std::strcpy(source.eomi, "e");
  std::strcpy(source.auxiliary, "aux");
  source.prefinal = 4;
  source.josaNormal = 2;
  source.selectHint = 6;
  source.userDictionaryMark = 1;

  WordCandidate& target = word.candidates[1];
  // Set before the copy to a value other than the source's 33, so that a category carried over
  // would be noticed.
  target.category = 7;
  ASSERT_TRUE(CopyCandidate(&target, source, 1));
  EXPECT_EQ(std::string(target.stem), "stem");
  EXPECT_EQ(target.pattern, 12);
  EXPECT_EQ(std::string(target.josa), "j");
  EXPECT_EQ(std::string(target.eomi), "e");
  EXPECT_EQ(target.prefinal, 4);
  EXPECT_EQ(target.josaNormal, 2);
  EXPECT_EQ(target.category, 7) << "the target keeps its category";
  // The source holds 5, aux, 6 and 1 in these four fields, so the zeros show that they are not
  // carried over.
  EXPECT_EQ(target.cost, 0);
  EXPECT_EQ(target.auxiliary[0], 0);
  EXPECT_EQ(target.selectHint, 0);
  EXPECT_EQ(target.userDictionaryMark, 0);

  WordCandidate untouched{};
  // The last argument is the target's slot number; at MaxWordCandidates the copy is refused and
  // the target stays as it was.
  EXPECT_FALSE(CopyCandidate(&untouched, source, MaxWordCandidates));
  EXPECT_EQ(untouched.stem[0], 0);
  EXPECT_EQ(untouched.pattern, 0);
  // Slot 0 is within the limit, so this refusal comes from source and target being the same
  // candidate.
  EXPECT_FALSE(CopyCandidate(&source, source, 0));
  EXPECT_EQ(std::string(source.stem), "stem");
}

} // namespace
} // namespace qd::hwr::engine
