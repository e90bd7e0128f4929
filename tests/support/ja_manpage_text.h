// Real Japanese text for the segmenter's tests: the Japanese manual pages of
// Debian's manpages-ja under /usr/share/man/ja, each page's running text
// with its troff requests and escapes removed (TroffText of
// zh_manpage_text.h).
#ifndef QD_TEST_SUPPORT_JA_MANPAGE_TEXT_H
#define QD_TEST_SUPPORT_JA_MANPAGE_TEXT_H

#include <cstddef>
#include <string>
#include <vector>

namespace qdtest {

inline constexpr const char* kJaManPageDirectory = "/usr/share/man/ja";

// The text of the first `limit` pages (all when 0) in sorted path order,
// as UTF-16; pages without text are left out. Throws std::runtime_error
// naming the package when the directory has no pages.
std::vector<std::u16string> JaManPageTexts(std::size_t limit = 0);

} // namespace qdtest

#endif
