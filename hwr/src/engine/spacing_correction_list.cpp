// The list is kept as (joined text, position string) pairs sorted by the
// joined text, so that ApplySpacingCorrections can find the entry that is
// a prefix of the text at each character by one binary search.
#include "engine/spacing_correction_list.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace qd::hwr::engine {

namespace {

struct CorrectionList {
  std::vector<SpacingCorrection> entries;
  bool loaded = false;
};

CorrectionList& List() {
  // Never destroyed: a coordinator released during the program's exit
  // may still free what it holds after static objects are gone.
  static CorrectionList* const list = new CorrectionList;
  return *list;
}

// The header of a rewritten list; its Korean is EUC-KR, except in the
// lines that quote the two forms (UTF-8).
constexpr const char* kHeader[] = {
    ";-------------- \xC0\xDA\xB5\xBF \xB6\xE7\xBE\xEE\xBE\xB2\xB1\xE2 \xB1\xB3\xC1\xA4 "
    "\xB5\xA5\xC0\xCC\xC5\xCD \xC0\xDB\xBC\xBA \xB9\xE6\xB9\xFD --------------\n",
    ";\n",
    "; 1. \"\xEB\x9D\x84\xEC\x96\xB4\xEC\x93\xB4 \xEB\x8D\xB0\xEC\x9D\xB4\xED\x84\xB0\" + "
    "\xB3\xA1\xC7\xA5\xBD\xC3($)\n",
    ";\t--> If there is no '$', it is ignored!\n",
    "; 2. \"\xEB\xB6\x99\xEC\x97\xAC\xEC\x93\xB4 \xEB\x8D\xB0\xEC\x9D\xB4\xED\x84\xB0\" + "
    "\xB0\xF8\xB9\xE9\xC0\xA7\xC4\xA1\xC1\xA4\xBA\xB8(\xB9\xD9\xC0\xCC\xC6\xAE\xC0\xA7\xC4\xA1)\n",
    ";\te.g. \"\xEC\xA0\x80\xED\x91\xB8\xEB\xA5\xB8\xEC\xB4\x88\xEC\x9B\x90 26\", "
    "\"\xEB\x8A\x94\xEB\xB0\xA9\xEB\xB2\x95 2\"\n",
    ";\t10 \xC0\xCC\xBB\xF3\xC0\xC7 \xC0\xA7\xC4\xA1\xB4\xC2 \xBE\xC6\xBD\xBA\xC5\xB0\xB0\xAA "
    "\xBC\xF8\xBC\xAD '1/2/.../9/:/;/</=/>/?/@/A'.\n",
    "; \xBA\xD9\xBF\xA9\xBE\xB4\xB5\xA5\xC0\xCC\xC5\xCD\xBF\xCD "
    "\xB0\xF8\xB9\xE9\xC0\xA7\xC4\xA1\xC1\xA4\xBA\xB8\xC0\xC7 delimiter\xB4\xC2 ' ' or '\t'.\n\n",
    ";<\xC2\xFC\xB0\xED> \xBC\xD2\xC6\xC3\xC0\xCC \xBE\xC8 \xB5\xC8 "
    "\xB5\xA5\xC0\xCC\xC5\xCD\xB0\xA1 \xB9\xDF\xB0\xDF\xB5\xC7\xB8\xE9 \xBC\xD2\xC6\xC3\xC7\xD1 "
    "\xC8\xC4\xBF\xA1 \xB1\xD7 \xB0\xE1\xB0\xFA\xB8\xA6 jov-cnn.dic\xBF\xA1\n",
    ";   overwrite\xC7\xD4. -> \xB5\xA5\xC0\xCC\xC5\xCD\xB4\xC2 2\xB9\xF8 "
    "\xC6\xF7\xB8\xCB\xC0\xB8\xB7\xCE \xC0\xFA\xC0\xE5\xB5\xC7\xB0\xED ';' "
    "\xB6\xF3\xC0\xCE\xC0\xBA \xBB\xE8\xC1\xA6\xB5\xCA.\n",
    ";<\xC1\xD6\xC0\xC7> \xC0\xBD\xC0\xFD\xB0\xA3 \xB1\xB8\xBA\xD0\xC0\xDA\xB7\xCE "
    "\xB0\xF8\xB9\xE9\xC0\xBB 2\xB0\xB3 \xC0\xCC\xBB\xF3 \xB3\xD6\xC0\xB8\xB8\xE9 "
    "\xBE\xC8\xB5\xCA.\n",
    ";-----------------------------------------------------------------\n",
};

constexpr const char* kClosingLine =
    ";-----------------------------------------------------------------\n";

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsSkippedAfterLineEnd(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// One entry's text, from its start to the next tab or line end; `afterTab`
// is the rest of the line after that tab, if it ended at one.
SpacingCorrection NormaliseEntry(std::string_view text, std::string_view afterTab) {
  SpacingCorrection entry;
  const std::size_t dollar = text.find('$');
  if (dollar != std::string_view::npos) {
    // Spaced text: each space is removed and its offset within the joined
    // text recorded, the last first. What follows the '$' is not part of
    // the entry.
    for (char c : text.substr(0, dollar)) {
      if (c == ' ') {
        entry.positions.insert(entry.positions.begin(),
                               static_cast<char>('0' + entry.joined.size()));
      } else {
        entry.joined += c;
      }
    }
    return entry;
  }
  const std::size_t space = text.find(' ');
  if (space != std::string_view::npos) {
    entry.joined = std::string(text.substr(0, space));
    entry.positions = std::string(text.substr(space + 1));
  } else {
    entry.joined = std::string(text);
    entry.positions = std::string(afterTab);
  }
  return entry;
}

} // namespace

std::vector<SpacingCorrection> ParseSpacingCorrections(std::string_view text) {
  // The text ends at its first NUL, as the list is read as one C string.
  text = text.substr(0, text.find('\0'));
  std::vector<SpacingCorrection> entries;
  const std::size_t n = text.size();
  std::size_t i = 0;
  // The first line is never an entry: an entry starts after a line end.
  while (i < n && entries.size() < kMaxSpacingCorrections) {
    if (!IsLineEnd(text[i])) {
      ++i;
      continue;
    }
    while (i < n && IsSkippedAfterLineEnd(text[i])) {
      ++i;
    }
    if (i >= n || text[i] == ';') {
      continue;
    }
    std::size_t end = i;
    while (end < n && text[end] != '\t' && !IsLineEnd(text[end])) {
      ++end;
    }
    std::string_view afterTab;
    if (end < n && text[end] == '\t') {
      std::size_t restEnd = end + 1;
      while (restEnd < n && text[restEnd] != '\t' && !IsLineEnd(text[restEnd])) {
        ++restEnd;
      }
      afterTab = text.substr(end + 1, restEnd - end - 1);
    }
    SpacingCorrection entry = NormaliseEntry(text.substr(i, end - i), afterTab);
    // An empty joined text is a prefix of everything and would hide the
    // entries beside it in the search.
    if (!entry.joined.empty()) {
      entries.push_back(std::move(entry));
    }
    i = end;
    while (i < n && !IsLineEnd(text[i])) {
      ++i;
    }
  }
  return entries;
}

int LoadSpacingCorrectionList(const char* path) {
  CorrectionList& list = List();
  list.entries.clear();
  list.loaded = false;
  std::FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
  if (file == nullptr) {
    return -1;
  }
  std::string text;
  char block[65536];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
    text.append(block, got);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    return -1;
  }
  list.entries = ParseSpacingCorrections(text);
  auto byJoined = [](const SpacingCorrection& a, const SpacingCorrection& b) {
    return a.joined < b.joined; // as unsigned bytes
  };
  if (!std::is_sorted(list.entries.begin(), list.entries.end(), byJoined)) {
    std::stable_sort(list.entries.begin(), list.entries.end(), byJoined);
    // A file that cannot be rewritten stays as it is; the sorted list in
    // memory serves all the same.
    WriteSpacingCorrectionList(path, list.entries);
  }
  return 0;
}

