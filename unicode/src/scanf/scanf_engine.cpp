// The scanf engine: one run per call walks the format; each directive's
// field is recognised by a small state machine over the input units
// (decimal, octal, prefixed integers, floats with an optional exponent)
// and the characters it collects are converted by the C library's number
// conversions. The remaining field width is charged before every read; an
// exhausted width ends the field as the end of input does, but has no unit
// to give back.
#include "scanf_engine.h"

#include <cstdlib>
#include <string>

#include "qd_unicode_strtod.h"
#include "qd_wide_string.h"

namespace {

// Both markers are negative, so a test for u < 0 catches either and no digit test accepts them.
// They stay distinct because kEnd came from the reader and was counted, while kWidthEnd never
// reached it.
constexpr long kEnd = -1;
constexpr long kWidthEnd = -2;

bool is_digit(long u) { return u >= '0' && u <= '9'; }
bool is_octal(long u) { return u >= '0' && u <= '7'; }
bool is_hex(long u) { return is_digit(u) || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'); }
// The sign test comes first because a marker cast to unsigned would turn into a large unit value.
bool is_space(long u) { return u >= 0 && qd_iswspace_16(static_cast<unsigned int>(u)) != 0; }
bool is_float_letter(long u) {
  switch (u) {
  case 'e':
  case 'f':
  case 'g':
  case 'E':
  case 'F':
  case 'G':
  case 'a':
  case 'A': return true;
  default: return false;
  }
}

} // namespace

ScanfEngine::Reader::~Reader() = default;

// At the terminating zero the position stays put, so further reads report the end again instead of
// running past the text. The count still rises and relies on a matching unget.
long ScanfEngine::StringReader::get() {
  ++count_;
  if (*position_ == 0) return kEnd;
  return *position_++;
}

// Steps back without looking at the unit's value, so only units that get returned may be given
// back, the latest first. For the end just the count falls, as the position had not moved.
void ScanfEngine::StringReader::unget(long unit) {
  --count_;
  if (unit != kEnd) --position_;
}

long ScanfEngine::String32Reader::get() {
  ++count_;
  if (*position_ == 0) return kEnd;
  return static_cast<long>(*position_++);
}

void ScanfEngine::String32Reader::unget(long unit) {
  --count_;
  if (unit != kEnd) --position_;
}

// One walk over one format. T is the unit of the format and also of the destinations of %c, %s and
// %[. The state of the current directive (width, length letter, assignment flags) lives in the
// engine, so one engine cannot serve two runs at the same time.
template <class T>
class ScanfRun {
 public:
  ScanfRun(ScanfEngine& engine, ScanfEngine::Reader& reader, va_list args)
      : e_(engine), r_(reader) {
    // The run advances its own copy from several methods, and the destructor ends it. Copying a
    // run is disabled because each va_copy needs exactly one va_end.
    va_copy(args_, args);
  }
  ~ScanfRun() { va_end(args_); }
  ScanfRun(const ScanfRun&) = delete;
  ScanfRun& operator=(const ScanfRun&) = delete;

  int Run(const T* format);

 private:
  // One unit of the field, or kWidthEnd when the width is used up.
  long Next() {
    // The width is charged before the read, so a field of width 3 reads at most three units and
    // leaves the fourth untouched.
    if (e_.width_ <= 0) return kWidthEnd;
    --e_.width_;
    return r_.get();
  }
  void GiveBack(long unit) {
    // An exhausted width read nothing; passing it on would move the reader back over a unit that
    // belongs to the field.
    if (unit != kWidthEnd) r_.unget(unit);
  }
  // Reads past Next on purpose: leading white space must not use up the field width.
  void SkipSpace() {
    long u;
    do u = r_.get();
    while (is_space(u));
    r_.unget(u);
  }

  // Returns the format position behind the directive, or null when the directive fails and the run
  // must stop.
  const T* GetField(const T* letter);
  bool ParseDecimal(bool isSigned);
  bool ParseOctal();
  bool ParseInteger(int base);
  bool ParseFloat();
  bool ParseChars();
  bool ParseString();
  const T* ParseSet(const T* open);

  // A run of digits after an optional sign; the text collected.
  bool ParseSignedDigits(bool (*digit)(long), std::string& text);
  void StoreInteger(unsigned long value);
  void StoreFloat(const std::string& text);

