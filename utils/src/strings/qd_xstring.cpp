// qd_xstring: the utilities' byte string (UTF-8 text, paths, option values).
// UTF-16 text assigned to it is converted leniently; a zero unit ends it.
#include <cstring>
#include <vector>

#include "qd_xstring.h"
#include "qd_xwchar.h"
#include "strings/xstring_rep.h"

using namespace qd_xstr;

namespace {
// Lets c_str() return a terminated string when rep_ is null, the state of a string that holds no
// text. The members below test rep_, directly or through size(), before they read its length or
// data.
const char kEmpty[1] = {0};
}

// Null leaves rep_ null, while "" still goes through NewRep with length 0. Whether a string is
// empty is therefore a question for size(), not for rep_ alone.
qd_xstring::qd_xstring(const char* s) : rep_(nullptr) {
  if (s) rep_ = NewRep<qd_xstring_rep>(s, std::strlen(s));
}

qd_xstring::qd_xstring(const char* p, size_t n)
    : rep_(n ? NewRep<qd_xstring_rep>(p, n) : nullptr) {}

qd_xstring::qd_xstring(const qd_xstring& other) : rep_(Clone(other.rep_)) {}

qd_xstring::qd_xstring(const qd_xstring& other, size_t pos, size_t n)
    : rep_(Substring(other.rep_, pos, n)) {}

// rep_ must be null before the body runs, because assign begins by freeing whatever it holds.
qd_xstring::qd_xstring(const unsigned short* utf16) : rep_(nullptr) { assign(utf16); }

qd_xstring::qd_xstring(const unsigned short* utf16, size_t n) : rep_(nullptr) { assign(utf16, n); }

qd_xstring::~qd_xstring() { FreeRep(rep_); }

size_t qd_xstring::size() const { return rep_ ? rep_->length : 0; }
size_t qd_xstring::capacity() const { return rep_ ? rep_->capacity : 0; }
const char* qd_xstring::c_str() const { return rep_ ? rep_->data : kEmpty; }

// Only a null rep_ throws; unlike at(), this does not compare i with the length. The test comes
// first because AllowModifications() may return null.
char& qd_xstring::operator[](size_t i) {
  if (!rep_) throw qd_xout_of_range();
  return AllowModifications()->data[i];
}

const char& qd_xstring::operator[](size_t i) const {
  if (!rep_) throw qd_xout_of_range();
  return rep_->data[i];
}

// The last valid index is length - 1: with three bytes stored, at(2) gives the third and at(3)
// throws.
char& qd_xstring::at(size_t i) {
  if (!rep_ || i >= rep_->length) throw qd_xout_of_range();
  return AllowModifications()->data[i];
}

const char& qd_xstring::at(size_t i) const {
  if (!rep_ || i >= rep_->length) throw qd_xout_of_range();
  return rep_->data[i];
}

size_t qd_xstring::copy(char* dst, size_t n, size_t pos) const { return Copy(rep_, dst, n, pos); }

qd_xstring& qd_xstring::append(const char* p, size_t n) {
  AllowModifications();
  Append(rep_, p, n);
  return *this;
}

qd_xstring& qd_xstring::operator+=(const qd_xstring& s) { return append(s.c_str(), s.size()); }
// c is the parameter's own copy, so its address stays valid even when the character was read from
// this string.
qd_xstring& qd_xstring::operator+=(char c) { return append(&c, 1); }
// Null adds nothing and never reaches strlen.
qd_xstring& qd_xstring::operator+=(const char* s) { return s ? append(s, std::strlen(s)) : *this; }

qd_xstring& qd_xstring::assign(const qd_xstring& s) {
  AdoptRep(s);
  return *this;
}

qd_xstring& qd_xstring::assign(const char* s) { return assign(s, s ? std::strlen(s) : 0); }

qd_xstring& qd_xstring::assign(const char* p, size_t n) {
  AllowModifications();
  Assign(rep_, p, n);
  return *this;
}

qd_xstring& qd_xstring::assign(const unsigned short* utf16) {
  return assign(utf16, utf16 ? qd_xwcslen(utf16) : 0);
}

