// The library's own strings of 8-, 16- and 32-bit units. Each owns its
// representation (never shared); a null representation is the unset string,
// which behaves as the empty one. Strings built from text or by copying are
// tight; appended ones grow by the factor 1.6180339. Behind the capacity
// every buffer keeps room for a terminating zero, which every change writes,
// so the const members, c_str() included, never write: any number of threads
// may read one string that none changes.
#ifndef QD_UNICODE_STRINGS_H
#define QD_UNICODE_STRINGS_H

#include "qd_exception.h"
#include "qd_unicode_export.h"

// Capacity, length and the owned, unterminated units.
template <class U>
class QD_UNICODE_EXPORT qd_string_rep_t {
 public:
  qd_string_rep_t(unsigned long capacity, const U* source, unsigned long count);
  ~qd_string_rep_t();
  qd_string_rep_t(const qd_string_rep_t&) = delete;
  qd_string_rep_t& operator=(const qd_string_rep_t&) = delete;

  qd_string_rep_t* AllowModifications() { return this; }
  // Room for count units, keeping the units when keep is true.
  qd_string_rep_t* AllowModifications(unsigned long count, bool keep);
  U* NullTerminate();

  unsigned long capacity;
  unsigned long length;
  U* data;
};

using qd_string_rep = qd_string_rep_t<char>;
using qd_wstring_rep = qd_string_rep_t<unsigned short>;
using qd_utf32_string_rep = qd_string_rep_t<unsigned int>;

template <class S, class U>
class QD_UNICODE_EXPORT qd_string_impl {
 public:
  static constexpr unsigned long npos = static_cast<unsigned long>(-1);

  qd_string_impl() : rep_(nullptr) {}
  qd_string_impl(const qd_string_impl& other);
  qd_string_impl(const U* text);
  qd_string_impl(const U* text, unsigned long n);
  // Throws qd_out_of_range when pos is past the other's length.
  qd_string_impl(const qd_string_impl& other, unsigned long pos, unsigned long n);
  ~qd_string_impl() { delete rep_; }

  qd_string_impl& operator=(const qd_string_impl& other) {
    return assign(static_cast<const S&>(other));
  }

  S& assign(const S& other);
  S& assign(const U* text, unsigned long n);
  S& assign(const U* text);
  S& append(const U* text, unsigned long n);
  S& operator+=(U unit) { return append(&unit, 1); }
  S& operator+=(const U* text);
  S& operator+=(const S& other);

  void erase();
  S& erase(unsigned long pos, unsigned long n);
  unsigned long copy(U* destination, unsigned long n, unsigned long pos) const;

  const U* c_str() const;
  const U* data() const;
  unsigned long size() const { return rep_ != nullptr ? rep_->length : 0; }
  unsigned long capacity() const { return rep_ != nullptr ? rep_->capacity : 0; }

  U at(unsigned long i) const;
  U& at(unsigned long i);
  U operator[](unsigned long i) const;
  U& operator[](unsigned long i);

  unsigned long find(const S& other, unsigned long pos) const;
  int compare(const S& other) const;

 protected:
  S& self() { return static_cast<S&>(*this); }

 private:
  qd_string_rep_t<U>* rep_;
};

class qd_wstring;
class CharEncoding;

// The converting forms below put the text through a converter sink and
// resolve conversion problems with the process default behaviour (U+FFFD for
// undecodable input, the encoding's substitution bytes for characters it
// cannot hold). A null text gives the unset string; a null end, or a form
// without a count, reads up to the terminating zero.

class QD_UNICODE_EXPORT qd_string : public qd_string_impl<qd_string, char> {
 public:
  using qd_string_impl::qd_string_impl;
  qd_string() = default;
  qd_string(const qd_string&) = default;
  qd_string& operator=(const qd_string&) = default;

