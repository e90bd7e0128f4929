// qd_xwstring: the utilities' string of 16-bit UTF-16 units. UTF-8 text
// assigned to it is converted leniently; invalid UTF-8 yields the prefix
// converted before it.
#include <cstring>
#include <vector>

#include "qd_xstring.h"
#include "qd_xwchar.h"
#include "strings/xstring_rep.h"

using namespace qd_xstr;

namespace {
// The text c_str() gives for a null rep_, so callers can read up to a terminator without testing
// for null.
const unsigned short kEmpty[1] = {0};
}

// A null pointer leaves rep_ null without being measured; any other text, even an empty one, is
// measured in units and handed to NewRep.
qd_xwstring::qd_xwstring(const unsigned short* s) : rep_(nullptr) {
  if (s) rep_ = NewRep<qd_xwstring_rep>(s, qd_xwcslen(s));
}

qd_xwstring::qd_xwstring(const unsigned short* p, size_t n)
    : rep_(n ? NewRep<qd_xwstring_rep>(p, n) : nullptr) {}

qd_xwstring::qd_xwstring(const qd_xwstring& other) : rep_(Clone(other.rep_)) {}

qd_xwstring::qd_xwstring(const qd_xwstring& other, size_t pos, size_t n)
    : rep_(Substring(other.rep_, pos, n)) {}

// The conversion in assign frees the current rep_ first, so it has to start as null.
qd_xwstring::qd_xwstring(const char* utf8) : rep_(nullptr) { assign(utf8); }

qd_xwstring::~qd_xwstring() { FreeRep(rep_); }

size_t qd_xwstring::size() const { return rep_ ? rep_->length : 0; }
size_t qd_xwstring::capacity() const { return rep_ ? rep_->capacity : 0; }
const unsigned short* qd_xwstring::c_str() const { return rep_ ? rep_->data : kEmpty; }

// A null rep_ throws, but i itself is not checked against the length; at() is the checked form.
unsigned short& qd_xwstring::operator[](size_t i) {
  if (!rep_) throw qd_xout_of_range();
  return AllowModifications()->data[i];
}

const unsigned short& qd_xwstring::operator[](size_t i) const {
  if (!rep_) throw qd_xout_of_range();
  return rep_->data[i];
}

// The length is read only once rep_ is known to be non-null, so an empty string throws for every
// index, 0 included.
unsigned short& qd_xwstring::at(size_t i) {
  if (!rep_ || i >= rep_->length) throw qd_xout_of_range();
  return AllowModifications()->data[i];
}

const unsigned short& qd_xwstring::at(size_t i) const {
  if (!rep_ || i >= rep_->length) throw qd_xout_of_range();
  return rep_->data[i];
}

size_t qd_xwstring::copy(unsigned short* dst, size_t n, size_t pos) const {
  return Copy(rep_, dst, n, pos);
}

// rep_ may still be null at this point and is handed to Append in that state, as with the other
// editing members below.
qd_xwstring& qd_xwstring::append(const unsigned short* p, size_t n) {
  AllowModifications();
  Append(rep_, p, n);
  return *this;
}

qd_xwstring& qd_xwstring::operator+=(const qd_xwstring& s) { return append(s.c_str(), s.size()); }
// Appends one unit, not one character: a character above U+FFFF takes two calls, high surrogate
// first.
qd_xwstring& qd_xwstring::operator+=(unsigned short c) { return append(&c, 1); }
qd_xwstring& qd_xwstring::operator+=(const unsigned short* s) {
  return s ? append(s, qd_xwcslen(s)) : *this;
}

qd_xwstring& qd_xwstring::assign(const qd_xwstring& s) {
  AdoptRep(s);
  return *this;
}

qd_xwstring& qd_xwstring::assign(const unsigned short* s) {
  return assign(s, s ? qd_xwcslen(s) : 0);
}

qd_xwstring& qd_xwstring::assign(const unsigned short* p, size_t n) {
  AllowModifications();
  Assign(rep_, p, n);
  return *this;
}

// Null and "" both end as a null rep_, because the old text is freed before the test.
qd_xwstring& qd_xwstring::assign(const char* utf8) {
  FreeRep(rep_);
  if (!utf8 || !*utf8) return *this;
  const size_t n = std::strlen(utf8);
  // One unit per byte is enough: sequences of one to three bytes give one unit each, and a
  // four-byte sequence gives two. The bytes C3 A9 31 reserve room for 3 units and fill 2.
  std::vector<unsigned short> units(WithTerminator(n));
  qd_xutf8toutf16(units.data(), utf8, units.size());
  // The buffer is sized for the worst case, so the text's real length is found from the
  // terminator.
  return assign(units.data(), qd_xwcslen(units.data()));
}

