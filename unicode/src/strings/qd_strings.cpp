// The three string classes share one implementation over their unit type.
#include "qd_strings.h"

#include <cstring>

namespace {

// Room for more units than the capacity grows to need × 1.6180339,
// truncated (a need of 1 gives 1, 10 gives 16, 100 gives 161).
unsigned long grown(unsigned long need) {
  return static_cast<unsigned long>(static_cast<double>(need) * 1.6180339);
}

// The text must be non-null and zero-terminated; the terminator is not counted.
template <class U>
unsigned long length_of(const U* text) {
  unsigned long n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// The zero-terminated comparison of the C library: it stops at an embedded
// zero unit.
template <class U>
int compare_prefix(const U* a, const U* b, unsigned long n) {
  for (unsigned long i = 0; i < n; ++i) {
    // Units are compared in their own type, so for char the order of bytes above 127 depends on
    // whether the platform's char is signed.
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    if (a[i] == 0) return 0;
  }
  return 0;
}

// One static zero unit per type stands in for the text of an unset string, so c_str() and data()
// need neither an allocation nor a null result. It is never freed.
template <class U>
const U* empty_text() {
  static const U empty[1] = {0};
  return empty;
}

} // namespace

// --- representation --------------------------------------------------------
//
// Every buffer holds one unit more than its capacity, and every change
// writes a zero behind the text, so that c_str() of a const string only
// reads: threads may share a const string.

template <class U>
qd_string_rep_t<U>::qd_string_rep_t(unsigned long cap, const U* source, unsigned long count)
    : capacity(cap), length(count), data(new U[cap + 1]) {
  // The caller must keep count within cap. With a count of 0 the source is not read and may be
  // null.
  if (count > 0) std::memcpy(data, source, count * sizeof(U));
  data[count] = 0;
}

template <class U>
qd_string_rep_t<U>::~qd_string_rep_t() {
  delete[] data;
}

// Makes room for count units and drops the text unless keep is set. A need of 20 in a buffer of 10
// allocates for 32. The data pointer may change, so pointers taken earlier are no longer valid.
// The length is not raised to count; that is left to whoever writes the new units.
template <class U>
qd_string_rep_t<U>* qd_string_rep_t<U>::AllowModifications(unsigned long count, bool keep) {
  if (capacity < count) {
    unsigned long cap = grown(count);
    if (cap < count) cap = count;
    U* fresh = new U[cap + 1];
    if (keep && length > 0) std::memcpy(fresh, data, length * sizeof(U));
    delete[] data;
    data = fresh;
    capacity = cap;
    if (!keep) length = 0;
  } else if (!keep) {
    length = 0;
  }
  data[length] = 0;
  return this;
}

// For use after writing through data: the zero goes to the position given by length, which must
// not exceed the capacity.
template <class U>
U* qd_string_rep_t<U>::NullTerminate() {
  data[length] = 0;
  return data;
}

// --- construction and assignment -------------------------------------------

template <class S, class U>
qd_string_impl<S, U>::qd_string_impl(const qd_string_impl& other)
    : rep_(other.size() > 0 ? new qd_string_rep_t<U>(other.size(), other.rep_->data, other.size())
                            : nullptr) {}

// Null and empty text both leave rep_ null, the one form these constructors use for an empty
// string. Other text gets a buffer of exactly its length.
template <class S, class U>
qd_string_impl<S, U>::qd_string_impl(const U* text) : rep_(nullptr) {
  if (text != nullptr && text[0] != 0) {
    unsigned long n = length_of(text);
    rep_ = new qd_string_rep_t<U>(n, text, n);
  }
}

// Takes n units as they are, so zero units inside the range become part of the string.
template <class S, class U>
qd_string_impl<S, U>::qd_string_impl(const U* text, unsigned long n)
    : rep_(n > 0 && text != nullptr ? new qd_string_rep_t<U>(n, text, n) : nullptr) {}

template <class S, class U>
qd_string_impl<S, U>::qd_string_impl(const qd_string_impl& other, unsigned long pos,
                                     unsigned long n)
    : rep_(nullptr) {
  unsigned long length = other.size();
  // A position equal to the length is allowed and gives an empty string; only one beyond it
  // throws.
  if (pos > length) throw qd_out_of_range();
  // Compares with the remainder instead of adding pos and n, so a huge n cannot wrap around. With
  // length 5 and pos 3, any n above 2 becomes 2.
  if (n > length - pos) n = length - pos;
  if (n > 0) rep_ = new qd_string_rep_t<U>(n, other.rep_->data + pos, n);
}

template <class S, class U>
S& qd_string_impl<S, U>::assign(const S& other) {
  // Assigning a string to itself must change nothing.
  if (&other == this) return self();
  if (other.size() == 0) {
    erase();
    return self();
  }
  // The copy is finished before the old buffer is deleted, so a failed allocation leaves the
  // string as it was. The new capacity is exactly the length of the other text.
  auto* fresh = new qd_string_rep_t<U>(other.size(), other.rep_->data, other.size());
  delete rep_;
  rep_ = fresh;
  return self();
}

// Null or zero units empty the string. Otherwise the old buffer is reused when it is large enough
// and the text lies outside it.
template <class S, class U>
S& qd_string_impl<S, U>::assign(const U* text, unsigned long n) {
  if (n == 0 || text == nullptr) {
    erase();
    return self();
  }
  if (rep_ == nullptr) {
    rep_ = new qd_string_rep_t<U>(n, text, n);
    return self();
  }
  // The text is the beginning of this very string: shortening it needs no copy, just a new length
  // and terminator.
  if (text == rep_->data && n <= rep_->length) {
    rep_->length = n;
    rep_->data[n] = 0;
    return self();
  }
  // The text may lie inside our own buffer: build the new one first.
  if (rep_->capacity < n || (text >= rep_->data && text < rep_->data + rep_->capacity)) {
    // The capacity grows only when n does not fit; if overlap alone forces the new buffer, the old
    // capacity is kept.
    auto* fresh = new qd_string_rep_t<U>(rep_->capacity < n ? grown(n) : rep_->capacity, text, n);
    delete rep_;
    rep_ = fresh;
    return self();
  }
  std::memcpy(rep_->data, text, n * sizeof(U));
  rep_->length = n;
  rep_->data[n] = 0;
  return self();
}

template <class S, class U>
S& qd_string_impl<S, U>::assign(const U* text) {
  if (text == nullptr) {
    erase();
    return self();
  }
  return assign(text, length_of(text));
}

// Null or zero units change nothing. The text may be part of this string, so s += s works: "abc"
// becomes "abcabc".
template <class S, class U>
S& qd_string_impl<S, U>::append(const U* text, unsigned long n) {
  if (n == 0 || text == nullptr) return self();
  if (rep_ == nullptr) {
    // The first text gets a buffer of exactly its size; room to spare comes only with later
    // growth.
    rep_ = new qd_string_rep_t<U>(n, text, n);
    return self();
  }
  unsigned long length = rep_->length;
  if (length + n > rep_->capacity) {
    // Growing frees the old buffer, which the text may lie in.
    bool inside = text >= rep_->data && text < rep_->data + rep_->capacity;
    unsigned long offset = inside ? static_cast<unsigned long>(text - rep_->data) : 0;
    // Five units added to five in a buffer of 8 need 10, which grows to 16. The old buffer must
    // outlive this line, as the new one copies from it.
    auto* fresh = new qd_string_rep_t<U>(grown(length + n), rep_->data, length);
    // The old text now sits at the same offset in the new buffer, so the source pointer moves
    // there before the old buffer is freed.
    if (inside) text = fresh->data + offset;
    delete rep_;
    rep_ = fresh;
  }
  std::memmove(rep_->data + length, text, n * sizeof(U));
  rep_->length = length + n;
  rep_->data[length + n] = 0;
  return self();
}

template <class S, class U>
S& qd_string_impl<S, U>::operator+=(const U* text) {
  return text != nullptr ? append(text, length_of(text)) : self();
}

template <class S, class U>
S& qd_string_impl<S, U>::operator+=(const S& other) {
  if (other.size() == 0) return self();
  return append(other.rep_->data, other.size());
}

// --- erasing and copying ---------------------------------------------------

template <class S, class U>
void qd_string_impl<S, U>::erase() {
  // Gives up the buffer and its capacity as well. The null left behind makes a repeated erase
  // harmless and marks the string as unset.
  delete rep_;
  rep_ = nullptr;
}

template <class S, class U>
S& qd_string_impl<S, U>::erase(unsigned long pos, unsigned long n) {
  unsigned long length = size();
  // Stricter than the substring constructor: a position equal to the length throws, so erasing
  // from an empty string does too, even with an n of 0.
  if (pos >= length) throw qd_out_of_range();
  if (n > length - pos) n = length - pos;
  if (pos == 0 && n == length) {
    erase();
    return self();
  }
  // The tail moves down over the gap, and the ranges may overlap. Erasing two units at 1 from
  // "abcdef" moves the three units "def" and leaves "adef".
  std::memmove(rep_->data + pos, rep_->data + pos + n, (length - pos - n) * sizeof(U));
  rep_->length = length - n;
  rep_->data[length - n] = 0;
  return self();
}

// Returns the number of units copied and writes no terminator; the caller adds one if needed. A
// position beyond the end yields 0 instead of an exception.
template <class S, class U>
unsigned long qd_string_impl<S, U>::copy(U* destination, unsigned long n, unsigned long pos) const {
  unsigned long length = size();
  if (rep_ == nullptr || pos > length) return 0;
  if (n > length - pos) n = length - pos;
  if (n > 0) std::memcpy(destination, rep_->data + pos, n * sizeof(U));
  return n;
}

template <class S, class U>
const U* qd_string_impl<S, U>::c_str() const {
  if (rep_ == nullptr) return empty_text<U>();
  // Only a caller that wrote through the representation itself can have
  // left the text unterminated; such a caller holds the string alone.
  if (rep_->data[rep_->length] != 0) rep_->data[rep_->length] = 0;
  return rep_->data;
}

// Unlike c_str(), it does not restore a missing terminator. It is never null, even for an unset
// string.
template <class S, class U>
const U* qd_string_impl<S, U>::data() const {
  return rep_ != nullptr ? rep_->data : empty_text<U>();
}

// --- element access, search and comparison --------------------------------

template <class S, class U>
U qd_string_impl<S, U>::at(unsigned long i) const {
  if (i >= size()) throw qd_out_of_range();
  return rep_->data[i];
}

// The reference points into the buffer and is lost once an assignment, append or full erase
// replaces or frees that buffer.
template <class S, class U>
U& qd_string_impl<S, U>::at(unsigned long i) {
  if (i >= size()) throw qd_out_of_range();
  return rep_->data[i];
}

// Only the unset string is checked; callers keep i below the length.
template <class S, class U>
U qd_string_impl<S, U>::operator[](unsigned long i) const {
  if (rep_ == nullptr) throw qd_out_of_range();
  return rep_->data[i];
}

template <class S, class U>
U& qd_string_impl<S, U>::operator[](unsigned long i) {
  if (rep_ == nullptr) throw qd_out_of_range();
  return rep_->data[i];
}

template <class S, class U>
unsigned long qd_string_impl<S, U>::find(const S& other, unsigned long pos) const {
  unsigned long needle = other.size();
  // An empty search text matches at once and returns pos as given, without comparing it to the
  // length.
  if (needle == 0) return pos;
  unsigned long length = size();
  if (length < needle) return npos;
  // The last start that leaves room for the whole search text is included: length 5 and a text of
  // 2 try positions up to 3. A pos beyond that skips the loop and gives npos.
  for (unsigned long i = pos; i + needle <= length; ++i)
    if (std::memcmp(rep_->data + i, other.rep_->data, needle * sizeof(U)) == 0) return i;
  return npos;
}

// An empty string sorts before any other and is settled first, because its rep_ may be null.
template <class S, class U>
int qd_string_impl<S, U>::compare(const S& other) const {
  unsigned long a = size();
  unsigned long b = other.size();
  if (a == 0 || b == 0) return a == b ? 0 : (a == 0 ? -1 : 1);
  // Just the common length is compared, and a longer string follows its own prefix. As the
  // comparison stops at a shared zero unit, strings of equal length that differ only behind it
  // count as equal.
  int r = compare_prefix(rep_->data, other.rep_->data, a < b ? a : b);
  if (r != 0) return r;
  return a == b ? 0 : (a < b ? -1 : 1);
}

// The member definitions are in this source file, so the three unit types have to be instantiated
// here for other sources to link against them.
template class qd_string_rep_t<char>;
template class qd_string_rep_t<unsigned short>;
template class qd_string_rep_t<unsigned int>;
template class qd_string_impl<qd_string, char>;
template class qd_string_impl<qd_wstring, unsigned short>;
template class qd_string_impl<qd_utf32_string, unsigned int>;

// --- concatenation ---------------------------------------------------------

namespace {

// Works on a copy, so a stays unchanged and b may point into it. With an n of 0 the result is the
// plain copy, which lets the callers pass a null b.
template <class S, class U>
S concat(const S& a, const U* b, unsigned long n) {
  S result(a);
  result.append(b, n);
  return result;
}

} // namespace

// The single unit is passed by its address with a length of 1, so it needs no terminator, and a
// zero unit is appended like any other.
qd_string operator+(const qd_string& a, char b) { return concat(a, &b, 1); }
qd_string operator+(const qd_string& a, const char* b) {
  // A null b counts as empty text; length_of must not be given a null pointer.
  return concat(a, b, b ? length_of(b) : 0);
}
qd_string operator+(const qd_string& a, const qd_string& b) {
  // Uses the stored size, so zero units inside b are carried over.
  return concat(a, b.data(), b.size());
}
qd_wstring operator+(const qd_wstring& a, unsigned short b) { return concat(a, &b, 1); }
qd_wstring operator+(const qd_wstring& a, const unsigned short* b) {
  return concat(a, b, b ? length_of(b) : 0);
}
qd_wstring operator+(const qd_wstring& a, const qd_wstring& b) {
  return concat(a, b.data(), b.size());
}
qd_utf32_string operator+(const qd_utf32_string& a, unsigned int b) { return concat(a, &b, 1); }
qd_utf32_string operator+(const qd_utf32_string& a, const unsigned int* b) {
  return concat(a, b, b ? length_of(b) : 0);
}
qd_utf32_string operator+(const qd_utf32_string& a, const qd_utf32_string& b) {
  return concat(a, b.data(), b.size());
}