  // UTF-16 text encoded in the given byte encoding.
  qd_string(const unsigned short* text, unsigned long n, const CharEncoding& encoding);
  qd_string(const unsigned short* begin, const unsigned short* end, const CharEncoding& encoding);
  qd_string(const unsigned short* text, const CharEncoding& encoding);
  qd_string(const qd_wstring& text, const CharEncoding& encoding);
  using qd_string_impl::assign;
  qd_string& assign(const unsigned short* text, unsigned long n, const CharEncoding& encoding);
  qd_string& assign(const unsigned short* begin, const unsigned short* end,
                    const CharEncoding& encoding);
  qd_string& assign(const unsigned short* text, const CharEncoding& encoding);
  qd_string& assign(const qd_wstring& text, const CharEncoding& encoding);
};

class QD_UNICODE_EXPORT qd_wstring : public qd_string_impl<qd_wstring, unsigned short> {
 public:
  using qd_string_impl::qd_string_impl;
  qd_wstring() = default;
  qd_wstring(const qd_wstring&) = default;
  qd_wstring& operator=(const qd_wstring&) = default;

  // Bytes of the given encoding decoded to UTF-16.
  qd_wstring(const char* text, unsigned long n, const CharEncoding& encoding);
  qd_wstring(const char* begin, const char* end, const CharEncoding& encoding);
  qd_wstring(const char* text, const CharEncoding& encoding);
  qd_wstring(const qd_string& text, const CharEncoding& encoding);
  using qd_string_impl::assign;
  qd_wstring& assign(const char* text, unsigned long n, const CharEncoding& encoding);
  qd_wstring& assign(const char* begin, const char* end, const CharEncoding& encoding);
  qd_wstring& assign(const char* text, const CharEncoding& encoding);
  qd_wstring& assign(const qd_string& text, const CharEncoding& encoding);
};

class QD_UNICODE_EXPORT qd_utf32_string : public qd_string_impl<qd_utf32_string, unsigned int> {
 public:
  using qd_string_impl::qd_string_impl;
  qd_utf32_string() = default;
  qd_utf32_string(const qd_utf32_string&) = default;
  qd_utf32_string& operator=(const qd_utf32_string&) = default;

  // UTF-16 text converted to code points (surrogate pairs become one);
  // problems are resolved by the process default behaviour.
  qd_utf32_string(const unsigned short* text, unsigned long n);
  explicit qd_utf32_string(const unsigned short* text);
  qd_utf32_string& assign(const qd_wstring& text);

  // Bytes of the given encoding decoded to code points: the zero-terminated
  // form directly, the others through UTF-16.
  qd_utf32_string(const char* text, const CharEncoding& encoding);
  qd_utf32_string(const char* text, unsigned long n, const CharEncoding& encoding);
  qd_utf32_string(const char* begin, const char* end, const CharEncoding& encoding);
  qd_utf32_string(const qd_string& text, const CharEncoding& encoding);
  qd_utf32_string& assign(const char* text, const CharEncoding& encoding);
  qd_utf32_string& assign(const char* text, unsigned long n, const CharEncoding& encoding);
  qd_utf32_string& assign(const char* begin, const char* end, const CharEncoding& encoding);
  qd_utf32_string& assign(const qd_string& text, const CharEncoding& encoding);
  using qd_string_impl::assign;
};

QD_UNICODE_EXPORT qd_string operator+(const qd_string& a, char b);
QD_UNICODE_EXPORT qd_string operator+(const qd_string& a, const char* b);
QD_UNICODE_EXPORT qd_string operator+(const qd_string& a, const qd_string& b);
QD_UNICODE_EXPORT qd_wstring operator+(const qd_wstring& a, unsigned short b);
QD_UNICODE_EXPORT qd_wstring operator+(const qd_wstring& a, const unsigned short* b);
QD_UNICODE_EXPORT qd_wstring operator+(const qd_wstring& a, const qd_wstring& b);
QD_UNICODE_EXPORT qd_utf32_string operator+(const qd_utf32_string& a, unsigned int b);
QD_UNICODE_EXPORT qd_utf32_string operator+(const qd_utf32_string& a, const unsigned int* b);
QD_UNICODE_EXPORT qd_utf32_string operator+(const qd_utf32_string& a, const qd_utf32_string& b);

extern template class qd_string_impl<qd_string, char>;
extern template class qd_string_impl<qd_wstring, unsigned short>;
extern template class qd_string_impl<qd_utf32_string, unsigned int>;

#endif
