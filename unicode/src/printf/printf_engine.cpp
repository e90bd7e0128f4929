// The wide printf engine.
//
// The format is walked unit by unit. Literal runs are put as they stand.
// A directive is parsed into the engine's state (flags, width, precision,
// length); its arguments are then taken off the list by the types that its
// length and letter call for. Strings and characters are padded here. A
// numeric directive is rebuilt from the parsed state as a narrow directive
// (so no unit of the caller's format ever reaches the C library, and %n
// never does) and formatted with snprintf into a buffer that grows to the
// size the result needs; the bytes are widened one by one.
#include "printf_engine.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "char_sink.h"

namespace {

// Wraps the argument list so that it can be passed around by reference.
struct ArgList {
  // Reading a va_list that was passed by value leaves the caller's own copy indeterminate. Held in
  // a struct and passed by reference, one list advances through Run, Numeric and StoreCount, so
  // each va_arg continues where the last one stopped.
  va_list ap;
};

// Gives the length prefix for integer directives. A long double length falls to the empty text,
// because Numeric turns it into long long for integers and writes the "L" itself for
// floating-point values.
const char* length_text(int length) {
  switch (length) {
  case PrintfEngine::kChar: return "hh";
  case PrintfEngine::kShort: return "h";
  case PrintfEngine::kLong: return "l";
  case PrintfEngine::kLongLong: return "ll";
  case PrintfEngine::kSize: return "z";
  case PrintfEngine::kIntMax: return "j";
  case PrintfEngine::kPtrDiff: return "t";
  default: return "";
  }
}

// The letter groups decide which arguments are read: a letter accepted here or by is_float_letter
// goes to Numeric, which takes a value off the list.
bool is_integer_letter(unsigned int c) {
  return c == 'd' || c == 'i' || c == 'o' || c == 'u' || c == 'x' || c == 'X';
}

bool is_float_letter(unsigned int c) {
  return c == 'e' || c == 'f' || c == 'g' || c == 'E' || c == 'G' || c == 'F' || c == 'a' ||
         c == 'A';
}

// snprintf of one directive with 0, 1 or 2 star values before the value.
// False when the C library reports an error.
template <class V>
bool format_narrow(const std::string& directive, const int* stars, int starCount, V value,
                   std::string& result) {
  // Results of up to 1023 characters fit here with their terminator, so common directives need no
  // heap buffer for formatting.
  char small[1024];
  const char* f = directive.c_str();
  // Both passes go through this lambda so that they format the same arguments in the same order:
  // star width, star precision, value. V must be the type the directive's length names, since
  // snprintf cannot check it.
  auto run = [&](char* buffer, std::size_t size) {
    switch (starCount) {
    case 0: return std::snprintf(buffer, size, f, value);
    case 1: return std::snprintf(buffer, size, f, stars[0], value);
    default: return std::snprintf(buffer, size, f, stars[0], stars[1], value);
    }
  };
  int n = run(small, sizeof small);
  if (n < 0) return false;
  if (static_cast<std::size_t>(n) < sizeof small) {
    result.assign(small, static_cast<std::size_t>(n));
    return true;
  }
  // snprintf returned the full length without the terminator, hence the extra byte: a result of
  // 1024 characters misses the small buffer and gets 1025 bytes here.
  std::vector<char> big(static_cast<std::size_t>(n) + 1);
  // A second pass that reports another length counts as a failure, so a truncated or shorter
  // result is never handed on.
  if (run(big.data(), big.size()) != n) return false;
  result.assign(big.data(), static_cast<std::size_t>(n));
  return true;
}

// Writes the unit in blocks of at most 64 to keep the number of Put calls low: a count of 150 goes
// out as 64, 64 and 22. A zero or negative count writes nothing.
template <class Sink, class T>
void pad(Sink& sink, int count, T unit) {
  T block[64];
  for (T& u : block) u = unit;
  while (count > 0) {
    int n = count < 64 ? count : 64;
    sink.Put(block, block + n);
    count -= n;
  }
}

} // namespace

// One call of the engine over one format.
template <class Sink, class T>
class PrintfRun {
 public:
  PrintfRun(PrintfEngine& engine, Sink& sink) : engine_(engine), sink_(sink) {}

  int Run(const T* format, ArgList& args);

