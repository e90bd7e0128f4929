// The system-wide UTF-16 string: the standard basic string over unsigned
// 16-bit code units. Units compare as unsigned numbers, so strings order
// lexicographically by unit value with a proper prefix first; ordered maps
// keyed by qd_ustring rely on that order.
#ifndef QD_USTRING_H
#define QD_USTRING_H

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <ios>
#include <string>

struct qd_us_char_traits {
  typedef unsigned short char_type;
  typedef int int_type; // wide enough for every unit plus eof()
  typedef std::streamoff off_type;
  typedef std::streampos pos_type;
  typedef std::mbstate_t state_type;

  static constexpr void assign(char_type& r, const char_type& a) noexcept { r = a; }
  static constexpr bool eq(char_type a, char_type b) noexcept { return a == b; }
  static constexpr bool lt(char_type a, char_type b) noexcept { return a < b; }

  static constexpr int compare(const char_type* a, const char_type* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
  }
  static constexpr size_t length(const char_type* s) {
    size_t n = 0;
    while (s[n] != 0) ++n;
    return n;
  }
  static constexpr const char_type* find(const char_type* s, size_t n, const char_type& c) {
    for (size_t i = 0; i < n; ++i) {
      if (s[i] == c) return s + i;
    }
    return nullptr;
  }
  static char_type* move(char_type* dst, const char_type* src, size_t n) {
    if (n) std::memmove(dst, src, n * sizeof(char_type));
    return dst;
  }
  static char_type* copy(char_type* dst, const char_type* src, size_t n) {
    if (n) std::memcpy(dst, src, n * sizeof(char_type));
    return dst;
  }
  static char_type* assign(char_type* s, size_t n, char_type c) {
    for (size_t i = 0; i < n; ++i) s[i] = c;
    return s;
  }

  static constexpr int_type eof() noexcept { return -1; }
  static constexpr int_type not_eof(int_type c) noexcept { return c == eof() ? 0 : c; }
  static constexpr char_type to_char_type(int_type c) noexcept { return static_cast<char_type>(c); }
  static constexpr int_type to_int_type(char_type c) noexcept { return c; }
  static constexpr bool eq_int_type(int_type a, int_type b) noexcept { return a == b; }
};

typedef std::basic_string<unsigned short, qd_us_char_traits> qd_ustring;

#endif
