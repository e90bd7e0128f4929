// The formatted front ends of wide stdio: the printf engine over a file
// sink, the scanf engine over a file reader or a string reader.
#include <cstdarg>

#include "char_sink.h"
#include "printf_engine.h"
#include "qd_wide_printf.h"
#include "qd_wide_stdio.h"
#include "scanf_engine.h"

namespace {

// A stream as the scanf engine's input, through the stream's record so
// that push-back is shared with qd_fgetwc and qd_ungetwc.
template <long (*Get)(FILE*), long (*Unget)(long, FILE*)>
class ScanfFileReader : public ScanfEngine::Reader {
 public:
  // The stream must not be null here; scan_file turns a null stream away before it builds a
  // reader.
  explicit ScanfFileReader(FILE* stream) : stream_(stream) {}
  long get() override {
    // The end is counted like a unit. The engine hands back whatever stops a field, the end
    // included, and unget then takes that count off again, so that %n reports only what was
    // consumed.
    ++count_;
    return Get(stream_);
  }
  void unget(long unit) override {
    --count_;
    Unget(unit, stream_); // a refusal (second push-back, the end) is ignored
  }

 private:
  // Borrowed from the caller: nothing here closes it, and a unit pushed back stays with the
  // stream's record for the next call.
  FILE* stream_;
};

using ScanfFileReader16 = ScanfFileReader<qd_fgetwc_16, qd_ungetwc_16>;
using ScanfFileReader32 = ScanfFileReader<qd_fgetwc_32, qd_ungetwc_32>;

// One body for both unit widths: Sink fixes how the units reach the stream, T is the unit of the
// format.
template <class Sink, class T>
int print_to(FILE* stream, const T* format, va_list args) {
  // A null stream gives -1 before the format or any argument is looked at.
  if (stream == nullptr) return -1;
  Sink sink(stream);
  PrintfEngine engine;
  return engine(sink, format, args);
}

// Reader and engine are built anew for each call, so no width, length letter or count of stored
// fields carries over. Only the stream keeps its position between calls.
template <class Reader, class T>
int scan_file(FILE* stream, const T* format, va_list args) {
  if (stream == nullptr) return -1;
  Reader reader(stream);
  ScanfEngine engine;
  return engine(reader, format, args);
}

// Reads from the start of the text on every call, since the position lives in the reader and is
// lost with it. A null text gives -1 here; a null format is caught by the engine.
template <class Reader, class T>
int scan_text(const T* text, const T* format, va_list args) {
  if (text == nullptr) return -1;
  Reader reader(text);
  ScanfEngine engine;
  return engine(reader, format, args);
}

} // namespace

extern "C" {

int qd_vwprintf_16(const unsigned short* format, va_list args) {
  return print_to<FileChar16Sink>(stdout, format, args);
}
int qd_vwprintf_32(const unsigned int* format, va_list args) {
  return print_to<FileChar32Sink>(stdout, format, args);
}
int qd_vfwprintf_16(FILE* stream, const unsigned short* format, va_list args) {
  return print_to<FileChar16Sink>(stream, format, args);
}
int qd_vfwprintf_32(FILE* stream, const unsigned int* format, va_list args) {
  return print_to<FileChar32Sink>(stream, format, args);
}

// The body of a variadic function. The call must name args, which the macro declares, and last
// must be the final named parameter, as va_start requires. The result is kept in a local so that
// va_end runs before the return.
#define QD_FORWARD(call, last) \
  va_list args;                \
  va_start(args, last);        \
  int result = call;           \
  va_end(args);                \
  return result

int qd_wprintf_16(const unsigned short* format, ...) {
  QD_FORWARD(qd_vwprintf_16(format, args), format);
}
int qd_wprintf_32(const unsigned int* format, ...) {
  QD_FORWARD(qd_vwprintf_32(format, args), format);
}
int qd_fwprintf_16(FILE* stream, const unsigned short* format, ...) {
  QD_FORWARD(qd_vfwprintf_16(stream, format, args), format);
}
int qd_fwprintf_32(FILE* stream, const unsigned int* format, ...) {
  QD_FORWARD(qd_vfwprintf_32(stream, format, args), format);
}

int qd_wscanf_16(const unsigned short* format, ...) {
  QD_FORWARD((scan_file<ScanfFileReader16>(stdin, format, args)), format);
}
int qd_wscanf_32(const unsigned int* format, ...) {
  QD_FORWARD((scan_file<ScanfFileReader32>(stdin, format, args)), format);
}
int qd_fwscanf_16(FILE* stream, const unsigned short* format, ...) {
  QD_FORWARD((scan_file<ScanfFileReader16>(stream, format, args)), format);
}
int qd_fwscanf_32(FILE* stream, const unsigned int* format, ...) {
  QD_FORWARD((scan_file<ScanfFileReader32>(stream, format, args)), format);
}
int qd_swscanf_16(const unsigned short* text, const unsigned short* format, ...) {
  QD_FORWARD((scan_text<ScanfEngine::StringReader>(text, format, args)), format);
}
int qd_swscanf_32(const unsigned int* text, const unsigned int* format, ...) {
  QD_FORWARD((scan_text<ScanfEngine::String32Reader>(text, format, args)), format);
}

// The names without a suffix take 16-bit units and behave exactly as their _16 counterparts.
int qd_wprintf(const unsigned short* format, ...) {
  QD_FORWARD(qd_vwprintf_16(format, args), format);
}
int qd_fwprintf(FILE* stream, const unsigned short* format, ...) {
  QD_FORWARD(qd_vfwprintf_16(stream, format, args), format);
}
// Text that does not fit is cut and still terminated: with a size of 4 and an engine result of 10,
// the zero goes to buffer[3] and 10 is returned.
int qd_swprintf(unsigned short* buffer, unsigned long size, const unsigned short* format, ...) {
  QD_FORWARD(qd_vswprintf_16(buffer, size, format, args), format);
}
int qd_wscanf(const unsigned short* format, ...) {
  QD_FORWARD((scan_file<ScanfFileReader16>(stdin, format, args)), format);
}
int qd_fwscanf(FILE* stream, const unsigned short* format, ...) {
  QD_FORWARD((scan_file<ScanfFileReader16>(stream, format, args)), format);
}
int qd_swscanf(const unsigned short* text, const unsigned short* format, ...) {
  QD_FORWARD((scan_text<ScanfEngine::StringReader>(text, format, args)), format);
}

#undef QD_FORWARD
}
