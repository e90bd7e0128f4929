// The start matcher walks the pattern forwards with a text position i and,
// inside a group, the text position g where the group began: a literal that
// fails inside the group sends the walk to the next alternative with i back
// at g, and a "|" reached after an alternative consumed something ends the
// group. The group mark is not cleared at ")" (there is one group per
// pattern, and a failure after it ends the match either way).
//
// The tail matcher is the mirror image: the pattern from its last element
// back, the text from its last character back, a "?" making the element
// before it optional, and ")" (met first) marking where the group began in
// the text.
//
// A "[" without its "]" lists the rest of the pattern, so that a broken
// pattern can never lead either walk past its terminator.
#include "popular_spelling/ar_regexp.h"

#include <cstring>

namespace {

bool Listed(const char* first, const char* last, unsigned short c) {
  for (const char* p = first; p < last; ++p) {
    if (static_cast<unsigned char>(*p) == c) return true;
  }
  return false;
}

} // namespace

uint32_t ar_regexp(const qd_ustring& text, const char* pattern) {
  if (pattern == nullptr) return 0;
  const size_t len = text.size();
  const size_t plen = std::strlen(pattern);
  size_t p = 0, i = 0, g = len;
  auto here = [&](char c) { return i < len && text[i] == static_cast<unsigned char>(c); };

  while (p < plen) {
    const char c = pattern[p];
    if (p + 1 < plen && pattern[p + 1] == '?') {
      if (here(c)) ++i;
      p += 2;
      continue;
    }
    if (c == '$') return i == len ? static_cast<uint32_t>(i) : 0;
    if (c == '[') {
      size_t close = p + 1;
      while (close < plen && pattern[close] != ']') ++close;
      const bool matched = i < len && Listed(pattern + p + 1, pattern + close, text[i]);
      if (matched) ++i;
      p = close < plen ? close + 1 : plen;
      if (p < plen && pattern[p] == '?') {
        ++p;
      } else if (!matched) {
        return 0;
      }
      continue;
    }
    if (c == '(') {
      g = i;
      ++p;
      continue;
    }
    if (c == ')') {
      ++p;
      continue;
    }
    if (c == '|' && i > g) {
      while (p < plen && pattern[p] != ')') ++p;
      if (p == plen) return 0;
      ++p;
      continue;
    }
    // A literal (a "|" whose alternative consumed nothing counts as one).
    if (here(c)) {
      ++i;
      ++p;
      continue;
    }
    if (g >= len) return 0;
    while (p < plen && pattern[p] != '|') {
      if (pattern[p] == ')') return 0;
      ++p;
    }
    if (p == plen) return 0;
    ++p;
    i = g;
  }
  return static_cast<uint32_t>(i);
}

uint32_t ar_tail_regexp(const qd_ustring& text, const char* pattern) {
  if (pattern == nullptr) return 0;
  const long long len = static_cast<long long>(text.size());
  long long q = static_cast<long long>(std::strlen(pattern)) - 1; // last unread pattern char
  if (q < 0) return 0;
  long long j = len - 1, m = 0;

  while (q >= 0) {
    // The element ending at q: "x?" or "[...]?" is optional.
    bool optional = false;
    long long end = q;
    if (pattern[q] == '?' && q > 0) {
      optional = true;
      end = q - 1;
    }
    const char c = pattern[end];
    if (c == ']') {
      long long open = end - 1;
      while (open >= 0 && pattern[open] != '[') --open;
      const char* first = pattern + (open >= 0 ? open + 1 : 0);
      const bool matched = j >= 0 && Listed(first, pattern + end, text[j]);
      if (matched) {
        --j;
      } else if (!optional) {
        return 0;
      }
      q = open - 1;
      continue;
    }
    if (j < 0) return 0;
    if (!optional && c == '(') {
      --q;
      continue;
    }
    if (!optional && c == ')') {
      m = j;
      --q;
      continue;
    }
    if (!optional && c == '|' && j <= m) {
      while (q >= 0 && pattern[q] != '(') --q;
      if (q < 0) return 0;
      --q;
      continue;
    }
    // A literal.
    if (text[j] == static_cast<unsigned char>(c)) {
      --j;
      q = end - 1;
      continue;
    }
    if (optional) {
      q = end - 1;
      continue;
    }
    if (j > m) return 0;
    q = end - 1;
    while (q >= 0 && pattern[q] != '|') {
      if (pattern[q] == '(') return 0;
      --q;
    }
    if (q < 0) return 0;
    --q;
    j = m;
  }
  return static_cast<uint32_t>(len - j - 1);
}
