// The converting forms of the strings: each puts the text through a
// converter sink into a temporary string sink and copies the result.
#include <cstring>

#include "encoding_converter_sink.h"
#include "qd_strings.h"
#include "qd_zero_terminated.h"
#include "text_encoding.h"

namespace {

using zero_terminated::end_of;

// The range is half open and both pointers must be set. The inner block ends the converter's life
// before the result is read, so everything it passes on while flushing or closing is part of the
// returned string.
qd_wstring bytes_to_utf16(const char* begin, const char* end, const CharEncoding& encoding) {
  StringChar16Sink result;
  {
    CharEncodingConverterSink sink(encoding, Char16Encoding::UTF16(), result);
    sink.Put(begin, end);
    sink.Flush();
  }
  return result.str();
}

// The counterpart of bytes_to_utf16, with the same need to flush and close the converter before
// the result is read.
qd_string utf16_to_bytes(const unsigned short* begin, const unsigned short* end,
                         const CharEncoding& encoding) {
  StringCharSink result;
  {
    Char16EncodingConverterSink sink(Char16Encoding::UTF16(), encoding, result);
    sink.Put(begin, end);
    sink.Flush();
  }
  return result.str();
}

// Surrogate pairs become one code point.
qd_utf32_string utf16_to_utf32(const unsigned short* begin, const unsigned short* end) {
  StringChar32Sink result;
  {
    Char16EncodingConverterSink sink(Char16Encoding::UTF16(), Char32Encoding::UTF32(), result);
    sink.Put(begin, end);
    sink.Flush();
  }
  return result.str();
}

// Goes from the byte encoding to code points in one step, without UTF-16 in between.
qd_utf32_string bytes_to_utf32(const char* begin, const char* end, const CharEncoding& encoding) {
  StringChar32Sink result;
  {
    CharEncodingConverterSink sink(encoding, Char32Encoding::UTF32(), result);
    sink.Put(begin, end);
    sink.Flush();
  }
  return result.str();
}

} // namespace

// --- qd_string from UTF-16 -------------------------------------------------

qd_string& qd_string::assign(const unsigned short* begin, const unsigned short* end,
                             const CharEncoding& encoding) {
  // A null begin means "no text" and empties the string; the end is not looked at in that case.
  if (begin == nullptr) {
    erase();
    return *this;
  }
  // The conversion completes in a temporary before the old text is replaced, so an exception
  // thrown while converting leaves the string unchanged. The base is named explicitly because the
  // overloads of this class hide its assign.
  return qd_string_impl::assign(utf16_to_bytes(begin, end_of(begin, end), encoding));
}
qd_string& qd_string::assign(const unsigned short* text, unsigned long n,
                             const CharEncoding& encoding) {
  // A null text is passed on as a null range, which empties the string, so that n is never added
  // to a null pointer.
  return text == nullptr ? assign(text, text, encoding) : assign(text, text + n, encoding);
}
qd_string& qd_string::assign(const unsigned short* text, const CharEncoding& encoding) {
  // A null end asks for the zero-terminated reading; end_of then supplies the real end.
  return assign(text, static_cast<const unsigned short*>(nullptr), encoding);
}
qd_string& qd_string::assign(const qd_wstring& text, const CharEncoding& encoding) {
  // Goes by the size and not by a terminator, so zero units inside the text are converted too. An
  // unset string still supplies a valid pointer, to an empty text.
  return assign(text.data(), text.size(), encoding);
}
// The constructors leave all work to assign, so null and empty input is treated alike in both.
qd_string::qd_string(const unsigned short* text, unsigned long n, const CharEncoding& encoding) {
  assign(text, n, encoding);
}
qd_string::qd_string(const unsigned short* begin, const unsigned short* end,
                     const CharEncoding& encoding) {
  assign(begin, end, encoding);
}
qd_string::qd_string(const unsigned short* text, const CharEncoding& encoding) {
  assign(text, encoding);
}
qd_string::qd_string(const qd_wstring& text, const CharEncoding& encoding) {
  assign(text, encoding);
}

// --- qd_wstring from bytes -------------------------------------------------

