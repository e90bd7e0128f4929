// UTF-16 forms of the UTF-32 string: the text goes through a converter sink
// from UTF-16 to UTF-32, so surrogate pairs become one code point and
// problems are resolved by the process default behaviour.
#include "encoding_converter_sink.h"
#include "qd_strings.h"
#include "text_encoding.h"

namespace {

qd_utf32_string convert(const unsigned short* text, unsigned long n) {
    StringChar32Sink result;
    {
        Char16EncodingConverterSink sink(Char16Encoding::UTF16(), Char32Encoding::UTF32(), result);
        sink.Put(text, text + n);
        sink.Flush();
    }
    return result.str();
}

unsigned long length_of(const unsigned short* text) {
    unsigned long n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

} // namespace

qd_utf32_string::qd_utf32_string(const unsigned short* text, unsigned long n) {
    if (text != nullptr && n > 0)
        qd_string_impl::assign(convert(text, n));
}

qd_utf32_string::qd_utf32_string(const unsigned short* text) {
    if (text != nullptr)
        qd_string_impl::assign(convert(text, length_of(text)));
}

qd_utf32_string& qd_utf32_string::assign(const qd_wstring& text) {
    return qd_string_impl::assign(convert(text.data(), text.size()));
}