// utf8 need not be terminated, since n bounds the reading. The result is still measured up to its
// first zero unit, so a zero byte converted from within the n bytes ends the text there.
qd_xwstring& qd_xwstring::assign(const char* utf8, size_t n) {
  FreeRep(rep_);
  if (!utf8 || n == 0) return *this;
  std::vector<unsigned short> units(WithTerminator(n));
  qd_xutf8toutf16n(units.data(), units.size(), utf8, n);
  return assign(units.data(), qd_xwcslen(units.data()));
}

qd_xwstring& qd_xwstring::operator=(const qd_xwstring& s) { return assign(s); }
qd_xwstring& qd_xwstring::operator=(const unsigned short* s) { return assign(s); }
qd_xwstring& qd_xwstring::operator=(const char* utf8) { return assign(utf8); }

qd_xwstring& qd_xwstring::erase() {
  FreeRep(rep_);
  return *this;
}

qd_xwstring& qd_xwstring::erase(size_t pos, size_t n) {
  AllowModifications();
  Erase(rep_, pos, n);
  return *this;
}

qd_xwstring& qd_xwstring::insert(size_t pos, const qd_xwstring& s) {
  return insert(pos, s.c_str(), s.size());
}

qd_xwstring& qd_xwstring::insert(size_t pos, unsigned short c, size_t count) {
  AllowModifications();
  InsertFill(rep_, pos, c, count);
  return *this;
}

qd_xwstring& qd_xwstring::insert(size_t pos, const unsigned short* p, size_t count) {
  // With npos the length comes from p's terminator, or is 0 for null; otherwise count is taken as
  // given.
  if (count == npos) count = p ? qd_xwcslen(p) : 0;
  AllowModifications();
  InsertUnits(rep_, pos, p, count);
  return *this;
}

// Unit values decide first, then length. The order is by unit, not code point: U+FFFD sorts after
// a pair that starts with D83D, though its code point is lower.
int qd_xwstring::compare(const qd_xwstring& other) const {
  const size_t a = size(), b = other.size();
  if (a == 0) return b ? -1 : 0;
  if (b == 0) return 1;
  const int r = qd_xwcsncmp(rep_->data, other.rep_->data, a < b ? a : b);
  if (r) return r;
  return a > b ? 1 : (a < b ? -1 : 0);
}

size_t qd_xwstring::find(const qd_xwstring& other, size_t start) const {
  return Find(rep_, other.rep_, start);
}

// Swaps the two bytes of each unit in place, so a second call restores the text.
qd_xwstring& qd_xwstring::byte_swap() {
  // Returns before rep_ is dereferenced, since it may be null when the size is 0.
  if (size() == 0) return *this;
  unsigned short* p = AllowModifications()->data;
  for (size_t i = 0; i < rep_->length; ++i) {
    // The shift is done in int, so the cast must drop the bits above 16: 1234 hex gives 12 |
    // 123400 = 123412, cut to 3412.
    p[i] = static_cast<unsigned short>((p[i] >> 8) | (p[i] << 8));
  }
  return *this;
}

// The clone is made while the old rep is still held, which keeps self-assignment valid and the old
// text intact if cloning throws.
void qd_xwstring::AdoptRep(const qd_xwstring& other) {
  qd_xwstring_rep* fresh = Clone(other.rep_);
  FreeRep(rep_);
  rep_ = fresh;
}

qd_xwstring_rep* qd_xwstring::AllowModifications() { return rep_; }

// Unlike the form without arguments, this one first supplies an empty rep where there is none,
// then has Grow work on it with n and keep.
qd_xwstring_rep* qd_xwstring::AllowModifications(size_t n, bool keep) {
  if (!rep_) rep_ = NewRep<qd_xwstring_rep>(nullptr, 0);
  Grow(rep_, n, keep);
  return rep_;
}

// Works on a copy of a, so neither operand changes.
qd_xwstring operator+(const qd_xwstring& a, const qd_xwstring& b) {
  qd_xwstring r(a);
  r += b;
  return r;
}

qd_xwstring operator+(const qd_xwstring& a, unsigned short c) {
  qd_xwstring r(a);
  r += c;
  return r;
}

// A null s gives a plain copy of a, because += ignores null.
qd_xwstring operator+(const qd_xwstring& a, const unsigned short* s) {
  qd_xwstring r(a);
  r += s;
  return r;
}
