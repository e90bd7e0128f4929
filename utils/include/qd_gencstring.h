// A growable string of code units with a cached NUL-terminated copy: the
// working string of the Arabic transliteration passes, which rewrite a text
// in place (insert, erase, replace) and hand it to C-style routines that
// want a terminated pointer.
//
// The units live in a standard basic string, so data() is always contiguous
// and terminated. CString() makes (and keeps, until the next call or the
// destructor) a separate terminated copy, for callers that must hold on to
// the text while the string itself goes on changing.
#ifndef QD_GENCSTRING_H
#define QD_GENCSTRING_H

#include <cstddef>
#include <memory>
#include <string>

#include "qd_ustring.h"

namespace QD_UTIL {

template <class CharT, class Traits = std::char_traits<CharT>>
class GenCString {
 public:
  using string_type = std::basic_string<CharT, Traits>;
  static constexpr size_t npos = string_type::npos;

  GenCString() = default;
  // The units [first, last).
  GenCString(const CharT* first, const CharT* last) : s_(first, last) {}
  // A NUL-terminated text.
  explicit GenCString(const CharT* text) : s_(text) {}
  explicit GenCString(string_type s) : s_(std::move(s)) {}
  GenCString(const GenCString& other) : s_(other.s_) {}
  GenCString& operator=(const GenCString& other) {
    if (this != &other) s_ = other.s_;
    return *this;
  }
  GenCString(GenCString&&) noexcept = default;
  GenCString& operator=(GenCString&&) noexcept = default;

  size_t size() const { return s_.size(); }
  bool empty() const { return s_.empty(); }
  const CharT* data() const { return s_.c_str(); }
  CharT operator[](size_t i) const { return s_[i]; }
  CharT& operator[](size_t i) { return s_[i]; }
  // The unit at i, or 0 at or past the end.
  CharT At(size_t i) const { return i < s_.size() ? s_[i] : CharT(); }
  const string_type& str() const { return s_; }

  void insert(size_t pos, const CharT* units, size_t n) { s_.insert(pos, units, n); }
  void insert(size_t pos, size_t n, CharT c) { s_.insert(pos, n, c); }
  void erase(size_t pos, size_t n = npos) { s_.erase(pos, n); }
  void replace(size_t pos, size_t n, const CharT* units, size_t m) { s_.replace(pos, n, units, m); }
  void append(const CharT* units, size_t n) { s_.append(units, n); }
  void append(const GenCString& other) { s_.append(other.s_); }
  void push_back(CharT c) { s_.push_back(c); }
  void pop_back() { s_.pop_back(); }
  void clear() { s_.clear(); }
  size_t find(const CharT* units, size_t pos, size_t n) const { return s_.find(units, pos, n); }
  size_t find(CharT c, size_t pos = 0) const { return s_.find(c, pos); }

  // A terminated copy of the current units, valid until the next call or
  // the string's destruction.
  const CharT* CString() const {
    cached_ = std::make_unique<CharT[]>(s_.size() + 1); // zeroed: terminated
    Traits::copy(cached_.get(), s_.data(), s_.size());
    return cached_.get();
  }

  bool operator==(const GenCString& other) const { return s_ == other.s_; }
  bool operator!=(const GenCString& other) const { return s_ != other.s_; }

 private:
  string_type s_;
  mutable std::unique_ptr<CharT[]> cached_;
};

// The UTF-16 instance.
using GenCStringU16 = GenCString<unsigned short, qd_us_char_traits>;

} // namespace QD_UTIL

#endif