  // Pads to the width in the engine's state and returns the number of units written. With width 5
  // and three units, right justification puts two spaces first and returns 5. An absent width is
  // -1, which makes the padding negative and so adds none.
  int PadBuffer(const T* begin, const T* end) {
    long length = end - begin;
    long padding = static_cast<long>(engine_.width_) - length;
    if (padding > 0 && engine_.justification_ == PrintfEngine::kRight)
      pad(sink_, static_cast<int>(padding), static_cast<T>(' '));
    OutputBuffer(begin, end);
    if (padding > 0 && engine_.justification_ == PrintfEngine::kLeft)
      pad(sink_, static_cast<int>(padding), static_cast<T>(' '));
    // Zero fill matches neither padding branch above, so the text goes out bare. The returned
    // count must leave the padding out too, or Run's total would exceed what the sink received.
    bool padded = padding > 0 && engine_.justification_ != PrintfEngine::kZeroFill;
    return static_cast<int>((padded ? padding : 0) + length);
  }

  int OutputBuffer(const T* begin, const T* end) {
    if (end <= begin) return 0;
    sink_.Put(begin, end);
    return static_cast<int>(end - begin);
  }

 private:
  // A run of decimal digits; false when it does not fit an int.
  static bool ParseNumber(const T*& p, int& value) {
    // The check after each digit keeps v small enough that the next multiplication cannot overflow
    // long long. For 2147483648 the last step exceeds a 32-bit INT_MAX and the parse fails. With
    // no digit at all the value is 0, which is how "%.s" comes to mean precision 0.
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
      v = v * 10 + static_cast<long long>(*p - '0');
      if (v > INT_MAX) return false;
      ++p;
    }
    value = static_cast<int>(v);
    return true;
  }

  // Adds to the running total and reports whether it still fits the int that Run returns. The
  // units have already gone to the sink by then, so a false result stops the run but does not take
  // output back.
  bool Count(long long n) {
    count_ += n;
    return count_ <= INT_MAX;
  }

  std::string NarrowDirective(bool starWidth, bool starPrecision, const char* length,
                              unsigned int letter) const;
  bool Numeric(unsigned int letter, bool starWidth, bool starPrecision, const int* stars,
               int starCount, ArgList& args);
  void StoreCount(ArgList& args);
  bool PutNarrow(const std::string& text);

  // The parsed directive lives in the engine, not in this object, so a PrintfRun made by the
  // engine's own PadBuffer sees the width and justification set there.
  PrintfEngine& engine_;
  Sink& sink_;
  // Wider than int so that passing INT_MAX can be detected after the addition instead of
  // overflowing.
  long long count_ = 0;
};

// Writes the parsed state back as a directive for snprintf. Conflicting flags are already settled,
// so "%-08.3lx" comes out as "%-8.3lx". The letter fits a char because Run calls Numeric just for
// letters it has matched against ASCII ones.
template <class Sink, class T>
std::string PrintfRun<Sink, T>::NarrowDirective(bool starWidth, bool starPrecision,
                                                const char* length, unsigned int letter) const {
  std::string d = "%";
  if (engine_.justification_ == PrintfEngine::kLeft) d += '-';
  if (engine_.justification_ == PrintfEngine::kZeroFill) d += '0';
  if (engine_.sign_ == PrintfEngine::kPlus) d += '+';
  if (engine_.sign_ == PrintfEngine::kSpace) d += ' ';
  if (engine_.alternate_) d += '#';
  // A star is kept as a star instead of being replaced by its number, so the C library applies its
  // own rules to negative values: a negative width means left justification, a negative precision
  // means none given. The matching entry in stars must then be passed along.
  if (starWidth)
    d += '*';
  else if (engine_.width_ >= 0)
    d += std::to_string(engine_.width_);
  if (starPrecision)
    d += ".*";
  else if (engine_.precision_ >= 0)
    d += "." + std::to_string(engine_.precision_);
  d += length;
  d += static_cast<char>(letter);
  return d;
}

template <class Sink, class T>
bool PrintfRun<Sink, T>::PutNarrow(const std::string& text) {
  T small[1024];
  std::vector<T> big;
  T* wide = small;
  if (text.size() > sizeof small / sizeof small[0]) {
    big.resize(text.size());
    wide = big.data();
  }
  // The step through unsigned char prevents sign extension where char is signed: byte 0xE9 of a
  // locale's output becomes unit 0x00E9, not 0xFFE9.
  for (std::size_t i = 0; i < text.size(); ++i)
    wide[i] = static_cast<T>(static_cast<unsigned char>(text[i]));
  OutputBuffer(wide, wide + text.size());
  return Count(static_cast<long long>(text.size()));
}

