// Real Chinese text for the Chinese analyzer's tests and benchmark: the
// Simplified Chinese manual pages installed under /usr/share/man/zh_CN
// (Debian's manpages-zh, and the pages other packages ship there), each
// page's text with its troff requests and escapes removed.
#ifndef QD_TEST_SUPPORT_ZH_MANPAGE_TEXT_H
#define QD_TEST_SUPPORT_ZH_MANPAGE_TEXT_H

#include <string>
#include <vector>

namespace qdtest {

// The directory of the pages.
inline constexpr const char* kZhManPageDirectory = "/usr/share/man/zh_CN";

// Every compressed page under the directory, sorted.
std::vector<std::string> ZhManPagePaths();
// The running text of one troff page: request lines dropped, font, size
// and special-character escapes removed, "\-" and "\e" written plainly.
std::string TroffText(const std::string& troff);
// The text of every page (decompressed with gzip), UTF-8 turned into
// UTF-16 (a malformed sequence becomes U+FFFD); pages without text are
// left out. Empty when the directory has no pages.
std::vector<std::u16string> ZhManPageTexts();
// UTF-8 of UTF-16 text (a lone surrogate becomes U+FFFD).
std::string Utf8Of(const std::u16string& text);
std::u16string Utf16Of(const std::string& text);

} // namespace qdtest

#endif
