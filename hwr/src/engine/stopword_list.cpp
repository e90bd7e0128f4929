// Loading appends each accepted line to the pool and inserts its offset
// into the sorted array; lookups are one presence test and a binary search.
#include "engine/stopword_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/code_conversion.h"
#include "engine/combination_code.h"

namespace qd::hwr::engine {

namespace {

constexpr std::size_t kPoolSize = 60000;
constexpr int kMaxEntries = 9999;
constexpr int kMaxLine = 511; // bytes of a line, its line feed included

struct StopwordList {
  char pool[kPoolSize];
  std::size_t used = 0;
  int offsets[kMaxEntries];
  int count = 0;
  unsigned char present[2350];
};

StopwordList& List() {
  // Never destroyed: a coordinator released during the program's exit
  // may still free what it holds after static objects are gone.
  static StopwordList* const list = new StopwordList;
  return *list;
}

int SyllableIndex(const char* text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const auto trail = lead == 0 ? 0 : static_cast<unsigned char>(text[1]);
  if (!IsKsHangulLead(lead) || !IsKsTrail(trail)) {
    return -1;
  }
  return (lead - 0xB0) * 94 + (trail - 0xA1);
}

bool IsMarker(char c) { return c == '*' || c == '0' || c == '1' || c == '_'; }

bool IsOwnPath(const char* name) {
  return name[0] == '/' || name[0] == '\\' || (name[0] != 0 && name[1] == ':');
}

// Inserts the entry at `offset` after the entries whose words sort before
// it, so that an equal word goes before the existing one.
void Insert(StopwordList& list, int offset) {
  const char* word = list.pool + offset + 1;
  int low = 0;
  int high = list.count;
  while (low < high) {
    const int mid = (low + high) / 2;
    if (std::strcmp(list.pool + list.offsets[mid] + 1, word) < 0) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  std::memmove(list.offsets + low + 1, list.offsets + low,
               sizeof(int) * static_cast<std::size_t>(list.count - low));
  list.offsets[low] = offset;
  ++list.count;
}

} // namespace

int LoadStopwords(EngineOptions* options) {
  StopwordList& list = List();
  list.used = 0;
  list.count = 0;
  std::memset(list.present, 0, sizeof list.present);

  const char* name = options->StopDicName != nullptr ? options->StopDicName : "";
  std::string path = name;
  if (!IsOwnPath(name)) {
    path = std::string(options->DicDirPath != nullptr ? options->DicDirPath : "") + name;
  }
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) {
    options->statusCode = 51;
    return 1;
  }
  char line[kMaxLine + 1];
  bool tooLong = false; // inside the rest of an over-long line
  while (std::fgets(line, sizeof line, file) != nullptr) {
    std::size_t length = std::strlen(line);
    const bool complete = length > 0 && line[length - 1] == '\n';
    if (tooLong) {
      tooLong = !complete;
      continue;
    }
    if (!complete && length == kMaxLine) {
      // Unless the file ends here, the line is longer than the format
      // allows: it is skipped up to its line feed rather than cut in two.
      const int next = std::fgetc(file);
      if (next != EOF) {
        tooLong = next != '\n';
        continue;
      }
    }
    if (line[0] == ';') {
      continue;
    }
    if (list.count == kMaxEntries) {
      options->statusCode = 53;
      break;
    }
    if (kPoolSize - list.used < length + 1) {
      options->statusCode = 54;
      break;
    }
    char* entry = list.pool + list.used;
    std::memcpy(entry, line, length + 1);
    if (length >= 3) {
      const int index = SyllableIndex(entry + 1);
      if (index >= 0) {
        list.present[index] = 1;
      }
    }
    if (options->HangulCodeOutput == 0) {
      EucKrToCombinationInPlace(entry);
    }
    if (!IsMarker(entry[0])) {
      continue; // the pool space is taken by the next line
    }
    // Only a line feed is removed: a last line without one keeps its end.
    if (complete) {
      entry[--length] = 0;
    }
    Insert(list, static_cast<int>(list.used));
    list.used += length + 1;
  }
  std::fclose(file);
  return 0;
}

char LookupStopword(const char* text) {
  const StopwordList& list = List();
  const int index = SyllableIndex(text);
  if (index >= 0 && list.present[index] == 0) {
    return 0;
  }
  int low = 0;
  int high = list.count - 1;
  while (low <= high) {
    const int mid = (low + high) / 2;
    const char* entry = list.pool + list.offsets[mid];
    const int order = std::strcmp(entry + 1, text);
    if (order == 0) {
      return entry[0];
    }
    if (order < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return 0;
}

} // namespace qd::hwr::engine
