// Whole-text conversions between byte encodings and 16/32-bit text: an
// encoding converter over the text, drained into a buffer sink (or a string
// sink when only the size is asked), with a behaviour that counts problems
// while it substitutes as usual.
#include "qd_byte_conversions.h"

#include <climits>

#include "char_sink.h"
#include "char_source.h"
#include "encoding_converter.h"
#include "text_encoding.h"
#include "unicode_lib_behavior.h"

namespace {

// The unsigned long counterpart of the (size_t)-1 that the standard wcstombs and mbstowcs return
// on failure.
constexpr unsigned long kFailure = ~0UL;

// The result is signed. Where long has 32 bits, 0xFFFFFFFF would turn into -1 without the limit;
// here it becomes 0x7FFFFFFF.
long capacity_of(unsigned long capacity) {
  return capacity > LONG_MAX ? LONG_MAX : static_cast<long>(capacity);
}

// The result points at the terminating zero, so the range from text to it leaves the zero out of
// the conversion. Text without a terminator would be read past its end.
template <class T>
const T* end_of_text(const T* text) {
  while (*text != 0) ++text;
  return text;
}

// Drains the converter into the destination (or measures its output) and
// gives the count, or kFailure when the behaviour saw a problem.
template <class BufferSink, class StringSink, class Out, class Converter>
unsigned long drain(Out* destination, unsigned long capacity, unsigned long* count,
                    Converter& converter, const error_count_behavior& behavior) {
  unsigned long produced;
  // Without a destination the same conversion runs into a string that is thrown away, for its size
  // alone; capacity then plays no part.
  if (destination != nullptr) {
    BufferSink sink(destination, capacity_of(capacity));
    sink.Put(converter);
    produced = sink.size();
  } else {
    StringSink sink;
    sink.Put(converter);
    produced = sink.size();
  }
  *count = produced;
  // The count has already been stored, so a caller that passes count still learns how much was
  // produced when problems make the return value kFailure.
  return behavior.error_count() != 0 ? kFailure : produced;
}

// Text of width T into bytes.
template <class T, class Source, class Encoding>
unsigned long to_bytes(char* destination, unsigned long* count, const T* text,
                       unsigned long capacity, const CharEncoding* encoding,
                       const Encoding& pivot) {
  unsigned long ignored;
  if (count == nullptr) count = &ignored;
  *count = 0;
  // The count is 0 by now and drain sets it only after Put has returned, so a failure here or by
  // exception reports 0.
  if (encoding == nullptr || text == nullptr) return kFailure;
  Source source(text, end_of_text(text));
  // Declared outside the try block so that it outlives the converter, which is given a pointer to
  // it.
  error_count_behavior behavior(true);
  try {
    CharEncodingConverter converter(source, pivot, *encoding);
    converter.SetBehavior(&behavior);
    return drain<BufferCharSink, StringCharSink>(destination, capacity, count, converter, behavior);
  } catch (const UnusableEncoding&) {
    // The exported functions are extern "C", so this exception becomes a return value instead of
    // reaching their callers.
    return kFailure;
  }
}

// Bytes into text of width T.
template <class Converter, class BufferSink, class StringSink, class T, class Encoding>
unsigned long from_bytes(T* destination, unsigned long* count, const char* text,
                         unsigned long capacity, const CharEncoding* encoding,
                         const Encoding& pivot) {
  unsigned long ignored;
  if (count == nullptr) count = &ignored;
  *count = 0;
  if (encoding == nullptr || text == nullptr) return kFailure;
  // The first zero byte ends the text, so the encoding must be one whose text holds none. The
  // letter A in UTF-16 would stop after one byte or at once, depending on the byte order.
  StringCharSource source(text, end_of_text(text));
  error_count_behavior behavior(true);
  try {
    Converter converter(source, *encoding, pivot);
    converter.SetBehavior(&behavior);
    return drain<BufferSink, StringSink>(destination, capacity, count, converter, behavior);
  } catch (const UnusableEncoding&) {
    return kFailure;
  }
}

} // namespace

extern "C" {

unsigned long qd_wcstombs_s_16(char* destination, unsigned long* count, const unsigned short* text,
                               unsigned long capacity, const CharEncoding* encoding) {
  return to_bytes<unsigned short, StringChar16Source>(destination, count, text, capacity, encoding,
                                                      Char16Encoding::UTF16());
}

unsigned long qd_wcstombs_16(char* destination, const unsigned short* text, unsigned long capacity,
                             const CharEncoding* encoding) {
  unsigned long count;
  // The local count is dropped, since the return value gives the same number or kFailure.
  return qd_wcstombs_s_16(destination, &count, text, capacity, encoding);
}

unsigned long qd_mbstowcs_s_16(unsigned short* destination, unsigned long* count, const char* text,
                               unsigned long capacity, const CharEncoding* encoding) {
  return from_bytes<Char16EncodingConverter, BufferChar16Sink, StringChar16Sink>(
      destination, count, text, capacity, encoding, Char16Encoding::UTF16());
}

unsigned long qd_mbstowcs_16(unsigned short* destination, const char* text, unsigned long capacity,
                             const CharEncoding* encoding) {
  unsigned long count;
  return qd_mbstowcs_s_16(destination, &count, text, capacity, encoding);
}

unsigned long qd_wcstombs_s_32(char* destination, unsigned long* count, const unsigned int* text,
                               unsigned long capacity, const CharEncoding* encoding) {
  return to_bytes<unsigned int, StringChar32Source>(destination, count, text, capacity, encoding,
                                                    Char32Encoding::UTF32());
}

unsigned long qd_wcstombs_32(char* destination, const unsigned int* text, unsigned long capacity,
                             const CharEncoding* encoding) {
  unsigned long count;
  return qd_wcstombs_s_32(destination, &count, text, capacity, encoding);
}

unsigned long qd_mbstowcs_s_32(unsigned int* destination, unsigned long* count, const char* text,
                               unsigned long capacity, const CharEncoding* encoding) {
  return from_bytes<Char32EncodingConverter, BufferChar32Sink, StringChar32Sink>(
      destination, count, text, capacity, encoding, Char32Encoding::UTF32());
}

unsigned long qd_mbstowcs_32(unsigned int* destination, const char* text, unsigned long capacity,
                             const CharEncoding* encoding) {
  unsigned long count;
  return qd_mbstowcs_s_32(destination, &count, text, capacity, encoding);
}

// A null result may go straight to the conversions above, which answer it with kFailure and a
// count of 0.
CharEncoding* qd_get_encoding_id(const char* name) {
  return name != nullptr ? CharEncoding::Lookup(name) : nullptr;
}
}

bool PlatformByteOrder::IsBigEndian() {
  // The 1 is stored as bytes 01 00 on a little-endian machine and 00 01 on a big-endian one, so a
  // first byte of 0 means big-endian.
  const unsigned short probe = 1;
  return *reinterpret_cast<const unsigned char*>(&probe) == 0;
}
