// The stage from UTF-16 units to code points, built by the converters and
// converter sinks and by the byte streams of UTF-16 and UTF-32. A low
// surrogate without a high one is a problem of UTF-16 text, as a broken pair
// is, on every road but one: the byte streams (and the mark variants they
// stand on) carry every unit as it stands, so on the way between UTF-16
// units and such a form the stage passes it as its value, and the form
// writes it or reads it back.
#ifndef QD_UNICODE_PIPELINE_UNITS_TO_CODE_POINTS_H
#define QD_UNICODE_PIPELINE_UNITS_TO_CODE_POINTS_H

#include "text_encoding.h"

class Char16Sink;
class Char16Source;
class Char32Sink;
class ToUnicodeSource;
class UnicodeLibAllocator;
class UTF16ToUTF32Converter;

namespace pipeline {

// Whether `out` carries every UTF-16 unit as it stands: a byte stream of
// UTF-16 or UTF-32, or the mark variant of UTF-16 or UTF-32 that the
// streams with a mark stand on.
bool CarriesEveryUnit(const CharEncoding& out);
bool CarriesEveryUnit(const Char16Encoding& out);
bool CarriesEveryUnit(const Char32Encoding& out);

// A UTF-16 to UTF-32 converter that passes a lone low surrogate as its
// value, placed in the allocator.
UTF16ToUTF32Converter* UnitPassingConverter(UnicodeLibAllocator& allocator);

// The stage from `in` to code points. For the UTF-16 encoding itself
// `passLoneLow` chooses the unit-passing converter; every other encoding
// builds its own stage. Null where `in` builds none.
ToUnicodeSource* UnitsToCodePoints(const Char16Encoding& in, Char16Source& source,
                                   UnicodeLibAllocator& allocator, bool passLoneLow);
Char16Sink* UnitsToCodePoints(const Char16Encoding& in, Char32Sink& sink,
                              UnicodeLibAllocator& allocator, bool passLoneLow);

} // namespace pipeline

#endif
