// Each line becomes one candidate, built up pair by pair from the starting
// pattern of its category; the keys go into one pool, and lookups are a
// binary search over the entries, which the loader keeps in ascending key
// order by refusing a key out of order.
#include "engine/pre_analysed_words.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/candidate_appends.h"
#include "engine/candidate_codes.h"
#include "engine/code_conversion.h"
#include "engine/word_syllables.h"

namespace qd::hwr::engine {

using namespace syllable;

namespace {

constexpr std::size_t kLineBytes = 511;
// An even limit, so a long run of two-byte syllables is cut between syllables: 38 bytes are 19 of
// them. ParseEntry copies up to this many stem bytes plus the terminating zero, so the stem field
// needs at least 39 bytes.
constexpr std::size_t kTokenBytes = 38;
// Category indexes 1 to 12 are nouns, 13 to 93 predicates and 94 upwards uninflected words.
// ParseEntry derives the tag from these bounds, so reordering CategoryTable means changing them
// too.
constexpr int kLastNounCategory = 12;
constexpr int kFirstUninflectedCategory = 94;
constexpr int kLastCopulaRow = 13;

struct Entry {
  // An offset stays valid if the pool's storage moves, where a pointer into it would not.
  std::size_t key; // offset in the pool
  WordCandidate candidate;
};

struct Table {
  std::vector<char> pool;
  std::vector<Entry> entries;
};

Table& Words() {
  // Never destroyed: a coordinator released during the program's exit
  // may still free what it holds after static objects are gone.
  static Table* const table = new Table;
  return *table;
}

// strchr also finds the terminating zero of its set, so a zero byte has to be ruled out first.
bool IsSeparator(char c) { return c != 0 && std::strchr("\t\n\r (+,<>", c) != nullptr; }

// The line's tokens, each at most kTokenBytes long (a longer run goes on as
// the next token).
std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsSeparator(line[i])) {
      ++i;
      continue;
    }
    std::string token;
    while (i < line.size() && !IsSeparator(line[i]) && token.size() < kTokenBytes) {
      token += line[i++];
    }
    tokens.push_back(token);
  }
  return tokens;
}

// Converts its own copy in place, so the caller's token stays EUC-KR. Returning through c_str ends
// the result at the first zero byte.
std::string ToEngine(std::string text) {
  EucKrToCombinationInPlace(text.data());
  return text.c_str();
}

int CategoryOf(const std::string& name) {
  for (int index = 1; index < kCategoryCount; ++index) {
    if (name == CategoryTable[index]) {
      return index;
    }
  }
  return 0;
}

// The prefinal bits of a run of pre-final endings, or -1 for a syllable
// that is none.
int PrefinalBits(const std::string& morpheme) {
  if (morpheme.size() % 2 != 0) {
    return -1;
  }
  int bits = 0;
  for (std::size_t i = 0; i < morpheme.size(); i += 2) {
    const CombinationCode code = At(morpheme.data() + i);
    if (code == kGet) {
      bits |= 1;
    } else if (code == kSi) {
      bits |= 8;
    } else if (code == kAt || code == kEot) {
      // The first kAt or kEot sets 4 and a second one adds 2. The run kSi, kEot, kEot, kGet goes
      // 8, 12, 14, 15.
      bits |= (bits & 4) != 0 ? 2 : 4;
    } else {
      return -1;
    }
  }
  return bits;
}

// Strictly less, because the copies in ApplyPair also write the terminating zero.
bool Fits(const std::string& morpheme, std::size_t capacity) { return morpheme.size() < capacity; }