// Takes the value by the type its letter and length call for and formats it.
template <class Sink, class T>
bool PrintfRun<Sink, T>::Numeric(unsigned int letter, bool starWidth, bool starPrecision,
                                 const int* stars, int starCount, ArgList& args) {
  // The star arguments have been read by now, so the next argument on the list is the value. It
  // must be taken with the type the caller passed, because a wrong type would also misplace every
  // argument after it.
  const int length = engine_.length_;
  std::string out;
  bool ok;
  if (letter == 'p') {
    void* value = va_arg(args.ap, void*);
    ok = format_narrow(NarrowDirective(starWidth, starPrecision, "", letter), stars, starCount,
                       value, out);
  } else if (is_float_letter(letter)) {
    // Without L a floating-point value arrives as double, even when float was passed or l was
    // written, so any other length is dropped from the directive.
    if (length == PrintfEngine::kLongDouble) {
      long double value = va_arg(args.ap, long double);
      ok = format_narrow(NarrowDirective(starWidth, starPrecision, "L", letter), stars, starCount,
                         value, out);
    } else {
      double value = va_arg(args.ap, double);
      ok = format_narrow(NarrowDirective(starWidth, starPrecision, "", letter), stars, starCount,
                         value, out);
    }
  } else {
    const bool isSigned = letter == 'd' || letter == 'i';
    // L on an integer is taken as ll, as the C library does.
    const int len =
        length == PrintfEngine::kLongDouble ? static_cast<int>(PrintfEngine::kLongLong) : length;
    // For h and hh the prefix stays in the directive, and snprintf does the narrowing: an argument
    // of 300 under "%hhd" prints as 44.
    const std::string d = NarrowDirective(starWidth, starPrecision, length_text(len), letter);
    switch (len) {
    case PrintfEngine::kLong:
      ok = isSigned ? format_narrow(d, stars, starCount, va_arg(args.ap, long), out)
                    : format_narrow(d, stars, starCount, va_arg(args.ap, unsigned long), out);
      break;
    case PrintfEngine::kLongLong:
      ok = isSigned ? format_narrow(d, stars, starCount, va_arg(args.ap, long long), out)
                    : format_narrow(d, stars, starCount, va_arg(args.ap, unsigned long long), out);
      break;
    case PrintfEngine::kSize:
      // "%zd" needs the signed type of the same size as size_t, and the unsigned case of ptrdiff_t
      // below is the mirror of this.
      ok = isSigned ? format_narrow(d, stars, starCount,
                                    va_arg(args.ap, std::make_signed_t<std::size_t>), out)
                    : format_narrow(d, stars, starCount, va_arg(args.ap, std::size_t), out);
      break;
    case PrintfEngine::kIntMax:
      ok = isSigned ? format_narrow(d, stars, starCount, va_arg(args.ap, std::intmax_t), out)
                    : format_narrow(d, stars, starCount, va_arg(args.ap, std::uintmax_t), out);
      break;
    case PrintfEngine::kPtrDiff:
      ok = isSigned ? format_narrow(d, stars, starCount, va_arg(args.ap, std::ptrdiff_t), out)
                    : format_narrow(d, stars, starCount,
                                    va_arg(args.ap, std::make_unsigned_t<std::ptrdiff_t>), out);
      break;
    default: // none, h and hh: the value arrives promoted to int
      ok = isSigned ? format_narrow(d, stars, starCount, va_arg(args.ap, int), out)
                    : format_narrow(d, stars, starCount, va_arg(args.ap, unsigned int), out);
      break;
    }
  }
  return ok && PutNarrow(out);
}

// Stores the number of units put so far through the next pointer argument, whose type follows the
// length. A null pointer is still taken off the list, so later arguments stay in step, but nothing
// is written. Narrow targets get the count cut to their size, and L is treated like ll, as for
// integers.
template <class Sink, class T>
void PrintfRun<Sink, T>::StoreCount(ArgList& args) {
  const long long n = count_;
  switch (engine_.length_) {
  case PrintfEngine::kChar:
    if (auto* p = va_arg(args.ap, signed char*)) *p = static_cast<signed char>(n);
    break;
  case PrintfEngine::kShort:
    if (auto* p = va_arg(args.ap, short*)) *p = static_cast<short>(n);
    break;
  case PrintfEngine::kLong:
    if (auto* p = va_arg(args.ap, long*)) *p = static_cast<long>(n);
    break;
  case PrintfEngine::kLongLong:
  case PrintfEngine::kLongDouble:
    if (auto* p = va_arg(args.ap, long long*)) *p = n;
    break;
  case PrintfEngine::kSize:
    if (auto* p = va_arg(args.ap, std::size_t*)) *p = static_cast<std::size_t>(n);
    break;
  case PrintfEngine::kIntMax:
    if (auto* p = va_arg(args.ap, std::intmax_t*)) *p = n;
    break;
  case PrintfEngine::kPtrDiff:
    if (auto* p = va_arg(args.ap, std::ptrdiff_t*)) *p = static_cast<std::ptrdiff_t>(n);
    break;
  default:
    if (auto* p = va_arg(args.ap, int*)) *p = static_cast<int>(n);
    break;
  }
}