  ScanfEngine& e_;
  ScanfEngine::Reader& r_;
  va_list args_;
};

// Returns the number of stored fields. For "%d,%d", the input "7;8" stores 7, fails on the comma
// and returns 1, while the input "x" fails in the first directive and returns -1.
template <class T>
int ScanfRun<T>::Run(const T* format) {
  e_.stored_ = 0;
  const T* f = format;
  while (*f != 0) {
    if (is_space(*f)) {
      SkipSpace();
      ++f;
      continue;
    }
    if (*f != '%') {
      // A literal must match exactly. The end of input counts as a mismatch too, and here the
      // result is the plain count, so 0 and not -1 when nothing was stored yet.
      long u = r_.get();
      if (u != static_cast<long>(*f)) {
        r_.unget(u);
        return e_.stored_;
      }
      ++f;
      continue;
    }
    ++f;
    e_.assign_ = true;
    // Set only by a conversion that really stored something; %%, %n and suppressed fields leave it
    // false and so do not add to the result.
    e_.assigned_ = false;
    if (*f == '*') {
      e_.assign_ = false;
      ++f;
    }
    // INT_MAX stands for "no width given"; ParseChars depends on it to tell %c from a %c with a
    // width.
    e_.width_ = INT_MAX;
    if (is_digit(*f)) {
      long width = 0;
      while (is_digit(*f)) {
        // Digits beyond the limit are still skipped but no longer added, which bounds the value
        // before it is clamped. A written width of 0 stays 0: %0d then fails at once, and %0s
        // stores an empty string.
        if (width < INT_MAX) width = width * 10 + (*f - '0');
        ++f;
      }
      e_.width_ = width > INT_MAX ? INT_MAX : static_cast<int>(width);
    }
    e_.length_ = 0;
    if (*f == 'L' || *f == 'h' || *f == 'l') e_.length_ = static_cast<char>(*f++);
    // For %c and %[ white space is data, and %n has to report the position as it stands.
    if (*f != '[' && *f != 'c' && *f != 'n') SkipSpace();
    const T* next = GetField(f);
    if (next == nullptr) return e_.stored_ > 0 ? e_.stored_ : -1;
    if (e_.assigned_) ++e_.stored_;
    f = next;
  }
  return e_.stored_;
}

template <class T>
const T* ScanfRun<T>::GetField(const T* letter) {
  bool accepted;
  switch (*letter) {
  case '%': {
    long u = Next();
    if (u == '%') return letter + 1;
    GiveBack(u);
    return nullptr;
  }
  case 'd': accepted = ParseDecimal(true); break;
  case 'u': accepted = ParseDecimal(false); break;
  case 'i': accepted = ParseInteger(0); break;
  case 'x':
  case 'X': accepted = ParseInteger(16); break;
  case 'p':
    // Replaces any length letter from the format, so that StoreInteger takes a void** argument.
    e_.length_ = 'p';
    accepted = ParseInteger(16);
    break;
  case 'o': accepted = ParseOctal(); break;
  case 'c': accepted = ParseChars(); break;
  case 's': accepted = ParseString(); break;
  case '[': return ParseSet(letter);
  case 'n': {
    // Consumes no input and leaves assigned_ false, so the directive does not count as a stored
    // field.
    int count = r_.count();
    if (e_.length_ == 'h')
      *va_arg(args_, short*) = static_cast<short>(count);
    else if (e_.length_ == 'l')
      *va_arg(args_, long*) = count;
    else
      *va_arg(args_, int*) = count;
    return letter + 1;
  }
  default:
    // The standard floating letters read as %e, %f and %g do; any other
    // letter, and a format ending inside the directive, fails it rather
    // than leaving the caller's variable unset.
    if (!is_float_letter(*letter)) return nullptr;
    accepted = ParseFloat();
    break;
  }
  return accepted ? letter + 1 : nullptr;
}

// Succeeds only with at least one digit. "-12x" collects "-12" and gives back the x; "-x" fails
// with the x given back but the sign consumed.
template <class T>
bool ScanfRun<T>::ParseSignedDigits(bool (*digit)(long), std::string& text) {
  int state = 0; // 0 start, 1 after the sign, 2 in the digits
  for (;;) {
    long u = Next();
    if (state == 0 && (u == '+' || u == '-')) {
      text += static_cast<char>(u);
      state = 1;
    } else if (digit(u)) {
      text += static_cast<char>(u);
      state = 2;
    } else {
      GiveBack(u);
      return state == 2;
    }
  }
}

template <class T>
bool ScanfRun<T>::ParseDecimal(bool isSigned) {
  std::string text;
  if (!ParseSignedDigits(is_digit, text)) return false;
  // Both kinds travel as unsigned long; StoreInteger narrows the value to the type of the
  // argument, which restores a negative number such as -5.
  StoreInteger(isSigned ? static_cast<unsigned long>(qd_strtol(text.c_str(), nullptr, 10))
                        : qd_strtoul(text.c_str(), nullptr, 10));
  return true;
}

// The digit test ends the field at the first unit outside 0 to 7: "18" stores 1 and leaves the 8
// in the input, "17" stores 15.
template <class T>
bool ScanfRun<T>::ParseOctal() {
  std::string text;
  if (!ParseSignedDigits(is_octal, text)) return false;
  StoreInteger(qd_strtoul(text.c_str(), nullptr, 8));
  return true;
}

// Base 0 leaves the choice to the prefix: "0x1f" gives 31, "017" gives 15 and "17" gives 17. Base
// 16 takes the digits with or without 0x.
template <class T>
bool ScanfRun<T>::ParseInteger(int base) {
  std::string text;
  // 0 start, 1 after the sign, 2 a leading zero, 3 after 0x, 4 in the digits
  int state = 0;
  for (;;) {
    long u = Next();
    bool take = false;
    switch (state) {
    case 0:
    case 1:
      if (state == 0 && (u == '+' || u == '-')) {
        state = 1;
        take = true;
      } else if (u == '0') {
        state = 2;
        take = true;
      } else if (is_hex(u)) {
        state = 4;
        take = true;
      }
      break;
    // A leading zero is already a complete number, but it may also open a 0x prefix, so it needs a
    // state of its own.
    case 2:
      if (u == 'x' || u == 'X') {
        state = 3;
        take = true;
      } else if (is_hex(u)) {
        state = 4;
        take = true;
      }
      break;
    default:
      if (is_hex(u)) {
        state = 4;
        take = true;
      }
      break;
    }
    if (!take) {
      GiveBack(u);
      break;
    }
    text += static_cast<char>(u);
  }
  // States 1 and 3 are a bare sign and a bare 0x; neither holds a number, and the directive fails.
  if (state != 2 && state != 4) return false;
  StoreInteger(qd_strtoul(text.c_str(), nullptr, base));
  return true;
}

template <class T>
bool ScanfRun<T>::ParseFloat() {
  std::string text;
  // 0 start, 1 after the sign, 2 after a leading point, 3 in the fraction,
  // 4 in the integer digits, 5 after the exponent letter, 6 after its sign,
  // 7 in the exponent digits
  int state = 0;
  // Kept because an exponent that turns out to have no digits must be given back unit by unit.
  long letter = 0, sign = 0;
  for (;;) {
    long u = Next();
    // Stays -1 when the state has no move for this unit, which ends the field.
    int next = -1;
    switch (state) {
    case 0:
      if (u == '+' || u == '-')
        next = 1;
      else if (u == '.')
        next = 2;
      else if (is_digit(u))
        next = 4;
      break;
    case 1:
      if (u == '.')
        next = 2;
      else if (is_digit(u))
        next = 4;
      break;
    case 2:
      if (is_digit(u)) next = 3;
      break;
    case 3:
      if (is_digit(u))
        next = 3;
      else if (u == 'e' || u == 'E')
        next = 5;
      break;
    // A point behind digits leads straight to the fraction state, which may end the number, so
    // "5." is accepted. A point at the start leads to state 2, which still demands a digit, so "."
    // alone fails.
    case 4:
      if (is_digit(u))
        next = 4;
      else if (u == '.')
        next = 3;
      else if (u == 'e' || u == 'E')
        next = 5;
      break;
    case 5:
      if (u == '+' || u == '-')
        next = 6;
      else if (is_digit(u))
        next = 7;
      break;
    case 6:
      if (is_digit(u)) next = 7;
      break;
    default:
      if (is_digit(u)) next = 7;
      break;
    }
    if (next < 0) {
      // Units go back in the reverse of their reading order. For "1.5e+x" these are x, then the
      // sign, then the letter; the text "1.5e+" loses two characters and 1.5 is stored.
      GiveBack(u);
      if (state == 5 || state == 6) {
        // An exponent without digits: its letter and sign go back to the
        // input and the number ends before them.
        if (state == 6) r_.unget(sign);
        r_.unget(letter);
        text.resize(text.size() - (state == 6 ? 2 : 1));
        break;
      }
      if (state == 3 || state == 4 || state == 7) break;
      return false;
    }
    if (next == 5) letter = u;
    if (next == 6) sign = u;
    text += static_cast<char>(u);
    state = next;
  }
  StoreFloat(text);
  return true;
}

// Takes exactly the given width, white space included, and writes no terminating zero. When the
// input ends early the directive fails, though the units read so far are already in the caller's
// array.
template <class T>
bool ScanfRun<T>::ParseChars() {
  if (e_.width_ == INT_MAX) e_.width_ = 1;
  T* out = e_.assign_ ? va_arg(args_, T*) : nullptr;
  while (e_.width_ > 0) {
    long u = Next();
    // The loop condition guarantees some width, so a negative value here can only mean the end of
    // input.
    if (u < 0) {
      GiveBack(u);
      return false;
    }
    if (out != nullptr) *out++ = static_cast<T>(u);
  }
  e_.assigned_ = e_.assign_;
  return true;
}

// The destination needs room for the width plus the zero: %3s on "abcdef" stores "abc" and a zero,
// four units. With a suppressed assignment the units are consumed but no argument is taken.
template <class T>
bool ScanfRun<T>::ParseString() {
  T* out = e_.assign_ ? va_arg(args_, T*) : nullptr;
  for (;;) {
    long u = Next();
    if (u < 0 || is_space(u)) {
      GiveBack(u);
      break;
    }
    if (out != nullptr) *out++ = static_cast<T>(u);
  }
  if (out != nullptr) *out = 0;
  e_.assigned_ = e_.assign_;
  return true;
}

// The members are the units between begin and close, each compared literally, so a hyphen stands
// for itself and not for a range. A set without a closing bracket fails before any input is read
// or an argument taken.
template <class T>
const T* ScanfRun<T>::ParseSet(const T* open) {
  const T* begin = open + 1;
  bool invert = *begin == '^';
  if (invert) ++begin;
  const T* close = begin;
  if (*close == ']') ++close; // a leading ']' is a member
  while (*close != 0 && *close != ']') ++close;
  if (*close == 0) return nullptr;
  T* out = e_.assign_ ? va_arg(args_, T*) : nullptr;
  for (;;) {
    long u = Next();
    bool member = false;
    if (u >= 0)
      for (const T* p = begin; p < close; ++p)
        if (static_cast<long>(*p) == u) member = true;
    // Stops at a unit on the wrong side of the set: [ab] at the first non-member, [^,] at the
    // comma. The markers need their own test, because an inverted set would otherwise accept them
    // as non-members.
    if (u < 0 || member == invert) {
      GiveBack(u);
      break;
    }
    if (out != nullptr) *out++ = static_cast<T>(u);
  }
  if (out != nullptr) *out = 0;
  e_.assigned_ = e_.assign_;
  return close + 1;
}

template <class T>
void ScanfRun<T>::StoreInteger(unsigned long value) {
  // A suppressed field must not touch the argument list, or every later directive would write
  // through the wrong pointer.
  if (!e_.assign_) return;
  switch (e_.length_) {
  case 'h': *va_arg(args_, short*) = static_cast<short>(value); break;
  case 'l': *va_arg(args_, long*) = static_cast<long>(value); break;
  case 'p': *va_arg(args_, void**) = reinterpret_cast<void*>(value); break;
  default: *va_arg(args_, int*) = static_cast<int>(value); break;
  }
  e_.assigned_ = true;
}

// The length letter selects the pointer type: none means float, l means double and L means long
// double. A mismatch with the caller's variable would overwrite or underfill it.
template <class T>
void ScanfRun<T>::StoreFloat(const std::string& text) {
  if (!e_.assign_) return;
  if (e_.length_ == 'L')
    *va_arg(args_, long double*) = std::strtold(text.c_str(), nullptr);
  else if (e_.length_ == 'l')
    *va_arg(args_, double*) = qd_strtod(text.c_str(), nullptr);
  else
    *va_arg(args_, float*) = static_cast<float>(qd_strtod(text.c_str(), nullptr));
  e_.assigned_ = true;
}

// A null format is refused before the run is built, as Run reads the first unit at once. The
// caller's args stays its own to end, since the run works on a copy.
int ScanfEngine::operator()(Reader& reader, const unsigned short* format, va_list args) {
  if (format == nullptr) return -1;
  ScanfRun<unsigned short> run(*this, reader, args);
  return run.Run(format);
}

int ScanfEngine::operator()(Reader& reader, const unsigned int* format, va_list args) {
  if (format == nullptr) return -1;
  ScanfRun<unsigned int> run(*this, reader, args);
  return run.Run(format);
}