qd_wstring& qd_wstring::assign(const char* begin, const char* end, const CharEncoding& encoding) {
  // Mirrors the UTF-16 to byte direction: null empties the string, and a null end means
  // zero-terminated text.
  if (begin == nullptr) {
    erase();
    return *this;
  }
  return qd_string_impl::assign(bytes_to_utf16(begin, end_of(begin, end), encoding));
}
qd_wstring& qd_wstring::assign(const char* text, unsigned long n, const CharEncoding& encoding) {
  // As above, the addition is done only for a real pointer.
  return text == nullptr ? assign(text, text, encoding) : assign(text, text + n, encoding);
}
qd_wstring& qd_wstring::assign(const char* text, const CharEncoding& encoding) {
  return assign(text, static_cast<const char*>(nullptr), encoding);
}
qd_wstring& qd_wstring::assign(const qd_string& text, const CharEncoding& encoding) {
  // The length is explicit, so embedded zero bytes go through the converter instead of ending the
  // text.
  return assign(text.data(), text.size(), encoding);
}
qd_wstring::qd_wstring(const char* text, unsigned long n, const CharEncoding& encoding) {
  assign(text, n, encoding);
}
qd_wstring::qd_wstring(const char* begin, const char* end, const CharEncoding& encoding) {
  assign(begin, end, encoding);
}
qd_wstring::qd_wstring(const char* text, const CharEncoding& encoding) { assign(text, encoding); }
qd_wstring::qd_wstring(const qd_string& text, const CharEncoding& encoding) {
  assign(text, encoding);
}

// --- qd_utf32_string -------------------------------------------------------

qd_utf32_string::qd_utf32_string(const unsigned short* text, unsigned long n) {
  // Null or zero units leave the string unset without starting a converter.
  if (text != nullptr && n > 0) qd_string_impl::assign(utf16_to_utf32(text, text + n));
}

// Without a length the text must be zero-terminated, because end_of looks for its end.
qd_utf32_string::qd_utf32_string(const unsigned short* text) {
  if (text != nullptr)
    qd_string_impl::assign(
        utf16_to_utf32(text, end_of(text, static_cast<const unsigned short*>(nullptr))));
}

// The result can be shorter than the source: one plain unit followed by a surrogate pair is three
// units of UTF-16 but two code points.
qd_utf32_string& qd_utf32_string::assign(const qd_wstring& text) {
  return qd_string_impl::assign(utf16_to_utf32(text.data(), text.data() + text.size()));
}

qd_utf32_string& qd_utf32_string::assign(const char* text, const CharEncoding& encoding) {
  if (text == nullptr) {
    erase();
    return *this;
  }
  // The bytes up to the first zero are converted directly to code points.
  return qd_string_impl::assign(bytes_to_utf32(text, text + std::strlen(text), encoding));
}

qd_utf32_string& qd_utf32_string::assign(const char* begin, const char* end,
                                         const CharEncoding& encoding) {
  if (begin == nullptr) {
    erase();
    return *this;
  }
  // This form goes through a temporary UTF-16 string and the overload for qd_wstring. A code point
  // above 0xFFFF is split into a surrogate pair there and joined again in the second conversion.
  return assign(qd_wstring(begin, end_of(begin, end), encoding));
}
qd_utf32_string& qd_utf32_string::assign(const char* text, unsigned long n,
                                         const CharEncoding& encoding) {
  // Ends in the range form, so it takes the same way through UTF-16; a null text empties the
  // string.
  return text == nullptr ? assign(text, text, encoding) : assign(text, text + n, encoding);
}
qd_utf32_string& qd_utf32_string::assign(const qd_string& text, const CharEncoding& encoding) {
  // Passes the size on, so the length form decides the end and embedded zeros do not.
  return assign(text.data(), text.size(), encoding);
}
qd_utf32_string::qd_utf32_string(const char* text, const CharEncoding& encoding) {
  assign(text, encoding);
}
qd_utf32_string::qd_utf32_string(const char* text, unsigned long n, const CharEncoding& encoding) {
  assign(text, n, encoding);
}
qd_utf32_string::qd_utf32_string(const char* begin, const char* end, const CharEncoding& encoding) {
  assign(begin, end, encoding);
}
qd_utf32_string::qd_utf32_string(const qd_string& text, const CharEncoding& encoding) {
  assign(text, encoding);
}
