// Small string functions that the translators share: a tokeniser that
// separates Arabic-block runs from other text, trimming, splitting, title
// extraction and number and UTF-8 conversion.
#ifndef KYT_FRAMEWORK_STRING_HELPERS_H
#define KYT_FRAMEWORK_STRING_HELPERS_H

#include <cstddef>
#include <string>
#include <vector>

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// Appends the maximal runs that alternate between Arabic-block units
// (U+0600..U+06FF and ZWNJ U+200C) and other units, with true for the
// Arabic ones; the pieces together are the whole text.
void qd_simple_ar_tokenize(const qd_ustring& text, std::vector<qd_ustring>& pieces,
                           std::vector<bool>& isArabic);

// Without fatha, damma, kasra, shadda and sukun (tanween stays).
qd_ustring stripHarakat(const qd_ustring& text);
// Without the ASCII digits.
qd_ustring trimDigits(const qd_ustring& text);
// Without leading and trailing U+0020 (other white space stays).
qd_ustring trimSpace(const qd_ustring& text);
// The first token holding '^', without its last unit and with an ASCII
// lower-case first letter raised; empty when no token holds the mark.
qd_ustring getTitle(const std::vector<qd_ustring>& tokens);
// The non-empty fields between separators (an ASCII character).
std::vector<qd_ustring> split(const qd_ustring& text, char separator);
// The 8-bit twin: fields is emptied, then receives the non-empty pieces
// between occurrences of the delimiter. An empty delimiter throws
// TranslatorComputationException.
void split(const std::string& text, const std::string& delimiter, std::vector<std::string>& fields);
// The text read as an unsigned number with base 0 (0x hexadecimal, leading
// 0 octal), up to the first character that does not fit; 0 when none does.
size_t parseSizeT(const std::string& text);
// The UTF-16 text of UTF-8 bytes, cut at the first NUL.
qd_ustring qd_strtoustr(const std::string& utf8);

// The raw allocation policy of the decoder's hash set: the C heap.
struct BaseAlloc {
  // At least bytes bytes; std::bad_alloc when the heap is exhausted.
  static void* Create(size_t bytes);
  static void Destroy(void* block, size_t bytes);
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
