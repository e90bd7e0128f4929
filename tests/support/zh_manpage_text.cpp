/*
 * Turns the installed gzip-compressed manual pages into UTF-16 text and converts between UTF-8 and
 * UTF-16. ZhManPageTexts drives the work: it takes the sorted paths, unpacks each page in a gzip
 * process, strips the markup with TroffText and decodes what is left with Utf16Of. Stripping can
 * run on raw bytes because a multi-byte UTF-8 character has no byte below 0x80, so none looks like
 * a backslash or a line feed.
 */
#include "zh_manpage_text.h"

#include "process_runner.h"
#include "utf8_append.h"

#include <algorithm>
#include <filesystem>

namespace qdtest {

std::vector<std::string> ZhManPagePaths() {
  std::vector<std::string> paths;
  // With an error code in place of exceptions, a directory that cannot be opened just ends the
  // loop and leaves the list empty.
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(kZhManPageDirectory, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".gz") paths.push_back(it->path());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string TroffText(const std::string& troff) {
  std::string out;
  size_t line = 0;
  while (line < troff.size()) {
    size_t end = troff.find('\n', line);
    if (end == std::string::npos) end = troff.size();
    const bool request = troff[line] == '.' || troff[line] == '\'';
    for (size_t i = line; !request && i < end; ++i) {
      const char c = troff[i];
      if (c != '\\' || i + 1 >= end) {
        out += c;
        continue;
      }
      const char e = troff[++i];
      switch (e) {
      case 'f': // font: \fB, \f(XX, \f[...]
        // i stands on the 'f' and the loop adds one more step, so 3 skips "(XX" and 1 skips a
        // single letter. For "[", the min keeps i on this line when the bracket is not closed
        // there.
        if (i + 1 < end && troff[i + 1] == '(')
          i += 3;
        else if (i + 1 < end && troff[i + 1] == '[')
          i = std::min(troff.find(']', i), end - 1);
        else
          ++i;
        break;
      case 's': // size: \s+N, \s-N, \sN
        if (i + 1 < end && (troff[i + 1] == '+' || troff[i + 1] == '-')) ++i;
        while (i + 1 < end && isdigit(static_cast<unsigned char>(troff[i + 1]))) ++i;
        break;
      case '(': // special character \(xx
        i += 2;
        break;
      case '*': // string \*x or \*(xx
        i += (i + 1 < end && troff[i + 1] == '(') ? 3 : 1;
        break;
      case '&':
      case 'c':
      case '%': break;
      case 'e': out += '\\'; break;
      default: // \- \  \\ and the rest: the character itself
        out += e;
        break;
      }
    }
    if (!request) out += '\n';
    line = end + 1;
  }
  return out;
}

std::u16string Utf16Of(const std::string& text) {
  std::u16string out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char b = s[i];
    // The number of continuation bytes that must follow: 0xE4 >> 4 is 14, so 2. The 9 marks a byte
    // that cannot start a sequence, such as 0x80.
    unsigned need = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 9;
    char32_t c = need == 0 ? b : need == 1 ? (b & 0x1F) : need == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = need != 9;
    for (unsigned k = 1; ok && k <= need; ++k) {
      if (i + k >= n || (s[i + k] & 0xC0) != 0x80)
        ok = false;
      else
        c = (c << 6) | (s[i + k] & 0x3F);
    }
    // The smallest value each length may carry, which rejects overlong forms: C0 80 decodes to 0,
    // below 0x80. Testing ok first keeps need 9 from indexing the table.
    static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (ok && (c < kMin[need] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))) ok = false;
    // Only one byte is passed over, so decoding picks up again at the next valid lead byte. A text
    // cut off after E4 B8 gives two U+FFFD.
    if (!ok) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += need + 1;
  }
  return out;
}

std::string Utf8Of(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      // D840 DC00 gives 0x10000 + (0x40 << 10) + 0 = 0x20000; the ++i consumes the second half.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c < 0xE000) {
      // AppendUtf8 would write a surrogate as three ill-formed bytes, so it is replaced first.
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::vector<std::u16string> ZhManPageTexts() {
  std::vector<std::u16string> texts;
  for (const std::string& path : ZhManPagePaths()) {
    ProcessOptions options;
    options.package = "gzip";
    const ProcessResult r = RunProcess({"gzip", "-dc", path}, {}, options);
    if (!r.ok()) continue;
    std::u16string text = Utf16Of(TroffText(r.output));
    if (!text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

} // namespace qdtest