// Walks the format once and returns the number of units put, or -1 when a number or the total does
// not fit an int or when a numeric directive fails. Arguments are taken in the order star width,
// star precision, value. Output put before a failure stays in the sink.
template <class Sink, class T>
int PrintfRun<Sink, T>::Run(const T* format, ArgList& args) {
  PrintfEngine& e = engine_;
  const T* p = format;
  for (;;) {
    // The run may be empty, as between two adjacent directives; OutputBuffer then skips the sink
    // and the count grows by 0.
    const T* run = p;
    while (*p != 0 && *p != '%') ++p;
    OutputBuffer(run, p);
    if (!Count(p - run)) return -1;
    if (*p == 0) return static_cast<int>(count_);
    ++p; // the '%'

    // The engine's fields still hold the previous directive, so each must be reset here or a width
    // would leak into the next one. The value -1 marks a width or precision as not given, which
    // differs from an explicit 0.
    e.justification_ = PrintfEngine::kRight;
    e.sign_ = PrintfEngine::kNoSign;
    e.alternate_ = false;
    e.width_ = -1;
    e.precision_ = -1;
    e.length_ = PrintfEngine::kNone;
    // Two slots are enough, since a directive has at most one star for the width and one for the
    // precision.
    int stars[2];
    int starCount = 0;
    bool starWidth = false;
    bool starPrecision = false;

    // Flags: '-' wins over '0' and '+' over ' ', in any order.
    for (;; ++p) {
      if (*p == '-')
        e.justification_ = PrintfEngine::kLeft;
      else if (*p == '0') {
        // A zero in this place is always a flag, because the loop consumes it before the width is
        // parsed: "%05d" gives zero fill and width 5.
        if (e.justification_ != PrintfEngine::kLeft) e.justification_ = PrintfEngine::kZeroFill;
      } else if (*p == '+')
        e.sign_ = PrintfEngine::kPlus;
      else if (*p == ' ') {
        if (e.sign_ != PrintfEngine::kPlus) e.sign_ = PrintfEngine::kSpace;
      } else if (*p == '#')
        e.alternate_ = true;
      else
        break;
    }
    if (*p == '*') {
      ++p;
      // The number is kept twice: in stars for snprintf, and in width_ for PadBuffer, which serves
      // strings and characters.
      e.width_ = stars[starCount++] = va_arg(args.ap, int);
      starWidth = true;
    } else if (*p >= '0' && *p <= '9' && !ParseNumber(p, e.width_)) {
      return -1;
    }
    if (*p == '.') {
      ++p;
      e.precision_ = 0;
      if (*p == '*') {
        ++p;
        e.precision_ = stars[starCount++] = va_arg(args.ap, int);
        starPrecision = true;
      } else if (!ParseNumber(p, e.precision_)) {
        return -1;
      }
    }
    switch (*p) {
    case 'h':
      ++p;
      // The comma expression steps over the second h before yielding kChar. With a single h, p
      // already stands on the conversion letter and must not move again.
      e.length_ = *p == 'h' ? (++p, PrintfEngine::kChar) : PrintfEngine::kShort;
      break;
    case 'l':
      ++p;
      e.length_ = *p == 'l' ? (++p, PrintfEngine::kLongLong) : PrintfEngine::kLong;
      break;
    case 'L':
      ++p;
      e.length_ = PrintfEngine::kLongDouble;
      break;
    case 'z':
      ++p;
      e.length_ = PrintfEngine::kSize;
      break;
    case 'j':
      ++p;
      e.length_ = PrintfEngine::kIntMax;
      break;
    case 't':
      ++p;
      e.length_ = PrintfEngine::kPtrDiff;
      break;
    default: break;
    }

    // The whole unit is compared, not its low byte, so U+0164 is not mistaken for 'd' (0x64).
    const unsigned int letter = static_cast<unsigned int>(*p);
    // Returning before the increment keeps p from stepping past the terminator.
    if (letter == 0) return static_cast<int>(count_); // the format ended inside a directive
    ++p;

    // Flags and width are ignored for a percent sign, though stars in the directive have already
    // taken their arguments.
    if (letter == '%') {
      const T percent = static_cast<T>('%');
      OutputBuffer(&percent, &percent + 1);
      if (!Count(1)) return -1;
    } else if (is_integer_letter(letter) || is_float_letter(letter) || letter == 'p') {
      if (!Numeric(letter, starWidth, starPrecision, stars, starCount, args)) return -1;
    } else if (letter == 's') {
      const T* text = va_arg(args.ap, const T*);
      static const T kNull[] = {'(', 'n', 'u', 'l', 'l', ')', 0};
      if (text == nullptr) text = kNull;
      const T* end = text;
      if (e.precision_ >= 0) {
        // The remaining count is tested before the unit is read, so a text without a terminator is
        // fine as long as it has at least as many units as the precision. A negative star
        // precision takes the other branch and reads to the terminator.
        for (int left = e.precision_; left > 0 && *end != 0; --left) ++end;
      } else {
        while (*end != 0) ++end;
      }
      if (!Count(PadBuffer(text, end))) return -1;
    } else if (letter == 'c') {
      // A character arrives promoted to int and is cut to the unit type. A zero unit is put and
      // counted like any other.
      const T unit = static_cast<T>(va_arg(args.ap, int));
      if (!Count(PadBuffer(&unit, &unit + 1))) return -1;
    } else if (letter == 'n') {
      StoreCount(args);
    }
    // Any other letter (S, C and the rest) is dropped without an argument.
  }
}

