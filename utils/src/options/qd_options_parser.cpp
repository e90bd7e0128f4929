// Reading an options file: the file is converted line by line from UTF-8
// into one UTF-16 text, CR LF line ends becoming LF. ProcessOptions then
// splits that text into options.
#include "filemap/regular_file.h"
#include "qd_opts.h"

#include "qd_xwchar.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr unsigned short kLF = 0x0A;

bool IsWhite(unsigned short u) { return u == 0x09 || u == 0x20 || u == 0xA0 || u == 0x3000; }

// Converts one line of the file (its bytes without the LF) to the end of the
// text and returns the number of units written. A zero byte or an invalid
// UTF-8 sequence cuts the rest of the line; its line end is kept, so that the
// next line still starts a new option.
size_t AppendLine(const char* bytes, size_t n, bool has_lf, unsigned short* out) {
  if (has_lf && n > 0 && bytes[n - 1] == '\r') --n; // CR LF becomes LF
  if (const void* zero = std::memchr(bytes, 0, n)) n = static_cast<const char*>(zero) - bytes;
  // UTF-16 never needs more units than UTF-8 has bytes, plus the terminator.
  qd_xutf8toutf16n(out, n + 1, bytes, n);
  size_t written = qd_xwcslen(out);
  if (has_lf) out[written++] = kLF;
  return written;
}

} // namespace

QD_OptionsParser::QD_OptionsParser(const QD_OptionsHandler& handler) : handler_(handler) {}

QD_OptionsParser::QD_OptionsParser(const char* path, const QD_OptionsHandler& handler)
    : handler_(handler) {
  try {
    ReadFile(path);
  } catch (const std::bad_alloc&) {
    // A file too large for memory is one that cannot be used.
    text_.reset();
    length_ = 0;
    SetErrorString("Unable to open options file");
    valid_ = false;
  }
}

QD_OptionsParser::~QD_OptionsParser() = default;

void QD_OptionsParser::ReadFile(const char* path) {
  // Regular files only: a FIFO or a device would block or never end.
  std::FILE* file = path ? qd::utils::internal::OpenRegularStream(path) : nullptr;
  if (!file) {
    SetErrorString("Unable to open options file");
    valid_ = false;
    return;
  }
  // The size only tells whether the file can be sought at all: the bytes
  // are read to the end, so a size that does not fit the file cannot
  // mislead the reader.
  std::vector<char> bytes;
  bool read_error = false;
  if (std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) >= 0 &&
      std::fseek(file, 0, SEEK_SET) == 0) {
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
      bytes.insert(bytes.end(), chunk, chunk + n);
    read_error = std::ferror(file) != 0;
  }
  std::fclose(file);
  // A file that cannot be sought leaves the text empty (and the parser
  // valid); one that cannot be read (a directory) counts as unopenable.
  if (read_error) {
    SetErrorString("Unable to open options file");
    valid_ = false;
    return;
  }

  text_.reset(new unsigned short[bytes.size() + 1]);
  size_t length = 0;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const char* line = bytes.data() + pos;
    size_t rest = bytes.size() - pos;
    const void* lf = std::memchr(line, '\n', rest);
    size_t n = lf ? static_cast<const char*>(lf) - line : rest;
    length += AppendLine(line, n, lf != nullptr, text_.get() + length);
    pos += n + (lf ? 1 : 0);
  }
  text_[length] = 0;
  length_ = static_cast<uint32_t>(length);
}

void QD_OptionsParser::ProcessOptions() {
  const unsigned short* t = text_.get();
  const size_t end = length_;
  size_t p = 0;
  while (p < end) {
    while (p < end && IsWhite(t[p])) ++p;
    if (p == end) break;
    if (t[p] == kLF) { // empty line
      ++p;
      continue;
    }
    if (t[p] == '#') { // comment: skip past the line end
      while (p < end && t[p] != kLF) ++p;
      ++p;
      continue;
    }

    size_t name_begin = p;
    while (p < end && !IsWhite(t[p]) && t[p] != kLF) ++p;
    size_t name_end = p;
    while (p < end && IsWhite(t[p])) ++p;
    // A name without a value yields nothing, also on the last line.
    if (p == end) break;
    if (t[p] == kLF) {
      ++p;
      continue;
    }

    size_t value_begin = p;
    while (p < end && t[p] != kLF) ++p;
    size_t value_end = p;
    while (value_end > value_begin && IsWhite(t[value_end - 1])) --value_end;

    QD_Option option(qd_xwstring(t + name_begin, name_end - name_begin),
                     qd_xwstring(t + value_begin, value_end - value_begin));
    handler_.ProcessOption(option);
  }
}