// Applies one morpheme and its tag; returns 0 or the status of a faulty
// pair.
int ApplyPair(WordCandidate* candidate, const std::string& morpheme, const std::string& tag) {
  if (tag.size() != 1) {
    return kStatusBadTag;
  }
  // Tags e, j, c and W move the pattern on from where the earlier pairs left it, so the order of
  // pairs matters. For a noun, e then j passes through kPatternNounCopula to
  // kPatternNounCopulaJosa, while j then e stores both texts but stays at kPatternNounJosa.
  std::uint8_t& pattern = candidate->pattern;
  switch (tag[0]) {
  case 'e':
    if (!Fits(morpheme, kEomiCapacity)) {
      return kStatusBadTag;
    }
    std::memcpy(candidate->eomi, morpheme.c_str(), morpheme.size() + 1);
    if (pattern == kPatternNoun) {
      pattern = kPatternNounCopula;
    }
    return 0;
  case 'j':
    if (!Fits(morpheme, kJosaCapacity)) {
      return kStatusBadTag;
    }
    std::memcpy(candidate->josa, morpheme.c_str(), morpheme.size() + 1);
    switch (pattern) {
    case kPatternNoun: pattern = kPatternNounJosa; break;
    case kPatternNounCopula: pattern = kPatternNounCopulaJosa; break;
    case kPatternPredicate: pattern = kPatternPredicateJosa; break;
    case kPatternAuxiliary: pattern = kPatternAuxiliaryJosa; break;
    case kPatternUninflected: pattern = 22; break;
    default: break;
    }
    return 0;
  case 'c':
    candidate->copulaCode = 1;
    if (pattern == kPatternNounJosa) {
      pattern = kPatternNounJosaCopula;
    } else if (pattern == kPatternPredicate) {
      pattern = 13;
    }
    return 0;
  case 'f': {
    const int bits = PrefinalBits(morpheme);
    if (bits < 0) {
      return kStatusNoPrefinal;
    }
    candidate->prefinal = static_cast<std::uint8_t>(bits);
    return 0;
  }
  case 's': {
    // Only the first syllable chooses the code, and the size test keeps At from reading a syllable
    // out of a shorter text.
    const int code = morpheme.size() >= 2 ? NounSuffixCode(At(morpheme.data())) : 0;
    if (code == 0) {
      return kStatusNoSuffix;
    }
    candidate->suffixCode = static_cast<std::uint8_t>(code);
    return 0;
  }
  case 't': {
    // Row 0 and rows beyond 13 are refused. An accepted row makes the reading a noun with copula
    // whatever the pattern was before.
    const int row = CopulaPosition(morpheme.c_str());
    if (row == 0 || row > kLastCopulaRow) {
      return kStatusNoCopulaForm;
    }
    candidate->copulaCode = static_cast<std::uint8_t>(row);
    pattern = kPatternNounCopula;
    return 0;
  }
  case 'W':
    if (!Fits(morpheme, kAuxiliaryCapacity)) {
      return kStatusBadTag;
    }
    std::memcpy(candidate->auxiliary, morpheme.c_str(), morpheme.size() + 1);
    pattern = pattern == kPatternNounCopula ? 5 : kPatternAuxiliary;
    return 0;
  default: return kStatusBadTag;
  }
}

// The candidate of a line's tokens; returns 0 or the status of the fault.
int ParseEntry(const std::vector<std::string>& tokens, WordCandidate* candidate) {
  const int category = tokens.size() >= 3 ? CategoryOf(tokens[2]) : 0;
  if (category == 0) {
    return kStatusUnknownCategory;
  }
  *candidate = WordCandidate{};
  candidate->category = static_cast<std::uint8_t>(category);
  const char tag = category <= kLastNounCategory          ? 'N'
                   : category < kFirstUninflectedCategory ? 'V'
                                                          : 'Z';
  candidate->tag = tag;
  candidate->subtag = tag;
  candidate->pattern = tag == 'N'   ? kPatternNoun
                       : tag == 'V' ? kPatternPredicate
                                    : kPatternUninflected;
  const std::string stem = ToEngine(tokens[1]);
  std::memcpy(candidate->stem, stem.c_str(), std::min(stem.size(), kTokenBytes) + 1);
  for (std::size_t i = 3; i < tokens.size(); i += 2) {
    if (i + 1 >= tokens.size()) {
      return kStatusBadTag; // a morpheme without its tag
    }
    const int status = ApplyPair(candidate, ToEngine(tokens[i]), tokens[i + 1]);
    if (status != 0) {
      return status;
    }
  }
  return 0;
}

void Report(EngineOptions* options, int code, const std::string& line) {
  options->statusCode = code;
  CopyField(options->statusText, sizeof options->statusText, line.c_str(), line.size());
}

// Reads one line of at most kLineBytes bytes without its line end; false at
// the end of the file. *overlong is set when the line was longer (its rest
// is read and dropped).
bool ReadLine(std::FILE* file, std::string* line, bool* overlong) {
  line->clear();
  *overlong = false;
  int c = 0;
  // Tells an empty line, which returns true, from the end of the file. A last line without a
  // newline still counts as read.
  bool any = false;
  while ((c = std::fgetc(file)) != EOF) {
    any = true;
    if (c == '\n') {
      break;
    }
    if (line->size() < kLineBytes) {
      line->push_back(static_cast<char>(c));
    } else {
      *overlong = true;
    }
  }
  if (!line->empty() && line->back() == '\r') {
    line->pop_back();
  }
  return any;
}

} // namespace