namespace {

// Works on a copy of the list, so the caller's va_list is not advanced and remains the caller's to
// end. A null format returns 0 without touching the sink.
template <class Sink, class T>
int run_engine(PrintfEngine& engine, Sink& sink, const T* format, va_list args) {
  if (format == nullptr) return 0;
  ArgList list;
  va_copy(list.ap, args);
  int result = PrintfRun<Sink, T>(engine, sink).Run(format, list);
  va_end(list.ap);
  return result;
}

} // namespace

int PrintfEngine::operator()(Char16Sink& sink, const unsigned short* format, va_list args) {
  return run_engine(*this, sink, format, args);
}

int PrintfEngine::operator()(Char32Sink& sink, const unsigned int* format, va_list args) {
  return run_engine(*this, sink, format, args);
}

// Uses whatever width and justification the engine holds at the time, so during a run these are
// the current directive's.
int PrintfEngine::PadBuffer(Char16Sink& sink, const unsigned short* begin,
                            const unsigned short* end) {
  return PrintfRun<Char16Sink, unsigned short>(*this, sink).PadBuffer(begin, end);
}

int PrintfEngine::PadBuffer(Char32Sink& sink, const unsigned int* begin, const unsigned int* end) {
  return PrintfRun<Char32Sink, unsigned int>(*this, sink).PadBuffer(begin, end);
}

int PrintfEngine::OutputBuffer(Char16Sink& sink, const unsigned short* begin,
                               const unsigned short* end) {
  return PrintfRun<Char16Sink, unsigned short>(*this, sink).OutputBuffer(begin, end);
}

int PrintfEngine::OutputBuffer(Char32Sink& sink, const unsigned int* begin,
                               const unsigned int* end) {
  return PrintfRun<Char32Sink, unsigned int>(*this, sink).OutputBuffer(begin, end);
}

// Gives code outside this file the same block-wise padding that PadBuffer uses.
void qd_PadForPrintf(Char16Sink& sink, int count, unsigned short unit) { pad(sink, count, unit); }

void qd_PadForPrintf(Char32Sink& sink, int count, unsigned int unit) { pad(sink, count, unit); }

// The sinks' formatted output.

int Char16Sink::vprintf(const unsigned short* format, va_list args) {
  // A new engine for each call keeps the parsed state of one format apart from that of another,
  // even if both are being printed at once.
  PrintfEngine engine;
  return engine(*this, format, args);
}

int Char16Sink::printf(const unsigned short* format, ...) {
  va_list args;
  va_start(args, format);
  int result = vprintf(format, args);
  va_end(args);
  return result;
}

int Char32Sink::vprintf(const unsigned int* format, va_list args) {
  PrintfEngine engine;
  return engine(*this, format, args);
}

int Char32Sink::printf(const unsigned int* format, ...) {
  va_list args;
  va_start(args, format);
  int result = vprintf(format, args);
  va_end(args);
  return result;
}
