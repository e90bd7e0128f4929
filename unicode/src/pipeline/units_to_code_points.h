// The input stage from 16-bit units to code points as a converter or a
// converter sink builds it. Where the code points are the output, a low
// surrogate without a high one is a problem of the input, as a broken pair
// is. On the way to another encoding it passes as its value, and that
// encoding's writer decides: the byte forms of UTF-16 and UTF-32 and UTF-8
// write it, the others report it as a character they cannot write.
#ifndef QD_UNICODE_PIPELINE_UNITS_TO_CODE_POINTS_H
#define QD_UNICODE_PIPELINE_UNITS_TO_CODE_POINTS_H

#include "text_encoding.h"

class Char16Sink;
class Char16Source;
class Char32Sink;
class ToUnicodeSource;
class UnicodeLibAllocator;

namespace pipeline {

// Whether the input stage in front of `out` passes lone low surrogates.
inline bool PassesLoneLow(const CharEncoding&) { return true; }
inline bool PassesLoneLow(const Char16Encoding&) { return true; }
inline bool PassesLoneLow(const Char32Encoding& out) { return !(out == Char32Encoding::UTF32()); }

// The input stage of `in`; null where `in` builds none. For the UTF-16
// encoding itself `passLoneLow` chooses the stage; every other encoding
// builds its own.
ToUnicodeSource* UnitsToCodePoints(const Char16Encoding& in, Char16Source& source,
                                   UnicodeLibAllocator& allocator, bool passLoneLow);
Char16Sink* UnitsToCodePoints(const Char16Encoding& in, Char32Sink& sink,
                              UnicodeLibAllocator& allocator, bool passLoneLow);

} // namespace pipeline

#endif