int LoadPreAnalysedWords(EngineOptions* options) {
  // Emptying first means a failed open leaves no words from an earlier load. DicDirPath is joined
  // to the file name as it stands, so it must bring its own trailing separator.
  ReleasePreAnalysedWords();
  const std::string path =
      std::string(options->DicDirPath != nullptr ? options->DicDirPath : "") + "jov-rma.dic";
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    options->statusCode = kStatusPreAnalysedMissing;
    return 1;
  }
  Table& table = Words();
  table.pool.reserve(kPreAnalysedKeyPool);
  std::string line;
  bool overlong = false;
  std::string previous;
  while (ReadLine(file, &line, &overlong)) {
    if (!line.empty() && line[0] == ';') {
      continue;
    }
    if (table.entries.size() >= static_cast<std::size_t>(kMaxPreAnalysedWords)) {
      options->statusCode = kStatusPreAnalysedFull;
      break;
    }
    if (overlong) {
      Report(options, kStatusBadTag, line);
      continue;
    }
    const std::vector<std::string> tokens = Tokens(line);
    if (tokens.empty()) {
      continue;
    }
    Entry entry{};
    const int status = ParseEntry(tokens, &entry.candidate);
    if (status != 0) {
      Report(options, status, line);
      continue;
    }
    const std::string key = ToEngine(tokens[0]);
    // previous is the last key stored, so skipped lines do not take part in the order. Keys are
    // compared after conversion, in the byte order FindPreAnalysedWord searches by, and an equal
    // key is refused too, which keeps keys unique.
    if (!table.entries.empty() &&
        std::strcmp(key.c_str(), previous.c_str()) <= 0) { // strcmp orders unsigned bytes
      Report(options, kStatusKeyOutOfOrder, line);
      break;
    }
    // The sum counts the key's terminating zero and must stay below 40000: with 39990 bytes used,
    // an 8-byte key gives 39999 and fits, while a 9-byte key gives 40000 and ends the load.
    if (table.pool.size() + key.size() + 1 >= static_cast<std::size_t>(kPreAnalysedKeyPool)) {
      options->statusCode = kStatusKeyPoolFull;
      break;
    }
    entry.key = table.pool.size();
    table.pool.insert(table.pool.end(), key.c_str(), key.c_str() + key.size() + 1);
    table.entries.push_back(entry);
    previous = key;
  }
  std::fclose(file);
  return 0;
}

// Pointers returned by FindPreAnalysedWord point into the entries and are dead after this, and so
// after a new load as well.
void ReleasePreAnalysedWords() {
  Table& table = Words();
  table.entries.clear();
  table.entries.shrink_to_fit();
  table.pool.clear();
  table.pool.shrink_to_fit();
}

int PreAnalysedWordCount() { return static_cast<int>(Words().entries.size()); }

const WordCandidate* FindPreAnalysedWord(const char* text) {
  const Table& table = Words();
  // lower_bound gives the first entry not below the text, which may be a greater key, so the
  // strings are compared once more for equality. The text must be in engine code like the keys and
  // must not be null.
  const auto found = std::lower_bound(table.entries.begin(), table.entries.end(), text,
                                      [&](const Entry& entry, const char* key) {
                                        return std::strcmp(&table.pool[entry.key], key) < 0;
                                      });
  if (found == table.entries.end() || std::strcmp(&table.pool[found->key], text) != 0) {
    return nullptr;
  }
  return &found->candidate;
}

int AddPreAnalysedCandidate(const char* text, WordRecord* word) {
  const WordCandidate* stored = FindPreAnalysedWord(text);
  if (stored == nullptr) {
    return 0;
  }
  // With all slots taken the last one is overwritten and the count stays at MaxWordCandidates; a
  // negative count is treated as 0.
  const int slot = std::clamp(word->candidateCount, 0, MaxWordCandidates - 1);
  word->candidates[slot] = *stored;
  word->candidates[slot].selectHint = 1;
  word->candidateCount = std::min(slot + 1, MaxWordCandidates);
  word->WordStatus = kWordAnalysed;
  return 1;
}

} // namespace qd::hwr::engine
