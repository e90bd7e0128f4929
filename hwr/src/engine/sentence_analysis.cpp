// The sentence driver runs the steps in a fixed order, because each one
// relies on what the one before left: the splitter settles the words
// without Hangul; each Hangul word is analysed in engine text, ranked,
// and, when the sentence is that one word and no dictionary confirmed it,
// tried once more in a respelled form; the renderings of particles and
// endings work on engine text, so they come before the conversion back to
// EUC-KR, and the context rules and the compound preference compare EUC-KR
// texts, so they come after it.
#include "engine/sentence_analysis.h"

#include <cstring>
#include <string>

#include "engine/ambiguity_rules.h"
#include "engine/candidate_selection.h"
#include "engine/code_conversion.h"
#include "engine/high_freq_words.h"
#include "engine/josa_eomi_variants.h"
#include "engine/known_compounds.h"
#include "engine/numeral_conversion.h"
#include "engine/sentence_finishing.h"
#include "engine/word_analysis.h"
#include "engine/word_splitting.h"

namespace qd::hwr::engine {

namespace {

constexpr char kInEucKr[] = "\xC0\xCE"; // 인
constexpr char kIlEucKr[] = "\xC0\xCF"; // 일

// Respellings of a word's last syllables (engine text).
struct Respelling {
  const char* from;
  const char* to;
};
constexpr Respelling kRespellings[] = {
    {"\xAF\xA1\xB6\x61", "\xAF\xA1\xB5\xA1"},                 // 시요 -> 시오
    {"\x94\x61\x8A\x81", "\x94\x61\x89\xA1"},                 // 다구 -> 다고
    {"\x9C\x61\x8A\x81", "\x9C\x61\x89\xA1"},                 // 라구 -> 라고
    {"\x8A\x81\xB6\x61", "\x89\xA1\xB6\x61"},                 // 구요 -> 고요
    {"\xB7\x73\x93\xA1\x94\x61", "\xAF\x73\x93\xA1\x94\x61"}, // 읍니다 -> 습니다
};

// Where the text's last `count` characters begin, or -1 when it has fewer
// or one of them is a one-byte character.
int LastSyllablesStart(const char* text, std::size_t length, int count) {
  int starts[3] = {-1, -1, -1};
  int seen = 0;
  for (std::size_t i = 0; i < length;) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t unit = byte >= 0x80 && i + 1 < length ? 2 : 1;
    starts[seen % 3] = unit == 2 ? static_cast<int>(i) : -1 - static_cast<int>(i);
    ++seen;
    i += unit;
  }
  if (seen < count) {
    return -1;
  }
  int first = -1;
  for (int k = 0; k < count; ++k) {
    const int start = starts[(seen - 1 - k) % 3];
    if (start < 0) {
      return -1;
    }
    first = start;
  }
  return first;
}

bool IsSelectedCandidateLong(const WordRecord& word, bool firstWord) {
  if (word.WordStatus != kWordAnalysed || word.selectedCount == 0) {
    return false;
  }
  const WordCandidate& c = word.candidates[word.order[0] % MaxWordCandidates];
  const std::size_t length = std::strlen(word.text);
  switch (c.pattern) {
  case kPatternNounJosa: return length >= (firstWord ? 4u : 6u);
  case kPatternNounCopula: return length >= 6;
  case kPatternPredicate: return length >= 4;
  default: return false;
  }
}

} // namespace

bool IsAfterClosingQuote(const WordCandidate& candidate) {
  if (candidate.tag != 'q') {
    return false;
  }
  const char first = candidate.stem[0];
  return first == '"' || first == '\'' || first == ')' || first == '>' || first == ']';
}

bool CloseQuoteParticle(WordRecord* word) {
  const bool inOrIl =
      std::strcmp(word->text, kInEucKr) == 0 || std::strcmp(word->text, kIlEucKr) == 0;
  const int count =
      word->candidateCount < MaxWordCandidates ? word->candidateCount : MaxWordCandidates;
  for (int i = 0; i < count; ++i) {
    WordCandidate& c = word->candidates[i];
    if (c.tag == 'N' && inOrIl) {
      c.category = 0;
    }
    if (c.tag == 'j' || c.tag == 'e') {
      // The reading chosen first, the others behind it unselected.
      word->order[0] = static_cast<std::uint8_t>(i);
      int next = 1;
      for (int k = 0; k < count; ++k) {
        if (k != i) {
          word->order[next++] = static_cast<std::uint8_t>(k);
        }
      }
      word->selectedCount = 1;
      return true;
    }
  }
  return false;
}

