// Bucket search: the first syllable selects a bucket through the index
// built into the library; two- and three-syllable buckets hold fixed
// records sorted by their bytes (searched one by one up to 4 records, else
// by binary search), longer words are walked record by record.
#include "engine/main_dictionary.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/code_conversion.h"
#include "engine/combination_code.h"
#include "engine/main_dictionary_tables.h"
#include "engine/user_dictionary.h"

namespace qd::hwr::engine {

namespace {

// Answers word lookups from one in-memory image of the dictionary file. Loading checks the header,
// the section offsets and the buckets of sections 1 to 5, and only then fills the shared storage;
// the searches rely on those checks and do not compare their positions with the file size again. A
// lookup first requires whole 2-byte codes, asks the user dictionary for nouns and predicate
// stems, then lets the first syllable pick a bucket and compares only the syllables after it.
// Loading and releasing change the shared bytes without a lock, so neither may overlap a lookup.
constexpr std::size_t kOffsetsAt = 60;
constexpr std::size_t kHeaderSize = kOffsetsAt + 6 * 4;
constexpr int kPredicateOffset = 12;
constexpr int kUninflectedOffset = 93;

struct MainDictionary {
  std::vector<unsigned char> bytes;
  std::size_t sections[6] = {};
};

MainDictionary& Dictionary() {
  // Never destroyed: a coordinator released during the program's exit
  // may still free what it holds after static objects are gone.
  static MainDictionary* const dictionary = new MainDictionary;
  return *dictionary;
}

// Built byte by byte, so the result depends on neither the host's byte order nor the alignment of
// `p`.
std::uint32_t ReadLittle32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A fixed record is the syllables after the first plus one information byte: 2 + 1 for section 1,
// 4 + 1 for section 2. 0 marks sections whose buckets are measured in bytes.
std::size_t RecordSize(int section) { return section == 1 ? 3 : section == 2 ? 5 : 0; }

// True when every bucket of the section lies inside the file.
bool BucketsFit(int section, std::size_t start, std::size_t size) {
  const std::size_t record = RecordSize(section);
  for (const auto& bucket : kMainDictionaryIndex[section - 1]) {
    if (bucket[1] == 0) {
      continue;
    }
    if (bucket[0] < 0 || bucket[1] < 0) {
      return false;
    }
    // Widened to 64 bits so that the products cannot wrap. In section 2 starting at 100, bucket
    // (10, 3) covers bytes 150 to 165, so the file needs at least 165 bytes.
    const auto first = static_cast<std::uint64_t>(bucket[0]);
    const auto count = static_cast<std::uint64_t>(bucket[1]);
    const std::uint64_t begin = start + (record != 0 ? first * record : first);
    const std::uint64_t end = begin + (record != 0 ? count * record : count);
    if (end > size) {
      return false;
    }
  }
  return true;
}

// The bucket of words beginning with `text`'s first syllable, or false.
bool FindBucket(int section, const unsigned char* text, const unsigned char** begin,
                const unsigned char** end) {
  const MainDictionary& d = Dictionary();
  // A release or failed load empties the bytes but leaves the old section offsets, so emptiness is
  // what tells that nothing is loaded.
  if (d.bytes.empty()) {
    return false;
  }
  const auto code = static_cast<CombinationCode>(text[0] << 8 | text[1]);
  const std::uint16_t ks = CombinationToKsSyllable(code);
  if (ks == 0) {
    return false;
  }
  // KS rows start at 0xB0 and hold 94 cells starting at 0xA1: 0xB0A1 gives index 0, 0xB1A2 gives
  // 95 and 0xC8FE gives 2349, the last entry.
  const auto& bucket =
      kMainDictionaryIndex[section - 1][((ks >> 8) - 0xB0) * 94 + ((ks & 0xFF) - 0xA1)];
  if (bucket[1] == 0) {
    return false;
  }
  const std::size_t record = RecordSize(section);
  const std::size_t first = static_cast<std::size_t>(bucket[0]) * (record != 0 ? record : 1);
  const std::size_t length = static_cast<std::size_t>(bucket[1]) * (record != 0 ? record : 1);
  *begin = d.bytes.data() + d.sections[section] + first;
  *end = *begin + length;
  return true;
}

// Sections 1 and 2: the record whose syllables equal `rest` (2 or 4 bytes).
int SearchFixed(int section, const unsigned char* text, std::size_t restLength) {
  const unsigned char* begin = nullptr;
  const unsigned char* end = nullptr;
  if (!FindBucket(section, text, &begin, &end)) {
    return 0;
  }
  const unsigned char* rest = text + 2;
  const std::size_t record = RecordSize(section);
  const std::size_t count = static_cast<std::size_t>(end - begin) / record;
  if (count <= 4) {
    for (std::size_t i = 0; i < count; ++i) {
      if (std::memcmp(begin + i * record, rest, restLength) == 0) {
        // The information byte directly follows the compared syllables, so `restLength` must be
        // the record size less one.
        return begin[i * record + restLength];
      }
    }
    return 0;
  }
  std::size_t low = 0;
  std::size_t high = count;
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    // memcmp orders by unsigned byte value; the halving finds a record only if the bucket is
    // sorted the same way.
    const int order = std::memcmp(begin + mid * record, rest, restLength);
    if (order == 0) {
      return begin[mid * record + restLength];
    }
    if (order < 0) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return 0;
}

// Sections 3 to 5: the first record whose syllables equal `rest` and end
// where it ends. A record that runs past its bucket ends the walk.
int SearchVariable(int section, const unsigned char* text, std::size_t restLength) {
  const unsigned char* p = nullptr;
  const unsigned char* end = nullptr;
  if (!FindBucket(section, text, &p, &end)) {
    return 0;
  }
  const unsigned char* rest = text + 2;
  while (p < end) {
    const unsigned char* syllables = p;
    // The high bit marks syllable bytes. The first byte without it is the information byte and
    // also ends the record, so stored values lie between 1 and 127.
    while (p < end && (*p & 0x80) != 0) {
      if (end - p < 2) {
        return 0;
      }
      p += 2;
    }
    if (p == end || *p == 0) {
      return 0;
    }
    const auto length = static_cast<std::size_t>(p - syllables);
    // Comparing lengths first keeps a word from matching a longer one that begins with it.
    if (length == restLength && std::memcmp(syllables, rest, length) == 0) {
      return *p;
    }
    ++p;
  }
  return 0;
}

// True when the text is `length` bytes of 2-byte codes.
bool AllCodes(const unsigned char* text, std::size_t length) {
  if (length == 0 || length % 2 != 0) {
    return false;
  }
  for (std::size_t i = 0; i < length; i += 2) {
    if ((text[i] & 0x80) == 0 || text[i] == kEscapeByte) {
      return false;
    }
  }
  return true;
}

// The user dictionary's answer for the first `length` bytes of `text`.
template <int (*Lookup)(const char*)>
int AskUserDictionary(const char* text, std::size_t length) {
  char key[56];
  // Leaves room for the NUL: 55 bytes still fit. A longer key counts as absent here, and the
  // caller goes on to the built-in tables.
  if (length >= sizeof key) {
    return 0;
  }
  std::memcpy(key, text, length);
  key[length] = 0;
  return Lookup(key);
}

const std::int32_t* SingleInfo(const unsigned char* text) {
  const auto code = static_cast<CombinationCode>(text[0] << 8 | text[1]);
  const std::uint16_t ks = CombinationToKsSyllable(code);
  if (ks == 0) {
    return nullptr;
  }
  return SingleSyllableInfo[((ks >> 8) - 0xB0) * 94 + ((ks & 0xFF) - 0xA1)];
}

} // namespace

int LoadMainDictionary(EngineOptions* options) {
  MainDictionary& d = Dictionary();
  // Cleared before anything can fail, so a failed reload also drops the dictionary loaded earlier.
  d.bytes.clear();
  // The directory and file name are joined without a separator, so DicDirPath must bring its own;
  // null means the current directory.
  const std::string path =
      std::string(options->DicDirPath != nullptr ? options->DicDirPath : "") + "hangul.dic";
  std::vector<unsigned char> bytes;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    unsigned char block[65536];
    std::size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) {
      bytes.insert(bytes.end(), block, block + n);
    }
    std::fclose(file);
  } else {
    options->statusCode = 11;
    return 1;
  }
  if (bytes.size() < kHeaderSize) {
    options->statusCode = 11;
    return 1;
  }
  std::size_t sections[6];
  for (int s = 0; s < 6; ++s) {
    const std::uint32_t offset = ReadLittle32(bytes.data() + kOffsetsAt + 4 * s);
    // An offset equal to the file size passes, since a section with only empty buckets needs no
    // bytes.
    if (offset > bytes.size()) {
      options->statusCode = 11;
      return 1;
    }
    sections[s] = offset;
  }
  for (int s = 1; s <= 5; ++s) {
    if (!BucketsFit(s, sections[s], bytes.size())) {
      options->statusCode = 11;
      return 1;
    }
  }
  // The shared storage changes only here, after every check has passed.
  d.bytes = std::move(bytes);
  std::memcpy(d.sections, sections, sizeof sections);
  return 0;
}

