// The string and memory functions, one template per function over the unit
// type. Unit arguments arrive as int; a value that does not fit the unit
// width never matches in the string searches.
#include <cstdlib>
#include <cstring>

#include "qd_wide_string.h"

namespace {

// Counts units, not characters, and leaves out the terminator; a surrogate pair in 16-bit text
// counts as two.
template <class T>
unsigned long length(const T* s) {
  const T* p = s;
  while (*p != 0) ++p;
  return static_cast<unsigned long>(p - s);
}

// Compares instead of subtracting, because a difference of 32-bit units need not fit an int:
// 0xFFFFFFFF - 0 would come out as -1 although the first unit is larger.
template <class T>
int order(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

template <class T>
T* copy(T* d, const T* s) {
  T* p = d;
  // The unit is tested after it has been stored, so the terminator is copied too and d needs
  // length(s) + 1 units.
  while ((*p++ = *s++) != 0) {}
  return d;
}

// Writes exactly n units. With n = 5, "ab" becomes a, b, 0, 0, 0; with n = 2, "abc" becomes a, b
// and no terminator, so a caller must not take the result for a terminated string when s has n or
// more units.
template <class T>
T* copy_n(T* d, const T* s, unsigned long n) {
  unsigned long i = 0;
  for (; i < n && s[i] != 0; ++i) d[i] = s[i];
  for (; i < n; ++i) d[i] = 0;
  return d;
}

// Unlike copy_n it does not pad and it does terminate, even when n cuts s short. The terminator
// comes on top of n, so d needs room for its own length, up to n more units and one for the zero.
template <class T>
T* concatenate_n(T* d, const T* s, unsigned long n) {
  T* p = d + length(d);
  for (unsigned long i = 0; i < n && s[i] != 0; ++i) *p++ = s[i];
  *p = 0;
  return d;
}

template <class T>
int compare_n(const T* a, const T* b, unsigned long n) {
  for (unsigned long i = 0; i < n; ++i) {
    // The difference is tested before the terminator, which makes a prefix sort first: for "ab"
    // and "abc" the third units are 0 and 'c', giving -1. Reaching a zero in the next test means
    // that both strings end here.
    if (a[i] != b[i]) return order(a[i], b[i]);
    if (a[i] == 0) return 0;
  }
  return 0;
}

// c as a unit of type T, false when it does not fit.
template <class T>
bool as_unit(int c, T& unit) {
  // Going through unsigned int keeps the bits of a negative c. For 16-bit units 0x10041 narrows to
  // 0x0041, which differs from the original, so the result is false; -1 becomes 0xFFFFFFFF and
  // fits only the 32-bit unit.
  unsigned long long v = static_cast<unsigned int>(c);
  unit = static_cast<T>(v);
  return static_cast<unsigned long long>(unit) == v;
}

template <class T>
T* find(const T* s, int c) {
  T unit;
  if (!as_unit(c, unit)) return nullptr;
  for (;; ++s) {
    // The match is tested before the end, so searching for 0 returns the terminator's position
    // instead of null.
    if (*s == unit) return const_cast<T*>(s);
    if (*s == 0) return nullptr;
  }
}

template <class T>
T* find_last(const T* s, int c) {
  T unit;
  if (!as_unit(c, unit)) return nullptr;
  const T* found = nullptr;
  for (;; ++s) {
    // The terminator takes part in the match before the loop ends, so a search for 0 finds it here
    // as well.
    if (*s == unit) found = s;
    if (*s == 0) return const_cast<T*>(found);
  }
}

// The set's own terminator ends the loop, so a zero unit is never in a set.
template <class T>
bool in_set(T unit, const T* set) {
  for (; *set != 0; ++set)
    if (*set == unit) return true;
  return false;
}

// One loop serves both directions: inside = true counts the leading units that are in the set,
// false those before the first one that is. The test for zero is needed for false, because in_set
// gives false for the terminator and the loop would run on past it.
template <class T>
unsigned long span(const T* s, const T* set, bool inside) {
  const T* p = s;
  while (*p != 0 && in_set(*p, set) == inside) ++p;
  return static_cast<unsigned long>(p - s);
}

template <class T>
T* find_any(const T* s, const T* set) {
  for (; *s != 0; ++s)
    if (in_set(*s, set)) return const_cast<T*>(s);
  return nullptr;
}

// Returns the first position where all of sub matches. Comparing the first unit by itself spares
// most calls of compare_n, which stops at the end of s and so does not read beyond it when fewer
// than n units are left.
template <class T>
T* find_text(const T* s, const T* sub) {
  if (*s == 0) return nullptr;
  if (*sub == 0) return const_cast<T*>(s);
  unsigned long n = length(sub);
  for (; *s != 0; ++s)
    if (*s == *sub && compare_n(s, sub, n) == 0) return const_cast<T*>(s);
  return nullptr;
}

// The copy includes the terminator, hence the + 1. It comes from calloc, so the caller owns it and
// releases it with free; null means that the allocation failed.
template <class T>
T* duplicate(const T* s) {
  unsigned long n = length(s) + 1;
  T* d = static_cast<T*>(std::calloc(n, sizeof(T)));
  if (d != nullptr) std::memcpy(d, s, n * sizeof(T));
  return d;
}

template <class T>
T* memory_find(const T* s, int c, unsigned long n) {
  // Here c is narrowed without the check of as_unit: with 16-bit units 0x10041 finds 0x0041. Zero
  // units do not end the search, only n does.
  const T unit = static_cast<T>(static_cast<unsigned int>(c));
  for (unsigned long i = 0; i < n; ++i)
    if (s[i] == unit) return const_cast<T*>(s + i);
  return nullptr;
}

// Unlike compare_n it goes on past equal zero units, so all n units must be readable unless an
// earlier pair differs.
template <class T>
int memory_compare(const T* a, const T* b, unsigned long n) {
  for (unsigned long i = 0; i < n; ++i)
    if (a[i] != b[i]) return order(a[i], b[i]);
  return 0;
}

template <class T>
T* memory_set(T* d, int c, unsigned long n) {
  const T unit = static_cast<T>(static_cast<unsigned int>(c));
  for (unsigned long i = 0; i < n; ++i) d[i] = unit;
  return d;
}

} // namespace

extern "C" {

unsigned long qd_wcslen_16(const unsigned short* s) { return length(s); }
unsigned long qd_wcslen_32(const unsigned int* s) { return length(s); }
unsigned short* qd_wcscpy_16(unsigned short* d, const unsigned short* s) { return copy(d, s); }
unsigned int* qd_wcscpy_32(unsigned int* d, const unsigned int* s) { return copy(d, s); }
unsigned short* qd_wcsncpy_16(unsigned short* d, const unsigned short* s, unsigned long n) {
  return copy_n(d, s, n);
}
unsigned int* qd_wcsncpy_32(unsigned int* d, const unsigned int* s, unsigned long n) {
  return copy_n(d, s, n);
}
unsigned short* qd_wcscat_16(unsigned short* d, const unsigned short* s) {
  // copy returns the old end of d, so the comma expression is needed to hand back its start.
  return copy(d + length(d), s), d;
}
unsigned int* qd_wcscat_32(unsigned int* d, const unsigned int* s) {
  return copy(d + length(d), s), d;
}
unsigned short* qd_wcsncat_16(unsigned short* d, const unsigned short* s, unsigned long n) {
  return concatenate_n(d, s, n);
}
unsigned int* qd_wcsncat_32(unsigned int* d, const unsigned int* s, unsigned long n) {
  return concatenate_n(d, s, n);
}
// The bound ~0ul is the largest unsigned long, which leaves the terminators to end the comparison.
int qd_wcscmp_16(const unsigned short* a, const unsigned short* b) { return compare_n(a, b, ~0ul); }
int qd_wcscmp_32(const unsigned int* a, const unsigned int* b) { return compare_n(a, b, ~0ul); }
int qd_wcsncmp_16(const unsigned short* a, const unsigned short* b, unsigned long n) {
  return compare_n(a, b, n);
}
int qd_wcsncmp_32(const unsigned int* a, const unsigned int* b, unsigned long n) {
  return compare_n(a, b, n);
}
// Collation is plain unit order, which lets qd_wcsxfrm_16 copy its text unchanged: comparing two
// complete copies gives the same order.
int qd_wcscoll_16(const unsigned short* a, const unsigned short* b) { return qd_wcscmp_16(a, b); }
int qd_wcscoll_32(const unsigned int* a, const unsigned int* b) { return qd_wcscmp_32(a, b); }
// Returns the full length of s whatever n is. A result of n or more tells the caller that the copy
// was cut and has no terminator; n = 0 writes nothing and only measures.
unsigned long qd_wcsxfrm_16(unsigned short* d, const unsigned short* s, unsigned long n) {
  copy_n(d, s, n);
  return length(s);
}
unsigned long qd_wcsxfrm_32(unsigned int* d, const unsigned int* s, unsigned long n) {
  copy_n(d, s, n);
  return length(s);
}
unsigned short* qd_wcschr_16(const unsigned short* s, int c) { return find(s, c); }
unsigned int* qd_wcschr_32(const unsigned int* s, int c) { return find(s, c); }
unsigned short* qd_wcsrchr_16(const unsigned short* s, int c) { return find_last(s, c); }
unsigned int* qd_wcsrchr_32(const unsigned int* s, int c) { return find_last(s, c); }
unsigned long qd_wcsspn_16(const unsigned short* s, const unsigned short* set) {
  return span(s, set, true);
}
unsigned long qd_wcsspn_32(const unsigned int* s, const unsigned int* set) {
  return span(s, set, true);
}
unsigned long qd_wcscspn_16(const unsigned short* s, const unsigned short* set) {
  return span(s, set, false);
}
unsigned long qd_wcscspn_32(const unsigned int* s, const unsigned int* set) {
  return span(s, set, false);
}
unsigned short* qd_wcspbrk_16(const unsigned short* s, const unsigned short* set) {
  return find_any(s, set);
}
unsigned int* qd_wcspbrk_32(const unsigned int* s, const unsigned int* set) {
  return find_any(s, set);
}
unsigned short* qd_wcsstr_16(const unsigned short* s, const unsigned short* sub) {
  return find_text(s, sub);
}
unsigned int* qd_wcsstr_32(const unsigned int* s, const unsigned int* sub) {
  return find_text(s, sub);
}
unsigned short* qd_wcsdup_16(const unsigned short* s) { return duplicate(s); }
unsigned int* qd_wcsdup_32(const unsigned int* s) { return duplicate(s); }
unsigned short* qd_wmemchr_16(const unsigned short* s, int c, unsigned long n) {
  return memory_find(s, c, n);
}
unsigned int* qd_wmemchr_32(const unsigned int* s, int c, unsigned long n) {
  return memory_find(s, c, n);
}
int qd_wmemcmp_16(const unsigned short* a, const unsigned short* b, unsigned long n) {
  return memory_compare(a, b, n);
}
int qd_wmemcmp_32(const unsigned int* a, const unsigned int* b, unsigned long n) {
  return memory_compare(a, b, n);
}
unsigned short* qd_wmemcpy_16(unsigned short* d, const unsigned short* s, unsigned long n) {
  // n counts units while memcpy takes bytes, so n = 3 copies 6 bytes here and 12 in the 32-bit
  // form. The test keeps memcpy from being called with pointers that may be invalid when there is
  // nothing to copy.
  if (n > 0) std::memcpy(d, s, n * sizeof *d);
  return d;
}
unsigned int* qd_wmemcpy_32(unsigned int* d, const unsigned int* s, unsigned long n) {
  if (n > 0) std::memcpy(d, s, n * sizeof *d);
  return d;
}
unsigned short* qd_wmemmove_16(unsigned short* d, const unsigned short* s, unsigned long n) {
  // memmove allows the two ranges to overlap, which the memcpy functions above do not.
  if (n > 0) std::memmove(d, s, n * sizeof *d);
  return d;
}
unsigned int* qd_wmemmove_32(unsigned int* d, const unsigned int* s, unsigned long n) {
  if (n > 0) std::memmove(d, s, n * sizeof *d);
  return d;
}
unsigned short* qd_wmemset_16(unsigned short* d, int c, unsigned long n) {
  return memory_set(d, c, n);
}
unsigned int* qd_wmemset_32(unsigned int* d, int c, unsigned long n) { return memory_set(d, c, n); }
}
