// The output of a sentence analysis: for each word, its selected readings
// written as analyses, each a sequence of morpheme strings with one tag
// letter per morpheme and a cost. The analyzer front reads these records;
// the strings point into the word's candidates, into the code tables (the
// copy HangulCodeOutput names) or into the split pool, which holds the
// pieces of stems cut into runs of double-byte and one-byte characters.
//
// The records have fixed room: 7 analyses per word and 15 morphemes per
// analysis. Nothing is written past them: analyses after the seventh are
// dropped, and the runs of a split stem are joined (the last ones into one)
// so that the suffix, copula, pre-final ending, ending and particle behind
// it always fit.
#ifndef QD_HWR_ENGINE_ANALYSIS_OUTPUT_H
#define QD_HWR_ENGINE_ANALYSIS_OUTPUT_H

#include <cstddef>
#include <cstdint>

#include "engine/engine_options.h"
#include "engine/sentence_record.h"

namespace qd::hwr::engine {

constexpr int kMaxAnalyses = 7;
constexpr int kMaxMorphemes = 15;
constexpr int kMaxStemRuns = 11; // 10 runs, the rest of the stem in an eleventh
constexpr std::size_t kSplitPoolBytes = 1008;

struct MorphAnalysis {
  std::uint8_t morphemeCount;
  char tags[23]; // one letter per morpheme, NUL after the last
  const char* morphemes[kMaxMorphemes];
  std::int32_t category;
  char pattern;
  const std::uint8_t* codes; // the candidate's eomiForm .. selectHint
  double cost;
};

struct WordOutput {
  const WordRecord* word;
  std::int32_t WordStatus;
  std::int32_t analysisCount;
  MorphAnalysis analyses[kMaxAnalyses];
};

struct AnalysisOutput {
  const SentenceRecord* sentence;
  std::int32_t SentenceEndType;
  std::int32_t wordCount;
  WordOutput words[MaxSentenceWords];
};

// Fills `output` (zeroed here) from the sentence's selections; with
// ExpandNPXMandVJX set, ExpandCombinedTags follows.
void ConvertToOutput(const SentenceRecord* sentence, AnalysisOutput* output,
                     const EngineOptions* options);
// One word's analyses, in selection order.
void ConvertWordOutput(const WordRecord* word, WordOutput* output, const EngineOptions* options);
// Writes the analyses of one candidate from `output->analyses[next]` on and
// returns how many it wrote (0 when the pattern has none or there is no
// room).
int ConvertCandidate(const WordCandidate* candidate, WordOutput* output, int next,
                     const EngineOptions* options);
// One copy of an analysis per part of speech its category allows, within
// the 7 analyses of a word.
void ExpandCombinedTags(AnalysisOutput* output);

// Empties the split pool; the driver calls it before each sentence.
void ResetSplitPool();
// Cuts `stem` into runs of double-byte and of one-byte characters, at most
// `maxRuns` (the rest of the stem joins the last), copies them into the
// split pool and writes their starts to `runs`. Returns the number of runs,
// 0 when the pool has no room for them (the stem then stays whole).
int SplitMixedStem(const char* stem, const char** runs, int maxRuns);

} // namespace qd::hwr::engine

#endif