int WriteSpacingCorrectionList(const char* path, const std::vector<SpacingCorrection>& entries) {
  std::string temporary = std::string(path) + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    return -1;
  }
  // The new file keeps the old one's permissions (mkstemp makes it 0600).
  struct stat old {};
  if (stat(path, &old) == 0) {
    fchmod(fd, old.st_mode & 07777);
  }
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
    unlink(temporary.c_str());
    return -1;
  }
  bool ok = true;
  for (const char* line : kHeader) {
    ok = ok && std::fputs(line, file) >= 0;
  }
  for (const SpacingCorrection& entry : entries) {
    ok = ok && std::fprintf(file, "%s\t%s\n", entry.joined.c_str(), entry.positions.c_str()) >= 0;
  }
  ok = ok && std::fputs(kClosingLine, file) >= 0;
  ok = ok && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  ok = std::fclose(file) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), path) != 0) {
    unlink(temporary.c_str());
    return -1;
  }
  return 0;
}

void FreeSpacingCorrectionList() {
  CorrectionList& list = List();
  std::vector<SpacingCorrection>().swap(list.entries);
  list.loaded = false;
}

bool SpacingCorrectionListLoaded() { return List().loaded; }

void SetSpacingCorrectionListLoaded(bool loaded) { List().loaded = loaded; }

const std::vector<SpacingCorrection>& SpacingCorrections() { return List().entries; }

const SpacingCorrection* FindSpacingCorrection(std::string_view text) {
  const CorrectionList& list = List();
  if (!list.loaded || list.entries.empty()) {
    return nullptr;
  }
  std::size_t low = 0;
  std::size_t high = list.entries.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    const std::string& joined = list.entries[mid].joined;
    if (text.substr(0, joined.size()) == joined) {
      return &list.entries[mid];
    }
    if (std::string_view(joined) < text) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return nullptr;
}

} // namespace qd::hwr::engine
