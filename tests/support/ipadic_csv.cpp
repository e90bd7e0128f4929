/*
 * Loads the dictionary's CSV files into memory as UTF-16 entries and can reduce them to their
 * distinct surfaces. Each line is decoded as a whole before it is split, so the later steps work
 * on UTF-16 units and not on EUC-JP bytes. One converter serves all lines of all files, and a
 * failure to decode or to parse a number ends the load with an exception.
 */
#include "ipadic_csv.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

namespace qdtest {
namespace {

std::u16string FromEucJp(UConverter* converter, const std::string& bytes) {
  // An EUC-JP character never yields more UTF-16 units than it has bytes, so the byte count is
  // enough; the extra unit is for the terminating NUL.
  std::u16string out(bytes.size() + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = ucnv_toUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                                  bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) throw std::runtime_error("IPADIC: cannot decode a line from EUC-JP");
  out.resize(static_cast<size_t>(n));
  return out;
}

// Empty fields are kept: "a,,b" gives three fields, and a trailing comma gives an empty last one.
std::vector<std::u16string> SplitCommas(const std::u16string& line) {
  std::vector<std::u16string> fields;
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(u',', start);
    fields.push_back(line.substr(start, comma == std::u16string::npos ? comma : comma - start));
    if (comma == std::u16string::npos) return fields;
    start = comma + 1;
  }
}

int Number(const std::u16string& s) {
  std::string ascii(s.begin(), s.end());
  return std::stoi(ascii);
}

} // namespace

const char* IpadicDir() { return "/usr/share/mecab/dic/ipadic"; }

std::vector<IpadicEntry> ReadIpadic(const std::string& dir) {
  std::vector<std::string> files;
  // A directory that cannot be opened leaves the list empty and so ends in the same exception as
  // one without CSV files.
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".csv") == 0) files.push_back(name);
    }
    closedir(d);
  }
  if (files.empty())
    throw std::runtime_error("no IPADIC CSV files in " + dir + ": install the Debian package " +
                             kIpadicPackage);
  // readdir promises no order; sorting makes the entry order, and with it the first appearances in
  // IpadicSurfaces, repeatable.
  std::sort(files.begin(), files.end());
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, void (*)(UConverter*)> converter(ucnv_open("EUC-JP", &status),
                                                               ucnv_close);
  if (U_FAILURE(status)) throw std::runtime_error("ICU has no EUC-JP converter");
  std::vector<IpadicEntry> entries;
  entries.reserve(400000);
  for (const std::string& name : files) {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      std::vector<std::u16string> fields = SplitCommas(FromEucJp(converter.get(), line));
      // The four fixed fields are read by index below, so shorter lines are skipped; a line with
      // exactly four gets empty features.
      if (fields.size() < 4 || fields[0].empty()) continue;
      IpadicEntry e;
      e.surface = fields[0];
      e.leftId = Number(fields[1]);
      e.rightId = Number(fields[2]);
      e.cost = Number(fields[3]);
      e.features.assign(fields.begin() + 4, fields.end());
      e.file = name;
      entries.push_back(std::move(e));
    }
  }
  return entries;
}

std::vector<std::u16string> IpadicSurfaces(const std::vector<IpadicEntry>& entries) {
  std::vector<std::u16string> out;
  std::unordered_set<std::u16string> seen;
  for (const IpadicEntry& e : entries) {
    if (seen.insert(e.surface).second) out.push_back(e.surface);
  }
  return out;
}

} // namespace qdtest
