// The writing of analyses from selected candidates, one table row per
// candidate pattern, and the multiplication of analyses per part of speech.
//
// An analysis is built in a small builder that knows its room: the
// morphemes behind the stem are counted first, so that a split stem gives
// up runs (joined into its last one) rather than any of them.
#include "engine/analysis_output.h"

#include <cstring>
#include <initializer_list>

#include "engine/word_candidate.h"

namespace qd::hwr::engine {

namespace {

// 이 in EUC-KR, the noun-forming 이 of a name reading (subtag 'O'); the
// output writes it in EUC-KR whatever the output code.
constexpr const char* kNameSuffixI = "\xC0\xCC";
// Added to the row an uninflected word gets for the letter 'L', so a candidate of cost 5 yields an
// 'L' row of cost 25 beside its other rows at 5.
constexpr int kLCostPenalty = 20;

// Filled front to back; single pieces are not given back. Rows of split stems point straight into
// it, so their text lasts only until the pool is reset and refilled.
char g_splitPool[kSplitPoolBytes];
std::size_t g_splitUsed = 0;

// The row of a table, "" outside it.
const char* Row(const char* const* table, int rows, int index) {
  // The empty string stands for "no such morpheme": Add drops it for optional pieces, so codes
  // outside a table need no check at the call sites.
  return index >= 0 && index < rows && table[index] != nullptr ? table[index] : "";
}

struct Tables {
  const char* const* suffix;
  const char* const* copula;
  const char* const* prefinal;
  const char* const* connective;
};

// Null options select the engine-text tables, like any HangulCodeOutput other than 1.
Tables TablesFor(const EngineOptions* options) {
  if (options != nullptr && options->HangulCodeOutput == 1) {
    return {NounSuffixTableEucKr, CopulaTableEucKr, PrefinalTableEucKr, ConnectiveTableEucKr};
  }
  return {NounSuffixTable, CopulaTable, PrefinalTable, ConnectiveTable};
}

// One morpheme to write behind the stem.
struct Piece {
  const char* text;
  char tag;
};

// The stem, split or whole, then the pieces behind it.
class AnalysisBuilder {
 public:
  AnalysisBuilder(const WordCandidate& c, bool split, bool predicate, char stemTag)
      : c_(c), split_(split), predicate_(predicate), stemTag_(stemTag) {}

  // With `always` set, a piece keeps its slot even when its text is null or empty, so the tag
  // sequence of a pattern stays complete. An empty ending still yields an 'e' morpheme, while an
  // empty pre-final ending leaves no 'f'.
  void Add(const char* text, char tag, bool always = false) {
    if (count_ < kMaxMorphemes && (always || (text != nullptr && text[0] != '\0'))) {
      pieces_[count_++] = {text != nullptr ? text : "", tag};
    }
  }

  // Writes the analysis: the stem's runs take what room the pieces leave.
  void Write(MorphAnalysis* a, double cost) const {
    *a = MorphAnalysis{};
    a->cost = cost;
    a->category = c_.category;
    a->pattern = static_cast<char>(c_.pattern);
    // This is a pointer into the candidate, as is the stem, so the sentence record must outlive
    // the output and stay unchanged while it is read.
    a->codes = &c_.eomiForm;
    int n = 0;
    // The pieces must all be added before Write, since their count fixes the stem's share: five
    // pieces leave 10 of the 15 slots, so the stem is cut into at most 10 runs.
    const int room = kMaxMorphemes - count_;
    int runs = 0;
    const char* starts[kMaxStemRuns];
    if (split_ && room >= 1) {
      runs = SplitMixedStem(c_.stem, starts, room < kMaxStemRuns ? room : kMaxStemRuns);
    }
    if (runs > 0) {
      for (int r = 0; r < runs; ++r) {
        a->morphemes[n] = starts[r];
        // The first byte decides the tag of the whole run, including a last run into which the
        // rest of a mixed stem was joined. The stemTag is not used for a split stem.
        a->tags[n] = static_cast<unsigned char>(starts[r][0]) >= 0x80 ? 'N' : 'A';
        ++n;
      }
      // The endings attach to the last run, so it is marked 't': a one-byte run followed by a
      // double-byte one gives 'A', 't' and then the pieces.
      if (predicate_) {
        a->tags[n - 1] = 't';
      }
    } else {
      // Reached when no split was asked for, and also when SplitMixedStem returned 0 because the
      // pool was full or the stem empty.
      a->morphemes[n] = c_.stem;
      a->tags[n] = stemTag_;
      ++n;
    }
    for (int p = 0; p < count_ && n < kMaxMorphemes; ++p) {
      a->morphemes[n] = pieces_[p].text;
      a->tags[n] = pieces_[p].tag;
      ++n;
    }
    a->morphemeCount = static_cast<std::uint8_t>(n);
    // n is at most 15 here and tags has 23 places, so the terminator fits.
    a->tags[n] = '\0';
  }

