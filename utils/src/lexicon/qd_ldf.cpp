// Lexical data files are read one whole physical line at a time, however
// long: the whole line is checked for legal UTF-8 and counted once, while
// only its first bytes are kept, which always hold more than the 511 units
// a data line can carry.
#include "qd_ldf.h"

#include "filemap/regular_file.h"

#include "qd_ConvertUTF.h"
#include "qd_xunicode_character.h"
#include "qd_xwchar.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// Checks UTF-8 handed over byte by byte, in chunks, carrying a sequence
// that a chunk boundary cuts over to the next chunk.
class Utf8LineChecker {
 public:
  void Add(unsigned char byte) {
    if (!legal_) return;
    chunk_[used_++] = byte;
    if (used_ == sizeof chunk_) Check(false);
  }
  bool Finish() {
    if (legal_) Check(true);
    return legal_;
  }

 private:
  // Where the last sequence of the chunk starts when the chunk does not hold
  // all of its bytes yet; used_ otherwise.
  size_t IncompleteTail() const {
    for (size_t back = 1; back <= 4 && back <= used_; ++back) {
      size_t at = used_ - back;
      if ((chunk_[at] & 0xC0) == 0x80) continue; // continuation byte
      size_t need = 1 + trailingBytesForUTF8[chunk_[at]];
      return at + need > used_ ? at : used_;
    }
    return used_;
  }

  void Check(bool final) {
    size_t cut = final ? used_ : IncompleteTail();
    if (!qd_isUTF8String(chunk_, cut)) legal_ = false;
    std::memmove(chunk_, chunk_ + cut, used_ - cut);
    used_ -= cut;
  }

  unsigned char chunk_[256];
  size_t used_ = 0;
  bool legal_ = true;
};

// Leading units that never start data: space separators, controls (the
// line end among them) and byte-order marks.
bool IsLeadingFiller(unsigned short u) {
  if (u == 0xFEFF) return true;
  qd_xcharacter_category c = qd_xunicode_character::GetCharacterCategory(u);
  return c == qd_xcc_Zs || c == qd_xcc_Cc;
}

int HexValue(unsigned short u) {
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// Copies src[0 .. n) into the caller's line with escapes decoded; offset is
// the position of src inside the converted line, for error reports.
void CopyDecoded(const unsigned short* src, size_t n, size_t offset, QD_Char16Buf& line) {
  unsigned short* out = line.buffer;
  size_t room = (out && line.length) ? line.length - 1 : 0; // one unit for the terminator
  size_t w = 0;
  size_t i = 0;
  while (i < n && w < room) {
    bool escape = src[i] == '\\' && i + 1 < n && (src[i + 1] == 'u' || src[i + 1] == 'U');
    if (!escape) {
      out[w++] = src[i++];
      continue;
    }
    size_t digits = src[i + 1] == 'u' ? 4 : 8;
    uint32_t value = 0;
    for (size_t k = 0; k < digits; ++k) {
      size_t at = i + 2 + k;
      int d = at < n ? HexValue(src[at]) : -1;
      if (d < 0)
        throw MalformedUnicodeEscapeException(static_cast<unsigned>(offset + i),
                                              static_cast<unsigned>(offset + at));
      value = value * 16 + static_cast<uint32_t>(d);
    }
    if (value <= 0xFFFF) {
      out[w++] = static_cast<unsigned short>(value);
    } else {
      if (room - w < 2) break; // a pair (or U+FFFD) needs room for two units
      const unsigned int cp = value;
      const unsigned int* s = &cp;
      unsigned short* t = out + w;
      qd_ConvertUTF32toUTF16(&s, &cp + 1, &t, out + room, lenientConversion);
      w = static_cast<size_t>(t - out);
    }
    i += 2 + digits;
  }
  if (out && line.length) out[w] = 0;
  line.length = static_cast<unsigned>(w);
}

} // namespace

MalformedUnicodeEscapeException::~MalformedUnicodeEscapeException() = default;

const char* MalformedUnicodeEscapeException::what() const {
  return "invalid unicode escape sequence";
}

QD_LexicalDataFile::InvalidUTF8Exception::InvalidUTF8Exception(int line) : line_(line) {
  std::snprintf(message_, sizeof message_, "invalid UTF-8 sequence, line %d", line);
}

QD_LexicalDataFile::InvalidUTF8Exception::~InvalidUTF8Exception() = default;

QD_LexicalDataFile::QD_LexicalDataFile(const char* path) {
  // Regular files only: a FIFO would block here, a device never end, and a
  // directory cannot be read (EISDIR).
  file_ = path ? qd::utils::internal::OpenRegularStream(path) : nullptr;
  if (!file_) throw QD_FileSystemException(path ? errno : EINVAL);
}

QD_LexicalDataFile::~QD_LexicalDataFile() { std::fclose(file_); }

void QD_LexicalDataFile::Fail() {
  const int error = errno ? errno : EIO;
  failed_ = true;
  throw QD_FileSystemException(error);
}

// Reads through the next line end (or the end of the file). The bytes before
// the first zero byte are the line's data: up to kLineBytes - 1 of them are
// kept in head, and all of them are checked for legal UTF-8.
bool QD_LexicalDataFile::ReadPhysicalLine(char* head, size_t& kept, bool& legal) {
  // A read error is reported once; the file then ends, so that a caller
  // that goes on reading is not thrown at for ever.
  if (failed_) return false;
  int c = std::getc(file_);
  if (c == EOF) {
    // A read error is no clean end.
    if (std::ferror(file_)) Fail();
    return false;
  }
  Utf8LineChecker checker;
  kept = 0;
  bool data = true;
  for (; c != EOF; c = std::getc(file_)) {
    if (c == 0) data = false;
    if (data) {
      if (kept < kLineBytes - 1) head[kept++] = static_cast<char>(c);
      checker.Add(static_cast<unsigned char>(c));
    }
    if (c == '\n') break;
  }
  if (c == EOF && std::ferror(file_)) Fail();
  legal = checker.Finish();
  return true;
}

bool QD_LexicalDataFile::NextLine(QD_Char16Buf& line) {
  for (;;) {
    char head[kLineBytes];
    size_t kept = 0;
    bool legal = true;
    if (!ReadPhysicalLine(head, kept, legal)) return false;
    ++line_number_;
    if (!legal) throw InvalidUTF8Exception(static_cast<int>(line_number_));

    // The kept bytes hold no zero byte, so the converted units hold no zero
    // unit either and their length is the terminated length.
    unsigned short units[kLineUnits];
    qd_xutf8toutf16n(units, kLineUnits, head, kept);
    size_t n = qd_xwcslen(units);

    size_t start = 0;
    while (start < n && IsLeadingFiller(units[start])) ++start;
    if (start == n || units[start] == '#') continue; // blank or comment

    CopyDecoded(units + start, n - start, start, line);
    return true;
  }
}