void ReleaseMainDictionary() {
  MainDictionary& d = Dictionary();
  d.bytes.clear();
  // clear() alone keeps the capacity; this asks for the memory itself to be given back.
  d.bytes.shrink_to_fit();
}

int MainDictionaryLookupNoun(const char* text, std::size_t length) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  if (!AllCodes(p, length)) {
    return 0;
  }
  if (const int user = AskUserDictionary<LookupUserNoun>(text, length)) {
    return user;
  }
  const std::size_t syllables = length / 2;
  if (syllables == 1) {
    const std::int32_t* info = SingleInfo(p);
    return info != nullptr ? info[0] : 0;
  }
  if (syllables == 2) {
    return SearchFixed(1, p, 2);
  }
  if (syllables == 3) {
    return SearchFixed(2, p, 4);
  }
  // At most eight syllables are searched; section 3 serves words of four or more.
  if (length > 16) {
    return 0;
  }
  return SearchVariable(3, p, length - 2);
}

int LookupNounEucKr(const char* text) {
  const std::size_t length = std::strlen(text);
  // The converter is not told the size of `engine`, so the source length is limited before the
  // call.
  if (length > 53) {
    return 0;
  }
  char engine[56];
  EucKrToCombination(text, engine);
  return MainDictionaryLookupNoun(engine, std::strlen(engine));
}

int MainDictionaryLookupPredicate(const char* text, std::size_t length) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  if (!AllCodes(p, length)) {
    return 0;
  }
  if (const int user = AskUserDictionary<LookupUserPredicate>(text, length)) {
    return user;
  }
  // Tested after the user dictionary, so a user stem of more than six syllables can still be
  // found.
  if (length > 12) {
    return 0;
  }
  int info = 0;
  if (length == 2) {
    const std::int32_t* single = SingleInfo(p);
    info = single != nullptr ? single[1] : 0;
  } else {
    info = SearchVariable(4, p, length - 2);
  }
  // Absence must stay 0: adding the offset to it would give 12, a noun category. A stored 1
  // becomes 13.
  return info != 0 ? info + kPredicateOffset : 0;
}

int MainDictionaryLookupUninflected(const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const std::size_t length = std::strlen(text);
  if (!AllCodes(p, length)) {
    return 0;
  }
  // A one-syllable word leaves a rest of 0 bytes, which matches a record made of the information
  // byte alone, so no separate table is needed here.
  const int info = SearchVariable(5, p, length - 2);
  return info != 0 ? info + kUninflectedOffset : 0;
}

} // namespace qd::hwr::engine