 private:
  const WordCandidate& c_;
  bool split_;
  bool predicate_;
  char stemTag_;
  Piece pieces_[kMaxMorphemes] = {};
  int count_ = 0;
};

bool StemIsSplit(const WordCandidate& c, const EngineOptions* options) {
  if (options == nullptr || options->DivideHangulAscii == 0) {
    return false;
  }
  // The range test relies on the noun pattern constants being consecutive; a new pattern numbered
  // between them would be treated as a noun here.
  if (c.pattern >= kPatternNoun && c.pattern <= kPatternNounJosaCopula) {
    return c.subtag == '$' || c.subtag == '*';
  }
  switch (c.pattern) {
  case kPatternPredicate:
  case kPatternPredicateJosa:
  case kPatternAuxiliary:
  case kPatternAuxiliaryJosa: return c.subtag == '*';
  default: return false;
  }
}

// Inserts a copy of row r with another first tag right after it, moving
// the rows behind down; refused when the word has no room.
bool InsertCopy(WordOutput* word, int r, char firstTag) {
  if (word->analysisCount >= kMaxAnalyses) {
    return false;
  }
  // Rows move from the end backwards so that none is overwritten before it is copied. With three
  // rows and r = 0, row 2 goes to 3 and row 1 to 2, which frees row 1 for the copy.
  for (int k = word->analysisCount; k > r + 1; --k) {
    word->analyses[k] = word->analyses[k - 1];
  }
  word->analyses[r + 1] = word->analyses[r];
  word->analyses[r + 1].tags[0] = firstTag;
  ++word->analysisCount;
  return true;
}

} // namespace

// Analyses written earlier keep their pointers into the pool, so they must be finished with before
// the next split overwrites the bytes.
void ResetSplitPool() { g_splitUsed = 0; }

// The boundaries are found before anything is copied, so a stem that does not fit leaves the pool
// untouched. Two ASCII letters, one double-byte character and one digit give starts 0, 2 and 4 and
// take 5 + 3 = 8 pool bytes.
int SplitMixedStem(const char* stem, const char** runs, int maxRuns) {
  if (stem == nullptr || runs == nullptr || maxRuns < 1) {
    return 0;
  }
  // The run boundaries first, then one copy into the pool.
  std::size_t bounds[kMaxStemRuns + 1];
  int count = 0;
  const std::size_t length = std::strlen(stem);
  std::size_t i = 0;
  // The bounds array has kMaxStemRuns + 1 entries, so a larger request must be cut down before the
  // scan.
  if (maxRuns > kMaxStemRuns) {
    maxRuns = kMaxStemRuns;
  }
  while (i < length) {
    const bool wide = static_cast<unsigned char>(stem[i]) >= 0x80;
    // Stopping before another start is recorded is what joins the rest: with maxRuns 2 the
    // example's second run reaches to the end of the stem and holds the character and the digit.
    if (count == maxRuns) {
      break;
    }
    bounds[count++] = i;
    while (i < length && (static_cast<unsigned char>(stem[i]) >= 0x80) == wide) {
      // Double-byte characters are stepped over whole, so a second byte below 0x80 does not end
      // the run. A lone high byte at the end advances by one, which keeps i within the length.
      i += wide && i + 1 < length ? 2 : 1;
    }
  }
  bounds[count] = length;
  if (count == 0) {
    return 0;
  }
  // Each run needs its own terminator, hence one extra byte per run.
  const std::size_t need = length + static_cast<std::size_t>(count);
  if (need > kSplitPoolBytes - g_splitUsed) {
    return 0;
  }
  for (int r = 0; r < count; ++r) {
    const std::size_t begin = bounds[r];
    const std::size_t end = r + 1 < count ? bounds[r + 1] : length;
    char* out = g_splitPool + g_splitUsed;
    std::memcpy(out, stem + begin, end - begin);
    out[end - begin] = '\0';
    runs[r] = out;
    g_splitUsed += end - begin + 1;
  }
  return count;
}

// The pattern chooses which pieces follow the stem, and the order of the Add calls is the order of
// the morphemes in the output. Rows go to `next` onwards, and the return value tells the caller
// how far to advance.
int ConvertCandidate(const WordCandidate* candidate, WordOutput* output, int next,
                     const EngineOptions* options) {
  if (candidate == nullptr || output == nullptr || next < 0 || next >= kMaxAnalyses) {
    return 0;
  }
  const WordCandidate& c = *candidate;
  const Tables t = TablesFor(options);
  const char* suffix = Row(t.suffix, kNounSuffixRows, c.suffixCode);
  const char* copula = Row(t.copula, kCopulaRows, c.copulaCode);
  const char* prefinal = Row(t.prefinal, kPrefinalRows, c.prefinal);
  const char* connective = Row(t.connective, kConnectiveRows, c.connective);
  const char copulaTag = c.copulaCode == 1 ? 'c' : 't';
  // The plain noun pattern passes 'N' itself, so subtag 'B' changes the stem's tag only where a
  // particle or copula follows.
  const char nounTag = c.subtag == 'B' ? 'B' : 'N';
  const bool split = StemIsSplit(c, options);
  const double cost = c.cost;
  MorphAnalysis* a = &output->analyses[next];
  switch (c.pattern) {
  case kPatternNoun: {
    AnalysisBuilder b(c, split, false, 'N');
    b.Add(suffix, 's');
    b.Write(a, cost);
    return 1;
  }
  case kPatternNounJosa: {
    AnalysisBuilder b(c, split, false, nounTag);
    b.Add(suffix, 's');
    // The name suffix stands between the noun suffix and the particle, so a name reading without a
    // noun suffix comes out as 'N', 's', 'j'.
    if (c.subtag == 'O') {
      b.Add(kNameSuffixI, 's');
    }
    b.Add(c.josa, 'j', true);
    b.Write(a, cost);
    return 1;
  }
  case kPatternNounCopula:
  case kPatternNounCopulaJosa: {
    AnalysisBuilder b(c, split, false, nounTag);
    b.Add(suffix, 's');
    b.Add(copula, copulaTag, true);
    b.Add(prefinal, 'f');
    b.Add(c.eomi, 'e', true);
    if (c.pattern == kPatternNounCopulaJosa) {
      b.Add(c.josa, 'j', true);
    }
    b.Write(a, cost);
    return 1;
  }
  case kPatternNounJosaCopula: {
    AnalysisBuilder b(c, split, false, nounTag);
    b.Add(suffix, 's');
    // Here the particle precedes the copula, whereas in the copula-with-particle pattern it closes
    // the word.
    b.Add(c.josa, 'j', true);
    b.Add(copula, copulaTag, true);
    b.Add(prefinal, 'f');
    b.Add(c.eomi, 'e', true);
    b.Write(a, cost);
    return 1;
  }
  case kPatternPredicate:
  case kPatternPredicateJosa: {
    AnalysisBuilder b(c, split, true, 'V');
    b.Add(prefinal, 'f');
    b.Add(c.eomi, 'e', true);
    if (c.pattern == kPatternPredicateJosa) {
      b.Add(c.josa, 'j', true);
    }
    b.Write(a, cost);
    return 1;
  }
  // With a pre-final ending present, the tags of an unsplit stem read V, e, W, f, e: stem,
  // connective, auxiliary, pre-final ending, ending.
  case kPatternAuxiliary: {
    AnalysisBuilder b(c, split, true, 'V');
    b.Add(connective, 'e', true);
    b.Add(c.auxiliary, 'W', true);
    b.Add(prefinal, 'f');
    b.Add(c.eomi, 'e', true);
    b.Write(a, cost);
    return 1;
  }
  case kPatternAuxiliaryJosa: {
    AnalysisBuilder b(c, split, true, 'V');
    b.Add(connective, 'e', true);
    b.Add(c.auxiliary, 'W', true);
    b.Add(c.eomi, 'e', true);
    b.Add(c.josa, 'j', true);
    b.Write(a, cost);
    return 1;
  }
  case kPatternDerivedPredicate: {
    // The stem is the noun part and the auxiliary field supplies the verb, tagged 'V'. The
    // particle is optional here, so an empty one leaves no 'j'.
    AnalysisBuilder b(c, false, false, 'N');
    b.Add(c.auxiliary, 'V', true);
    b.Add(prefinal, 'f');
    b.Add(c.eomi, 'e', true);
    b.Add(c.josa, 'j');
    b.Write(a, cost);
    return 1;
  }
  case kPatternUninflected: {
    if (c.subtag == 'B' || c.subtag == 'D' || c.subtag == 'L') {
      AnalysisBuilder b(c, false, false, c.subtag);
      b.Write(a, cost);
      return 1;
    }
    const char* letters = CategoryString(c.category);
    const int total = static_cast<int>(std::strlen(letters));
    int written = 0;
    // One row is written per category letter while the word has room: starting at row 5 with three
    // letters, only rows 5 and 6 are filled.
    for (int k = 0; k < total && next + written < kMaxAnalyses; ++k) {
      const char letter = letters[k];
      const char tag = letter == 'B' || letter == 'D' || letter == 'L' ? letter : 'N';
      AnalysisBuilder b(c, false, false, tag);
      // The suffix goes only to the row of the last letter; the rows before it hold the bare stem.
      if (k == total - 1) {
        b.Add(suffix, 's');
      }
      b.Write(&output->analyses[next + written], letter == 'L' ? cost + kLCostPenalty : cost);
      ++written;
    }
    return written;
  }
  case kPatternWholeWord:
    // The candidate's own tag is used for the whole word; with other tags the candidate adds no
    // row.
    if (c.tag == 'Q' || c.tag == 'e' || c.tag == 'j' || c.tag == 'q') {
      AnalysisBuilder b(c, false, false, c.tag);
      b.Write(a, cost);
      return 1;
    }
    return 0;
  default: return 0;
  }
}

void ConvertWordOutput(const WordRecord* word, WordOutput* output, const EngineOptions* options) {
  output->word = word;
  output->WordStatus = word->WordStatus;
  int next = 0;
  const int selected =
      word->selectedCount < MaxWordCandidates ? word->selectedCount : MaxWordCandidates;
  for (int k = 0; k < selected && next < kMaxAnalyses; ++k) {
    const int index = word->order[k];
    if (index >= word->candidateCount || index >= MaxWordCandidates) {
      // A skipped entry does not advance `next`, so the rows stay contiguous and analysisCount is
      // simply the final value of `next`.
      continue;
    }
    next += ConvertCandidate(&word->candidates[index], output, next, options);
  }
  output->analysisCount = next;
}

void ConvertToOutput(const SentenceRecord* sentence, AnalysisOutput* output,
                     const EngineOptions* options) {
  *output = AnalysisOutput{};
  output->sentence = sentence;
  output->SentenceEndType = sentence->SentenceEndType;
  // The count is copied unclamped, so code that walks the output's words has to limit it to
  // MaxSentenceWords, as ExpandCombinedTags does.
  output->wordCount = sentence->wordCount;
  const int words = sentence->wordCount < 0                  ? 0
                    : sentence->wordCount > MaxSentenceWords ? MaxSentenceWords
                                                             : sentence->wordCount;
  for (int w = 0; w < words; ++w) {
    ConvertWordOutput(&sentence->words[w], &output->words[w], options);
  }
  // Expansion inserts rows among finished ones, so it has to wait until the words are converted.
  if (options != nullptr && options->ExpandNPXMandVJX != 0) {
    ExpandCombinedTags(output);
  }
}

void ExpandCombinedTags(AnalysisOutput* output) {
  const int words = output->wordCount < 0                  ? 0
                    : output->wordCount > MaxSentenceWords ? MaxSentenceWords
                                                           : output->wordCount;
  for (int w = 0; w < words; ++w) {
    WordOutput* word = &output->words[w];
    for (int r = 0; r < word->analysisCount; ++r) {
      MorphAnalysis& row = word->analyses[r];
      // Rows without a category, or with the presumed one, keep their single tag.
      if (row.category == 0 || row.category == kPresumedCategory || row.morphemeCount == 0) {
        continue;
      }
      const char* s = CategoryString(row.category);
      if (s[0] == '\0') {
        continue;
      }
      int inserted = 0;
      if (row.tags[0] == 'N') {
        row.tags[0] = s[0] == 'M' || s[0] == 'P' || s[0] == 'U' ? s[0] : 'N';
        // Each copy lands directly behind row r, so later insertions come out first: a category
        // string "NPM" gives the rows N, M, P. The first letter is left out of the search because
        // row r already carries it.
        for (char letter : {'P', 'U', 'M'}) {
          if (std::strchr(s + 1, letter) != nullptr && InsertCopy(word, r, letter)) {
            ++inserted;
          }
        }
      } else if (row.tags[0] == 'V') {
        row.tags[0] = s[0] == 'J' ? 'J' : (s[0] == 'K' || s[0] == 'W') ? 'W' : 'V';
        bool done[3] = {row.tags[0] == 'J', row.tags[0] == 'W', row.tags[0] == 'V'};
        for (const char* p = s + 1; *p != '\0'; ++p) {
          // Lowercase letters in the category string add no part of speech.
          if (*p >= 'a' && *p <= 'z') {
            continue;
          }
          const int kind = *p == 'J' ? 0 : (*p == 'K' || *p == 'W') ? 1 : 2;
          if (done[kind]) {
            continue;
          }
          done[kind] = true;
          if (InsertCopy(word, r, "JWV"[kind])) {
            ++inserted;
          }
        }
      }
      // The copies keep the category of row r, so without this skip the loop would expand them
      // again.
      r += inserted;
    }
  }
}

} // namespace qd::hwr::engine
