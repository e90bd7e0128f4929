/*
 * Reads semicolon-separated data files line by line, passes each record to a callback and reports
 * malformed input with its file and line. ForEachUcdRecord splits a line with SplitUcdLine, has
 * Reader parse the first field, and joins a First line to its Last line by holding the range open
 * until the next data line. Raw mode skips the parsing and the joining.
 */
#include "ucd_file.h"

#include <fstream>
#include <stdexcept>

namespace qdtest {

namespace {

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads field 0 as code points, failing with the file and line.
class Reader {
 public:
  explicit Reader(std::string path) : path_(std::move(path)) {}

  [[noreturn]] void Fail(std::size_t line, const std::string& what) const {
    throw std::runtime_error(path_ + ":" + std::to_string(line) + ": " + what);
  }

  std::uint32_t CodePoint(std::string_view text, std::size_t line) const {
    // Six hex digits are enough for 10FFFF and cannot overflow the 32-bit value.
    if (text.empty() || text.size() > 6) Fail(line, "bad code point «" + std::string(text) + "»");
    std::uint32_t value = 0;
    for (char c : text) {
      const int digit = HexDigit(c);
      if (digit < 0) Fail(line, "bad code point «" + std::string(text) + "»");
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    if (value > 0x10FFFF) Fail(line, "code point out of range «" + std::string(text) + "»");
    return value;
  }

  void Range(UcdRecord* r) const {
    std::string_view text = r->fields[0];
    const size_t dots = text.find("..");
    // Without ".." dots is npos, and substr then takes the whole field.
    r->first = CodePoint(text.substr(0, dots), r->line);
    r->last = dots == std::string_view::npos ? r->first : CodePoint(text.substr(dots + 2), r->line);
    if (r->last < r->first)
      Fail(r->line, "range ends before it begins «" + std::string(text) + "»");
  }

 private:
  std::string path_;
};

} // namespace

std::vector<std::string> SplitUcdLine(std::string_view line) {
  // The comment goes first, so a semicolon inside it makes no field.
  line = line.substr(0, line.find('#'));
  std::vector<std::string> fields;
  if (Trim(line).empty()) return fields;
  while (true) {
    const size_t semicolon = line.find(';');
    // Empty fields are kept: "a;;b" gives three, and a trailing semicolon adds an empty last one.
    fields.emplace_back(Trim(line.substr(0, semicolon)));
    if (semicolon == std::string_view::npos) break;
    line.remove_prefix(semicolon + 1);
  }
  return fields;
}

void ForEachUcdRecord(std::string_view file, const std::function<void(const UcdRecord&)>& record,
                      UcdRanges ranges, std::string_view dir) {
  const std::string path = std::string(dir) + "/" + std::string(file);
  std::ifstream in(path);
  if (!in) {
    throw std::runtime_error("cannot open the Unicode data file " + path +
                             " (install the Debian package " + kUcdPackage + ")");
  }
  const Reader reader(path);
  // One record is reused for the whole file, so a callback must copy what it wants to keep.
  UcdRecord r;
  std::size_t number = 0;
  // Line numbers start at 1, which leaves 0 free to mean that no range is open.
  std::size_t open_range = 0; // line of a "First>" still waiting for its "Last>"
  std::uint32_t range_first = 0;
  std::string range_name;
  for (std::string line; std::getline(in, line);) {
    ++number;
    r.fields = SplitUcdLine(line);
    // Skipped lines leave an open range alone, so a comment may stand between First and Last.
    if (r.fields.empty()) continue;
    r.line = number;
    if (ranges == UcdRanges::kRaw) {
      record(r);
      continue;
    }
    reader.Range(&r);
    const std::string_view name =
        r.fields.size() > 1 ? std::string_view(r.fields[1]) : std::string_view();
    const bool opens = name.size() > 1 && name.front() == '<' && EndsWith(name, ", First>");
    const bool closes = name.size() > 1 && name.front() == '<' && EndsWith(name, ", Last>");
    if (open_range != 0) {
      // The Last line must follow its First line and name the same range.
      const std::string_view base = name.substr(0, name.size() < 7 ? 0 : name.size() - 7);
      if (!closes || base != range_name || r.first < range_first)
        reader.Fail(open_range, "a First line without its Last line");
      // r.last already comes from the Last line, so only the start is replaced.
      r.first = range_first;
      open_range = 0;
    } else if (closes) {
      reader.Fail(number, "a Last line without its First line");
    } else if (opens) {
      open_range = number;
      range_first = r.first;
      // Copied, because name points into r.fields, which the next line overwrites.
      range_name = std::string(name.substr(0, name.size() - 8));
      continue;
    }
    record(r);
  }
  // Catches a range still open at the end of the file; earlier records have already been delivered
  // by then.
  if (open_range != 0) reader.Fail(open_range, "a First line without its Last line");
}

} // namespace qdtest