// The old text is freed before the arguments are tested, so null or a zero count clears the
// string, and a later exception does not bring the old text back.
qd_xstring& qd_xstring::assign(const unsigned short* utf16, size_t n) {
  FreeRep(rep_);
  if (!utf16 || n == 0) return *this;
  // The units are copied so that they are zero-terminated; a zero unit among
  // them therefore ends the text. Four bytes per unit always suffice.
  const qd_xwstring units(utf16, n);
  // Keeps 4 * n + 1 from wrapping round to a small number, which would make the buffer too short
  // for the text.
  if (n > (static_cast<size_t>(-1) - 1) / 4) throw std::bad_array_new_length();
  std::vector<char> bytes(4 * n + 1);
  qd_xutf16toutf8(bytes.data(), units.c_str(), bytes.size());
  // The converter returns its target and no length, so the terminator it wrote marks where the
  // bytes end.
  return assign(bytes.data(), std::strlen(bytes.data()));
}

qd_xstring& qd_xstring::operator=(const qd_xstring& s) { return assign(s); }
qd_xstring& qd_xstring::operator=(const char* s) { return assign(s); }
qd_xstring& qd_xstring::operator=(const unsigned short* utf16) { return assign(utf16); }

qd_xstring& qd_xstring::erase() {
  FreeRep(rep_);
  return *this;
}

qd_xstring& qd_xstring::erase(size_t pos, size_t n) {
  AllowModifications();
  Erase(rep_, pos, n);
  return *this;
}

qd_xstring& qd_xstring::insert(size_t pos, const qd_xstring& s) {
  return insert(pos, s.c_str(), s.size());
}

qd_xstring& qd_xstring::insert(size_t pos, char c, size_t count) {
  AllowModifications();
  InsertFill(rep_, pos, c, count);
  return *this;
}

qd_xstring& qd_xstring::insert(size_t pos, const char* p, size_t count) {
  // npos asks for p to be measured up to its terminator; a null p then counts as 0. With another
  // count, p need not be terminated.
  if (count == npos) count = p ? std::strlen(p) : 0;
  AllowModifications();
  InsertUnits(rep_, pos, p, count);
  return *this;
}

// Orders by bytes first and by length second. "ab" against "abc" compares two bytes, finds them
// equal, then gives -1 because 2 < 3. Callers may use only the sign, since strncmp's own result is
// passed through.
int qd_xstring::compare(const qd_xstring& other) const {
  const size_t a = size(), b = other.size();
  // Settling the empty cases here also keeps a null rep_ away from the reads of data below.
  if (a == 0) return b ? -1 : 0;
  if (b == 0) return 1;
  const int r = std::strncmp(rep_->data, other.rep_->data, a < b ? a : b);
  if (r) return r;
  return a > b ? 1 : (a < b ? -1 : 0);
}

size_t qd_xstring::find(const qd_xstring& other, size_t start) const {
  return Find(rep_, other.rep_, start);
}

// Cloning comes before freeing so that assigning a string to itself still has a source to read,
// and so that a failed clone leaves the old text in place.
void qd_xstring::AdoptRep(const qd_xstring& other) {
  qd_xstring_rep* fresh = Clone(other.rep_);
  FreeRep(rep_);
  rep_ = fresh;
}

// Gives rep_ as it stands, possibly null; callers that dereference the result test rep_
// beforehand.
qd_xstring_rep* qd_xstring::AllowModifications() { return rep_; }

// Creates an empty rep first when there is none, so Grow has one to work on.
qd_xstring_rep* qd_xstring::AllowModifications(size_t n, bool keep) {
  if (!rep_) rep_ = NewRep<qd_xstring_rep>(nullptr, 0);
  Grow(rep_, n, keep);
  return rep_;
}

qd_xstring operator+(const qd_xstring& a, const qd_xstring& b) {
  qd_xstring r(a);
  r += b;
  return r;
}

qd_xstring operator+(const qd_xstring& a, char c) {
  qd_xstring r(a);
  r += c;
  return r;
}

qd_xstring operator+(const qd_xstring& a, const char* s) {
  qd_xstring r(a);
  r += s;
  return r;
}
