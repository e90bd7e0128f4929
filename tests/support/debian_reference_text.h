// Real Chinese text of Debian's reference manual in plain text: the
// simplified edition (debian-reference-zh-cn) and the traditional one
// (debian-reference-zh-tw), as shipped under /usr/share/debian-reference.
#ifndef QD_TEST_SUPPORT_DEBIAN_REFERENCE_TEXT_H
#define QD_TEST_SUPPORT_DEBIAN_REFERENCE_TEXT_H

#include <string>

namespace qdtest {

// The manual of one edition ("zh-cn" or "zh-tw") as UTF-16 (decompressed
// with gzip). Throws std::runtime_error naming the package when it is missing.
std::u16string DebianReferenceText(const std::string& edition);

} // namespace qdtest

#endif
