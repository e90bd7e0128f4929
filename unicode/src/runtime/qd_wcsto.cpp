// The number parsers: white space is skipped, the ASCII part that may
// belong to a number is copied into a byte buffer and the C library
// converts it; end is set behind the bytes the C library consumed.
#include <cstdlib>
#include <cstring>

#include "qd_unicode_strtod.h"
#include "qd_wide_string.h"

namespace {

const unsigned long kMaxCopied = 127;

template <class T>
bool integer_unit(T u) {
  return u < 128 && (u == '+' || u == '-' || qd_iswalnum_16(u));
}

template <class T>
bool float_unit(T u) {
  return u < 128 && u != 0 && std::strchr("+-0123456789.eE", static_cast<int>(u)) != nullptr;
}

// Copies the candidate units behind the white space into buffer; returns
// the first unit after the white space.
template <class T, class Accept>
const T* copy_number(const T* s, char (&buffer)[kMaxCopied + 1], Accept accept) {
  while (qd_iswspace_16(*s)) ++s;
  unsigned long n = 0;
  while (n < kMaxCopied && accept(s[n])) {
    buffer[n] = static_cast<char>(s[n]);
    ++n;
  }
  buffer[n] = 0;
  return s;
}

template <class T, class R, class Convert>
R parse(const T* s, T** end, Convert convert, bool floating) {
  char buffer[kMaxCopied + 1];
  const T* start =
      floating ? copy_number(s, buffer, float_unit<T>) : copy_number(s, buffer, integer_unit<T>);
  char* stop = buffer;
  R value = convert(buffer, &stop);
  if (end != nullptr) *end = const_cast<T*>(start + (stop - buffer));
  return value;
}

} // namespace

extern "C" {

double qd_strtod(const char* s, char** end) { return std::strtod(s, end); }
long qd_strtol(const char* s, char** end, int base) { return std::strtol(s, end, base); }
unsigned long qd_strtoul(const char* s, char** end, int base) { return std::strtoul(s, end, base); }

long qd_wcstol_16(const unsigned short* s, unsigned short** end, int base) {
  return parse<unsigned short, long>(
      s, end, [base](const char* b, char** e) { return std::strtol(b, e, base); }, false);
}
long qd_wcstol_32(const unsigned int* s, unsigned int** end, int base) {
  return parse<unsigned int, long>(
      s, end, [base](const char* b, char** e) { return std::strtol(b, e, base); }, false);
}
unsigned long qd_wcstoul_16(const unsigned short* s, unsigned short** end, int base) {
  return parse<unsigned short, unsigned long>(
      s, end, [base](const char* b, char** e) { return std::strtoul(b, e, base); }, false);
}
unsigned long qd_wcstoul_32(const unsigned int* s, unsigned int** end, int base) {
  return parse<unsigned int, unsigned long>(
      s, end, [base](const char* b, char** e) { return std::strtoul(b, e, base); }, false);
}
double qd_wcstod_16(const unsigned short* s, unsigned short** end) {
  return parse<unsigned short, double>(
      s, end, [](const char* b, char** e) { return std::strtod(b, e); }, true);
}
double qd_wcstod_32(const unsigned int* s, unsigned int** end) {
  return parse<unsigned int, double>(
      s, end, [](const char* b, char** e) { return std::strtod(b, e); }, true);
}
}
