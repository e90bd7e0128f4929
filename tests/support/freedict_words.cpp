/*
 * Joins a dictd index with its decompressed text to give pairs of headword and first sense.
 * ReadFreedict unpacks the whole text once, then walks the index, whose lines hold a headword, an
 * offset and a length separated by tabs. DecodeNumber reads the two numbers and FirstSense cuts
 * the meaning out of the slice they select. Index lines that cannot be used are skipped, while
 * unreadable files throw.
 */
#include "freedict_words.h"

#include <fstream>
#include <stdexcept>

#include "process_runner.h"

namespace qdtest {

namespace {

// dictd's numbers: base 64 over A-Z a-z 0-9 + /, most significant first.
bool DecodeNumber(const std::string& s, uint64_t* out) {
  // A digit's value is its position in this string, so the order matters: "BA" is 1 * 64 + 0 = 64.
  static const std::string digits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  uint64_t v = 0;
  for (char c : s) {
    const size_t d = digits.find(c);
    if (d == std::string::npos) return false;
    v = v * 64 + d;
  }
  *out = v;
  return !s.empty();
}

std::string FirstSense(const std::string& entry) {
  // The first line is the headword (with its pronunciation); the senses
  // follow one per line, numbered when there are several.
  const size_t start = entry.find('\n');
  // An entry of one line has a headword and no sense, which gives an empty string.
  if (start == std::string::npos) return {};
  // Without a second newline find returns npos, and the resulting huge count makes substr take the
  // rest of the entry.
  std::string line = entry.substr(start + 1, entry.find('\n', start + 1) - start - 1);
  size_t digits = 0;
  while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
  // A number is dropped only when ". " follows it: "1. house" becomes "house", but "2 times" stays
  // whole.
  if (digits > 0 && line.compare(digits, 2, ". ") == 0) line = line.substr(digits + 2);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

} // namespace

std::vector<FreedictEntry> ReadFreedict(std::string_view pair, std::string_view package) {
  const std::string base = "/usr/share/dictd/freedict-" + std::string(pair);
  const std::string hint = " (install the Debian package " + std::string(package) + ")";
  std::ifstream index(base + ".index");
  if (!index) throw std::runtime_error("cannot read " + base + ".index" + hint);
  ProcessOptions options;
  options.package = "gzip";
  const ProcessResult text = RunProcess({"gzip", "-dc", base + ".dict.dz"}, {}, options);
  if (!text.ok())
    throw std::runtime_error("cannot read " + base + ".dict.dz" + hint + ": " + text.failure);
  std::vector<FreedictEntry> entries;
  std::string line;
  while (std::getline(index, line)) {
    const size_t a = line.find('\t');
    const size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
    if (b == std::string::npos) continue;
    uint64_t offset = 0, length = 0;
    // The offset is tested first, so that the subtraction in the length test cannot wrap below
    // zero.
    if (!DecodeNumber(line.substr(a + 1, b - a - 1), &offset) ||
        !DecodeNumber(line.substr(b + 1), &length) || offset > text.output.size() ||
        length > text.output.size() - offset)
      continue;
    const std::string headword = line.substr(0, a);
    // dictd's own entries about the database.
    if (headword.rfind("00database", 0) == 0) continue;
    entries.push_back({headword, FirstSense(text.output.substr(offset, length))});
  }
  return entries;
}

} // namespace qdtest
