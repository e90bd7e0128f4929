#include "pipeline/units_to_code_points.h"

#include <memory>

#include "converting_stage.h"
#include "pipeline/encoding_factories.h"
#include "utf_encodings.h"

namespace pipeline {

namespace {

// Identifiers are compared, as for the pivots elsewhere: variants of UTF-16
// build their own stages.
bool is_utf16(const Char16Encoding& e) { return e.GetTextEncodingID() == TextEncodingID::UTF16(); }

} // namespace

ToUnicodeSource* UnitsToCodePoints(const Char16Encoding& in, Char16Source& source,
                                   UnicodeLibAllocator& allocator, bool passLoneLow) {
  if (!passLoneLow || !is_utf16(in))
    return EncodingFactories::SourceToUnicode(in, source, allocator);
  std::unique_ptr<UTF16ToUTF32Converter> converter(new (allocator) UTF16ToUTF32Converter(true));
  auto* stage =
      new (allocator) CharSource_16_to_32(source, in, converter.get(), Char32Encoding::UTF32());
  converter.release(); // the stage owns it
  return stage;
}

Char16Sink* UnitsToCodePoints(const Char16Encoding& in, Char32Sink& sink,
                              UnicodeLibAllocator& allocator, bool passLoneLow) {
  if (!passLoneLow || !is_utf16(in)) return EncodingFactories::SinkToUnicode(in, sink, allocator);
  std::unique_ptr<UTF16ToUTF32Converter> converter(new (allocator) UTF16ToUTF32Converter(true));
  auto* stage =
      new (allocator) CharSink_16_to_32(in, converter.get(), Char32Encoding::UTF32(), sink);
  converter.release();
  return stage;
}

} // namespace pipeline
