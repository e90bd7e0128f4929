// A small JSON reader, enough for the iso-codes files: full JSON syntax is
// accepted, but only arrays of flat objects with string members are kept.
#include "registries/iso_codes_reference.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace iso_codes {
namespace {

// Recursive descent over one text: pos_ only moves forward, and a mismatch ends in Fail, so the
// caller gets the complete list or an exception. The text is held by reference and must outlive
// the Reader.
class Reader {
 public:
  explicit Reader(const std::string& text) : s_(text) {}

  std::vector<Entry> TopLevelList(const std::string& list) {
    std::vector<Entry> entries;
    // Kept apart from entries.empty(): an empty array under the wanted name is a valid result, a
    // missing name is an error.
    bool found = false;
    Expect('{');
    if (!Consume('}')) {
      do {
        const std::string key = String();
        Expect(':');
        if (key == list) {
          entries = Objects();
          found = true;
        } else {
          SkipValue();
        }
      } while (Consume(','));
      Expect('}');
    }
    Space();
    if (pos_ != s_.size()) Fail("text after the document");
    if (!found) Fail("no member \"" + list + "\"");
    return entries;
  }

 private:
  // The offset is where reading stopped, which can be one past the offending byte, since String
  // and Hex4 advance before they check.
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("iso-codes JSON, offset " + std::to_string(pos_) + ": " + what);
  }

  void Space() {
    while (pos_ < s_.size() &&
           (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t'))
      ++pos_;
  }
  // Whitespace is skipped even when c does not follow, so pos_ may move on a false result. That
  // suits the gaps between tokens but not the inside of a string.
  bool Consume(char c) {
    Space();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  void Expect(char c) {
    if (!Consume(c)) Fail(std::string("expected '") + c + "'");
  }
  char Peek() {
    Space();
    if (pos_ >= s_.size()) Fail("unexpected end");
    return s_[pos_];
  }

  // An array of objects whose members are all strings.
  std::vector<Entry> Objects() {
    std::vector<Entry> entries;
    Expect('[');
    // The loop below demands an element after each comma, so the empty array needs its own exit
    // and a trailing comma fails.
    if (Consume(']')) return entries;
    do {
      Entry entry;
      Expect('{');
      if (!Consume('}')) {
        do {
          std::string key = String();
          Expect(':');
          // A repeated key keeps its last value; a number or nested value fails at the opening
          // quote that String expects.
          entry[key] = String();
        } while (Consume(','));
        Expect('}');
      }
      entries.push_back(std::move(entry));
    } while (Consume(','));
    Expect(']');
    return entries;
  }

  // Strings and nested values are read by their own grammar, so a bracket or comma inside a string
  // cannot end the skipped value early.
  void SkipValue() {
    const char c = Peek();
    if (c == '"') {
      String();
    } else if (c == '{') {
      Expect('{');
      if (Consume('}')) return;
      do {
        String();
        Expect(':');
        SkipValue();
      } while (Consume(','));
      Expect('}');
    } else if (c == '[') {
      Expect('[');
      if (Consume(']')) return;
      do SkipValue();
      while (Consume(','));
      Expect(']');
    } else {
      // Numbers and the literals true, false, null.
      const std::size_t start = pos_;
      while (pos_ < s_.size() &&
             std::string("+-.0123456789eEtrufalsn").find(s_[pos_]) != std::string::npos)
        ++pos_;
      // An empty run means that no value starts here, as in {"a": ,}.
      if (pos_ == start) Fail("expected a value");
    }
  }

  unsigned Hex4() {
    // pos_ never passes s_.size(), so the subtraction cannot wrap around.
    if (s_.size() - pos_ < 4) Fail("cut-off \\u escape");
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = s_[pos_++];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        v |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        v |= static_cast<unsigned>(c - 'A' + 10);
      else
        Fail("bad \\u escape");
    }
    return v;
  }

  // The lead byte tells the length and each later byte carries six bits: 0x2019 becomes E2 80 99.
  // Surrogate pairs reach at most 0x10FFFF, so four bytes suffice.
  static void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // A string; the file's UTF-8 is kept as it is, escapes become UTF-8.
  std::string String() {
    // Whitespace is skipped only before the opening quote; from here on bytes are taken straight
    // from s_, so spaces in the string survive.
    Expect('"');
    std::string out;
    while (true) {
      if (pos_ >= s_.size()) Fail("unterminated string");
      const char c = s_[pos_++];
      if (c == '"') return out;
      // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and be
      // refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) Fail("control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= s_.size()) Fail("unterminated escape");
      const char e = s_[pos_++];
      switch (e) {
      case '"':
      case '\\':
      case '/': out += e; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        std::uint32_t cp = Hex4();
        if (cp >= 0xD800 && cp <= 0xDBFF && s_.compare(pos_, 2, "\\u") == 0) {
          pos_ += 2;
          const std::uint32_t low = Hex4();
          if (low < 0xDC00 || low > 0xDFFF) Fail("unpaired surrogate escape");
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
          Fail("unpaired surrogate escape");
        }
        AppendUtf8(out, cp);
        break;
      }
      default: Fail("unknown escape");
      }
    }
  }

  const std::string& s_;
  std::size_t pos_ = 0;
};

} // namespace

std::vector<Entry> ParseList(const std::string& json, const std::string& list) {
  return Reader(json).TopLevelList(list);
}

const std::vector<Entry>& Load(const std::string& file, const std::string& list) {
  // Keyed by file alone, which fits files with a single list: the list name of the first call
  // decides what is kept.
  static std::map<std::string, std::vector<Entry>> cache;
  auto it = cache.find(file);
  if (it == cache.end()) {
    const std::string path = "/usr/share/iso-codes/json/" + file;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path + " (package iso-codes)");
    std::ostringstream text;
    text << in.rdbuf();
    // Map nodes stay put and nothing is erased, so callers may hold pointers to entries across
    // later calls. If parsing throws, nothing is cached and the next call reads the file again.
    it = cache.emplace(file, ParseList(text.str(), list)).first;
  }
  return it->second;
}

const std::string& Get(const Entry& entry, const std::string& member) {
  // Static, so that the returned reference outlives the call. An absent member and one that holds
  // "" look the same to the caller.
  static const std::string kNone;
  auto it = entry.find(member);
  return it == entry.end() ? kNone : it->second;
}

} // namespace iso_codes
