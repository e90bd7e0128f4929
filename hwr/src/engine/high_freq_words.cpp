// The high-frequency word table.
//
// Entries are appended in file order to one string pool: the word without
// its first syllable (the key), its NUL, the compiled codes and a zero
// byte. A cell per KS X 1001 syllable counts the entries that begin with
// it; after loading the cells hold running totals, so a syllable's entries
// are the ones from the previous cell's total to its own, and a lookup is
// a binary search over that range by the rest of the word.
#include "engine/high_freq_words.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace qd::hwr::engine {
namespace {

constexpr int kSyllableRows = 25;
constexpr int kSyllablesPerRow = 94;
constexpr int kLineBuffer = 512;
constexpr int kCodeCharacters = 7;

struct HighFreqTable {
  std::vector<char> pool;
  std::vector<std::size_t> entries; // offsets of the keys in pool
  std::int32_t cells[kSyllableRows * kSyllablesPerRow] = {};
};

HighFreqTable& Table() {
  // Never destroyed: a coordinator released during the program's exit
  // may still free what it holds after static objects are gone.
  static HighFreqTable* const table = new HighFreqTable;
  return *table;
}

// The cell of the KS X 1001 Hangul syllable at the start of text, or -1.
int SyllableCell(const char* text) {
  const unsigned char lead = static_cast<unsigned char>(text[0]);
  if (lead < 0xB0 || lead > 0xC8) {
    return -1;
  }
  const unsigned char trail = static_cast<unsigned char>(text[1]);
  if (trail < 0xA1 || trail > 0xFE) {
    return -1;
  }
  return (lead - 0xB0) * kSyllablesPerRow + (trail - 0xA1);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return 0;
}

int PatternOfLetter(char c) {
  static const char kLetters[] = "nopqrvwxyzabcd";
  static const int kPatterns[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  for (int i = 0; kLetters[i] != '\0'; ++i) {
    if (kLetters[i] == c) {
      return kPatterns[i];
    }
  }
  return 1;
}

// One 7-character code into its 4 bytes.
void CompileCode(const char* code, std::vector<char>& out) {
  const int c = static_cast<unsigned char>(code[1]);
  const int lengthCode = (c < 0x3C ? c - 50 : c - 89) & 0x0F;
  out.push_back(code[0]);
  out.push_back(static_cast<char>((PatternOfLetter(code[2]) << 4) | lengthCode));
  out.push_back(static_cast<char>((HexValue(code[3]) << 4) | HexValue(code[4])));
  out.push_back(static_cast<char>(
      ((static_cast<unsigned char>(code[6]) << 2) | (static_cast<unsigned char>(code[5]) & 0x03)) &
      0xFF));
}

// A line without its last byte, for the overflow messages.
std::string Shown(const char* line) {
  std::string shown(line);
  if (!shown.empty() && shown.back() == '\n') {
    shown.pop_back();
  }
  return shown;
}

const char* KeyAt(const HighFreqTable& table, long index) {
  return table.pool.data() + table.entries[static_cast<std::size_t>(index)];
}

} // namespace

int ReadHighFreqDicFile(const char* path) {
  HighFreqTable& table = Table();
  if (!table.entries.empty()) {
    return 0;
  }
  std::FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
  if (file == nullptr) {
    return 1;
  }
  char line[kLineBuffer];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    if (line[0] == ';') {
      continue;
    }
    const long count = static_cast<long>(table.entries.size());
    std::size_t length = std::strlen(line);
    if (count >= MaxHighFreqWords) {
      std::fprintf(stderr, "Overflow : max. words at %ld(%s)\n", count, Shown(line).c_str());
      break;
    }
    if (static_cast<long>(table.pool.size() + length) >= kHighFreqPoolBytes) {
      std::fprintf(stderr, "Overflow : max. bytes at %ld: %s\n", count, Shown(line).c_str());
      break;
    }
    if (length > 0) {
      line[--length] = '\0';
    }
    std::size_t wordEnd = 0;
    while (wordEnd < length && !IsBlank(line[wordEnd])) {
      ++wordEnd;
    }
    const int cell = wordEnd >= 2 ? SyllableCell(line) : -1;
    const char* tab = std::strchr(line, '\t');
    if (cell < 0 || tab == nullptr) {
      continue;
    }
    ++table.cells[cell];
    table.entries.push_back(table.pool.size());
    table.pool.insert(table.pool.end(), line + 2, line + wordEnd);
    table.pool.push_back('\0');
    const char* code = tab + 1;
    for (int n = 0;
         n < kMaxHighFreqCodes && std::strlen(code) >= static_cast<std::size_t>(kCodeCharacters);
         ++n, code += kCodeCharacters) {
      CompileCode(code, table.pool);
    }
    table.pool.push_back('\0');
  }
  std::int32_t total = 0;
  for (std::int32_t& cell : table.cells) {
    total += cell;
    cell = total;
  }
  std::fclose(file);
  return 0;
}