bool RespellForReanalysis(char* text) {
  const std::size_t length = std::strlen(text);
  if (length < 6) {
    return false;
  }
  for (const Respelling& r : kRespellings) {
    const std::size_t bytes = std::strlen(r.from);
    const int start = LastSyllablesStart(text, length, static_cast<int>(bytes / 2));
    if (start >= 0 && static_cast<std::size_t>(start) + bytes == length &&
        std::memcmp(text + start, r.from, bytes) == 0) {
      std::memcpy(text + start, r.to, bytes);
      return true;
    }
  }
  return false;
}

void MergeReanalysis(WordRecord* word, const WordRecord& reanalysis) {
  const int count =
      reanalysis.selectedCount < MaxWordCandidates ? reanalysis.selectedCount : MaxWordCandidates;
  WordCandidate merged[MaxWordCandidates] = {};
  for (int k = 0; k < count; ++k) {
    merged[k] = reanalysis.candidates[reanalysis.order[k] % MaxWordCandidates];
  }
  std::memcpy(word->candidates, merged, sizeof merged);
  for (int k = 0; k < MaxWordCandidates; ++k) {
    word->order[k] = static_cast<std::uint8_t>(k);
  }
  word->candidateCount = count;
  word->selectedCount = static_cast<std::uint8_t>(count);
}

int AnalyzeSentence(char* text, SentenceRecord* sentence, AnalysisOutput* output,
                    EngineOptions* options) {
  if (options->NumeralConversion != 0) {
    JoinNumeralWords(text);
  }
  options->statusCode = 0;
  SplitSentence(text, sentence, options);
  if (output != nullptr) {
    ResetSplitPool();
  }
  const int words = sentence->wordCount < 0                  ? 0
                    : sentence->wordCount > MaxSentenceWords ? MaxSentenceWords
                                                             : sentence->wordCount;
  for (int w = 0; w < words; ++w) {
    WordRecord* word = &sentence->words[w];
    const bool afterQuote = w > 0 && IsAfterClosingQuote(sentence->words[w - 1].candidates[0]);
    // One byte more than the text: a lead byte at the very end converts to
    // "??" in the single-word entry, and the copy is always terminated.
    char copy[kWordTextBytes + 2] = {};
    std::strncpy(copy, word->text, kWordTextBytes);
    if (options->ApplyHighFreqDic != 0 && ApplyHighFreqWord(copy, word)) {
      if (afterQuote) {
        CloseQuoteParticle(word);
      }
      continue;
    }
    if (options->HangulCodeInput == 1) {
      EucKrToCombinationInPlace(copy);
    }
    if (word->WordStatus == kWordAnalysed) {
      continue;
    }
    AnalyzeWord(copy, word, options);
    if (!(afterQuote && CloseQuoteParticle(word))) {
      SelectCandidates(word, options);
    }
    if (options->analysisMode != 2 && words == 1 && word->WordStatus != kWordAnalysed &&
        RespellForReanalysis(copy)) {
      WordRecord* scratch = &sentence->words[1];
      std::memcpy(scratch->text, copy, sizeof scratch->text);
      scratch->text[kWordTextBytes] = 0;
      if (options->HangulCodeInput == 1) {
        CombinationToEucKrInPlace(scratch->text);
      }
      AnalyzeWord(copy, scratch, options);
      SelectCandidates(scratch, options);
      if (scratch->WordStatus == kWordAnalysed) {
        MergeReanalysis(word, *scratch);
      }
    }
  }
  switch (options->JosaEomiVariant) {
  case 0: RestoreContractedParticles(sentence); break;
  case 1: NormaliseJosaEomiForms(sentence); break;
  case 2: SurfaceJosaEomiForms(sentence); break;
  default: break;
  }
  if (options->HangulCodeOutput == 1) {
    ConvertCandidateTexts(sentence);
  }
  if (options->MorphAmbigResolution != 0) {
    ResolveMorphAmbiguity(sentence);
  }
  // The compound profile reads EUC-KR: engine text could spell other words.
  if (options->HangulCodeOutput == 1) {
    PreferKnownCompounds(sentence);
  }
  if (output != nullptr) {
    ConvertToOutput(sentence, output, options);
  }
  return words;
}

bool HasLongAnalysedWord(const char* text) {
  EngineOptions* options = ActiveEngineOptions();
  if (options == nullptr || text == nullptr) {
    return false;
  }
  static SentenceRecord sentence;
  sentence = SentenceRecord{};
  std::string copy(text);
  AnalyzeSentence(copy.data(), &sentence, nullptr, options);
  const int words = sentence.wordCount < MaxSentenceWords ? sentence.wordCount : MaxSentenceWords;
  for (int w = 0; w < words; ++w) {
    if (IsSelectedCandidateLong(sentence.words[w], w == 0)) {
      return true;
    }
  }
  return false;
}

} // namespace qd::hwr::engine
