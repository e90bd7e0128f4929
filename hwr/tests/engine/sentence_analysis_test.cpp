// The sentence driver end to end: texts in EUC-KR through splitting, word
// analysis, selection, the sentence-level steps the options switch on and
// the output records, over the generated main dictionary.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/analysis_output.h"
#include "engine/high_freq_words.h"
#include "engine/sentence_analysis.h"
#include "engine/word_analysis.h"
#include "temp_dir.h"
#include "verification_fixture.h"

namespace qd::hwr::engine {
namespace {

using testtext::K;
using verification::Dictionaries;

// Empty text returns at once, which saves an iconv run for each particle or ending a candidate
// does not have. A failed run is reported with EXPECT_TRUE, since ASSERT_TRUE cannot be used in a
// function that returns a value.
std::string FromEucKr(const std::string& euckr) {
  if (euckr.empty()) {
    return "";
  }
  std::string out;
  EXPECT_TRUE(
      qdtest::RunReference({"iconv", "-f", "CP949", "-t", "UTF-8"}, "libc-bin", euckr, &out));
  return out;
}

// An analysis as morpheme/tag pairs joined by "+", in UTF-8.
std::string Shown(const MorphAnalysis& a) {
  std::string out;
  for (int m = 0; m < a.morphemeCount; ++m) {
    if (m > 0) {
      out += "+";
    }
    // A null morpheme is shown as empty text, because a std::string must not be built from a null
    // pointer. The joined result for 먹었다 reads 먹/V+었/f+다/e.
    out += FromEucKr(a.morphemes[m] != nullptr ? a.morphemes[m] : "") + "/" + a.tags[m];
  }
  return out;
}

// Every analysis of every word, for failure messages.
std::string Dump(const AnalysisOutput& output) {
  std::string out;
  for (int w = 0; w < output.wordCount; ++w) {
    // A status of 0 is printed as the digit 0, so that no zero byte gets into the message.
    out += "\n word " + std::to_string(w) + " status " +
           static_cast<char>(output.words[w].WordStatus ? output.words[w].WordStatus : '0');
    for (int a = 0; a < output.words[w].analysisCount; ++a) {
      out += "\n  " + Shown(output.words[w].analyses[a]) + " cost " +
             std::to_string(output.words[w].analyses[a].cost);
    }
  }
  return out;
}

// The engine over the test dictionaries, its options registered as the
// active ones, and one sentence analysed at a time.
struct Engine {
  Dictionaries dictionaries;
  // A reference and not a copy, so a switch set through engine.options reaches the options that
  // belong to the dictionaries. It has to be declared after dictionaries, which it is bound to.
  EngineOptions& options = dictionaries.options;
  SentenceRecord sentence{};
  AnalysisOutput output{};
  std::string text;
  int Analyse(const std::string& utf8) {
    // The record is cleared in place, so a reference to one of its words taken before this call
    // shows the new sentence afterwards. Tests that need earlier results copy them out first.
    sentence = SentenceRecord{};
    text = K(utf8);
    // AnalyzeSentence gets a writable, zero-ended copy, because the numeral step rewrites the text
    // it is given. The copy is read back into text after the call, where a test can compare it.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back(0);
    const int words = AnalyzeSentence(buffer.data(), &sentence, &output, &options);
    text = buffer.data();
    return words;
  }
  std::string First(int w) const {
    return output.words[w].analysisCount > 0 ? Shown(output.words[w].analyses[0]) : "";
  }
};

// The selected candidates of a word, as stems and particles in UTF-8.
std::vector<std::string> SelectedReadings(const WordRecord& word) {
  std::vector<std::string> out;
  for (int k = 0; k < word.selectedCount; ++k) {
    const WordCandidate& c = word.candidates[word.order[k]];
    // Gives 학교에 as 학교+에+/N2: stem, particle, an empty ending, then tag and pattern. The fields are
    // read as CP949, so this suits only results written with HangulCodeOutput on.
    out.push_back(FromEucKr(c.stem) + "+" + FromEucKr(c.josa) + "+" + FromEucKr(c.eomi) + "/" +
                  c.tag + std::to_string(c.pattern));
  }
  return out;
}

TEST(SentenceAnalysis, WorkedWordsEndToEnd) {
  Engine engine;
  struct Case {
    const char* text;
    char status;
    std::vector<std::string> analyses; // the first ones, in order
  };
  // Status S goes with the words analysed here and W with 학교공부를, whose stem is only guessed. Where
  // a word has two analyses, as 공부했다 has, their order is part of the expectation.
  const std::vector<Case> cases = {
      {"먹었다", 'S', {"먹/V+었/f+다/e"}},
      {"학교에요", 'S', {"학교/N+이/c+에요/e"}},
      {"공부했다", 'S', {"공부하/V+었/f+다/e", "공부/N+하/t+었/f+다/e"}},
      {"먹어보다", 'S', {"먹/V+어/e+보/W+다/e"}},
      {"먹지않다", 'S', {"먹/V+지/e+않/W+다/e"}},
      {"학교다", 'S', {"학교/N+이/c+다/e"}},
      {"간다", 'S', {"가/V+ㄴ다/e", "갈/V+ㄴ다/e"}},
      {"추워", 'S', {"춥/V+어/e"}},
      {"학교에", 'S', {"학교/N+에/j"}},
      {"학교서", 'S', {"학교/N+에서/j"}}, // 서 standing for 에서 written out
      {"학교공부를", 'W', {"학교공부/N+를/j"}},
      {"ABC", 'S', {"ABC/N"}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(engine.Analyse(c.text), 1) << c.text;
    const WordOutput& word = engine.output.words[0];
    EXPECT_EQ(word.WordStatus, c.status) << c.text << Dump(engine.output);
    // There may be more analyses than a case lists, and only the listed ones are compared. Too few
    // must end the test before the loop reads past them.
    ASSERT_GE(word.analysisCount, static_cast<int>(c.analyses.size()))
        << c.text << Dump(engine.output);
    for (std::size_t a = 0; a < c.analyses.size(); ++a) {
      EXPECT_EQ(Shown(word.analyses[a]), c.analyses[a]) << c.text << Dump(engine.output);
    }
    EXPECT_EQ(engine.output.sentence, &engine.sentence);
    EXPECT_EQ(engine.output.SentenceEndType, 'T');
  }
}

TEST(SentenceAnalysis, StatusCodeIsResetForEverySentence) {
  Engine engine;
  // Any value other than 0 would do; it stands for a code left over from an earlier sentence.
  engine.options.statusCode = 77;
  engine.Analyse("학교에");
  EXPECT_EQ(engine.options.statusCode, 0);
  engine.Analyse("삼천 오백만 원"); // two words stored, the third not read
  EXPECT_EQ(engine.options.statusCode, 162);
  // This time the engine itself set the code, 162, in the call before, and the next sentence must
  // still start from 0.
  engine.Analyse("먹었다");
  EXPECT_EQ(engine.options.statusCode, 0);
}

TEST(SentenceAnalysis, NumeralWordsJoinedWhenAsked) {
  Engine engine;
  engine.options.NumeralConversion = 0;
  // The text has three words but two are returned: with the conversion off, the two numerals fill
  // both places and 원 is not reached. Once they are joined below, 원 takes the second place.
  ASSERT_EQ(engine.Analyse("삼천 오백만 원"), 2);
  EXPECT_EQ(FromEucKr(engine.sentence.words[0].text), "삼천");
  EXPECT_EQ(FromEucKr(engine.sentence.words[1].text), "오백만");
  EXPECT_EQ(FromEucKr(engine.text), "삼천 오백만 원");

  engine.options.NumeralConversion = 1;
  ASSERT_EQ(engine.Analyse("삼천 오백만 원"), 2);
  // The joined text keeps its length. The space between the numerals moves behind them, so there
  // are two spaces, and 원 still begins at byte 12 of 14.
  EXPECT_EQ(FromEucKr(engine.text), "삼천오백만  원");
  EXPECT_EQ(FromEucKr(engine.sentence.words[0].text), "삼천오백만");
  EXPECT_EQ(FromEucKr(engine.sentence.words[1].text), "원");
}

// The selected candidates, whole, in selection order.
std::vector<std::string> SelectedBytes(const WordRecord& word) {
  // Takes each candidate as its raw bytes, sizeof c of them, zero bytes included. Two lists are
  // thus equal only if costs, codes and the bytes behind the end of each text agree as well, which
  // is stricter than comparing readings.
  std::vector<std::string> out;
  for (int k = 0; k < word.selectedCount; ++k) {
    const WordCandidate& c = word.candidates[word.order[k]];
    out.emplace_back(reinterpret_cast<const char*>(&c), sizeof c);
  }
  return out;
}

TEST(SentenceAnalysis, ALoneUnanalysedWordIsTriedAgainRespelled) {
  Engine engine;
  // Texts left in engine text and no later step, so that the word's
  // candidates can be compared whole with those of 했고요 analysed and
  // ranked as a word of its own.
  engine.options.HangulCodeOutput = 0;
  engine.options.MorphAmbigResolution = 0;
  engine.options.JosaEomiVariant = 3;
  WordRecord respelled{};
  AnalyzeSingleWord(K("했고요").c_str(), &respelled, &engine.options);
  ASSERT_EQ(respelled.WordStatus, 'S');
  const std::vector<std::string> expected = SelectedBytes(respelled);
  // Two empty lists would compare equal, so without this check the comparison below could pass
  // with nothing selected.
  ASSERT_FALSE(expected.empty());

  engine.Analyse("했구요");
  const WordRecord& word = engine.sentence.words[0];
  EXPECT_EQ(word.WordStatus, 'F'); // the word's own status stays
  EXPECT_EQ(FromEucKr(word.text), "했구요");
  EXPECT_EQ(SelectedBytes(word), expected);
  // The second try leaves only its selected candidates in the word, packed from the front, so both
  // counts are the same.
  EXPECT_EQ(word.candidateCount, word.selectedCount);

  // Not with analysisMode 2, and not in a sentence of two words.
  engine.options.analysisMode = 2;
  engine.Analyse("했구요");
  EXPECT_NE(SelectedBytes(engine.sentence.words[0]), expected);
  // Set to 1 again so that the added second word is the only thing left that can prevent the
  // second try.
  engine.options.analysisMode = 1;
  engine.Analyse("했구요 A");
  EXPECT_NE(SelectedBytes(engine.sentence.words[0]), expected);
}

TEST(SentenceAnalysis, Respellings) {
  struct Case {
    const char* text;
    const char* respelled; // null: unchanged
  };
  // The change is made at the end of the word: 구요 to 고요, 시요 to 시오, 다구 to 다고, 라구 to 라고, 읍니다 to 습니다.
  // 구요 with nothing before it stays, and so does 구요다, where it is not at the end.
  const std::vector<Case> cases = {
      {"했구요", "했고요"},     {"하시요", "하시오"},     {"했다구", "했다고"},
      {"그렇다구", "그렇다고"}, {"아니라구", "아니라고"}, {"했읍니다", "했습니다"},
      {"구요", nullptr},        {"했어요", nullptr},      {"구요다", nullptr},
      {"먹었다", nullptr},
  };
  for (const Case& c : cases) {
    std::string text = verification::E(c.text);
    // The respelling is done in place, which works because each replacement has as many syllables,
    // and so as many bytes, as what it replaces.
    const bool changed = RespellForReanalysis(text.data());
    EXPECT_EQ(changed, c.respelled != nullptr) << c.text;
    // Where no change is reported, the text must also be the same byte for byte.
    EXPECT_EQ(text, verification::E(c.respelled != nullptr ? c.respelled : c.text)) << c.text;
  }
  // A one-byte character before the syllables does not shift them.
  std::string mixed = "a" + verification::E("했구요");
  EXPECT_TRUE(RespellForReanalysis(mixed.data()));
  EXPECT_EQ(mixed, "a" + verification::E("했고요"));
  std::string odd = std::string("\x8A") + verification::E("구요").substr(1);
  EXPECT_FALSE(RespellForReanalysis(odd.data()));
}

TEST(SentenceAnalysis, MergeCopiesTheSelectedCandidatesWhole) {
  WordRecord word{};
  std::strcpy(word.text, "old");
  word.WordStatus = 'F';
  word.candidateCount = 3;
  word.selectedCount = 2;
  WordRecord again{};
  again.candidateCount = 4;
  for (int i = 0; i < 4; ++i) {
    WordCandidate& c = again.candidates[i];
    c.stem[0] = static_cast<char>('a' + i);
    c.cost = 10 + i;
    c.category = static_cast<std::uint8_t>(20 + i);
    c.userDictionaryMark = i;
  }
  // Three of the four candidates are selected. The fourth entry of order lies beyond
  // selectedCount, so candidate 1 must not be taken over.
  again.selectedCount = 3;
  again.order[0] = 2;
  again.order[1] = 0;
  again.order[2] = 3;
  again.order[3] = 1;
  MergeReanalysis(&word, again);
  EXPECT_EQ(std::string(word.text), "old");
  EXPECT_EQ(word.WordStatus, 'F');
  ASSERT_EQ(word.candidateCount, 3);
  ASSERT_EQ(word.selectedCount, 3);
  // The candidates are packed in order of selection: place 0 gets candidate 2 with stem c and cost
  // 12, place 1 candidate 0 with a and 10, place 2 candidate 3 with d and 13. The new order is
  // therefore simply 0, 1, 2.
  const int from[] = {2, 0, 3};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(word.order[k], k);
    const WordCandidate& c = word.candidates[k];
    // Comparing the whole struct also catches a field that a member-by-member copy would leave
    // out.
    EXPECT_EQ(std::memcmp(&c, &again.candidates[from[k]], sizeof c), 0) << k;
  }
}

TEST(SentenceAnalysis, AfterAClosingQuoteAParticleReadingStandsAlone) {
  Engine engine;
  // After a comma the word is ranked as usual, its particle reading last.
  engine.Analyse(",는");
  const WordRecord& comma = engine.sentence.words[1];
  ASSERT_GE(comma.selectedCount, 2) << Dump(engine.output);
  EXPECT_NE(comma.candidates[comma.order[0]].tag, 'j');
  for (const char* quote : {"\"는", "'는", ")는", ">는", "]는"}) {
    engine.Analyse(quote);
    const WordRecord& word = engine.sentence.words[1];
    ASSERT_EQ(word.selectedCount, 1) << quote << Dump(engine.output);
    const WordCandidate& c = word.candidates[word.order[0]];
    EXPECT_EQ(c.tag, 'j') << quote;
    EXPECT_EQ(FromEucKr(c.stem), "는") << quote;
    EXPECT_EQ(engine.output.words[1].analysisCount, 1) << quote;
  }
}

TEST(SentenceAnalysis, CloseQuoteParticleOnItsOwn) {
  WordRecord word{};
  std::strcpy(word.text, K("인").c_str());
  word.candidateCount = 3;
  word.candidates[0].tag = 'N';
  word.candidates[0].category = 1;
  word.candidates[1].tag = 'V';
  word.candidates[1].category = 16;
  word.candidates[2].tag = 'N';
  word.candidates[2].category = 3;
  // No particle or ending reading: nothing chosen, the noun categories gone.
  EXPECT_FALSE(CloseQuoteParticle(&word));
  EXPECT_EQ(word.candidates[0].category, 0);
  EXPECT_EQ(word.candidates[1].category, 16);
  EXPECT_EQ(word.candidates[2].category, 0);

  // The two noun categories are put back, because the call before cleared them, and the middle
  // candidate now has an ending tag. The scan clears candidate 0, picks candidate 1 and stops
  // there, so candidate 2 keeps its 3.
  word.candidates[0].category = 1;
  word.candidates[2].category = 3;
  word.candidates[1].tag = 'e';
  word.selectedCount = 3;
  EXPECT_TRUE(CloseQuoteParticle(&word));
  EXPECT_EQ(word.selectedCount, 1);
  EXPECT_EQ(word.order[0], 1);
  EXPECT_EQ(word.candidates[0].category, 0);
  EXPECT_EQ(word.candidates[2].category, 3); // the step ended at the ending

  // With the text 이 the same candidates give the same choice, but the noun category before it is
  // kept. The clearing thus depends on the word's text as well as on the tags.
  std::strcpy(word.text, K("이").c_str());
  word.candidates[0].category = 1;
  EXPECT_TRUE(CloseQuoteParticle(&word));
  EXPECT_EQ(word.candidates[0].category, 1);

  struct Case {
    char tag;
    const char* stem;
    bool after;
  };
  // Both conditions must hold: the tag is q and the stem is one of the five closing marks. An
  // opening bracket, a comma and an empty stem fail on the stem, and a quote tagged N fails on the
  // tag.
  for (const Case& c : std::vector<Case>{{'q', "\"", true},
                                         {'q', "'", true},
                                         {'q', ")", true},
                                         {'q', ">", true},
                                         {'q', "]", true},
                                         {'q', ",", false},
                                         {'q', "(", false},
                                         {'N', "\"", false},
                                         {'q', "", false}}) {
    WordCandidate candidate{};
    candidate.tag = c.tag;
    std::strcpy(candidate.stem, c.stem);
    EXPECT_EQ(IsAfterClosingQuote(candidate), c.after) << c.tag << c.stem;
  }
}

TEST(SentenceAnalysis, ParticleRenderingsByJosaEomiVariant) {
  Engine engine;
  struct Case {
    int variant;
    const char* josa;
  };
  for (const Case& c : std::vector<Case>{{0, "에서"}, {3, "서"}}) {
    engine.options.JosaEomiVariant = static_cast<std::uint8_t>(c.variant);
    engine.Analyse("학교서");
    const WordRecord& word = engine.sentence.words[0];
    ASSERT_GE(word.selectedCount, 1);
    const WordCandidate& first = word.candidates[word.order[0]];
    // The reading is marked 4 under both settings; the option changes only how the particle is
    // written, 에서 in full for 0 and 서 as in the text for 3.
    EXPECT_EQ(first.josaVariant, 4);
    EXPECT_EQ(FromEucKr(first.josa), c.josa) << c.variant;
  }
}

TEST(SentenceAnalysis, AmbiguityRulesOnlyWhenSwitchedOn) {
  Engine engine;
  struct Case {
    int resolution;
    char tag; // of 수's first selection
  };
  // 수 after 할 has U as its first reading with the rules on and N with them off. The ending ㄹ of 할
  // is the same either way, so the switch shows only in the second word.
  for (const Case& c : std::vector<Case>{{1, 'U'}, {0, 'N'}}) {
    engine.options.MorphAmbigResolution = static_cast<std::uint8_t>(c.resolution);
    ASSERT_EQ(engine.Analyse("할 수"), 2);
    const WordRecord& su = engine.sentence.words[1];
    ASSERT_GE(su.selectedCount, 1);
    EXPECT_EQ(su.candidates[su.order[0]].tag, c.tag) << c.resolution;
    const WordRecord& hal = engine.sentence.words[0];
    EXPECT_EQ(FromEucKr(hal.candidates[hal.order[0]].eomi), "ㄹ");
  }
}

TEST(SentenceAnalysis, WithoutAnOutputRecordTheSelectionsStillStand) {
  Engine engine;
  // The readings are copied out as strings and then compared with a second run that gets a null
  // output and a record of its own, under the same options. Selection must therefore not depend on
  // the output step.
  engine.Analyse("학교에 갔다");
  const std::vector<std::string> first = SelectedReadings(engine.sentence.words[0]);
  const std::vector<std::string> second = SelectedReadings(engine.sentence.words[1]);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  SentenceRecord sentence{};
  std::string text = K("학교에 갔다");
  EXPECT_EQ(AnalyzeSentence(text.data(), &sentence, nullptr, &engine.options), 2);
  EXPECT_EQ(SelectedReadings(sentence.words[0]), first);
  EXPECT_EQ(SelectedReadings(sentence.words[1]), second);
}

TEST(SentenceAnalysis, EngineTextOutputKeepsTheTexts) {
  Engine engine;
  // With 0 the candidate texts stay in Johab, so the expectations use E here and not the EUC-KR
  // text that FromEucKr reads.
  engine.options.HangulCodeOutput = 0;
  engine.Analyse("학교에");
  const WordRecord& word = engine.sentence.words[0];
  ASSERT_GE(word.selectedCount, 1);
  EXPECT_EQ(std::string(word.candidates[word.order[0]].stem), verification::E("학교"));
  EXPECT_EQ(std::string(word.candidates[word.order[0]].josa), verification::E("에"));
}

TEST(SentenceAnalysis, HighFrequencyWordsTakenAsListed) {
  Engine engine;
  qdtest::TempDir dir;
  // 학교에 listed with a reading no analysis would give (학 + particle
  // 교에); 는 with a noun and a particle reading. Sorted by their bytes.
  dir.write("hfwords.dic", K("는\tN2n0000j2a0000\n학교에\tN2n0000\n"));
  // The list is held outside the Engine and outlasts it. It is emptied before loading, and again
  // at the end so that later tests do not find 학교에 in it.
  ResetHighFreqDic();
  ASSERT_EQ(ReadHighFreqDicFile((dir.path() + "/hfwords.dic").c_str()), 0);
  engine.options.ApplyHighFreqDic = 1;
  struct Case {
    int output;
    char status;
  };
  // The setting changes the status, S with output conversion and H without, while the listed texts
  // are EUC-KR in both cases. The stem 학 shows that the reading came from the list, as an analysis
  // gives 학교.
  for (const Case& c : std::vector<Case>{{1, 'S'}, {0, 'H'}}) {
    engine.options.HangulCodeOutput = static_cast<std::uint8_t>(c.output);
    engine.Analyse("학교에");
    const WordRecord& word = engine.sentence.words[0];
    EXPECT_EQ(word.WordStatus, c.status) << c.output;
    ASSERT_EQ(word.candidateCount, 1);
    ASSERT_EQ(word.selectedCount, 1);
    EXPECT_EQ(FromEucKr(word.candidates[0].stem), "학"); // EUC-KR either way
    EXPECT_EQ(FromEucKr(word.candidates[0].josa), "교에");
    EXPECT_EQ(word.candidates[0].cost, 10);
  }
  engine.options.HangulCodeOutput = 1;
  // After a comma both listed readings of 는 remain; after a quote only the particle one does. The
  // quote rule thus also applies to words taken from the list.
  engine.Analyse(",는");
  EXPECT_EQ(engine.sentence.words[1].selectedCount, 2);
  engine.Analyse("\"는");
  const WordRecord& quoted = engine.sentence.words[1];
  ASSERT_EQ(quoted.selectedCount, 1);
  EXPECT_EQ(quoted.candidates[quoted.order[0]].tag, 'j');

  // The list is still loaded here, so getting 학교 again shows that the switch alone decides whether
  // it is used.
  engine.options.ApplyHighFreqDic = 0;
  engine.Analyse("학교에");
  EXPECT_EQ(FromEucKr(engine.sentence.words[0].candidates[engine.sentence.words[0].order[0]].stem),
            "학교");
  ResetHighFreqDic();
  EXPECT_EQ(HighFreqWordCount(), 0);
}

TEST(SentenceAnalysis, LongAnalysedWords) {
  // HasLongAnalysedWord takes only a text, so it has to work with the options registered as
  // active. This object must stay alive for the whole test, although nothing else uses it.
  Engine engine;
  struct Case {
    const char* text;
    bool found;
  };
  // Six bytes are enough in either place, as 학교에 shows, but the four of 집에 count only when it is
  // the first word. The pattern matters too: 학교 is as long as 집에 and is not accepted, since it has
  // neither particle nor ending.
  const std::vector<Case> cases = {
      {"학교에", true},                        // pattern 2, 6 bytes
      {"집에", true},                          // pattern 2, 4 bytes, first word
      {"A 집에", false},                       // ... not the first word
      {"A 학교에", true},    {"학교다", true}, // pattern 3
      {"먹다", true},                          // pattern 11, 4 bytes
      {"학교", false},                         // pattern 1
      {"학교공부를", false},                   // guessed, not analysed
      {"ABC", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasLongAnalysedWord(K(c.text).c_str()), c.found) << c.text;
  }
}

} // namespace
} // namespace qd::hwr::engine
