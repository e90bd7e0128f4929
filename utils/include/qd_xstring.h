// The utilities' own string classes: qd_xstring holds bytes (UTF-8 text,
// paths, option values), qd_xwstring holds 16-bit UTF-16 units. Both own
// their text exclusively: copies are deep, nothing is shared or counted.
//
// A string holds a pointer to its representation (capacity including the
// terminator slot, length, data) or null; null is the empty string. The unit
// after the text is always zero. Storage grows by the golden ratio so that
// repeated appends stay amortised, and never shrinks until it is freed.
#ifndef QD_XSTRING_H
#define QD_XSTRING_H

#include <cstddef>

#include "qd_utils_export.h"

// Thrown on positional access outside the text. No base class, no data.
class QD_UTILS_EXPORT qd_xout_of_range {
 public:
  const char* what() const { return "qd_xout_of_range"; }
};

struct qd_xstring_rep;
struct qd_xwstring_rep;

class QD_UTILS_EXPORT qd_xstring {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  qd_xstring() : rep_(nullptr) {}
  qd_xstring(const char* s); // zero-terminated; null gives the empty string
  qd_xstring(const char* p, size_t n);
  qd_xstring(const qd_xstring& other);
  // Substring of at most n bytes from pos; pos above other's length throws.
  qd_xstring(const qd_xstring& other, size_t pos, size_t n = npos);
  // UTF-16 text converted to UTF-8 (zero-terminated, or n units; a zero unit
  // ends the text).
  qd_xstring(const unsigned short* utf16);
  qd_xstring(const unsigned short* utf16, size_t n);
  ~qd_xstring();

  size_t size() const;
  size_t length() const { return size(); }
  bool empty() const { return size() == 0; }
  size_t capacity() const;
  const char* c_str() const;
  const char* data() const { return c_str(); }

  // No bounds check against the length; throws without representation.
  char& operator[](size_t i);
  const char& operator[](size_t i) const;
  char& at(size_t i);
  const char& at(size_t i) const;

  // Copies min(n, length - pos) bytes from pos to dst without terminator.
  size_t copy(char* dst, size_t n, size_t pos = 0) const;

  qd_xstring& append(const char* p, size_t n);
  qd_xstring& operator+=(const qd_xstring& s);
  qd_xstring& operator+=(char c);
  qd_xstring& operator+=(const char* s);

  qd_xstring& assign(const qd_xstring& s);
  qd_xstring& assign(const char* s);
  qd_xstring& assign(const char* p, size_t n);
  qd_xstring& assign(const unsigned short* utf16);
  qd_xstring& assign(const unsigned short* utf16, size_t n);
  qd_xstring& operator=(const qd_xstring& s);
  qd_xstring& operator=(const char* s);
  qd_xstring& operator=(const unsigned short* utf16);

  qd_xstring& erase(); // frees the representation
  qd_xstring& erase(size_t pos, size_t n = npos);

  qd_xstring& insert(size_t pos, const qd_xstring& s);
  qd_xstring& insert(size_t pos, char c, size_t count);
  // count npos means the zero-terminated length of p.
  qd_xstring& insert(size_t pos, const char* p, size_t count = npos);

  // Negative, 0 or positive; see the source for the exact rules.
  int compare(const qd_xstring& other) const;
  size_t find(const qd_xstring& other, size_t start = 0) const;

  // Replaces the own representation by a deep copy of other's.
  void AdoptRep(const qd_xstring& other);

 private:
  qd_xstring_rep* AllowModifications();
  qd_xstring_rep* AllowModifications(size_t n, bool keep);

  qd_xstring_rep* rep_;
};

class QD_UTILS_EXPORT qd_xwstring {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  qd_xwstring() : rep_(nullptr) {}
  qd_xwstring(const unsigned short* s); // zero-terminated; null: empty
  qd_xwstring(const unsigned short* p, size_t n);
  qd_xwstring(const qd_xwstring& other);
  qd_xwstring(const qd_xwstring& other, size_t pos, size_t n = npos);
  // Zero-terminated UTF-8 converted to UTF-16 (null allowed); invalid UTF-8
  // yields the converted prefix.
  qd_xwstring(const char* utf8);
  ~qd_xwstring();

  size_t size() const;
  size_t length() const { return size(); }
  bool empty() const { return size() == 0; }
  size_t capacity() const;
  const unsigned short* c_str() const;
  const unsigned short* data() const { return c_str(); }

  unsigned short& operator[](size_t i);
  const unsigned short& operator[](size_t i) const;
  unsigned short& at(size_t i);
  const unsigned short& at(size_t i) const;

  size_t copy(unsigned short* dst, size_t n, size_t pos = 0) const;

  qd_xwstring& append(const unsigned short* p, size_t n);
  qd_xwstring& operator+=(const qd_xwstring& s);
  qd_xwstring& operator+=(unsigned short c);
  qd_xwstring& operator+=(const unsigned short* s);

  qd_xwstring& assign(const qd_xwstring& s);
  qd_xwstring& assign(const unsigned short* s);
  qd_xwstring& assign(const unsigned short* p, size_t n);
  qd_xwstring& assign(const char* utf8);
  qd_xwstring& assign(const char* utf8, size_t n);
  qd_xwstring& operator=(const qd_xwstring& s);
  qd_xwstring& operator=(const unsigned short* s);
  qd_xwstring& operator=(const char* utf8);

  qd_xwstring& erase();
  qd_xwstring& erase(size_t pos, size_t n = npos);

  qd_xwstring& insert(size_t pos, const qd_xwstring& s);
  qd_xwstring& insert(size_t pos, unsigned short c, size_t count);
  qd_xwstring& insert(size_t pos, const unsigned short* p, size_t count = npos);

  // -1, 0 or 1.
  int compare(const qd_xwstring& other) const;
  size_t find(const qd_xwstring& other, size_t start = 0) const;

  // Swaps the two bytes of every unit in place (text of the other byte order).
  qd_xwstring& byte_swap();

  void AdoptRep(const qd_xwstring& other);

 private:
  qd_xwstring_rep* AllowModifications();
  qd_xwstring_rep* AllowModifications(size_t n, bool keep);

  qd_xwstring_rep* rep_;
};

QD_UTILS_EXPORT qd_xstring operator+(const qd_xstring& a, const qd_xstring& b);
QD_UTILS_EXPORT qd_xstring operator+(const qd_xstring& a, char c);
QD_UTILS_EXPORT qd_xstring operator+(const qd_xstring& a, const char* s);
QD_UTILS_EXPORT qd_xwstring operator+(const qd_xwstring& a, const qd_xwstring& b);
QD_UTILS_EXPORT qd_xwstring operator+(const qd_xwstring& a, unsigned short c);
QD_UTILS_EXPORT qd_xwstring operator+(const qd_xwstring& a, const unsigned short* s);

#endif
