// The representation shared by qd_xstring (bytes) and qd_xwstring (16-bit
// units), and the operations on it that both classes share. Internal.
//
// A representation owns `data`, which holds `capacity` units: the text of
// `length` units and, after it, always a zero unit. Growth allocates
// floor((n + 1) * 1.6180339) units when n units must fit, so that repeated
// appends are amortised; capacity never shrinks until the representation is
// freed. Nothing is shared: every copy allocates capacity length + 1.
#ifndef QD_UTILS_STRINGS_XSTRING_REP_H
#define QD_UTILS_STRINGS_XSTRING_REP_H

#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <vector>

#include "qd_xstring.h"

template <typename Unit>
struct qd_xrep {
  typedef Unit unit_type;
  size_t capacity;
  size_t length;
  Unit* data;
};

struct qd_xstring_rep : qd_xrep<char> {};
struct qd_xwstring_rep : qd_xrep<unsigned short> {};

namespace qd_xstr {

constexpr double kGrowthFactor = 1.6180339;

template <typename Unit>
Unit* AllocateUnits(size_t count) {
  if (count == 0 || count > std::numeric_limits<size_t>::max() / sizeof(Unit)) {
    throw std::bad_array_new_length();
  }
  return new Unit[count];
}

// Units needed for n units of text plus the terminator.
inline size_t WithTerminator(size_t n) {
  if (n == std::numeric_limits<size_t>::max()) throw std::bad_array_new_length();
  return n + 1;
}

// n + m, or the standard "bad array length" exception when it overflows.
inline size_t Sum(size_t n, size_t m) {
  if (m > std::numeric_limits<size_t>::max() - n) throw std::bad_array_new_length();
  return n + m;
}

// A new representation of capacity n + 1 holding the n units at p.
template <class Rep>
Rep* NewRep(const typename Rep::unit_type* p, size_t n) {
  typedef typename Rep::unit_type Unit;
  Unit* data = AllocateUnits<Unit>(WithTerminator(n));
  if (n) std::memcpy(data, p, n * sizeof(Unit));
  data[n] = 0;
  Rep* rep = new Rep;
  rep->capacity = n + 1;
  rep->length = n;
  rep->data = data;
  return rep;
}

template <class Rep>
void FreeRep(Rep*& rep) {
  if (!rep) return;
  delete[] rep->data;
  delete rep;
  rep = nullptr;
}

// A deep copy (null for null).
template <class Rep>
Rep* Clone(const Rep* rep) {
  return rep ? NewRep<Rep>(rep->data, rep->length) : nullptr;
}

// Makes room for n units of text in an existing representation. With `keep`
// the text stays, otherwise the length becomes 0.
template <class Rep>
void Grow(Rep* rep, size_t n, bool keep) {
  typedef typename Rep::unit_type Unit;
  const size_t needed = WithTerminator(n);
  if (rep->capacity < needed) {
    const double wanted = static_cast<double>(needed) * kGrowthFactor;
    if (wanted >= static_cast<double>(std::numeric_limits<size_t>::max() / sizeof(Unit))) {
      throw std::bad_array_new_length();
    }
    const size_t capacity = static_cast<size_t>(wanted);
    Unit* data = AllocateUnits<Unit>(capacity);
    const size_t kept = keep ? rep->length : 0;
    if (kept) std::memcpy(data, rep->data, kept * sizeof(Unit));
    delete[] rep->data;
    rep->data = data;
    rep->capacity = capacity;
    rep->length = kept;
  } else if (!keep) {
    rep->length = 0;
  }
  rep->data[rep->length] = 0;
}

// True when p points into the representation's own buffer: such a source
// must be copied before the buffer is reallocated or overwritten.
template <class Rep>
bool Aliases(const Rep* rep, const typename Rep::unit_type* p) {
  if (!rep || !p) return false;
  std::less_equal<const typename Rep::unit_type*> le;
  std::less<const typename Rep::unit_type*> lt;
  return le(rep->data, p) && lt(p, rep->data + rep->capacity);
}

template <class Rep>
void Append(Rep*& rep, const typename Rep::unit_type* p, size_t n) {
  typedef typename Rep::unit_type Unit;
  if (!rep) {
    rep = NewRep<Rep>(p, n);
    return;
  }
  if (n == 0) return;
  if (Aliases(rep, p)) {
    const std::vector<Unit> copy(p, p + n);
    Append(rep, copy.data(), n);
    return;
  }
  const size_t length = rep->length;
  Grow(rep, Sum(length, n), true);
  std::memcpy(rep->data + length, p, n * sizeof(Unit));
  rep->length = length + n;
  rep->data[rep->length] = 0;
}

template <class Rep>
void Assign(Rep*& rep, const typename Rep::unit_type* p, size_t n) {
  typedef typename Rep::unit_type Unit;
  if (n == 0) {
    FreeRep(rep);
    return;
  }
  if (!rep) {
    rep = NewRep<Rep>(p, n);
    return;
  }
  if (Aliases(rep, p)) { // part of the own text: copy it first
    const std::vector<Unit> copy(p, p + n);
    Assign(rep, copy.data(), n);
    return;
  }
  Grow(rep, n, false);
  std::memcpy(rep->data, p, n * sizeof(Unit));
  rep->length = n;
  rep->data[n] = 0;
}

// Substring of at most n units from pos; pos above the length throws.
template <class Rep>
Rep* Substring(const Rep* other, size_t pos, size_t n) {
  const size_t length = other ? other->length : 0;
  if (pos > length) throw qd_xout_of_range();
  if (n > length - pos) n = length - pos;
  if (n == 0) return nullptr;
  if (pos == 0 && n == length) return Clone(other);
  return NewRep<Rep>(other->data + pos, n);
}

template <class Rep>
size_t Copy(const Rep* rep, typename Rep::unit_type* dst, size_t n, size_t pos) {
  if (!rep || pos > rep->length) return 0;
  if (n > rep->length - pos) n = rep->length - pos;
  if (n) std::memcpy(dst, rep->data + pos, n * sizeof(typename Rep::unit_type));
  return n;
}

template <class Rep>
void Erase(Rep*& rep, size_t pos, size_t n) {
  typedef typename Rep::unit_type Unit;
  const size_t length = rep ? rep->length : 0;
  if (pos >= length) throw qd_xout_of_range();
  if (n > length - pos) n = length - pos;
  if (n == length) {
    FreeRep(rep);
    return;
  }
  std::memmove(rep->data + pos, rep->data + pos + n, (length - pos - n) * sizeof(Unit));
  rep->length = length - n;
  rep->data[rep->length] = 0;
}

// Opens a gap of `count` units at pos (the caller fills it). The
// representation exists and pos is at most its length.
template <class Rep>
void OpenGap(Rep* rep, size_t pos, size_t count) {
  typedef typename Rep::unit_type Unit;
  const size_t length = rep->length;
  Grow(rep, Sum(length, count), true);
  // The tail moves up together with its terminator.
  std::memmove(rep->data + pos + count, rep->data + pos, (length - pos + 1) * sizeof(Unit));
  rep->length = length + count;
}

// Gives a string without representation an empty one, then checks pos.
template <class Rep>
void PrepareInsert(Rep*& rep, size_t pos) {
  if (!rep) rep = NewRep<Rep>(nullptr, 0);
  if (pos > rep->length) throw qd_xout_of_range();
}

template <class Rep>
void InsertFill(Rep*& rep, size_t pos, typename Rep::unit_type c, size_t count) {
  if (count == 0) return;
  PrepareInsert(rep, pos);
  OpenGap(rep, pos, count);
  for (size_t i = 0; i < count; ++i) rep->data[pos + i] = c;
}

// count is the number of units at p (the caller resolves npos).
template <class Rep>
void InsertUnits(Rep*& rep, size_t pos, const typename Rep::unit_type* p, size_t count) {
  typedef typename Rep::unit_type Unit;
  if (count == 0) return;
  PrepareInsert(rep, pos);
  if (Aliases(rep, p)) {
    const std::vector<Unit> copy(p, p + count);
    InsertUnits(rep, pos, copy.data(), count);
    return;
  }
  if (rep->length == 0) {
    Assign(rep, p, count);
    return;
  }
  OpenGap(rep, pos, count);
  std::memcpy(rep->data + pos, p, count * sizeof(Unit));
}

template <class Rep>
size_t Find(const Rep* rep, const Rep* other, size_t start) {
  const size_t needle = other ? other->length : 0;
  if (needle == 0) return start;
  if (!rep || rep->length < needle || start > rep->length - needle) {
    return static_cast<size_t>(-1);
  }
  for (size_t i = start; i <= rep->length - needle; ++i) {
    if (std::memcmp(rep->data + i, other->data, needle * sizeof(typename Rep::unit_type)) == 0) {
      return i;
    }
  }
  return static_cast<size_t>(-1);
}

} // namespace qd_xstr

#endif