int LoadHighFreqDic(const EngineOptions* options) {
  const std::string path =
      std::string(options != nullptr && options->DicDirPath != nullptr ? options->DicDirPath : "") +
      "hfwords.dic";
  return ReadHighFreqDicFile(path.c_str());
}

long HighFreqWordCount() { return static_cast<long>(Table().entries.size()); }

const unsigned char* LookupHighFreqWord(const char* word) {
  if (word == nullptr || word[0] == '\0') {
    return nullptr;
  }
  const int cell = SyllableCell(word);
  if (cell < 0) {
    return nullptr;
  }
  const HighFreqTable& table = Table();
  long low = cell == 0 ? 0 : table.cells[cell - 1];
  long high = static_cast<long>(table.cells[cell]) - 1;
  const char* rest = word + 2;
  while (low <= high) {
    const long middle = low + (high - low) / 2;
    const char* key = KeyAt(table, middle);
    // strcmp compares as unsigned bytes.
    const int order = std::strcmp(rest, key);
    if (order == 0) {
      return reinterpret_cast<const unsigned char*>(key + std::strlen(key) + 1);
    }
    if (order < 0) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return nullptr;
}

bool ApplyHighFreqWord(const char* word, WordRecord* record) {
  const unsigned char* codes = LookupHighFreqWord(word);
  if (codes == nullptr || record == nullptr) {
    return false;
  }
  // Built aside first: an entry without a usable code leaves the word as
  // it was.
  WordCandidate built[MaxWordCandidates];
  std::memset(built, 0, sizeof built);
  const std::size_t wordLength = std::strlen(word);
  int n = 0;
  for (; codes[0] != 0 && n < MaxWordCandidates; codes += 4) {
    const char letter = static_cast<char>(codes[0]);
    const std::size_t stemLength = (codes[1] & 0x0F) + 2u;
    const char tag = (letter == 'c' || letter == 'u') ? 'N' : letter;
    const std::size_t restLength = wordLength >= stemLength ? wordLength - stemLength : 0;
    if (stemLength > wordLength || stemLength >= sizeof built[0].stem ||
        (tag == 'N' && restLength >= sizeof built[0].josa) ||
        (tag == 'V' && restLength >= sizeof built[0].eomi)) {
      continue;
    }
    WordCandidate& candidate = built[n];
    candidate.tag = tag;
    candidate.subtag = letter == 'c' ? 'C' : letter;
    std::memcpy(candidate.stem, word, stemLength);
    if (tag == 'N') {
      std::memcpy(candidate.josa, word + stemLength, restLength);
    } else if (tag == 'V') {
      std::memcpy(candidate.eomi, word + stemLength, restLength);
    }
    candidate.pattern = static_cast<std::uint8_t>(codes[1] >> 4);
    candidate.prefinal = static_cast<std::uint8_t>(codes[2] >> 4);
    candidate.copulaCode = static_cast<std::uint8_t>(codes[2] & 0x0F);
    candidate.suffixCode = static_cast<std::uint8_t>(codes[3] & 0x03);
    candidate.cost = 10 * (n + 1);
    candidate.category = letter == 'c'                ? 100
                         : letter == 'u'              ? 0
                         : (tag == 'N' || tag == 'V') ? 1
                                                      : 0;
    ++n;
  }
  if (n == 0) {
    return false;
  }
  std::memcpy(record->candidates, built, sizeof built);
  std::memset(record->order, 0, sizeof record->order);
  for (int i = 0; i < n; ++i) {
    record->order[i] = static_cast<std::uint8_t>(i);
  }
  record->candidateCount = n;
  record->selectedCount = static_cast<std::uint8_t>(n);
  record->WordStatus = kWordHighFrequency;
  return true;
}

void ResetHighFreqDic() {
  HighFreqTable& table = Table();
  table.pool = std::vector<char>();
  table.entries = std::vector<std::size_t>();
  std::memset(table.cells, 0, sizeof table.cells);
}

} // namespace qd::hwr::engine
